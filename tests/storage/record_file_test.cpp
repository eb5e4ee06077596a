// Record files: where record n lives, reading past the end, missing files,
// extending, whole-table saves and their failures.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/data_files.h"
#include "storage/record_file.h"
#include "storage/record_table.h"
#include "tests/storage/file_bytes.h"
#include "tests/support/fakes.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using storage_test::ByteVector;
using storage_test::FolderNames;
using storage_test::RandomBytes;
using storage_test::ReadFileBytes;
using storage_test::WriteFileBytes;

using Record8 = FixedRecord<8>;
using Record128 = FixedRecord<kDefaultRecordLength>;

// Builds n bytes all equal to b. The tests use it for zero padding and for the 0xEE and 0x77
// markers, which show whether an element or buffer was left untouched.
ByteVector Filled(std::size_t n, std::uint8_t b) { return ByteVector(n, b); }

// Joins the parts in the order given, so an expected file image can be written as its slices one
// after another.
ByteVector Concat(std::initializer_list<ByteVector> parts) {
  ByteVector out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Writes b over every byte of the record, so that a later comparison shows whether Load overwrote
// the element, zeroed it or left it alone.
template <class Rec>
void Fill(Rec& rec, std::uint8_t b) {
  std::fill(rec.bytes().begin(), rec.bytes().end(), b);
}

// Copies the record's bytes into a ByteVector so gtest can compare and print them like the file
// contents.
template <class Rec>
ByteVector BytesOf(const Rec& rec) {
  return ByteVector(rec.bytes().begin(), rec.bytes().end());
}

// Records are numbered from 1, and record n of length L takes bytes (n-1)*L to n*L-1. For example,
// record 3 of length 8 is bytes 16..23.
TEST(RecordFile, RecordNOccupiesItsOwnSliceOfTheFile) {
  testing_support::TempFolder folder;
  const auto file = folder / "r.vlk";
  const ByteVector r3 = {1, 2, 3, 4, 5, 6, 7, 8};
  const ByteVector r1 = {9, 9, 9, 9, 9, 9, 9, 9};

  // Record 3 of a missing file: records 1 and 2 become zeros.
  ASSERT_TRUE(WriteRecord(file, 8, 3, r3).ok());
  // Writing record 3 to a missing file gives 24 bytes: 16 zero bytes, then r3 at bytes 16..23.
  EXPECT_EQ(ReadFileBytes(file), Concat({Filled(16, 0), r3}));

  // Record 1 lands in bytes 0..7 and touches nothing else.
  ASSERT_TRUE(WriteRecord(file, 8, 1, r1).ok());
  // The file stays 24 bytes long, and only bytes 0..7 changed.
  EXPECT_EQ(ReadFileBytes(file), Concat({r1, Filled(8, 0), r3}));

  // Record 6 extends the file, zeros in between.
  ASSERT_TRUE(WriteRecord(file, 8, 6, r1).ok());
  // Record 6 is bytes 40..47. The 16 bytes between r3's end at 24 and byte 40 (records 4 and 5)
  // are zero, and the file grows to 48.
  EXPECT_EQ(ReadFileBytes(file), Concat({r1, Filled(8, 0), r3, Filled(16, 0), r1}));

  // The buffer is prefilled with 0xEE, so any byte ReadRecords fails to set would show.
  ByteVector out(16, 0xEE);
  // Reads records 3 and 4: r3, then the zero record 4 that extending the file to record 6 left
  // behind.
  ASSERT_TRUE(ReadRecords(file, 8, 3, 2, out).ok());
  EXPECT_EQ(out, Concat({r3, Filled(8, 0)}));
}

TEST(RecordFile, ReadingBeyondTheEndGivesZerosForTheMissingPart) {
  testing_support::TempFolder folder;
  const auto file = folder / "short.vlk";
  // 12 bytes: record 1 whole, and only the first 4 bytes of record 2.
  const ByteVector content = RandomBytes(1, 12);  // one and a half records of 8
  WriteFileBytes(file, content);
  struct Case {
    std::size_t first, count;
    ByteVector expected;
  };
  // Traced: {2,1} is bytes 8..11 plus 4 zeros; {1,3} is all 12 bytes plus 12 zeros, 24 in all;
  // {3,2} starts at byte 16, past the end, so it is all zeros; record 1000 lies far beyond the
  // file.
  const std::vector<Case> cases = {
      {1, 1, ByteVector(content.begin(), content.begin() + 8)},
      {2, 1, Concat({ByteVector(content.begin() + 8, content.end()), Filled(4, 0)})},
      {1, 3, Concat({content, Filled(12, 0)})},
      {3, 2, Filled(16, 0)},
      {1000, 1, Filled(8, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " x " + std::to_string(c.count));
    // The buffer is sized count*8 and prefilled with 0xEE, so every byte of the expected value
    // must come from ReadRecords.
    ByteVector out(c.count * 8, 0xEE);
    ASSERT_TRUE(ReadRecords(file, 8, c.first, c.count, out).ok());
    EXPECT_EQ(out, c.expected);
  }
  // Reading past the end never extends or changes the file.
  EXPECT_EQ(ReadFileBytes(file), content);
}

TEST(RecordTable, AMissingFileLoadsBlankAndIsCreatedEmpty) {
  testing_support::TempFolder folder;
  const auto file = folder / "new.vlk";
  RecordTable<Record8> table(3);
  // Nonzero marker, so the zeros checked after Load prove Load cleared each element.
  for (std::size_t n = 1; n <= 3; ++n) Fill(table[n], 0x77);
  ASSERT_TRUE(table.Load(file).ok());
  for (std::size_t n = 1; n <= 3; ++n) EXPECT_EQ(BytesOf(table[n]), Filled(8, 0)) << n;
  ASSERT_TRUE(fs::is_regular_file(file));
  // Load creates the missing file with nothing in it, not a file padded to the table's size.
  EXPECT_EQ(fs::file_size(file), 0u);
}

TEST(RecordTable, AMissingFileInAMissingFolderLoadsBlankAndCreatesNothing) {
  testing_support::TempFolder folder;
  const auto file = folder / "absent" / "new.vlk";
  RecordTable<Record8> table(2);
  Fill(table[1], 0x77);
  // The status is not checked here; the test only checks what Load leaves in memory and on disk.
  table.Load(file);
  EXPECT_EQ(BytesOf(table[1]), Filled(8, 0));
  EXPECT_FALSE(fs::exists(folder / "absent"));
}

// A FIFO would block a plain open until a writer came, a folder cannot be
// read as records: both are refused by name at once, and left as they are.
TEST(RecordTable, AFileThatIsNotARegularFileIsRefusedByNameWithoutWaiting) {
  testing_support::TempFolder folder;
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  };
  const std::vector<Case> cases = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       fs::file_type::fifo},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = folder / ("table-" + c.what + ".vlk");
    c.make(file);
    RecordTable<Record8> table(4);
    for (std::size_t n = 1; n <= 4; ++n) Fill(table[n], 0x77);

    // A plain open of the FIFO would block with no writer, so this call returning at all shows the
    // refusal comes before any open that waits.
    IoStatus status = table.Load(file);

    EXPECT_FALSE(status.ok());
    // The message must contain the whole path, not just the file name.
    EXPECT_NE(status.message().find(file.string()), std::string::npos) << status.message();
    // Even when refused, Load zeroes every record rather than keeping the 0x77 marker.
    for (std::size_t n = 1; n <= 4; ++n) EXPECT_EQ(BytesOf(table[n]), Filled(8, 0)) << n;
    ByteVector one(8, 0xEE);
    // ReadRecords refuses the same entry, and it zeroes the caller's buffer instead of leaving
    // 0xEE in it.
    EXPECT_FALSE(ReadRecords(file, 8, 2, 1, one).ok());
    EXPECT_EQ(one, Filled(8, 0));
    // symlink_status inspects the entry itself: the FIFO is still a FIFO and the folder still a
    // folder, so nothing was removed or replaced.
    EXPECT_EQ(fs::symlink_status(file).type(), c.type);
  }
}

// The bytes a file holds are read into the table as they are, whatever the
// memory held before; only the records past its end are zeroed.
TEST(RecordTable, ReloadingOverOldContentKeepsNoStaleByte) {
  testing_support::TempFolder folder;
  const auto file = folder / "reload.vlk";
  // 21 bytes: records 1 and 2 whole, then the first 5 bytes of record 3.
  const ByteVector content = RandomBytes(12, 2 * 8 + 5);  // two records and a part
  WriteFileBytes(file, content);
  RecordTable<Record8> table(5);
  // Starts at 0 so element 0 carries the marker too.
  for (std::size_t n = 0; n <= 5; ++n) Fill(table[n], 0xEE);

  // Load(file, first, last) fills elements 2..5 only.
  ASSERT_TRUE(table.Load(file, 2, 5).ok());

  EXPECT_EQ(BytesOf(table[1]), Filled(8, 0xEE));  // not asked for
  EXPECT_EQ(BytesOf(table[2]), ByteVector(content.begin() + 8, content.begin() + 16));
  // Record 3 is file bytes 16..20, then 3 zeros for the part past the end.
  EXPECT_EQ(BytesOf(table[3]),
            Concat({ByteVector(content.begin() + 16, content.end()), Filled(3, 0)}));
  // Records 4 and 5 lie wholly past the end and are zeroed, although they held 0xEE.
  EXPECT_EQ(BytesOf(table[4]), Filled(8, 0));
  EXPECT_EQ(BytesOf(table[5]), Filled(8, 0));
}

TEST(RecordTable, ASmallFileLeavesTheRestOfALargeTableZero) {
  testing_support::TempFolder folder;
  const auto file = folder / kDrugFile;
  // Ten records of 128 bytes, 1280 bytes in all, against a table of kMaxDrugs elements.
  const ByteVector content = RandomBytes(2, 10 * Record128::kLength);
  WriteFileBytes(file, content);
  RecordTable<Record128> table(kMaxDrugs);
  for (std::size_t n = 0; n <= kMaxDrugs; ++n) Fill(table[n], 0xEE);
  ASSERT_TRUE(table.Load(file).ok());
  for (std::size_t n = 1; n <= 10; ++n) {
    // Record n is bytes (n-1)*128 up to n*128. For example, record 10 is bytes 1152..1279.
    ByteVector expected(content.begin() + static_cast<std::ptrdiff_t>((n - 1) * 128),
                        content.begin() + static_cast<std::ptrdiff_t>(n * 128));
    EXPECT_EQ(BytesOf(table[n]), expected) << n;
  }
  for (std::size_t n = 11; n <= kMaxDrugs; ++n) {
    // ASSERT ends the test at the first wrong element rather than reporting each of the remaining
    // ones.
    ASSERT_EQ(BytesOf(table[n]), Filled(128, 0)) << n;
  }
  // Element 0 is not a record of the file.
  EXPECT_EQ(BytesOf(table[0]), Filled(128, 0xEE));
}

TEST(RecordTable, LoadingARangeTouchesOnlyThoseElements) {
  testing_support::TempFolder folder;
  const auto file = folder / "range.vlk";
  const ByteVector content = RandomBytes(3, 6 * 8);
  WriteFileBytes(file, content);
  RecordTable<Record8> table(6);
  for (std::size_t n = 1; n <= 6; ++n) Fill(table[n], 0xEE);
  // The file holds all six records, yet only elements 3 and 4 are loaded.
  ASSERT_TRUE(table.Load(file, 3, 4).ok());
  for (std::size_t n = 1; n <= 6; ++n) {
    // Record 3 is file bytes 16..23 and record 4 is bytes 24..31; every other element keeps 0xEE.
    ByteVector expected =
        (n == 3 || n == 4) ? ByteVector(content.begin() + static_cast<std::ptrdiff_t>((n - 1) * 8),
                                        content.begin() + static_cast<std::ptrdiff_t>(n * 8))
                           : Filled(8, 0xEE);
    EXPECT_EQ(BytesOf(table[n]), expected) << n;
  }
}

TEST(RecordTable, SaveRecordRewritesOneRecordInPlace) {
  testing_support::TempFolder folder;
  const auto file = folder / "five.vlk";
  const ByteVector content = RandomBytes(4, 5 * 8);
  WriteFileBytes(file, content);
  RecordTable<Record8> table(5);
  ASSERT_TRUE(table.Load(file).ok());
  Fill(table[3], 0x33);
  Fill(table[4], 0x44);  // changed in memory, not saved
  // Only record 3's slice, bytes 16..23, is rewritten. Record 4's change in memory does not reach
  // the file.
  ASSERT_TRUE(table.SaveRecord(file, 3).ok());
  ByteVector expected = content;
  std::fill(expected.begin() + 16, expected.begin() + 24, std::uint8_t{0x33});
  EXPECT_EQ(ReadFileBytes(file), expected);
}

// Whatever file was there, the result is exactly 4 records of 8 bytes, 32 bytes in all. A longer
// file is cut, and a shorter, empty or missing one is replaced.
TEST(RecordTable, SaveTableWritesExactlyCapacityRecords) {
  struct Case {
    std::string name;
    std::size_t oldBytes;  // of an existing file, or none
    bool exists;
  };
  const std::vector<Case> cases = {
      {"missing file", 0, false},
      {"longer file", 10 * 8 + 3, true},
      {"shorter file", 8, true},
      {"empty file", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder folder;
    const auto file = folder / "table.vlk";
    if (c.exists) WriteFileBytes(file, RandomBytes(5, c.oldBytes));
    RecordTable<Record8> table(4);
    for (std::size_t n = 1; n <= 4; ++n) Fill(table[n], static_cast<std::uint8_t>(n));
    // Element 0 is not written; the expected file holds only records 1..4.
    Fill(table[0], 0xEE);
    ASSERT_TRUE(table.SaveTable(file).ok());
    EXPECT_EQ(ReadFileBytes(file),
              Concat({Filled(8, 1), Filled(8, 2), Filled(8, 3), Filled(8, 4)}));
    // After the save the folder holds only the table file, with no other name left beside it.
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"table.vlk"});
  }
}

TEST(RecordTable, ATableOfNoRecordsSavesAnEmptyFile) {
  testing_support::TempFolder folder;
  const auto file = folder / "none.vlk";
  WriteFileBytes(file, RandomBytes(6, 20));
  RecordTable<Record8> table(0);
  // A table of capacity 0 turns the existing 20-byte file into an empty one.
  ASSERT_TRUE(table.SaveTable(file).ok());
  EXPECT_EQ(fs::file_size(file), 0u);
}

TEST(RecordTable, SavedTableLoadsBackIdentical) {
  testing_support::TempFolder folder;
  const auto file = folder / "round.vlk";
  RecordTable<Record128> saved(50);
  for (std::size_t n = 1; n <= 50; ++n) {
    // Seeds 101..150 give each record its own bytes, so records mixed up or shifted by one would
    // fail the comparison.
    const ByteVector bytes = RandomBytes(static_cast<std::uint32_t>(100 + n), 128);
    std::copy(bytes.begin(), bytes.end(), saved[n].bytes().begin());
  }
  ASSERT_TRUE(saved.SaveTable(file).ok());
  RecordTable<Record128> loaded(50);
  ASSERT_TRUE(loaded.Load(file).ok());
  for (std::size_t n = 1; n <= 50; ++n) EXPECT_TRUE(loaded[n] == saved[n]) << n;
}

// Sets a limit on the size of files this process may write, and takes it off
// again. The program's own IgnoreFileSizeSignal makes writes past the limit
// fail with EFBIG; without it SIGXFSZ would end the test binary.
class FileSizeLimit {
 public:
  // The SIGXFSZ action is saved before IgnoreFileSizeSignal changes it, so Lift can restore it.
  // The current limits are copied so that only the soft limit changes and the hard limit stays.
  // set_ records whether setrlimit succeeded.
  explicit FileSizeLimit(rlim_t bytes) {
    ::sigaction(SIGXFSZ, nullptr, &previousAction_);
    IgnoreFileSizeSignal();
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    set_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  // The destructor calls Lift, which does nothing after the first call, so an explicit Lift
  // followed by destruction restores only once.
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool set() const { return set_; }
  // The limit is restored before the signal action, so no write can pass the limit while SIGXFSZ
  // is back to its earlier action.
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::sigaction(SIGXFSZ, &previousAction_, nullptr);
  }

 private:
  // The limits in force before the constructor, which Lift puts back.
  rlimit previous_{};
  // The SIGXFSZ action in force before the constructor.
  struct sigaction previousAction_ {};
  bool set_ = false;
  bool lifted_ = false;
};

TEST(RecordTable, AFailingWholeTableSaveLeavesTheOldFileAndNoTempFile) {
  testing_support::TempFolder folder;
  const auto file = folder / "big.vlk";
  // The old file is 384 bytes, well under the 4096-byte limit set below.
  const ByteVector old = RandomBytes(8, 3 * Record128::kLength);
  WriteFileBytes(file, old);
  // 100 records of 128 bytes is 12800 bytes.
  RecordTable<Record128> table(100);  // 12800 bytes, past the limit
  for (std::size_t n = 1; n <= 100; ++n) Fill(table[n], 0x5C);

  IoStatus status;
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.set());
    status = table.SaveTable(file);
    // Lifted inside the block so the checks below run without the limit; the destructor then has
    // nothing left to do.
    limit.Lift();
  }
  EXPECT_FALSE(status.ok());
  // The bool conversion of IoStatus agrees with ok().
  EXPECT_FALSE(static_cast<bool>(status));
  EXPECT_FALSE(status.message().empty());
  // The message names the file, so a user can tell which save failed.
  EXPECT_NE(status.message().find("big.vlk"), std::string::npos) << status.message();
  // The failed save leaves the old 384 bytes intact, and no other name stays in the folder.
  EXPECT_EQ(ReadFileBytes(file), old);
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"big.vlk"});

  // With the limit gone the same save succeeds.
  ASSERT_TRUE(table.SaveTable(file).ok());
  EXPECT_EQ(ReadFileBytes(file), Filled(100 * 128, 0x5C));
}

// A path under a regular file cannot be written, whoever runs the tests.
TEST(RecordTable, SavingUnderAPlainFileFailsWithAMessage) {
  testing_support::TempFolder folder;
  WriteFileBytes(folder / "plain", {1, 2, 3});
  // "plain" is a regular file, so this path treats it as a folder, and no open, create or save of
  // it can succeed.
  const auto file = folder / "plain" / "r.vlk";
  RecordTable<Record8> table(2);
  Fill(table[1], 0x11);

  IoStatus byRecord = table.SaveRecord(file, 1);
  EXPECT_FALSE(byRecord.ok());
  EXPECT_FALSE(byRecord.message().empty());
  IoStatus byTable = table.SaveTable(file);
  EXPECT_FALSE(byTable.ok());
  EXPECT_FALSE(byTable.message().empty());
  IoStatus load = table.Load(file);
  EXPECT_FALSE(load.ok());
  EXPECT_FALSE(load.message().empty());
  // The failed Load still zeroes record 1, which held 0x11.
  EXPECT_EQ(BytesOf(table[1]), Filled(8, 0));
  // The plain file that stood in the path is left unchanged.
  EXPECT_EQ(ReadFileBytes(folder / "plain"), (ByteVector{1, 2, 3}));
}

TEST(RecordTable, SavingIntoAReadOnlyFolderOrFileFails) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes regardless of permissions";
  testing_support::TempFolder folder;
  const auto locked = folder / "locked";
  fs::create_directory(locked);
  const auto existing = locked / "old.vlk";
  const ByteVector old = RandomBytes(9, 16);
  WriteFileBytes(existing, old);
  // The file is read-only; the folder below allows listing and entering but not creating, removing
  // or renaming names.
  fs::permissions(existing, fs::perms::owner_read);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);

  RecordTable<Record8> table(2);
  Fill(table[1], 0x11);
  struct Case {
    std::string name;
    IoStatus status;
  };
  // Each save runs here, as the vector is built, before any of the checks below.
  const std::vector<Case> cases = {
      {"new file, by record", table.SaveRecord(locked / "new.vlk", 1)},
      {"read-only file, by record", table.SaveRecord(existing, 1)},
      {"read-only folder, whole table", table.SaveTable(existing)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.status.ok()) << c.name;
    EXPECT_FALSE(c.status.message().empty()) << c.name;
  }
  // Neither the old file's bytes nor the folder's names change in any of the three cases.
  EXPECT_EQ(ReadFileBytes(existing), old);
  EXPECT_EQ(FolderNames(locked), std::vector<std::string>{"old.vlk"});
  // Write permission is given back so the folder and its file can be removed afterwards.
  fs::permissions(locked, fs::perms::owner_all);
}

// A run that only reads maps the tables' files: what it sees is what a read
// gives, in blocks that start anywhere in a page and for a file whose end
// cuts a record, and a change of the memory never reaches the file.
TEST(MappedLoad, HoldsWhatAReadHoldsAndNeverWritesTheFile) {
  testing_support::TempFolder folder;
  const fs::path file = folder.path() / "oottormo.vlk";
  // 7000 records and a half: the file's end is in no page boundary.
  const ByteVector bytes = RandomBytes(7, 7000 * 262 + 131);
  storage_test::WriteFileBytes(file, bytes);

  // 10000 loads all 9000 records at once. 777 gives ranges 1..777, 778..1554 and so on, up to
  // 8548..9000. Their byte offsets, such as 777*262 = 203574, fall inside a page.
  for (const std::size_t block : {std::size_t{10000}, std::size_t{777}}) {
    SCOPED_TRACE("blocks of " + std::to_string(block));
    RecordTable<FixedRecord<262>> read(9000);
    RecordTable<FixedRecord<262>> mapped(9000);
    // Only this table maps; the other reads, and the two must end up equal.
    mapped.MapOnLoad(true);
    for (std::size_t first = 1; first <= 9000; first += block) {
      const std::size_t last = std::min<std::size_t>(9000, first + block - 1);
      // Load's IoStatus is tested through its bool conversion.
      ASSERT_TRUE(read.Load(file, first, last));
      ASSERT_TRUE(mapped.Load(file, first, last));
    }
    for (std::size_t n = 1; n <= 9000; ++n) ASSERT_EQ(mapped[n], read[n]) << n;
    // Records past the file's end read as zeros, the cut one as its bytes.
    EXPECT_EQ(mapped[7001].bytes()[130], bytes[7000 * 262 + 130]);
    EXPECT_EQ(mapped[7001].bytes()[131], 0);
    // Record 8000 lies wholly past the end and equals a default-constructed record.
    EXPECT_EQ(mapped[8000], FixedRecord<262>{});

    // Flipping bytes of the mapped table leaves the file's bytes unchanged.
    mapped[5].bytes()[0] ^= 0xFF;
    mapped[6000].bytes()[100] ^= 0xFF;
    EXPECT_EQ(storage_test::ReadFileBytes(file), bytes);
  }

  // A missing file and a FIFO go the way of a read.
  RecordTable<FixedRecord<262>> missing(10);
  missing.MapOnLoad(true);
  // On the mapping path, a missing file loads and is created just as it is on the read path.
  EXPECT_TRUE(missing.Load(folder.path() / "none.vlk"));
  EXPECT_TRUE(fs::exists(folder.path() / "none.vlk"));
  ASSERT_EQ(::mkfifo((folder.path() / "fifo.vlk").c_str(), 0600), 0);
  // A FIFO is refused here too.
  EXPECT_FALSE(missing.Load(folder.path() / "fifo.vlk"));
}

}  // namespace
}  // namespace storage
