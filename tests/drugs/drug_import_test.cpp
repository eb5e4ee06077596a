// The drug import from "tormo-data.csv" on the desktop: the numbering of the
// drugs, the refusals and the end of the program.

#include "drugs/drug_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "storage/cp1256.h"
#include "tests/drugs/drugs_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Import tests over drugs_test::DrugsFixture, with the import file kept as tormo-data.csv in the
// fake platform's desktop folder.
class DrugImport : public drugs_test::DrugsFixture {
 protected:
  std::filesystem::path DesktopFile() const {
    return platform.DesktopFolder() / "tormo-data.csv";
  }
  // Writes the bytes as they are.
  void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
  }
  // Writes UTF-8 text in code page 1256, as the spreadsheet saves it.
  void WriteCsv(const std::string& text) {
    WriteBytes(DesktopFile(), storage::EncodeCp1256String(text));
  }
  // The names of drugs 1..1500 up to the last named one.
  Names NamesInMemory() const {
    // Trimming trailing empty names keeps the expected lists short, while a free record before the
    // last named drug still shows as "".
    Names names;
    for (std::size_t n = 1; n <= 1500; ++n) names.push_back(app.drugs()[n].drugName());
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
  }
};

TEST_F(DrugImport, NumbersTheFirstFieldsOfTheLinesFromDrug1AndEndsTheProgram) {
  NameDrugs(1, 40);
  // Drug 3's balance and temperature are set so that the assertions can show the import clears
  // every field, not only names.
  Drug(3).setBalance(70);
  Drug(3).setStorageTemperature(4);
  // Only one name results: the blank line and the line ";x" take no number.
  WriteCsv("Paracetamol,500\r\n\r\n;x\r\n");

  drugs::ImportDrugsFromDesktop(app);

  // A successful import shows no message and asks the program to end.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(app.ExitRequested());
  EXPECT_EQ(NamesInMemory(), (Names{"Paracetamol"}));
  storage::DrugTable stored = StoredDrugs();
  EXPECT_EQ(stored[1].drugName(), "Paracetamol");
  // Every record after drug 1 on disk equals a default record, so the import empties the whole
  // catalogue rather than overwriting only the names it reads.
  for (std::size_t n = 2; n <= 1500; ++n) ASSERT_TRUE(stored[n] == storage::DrugRecord()) << n;
  EXPECT_EQ(StoredDrugs()[3].balance(), 0);
}

TEST_F(DrugImport, TheFirstFieldOfEachLineIsItsDrug) {
  struct Case {
    const char* what;
    std::string text;  // the file, code page 1256
    Names names;
    // The drug numbers given (names.size() when every one is named).
    int numbered = -1;
  };
  // From the cases: a field ends at a comma or semicolon, surrounding spaces are trimmed, quotes
  // stay and names are cut to 30 characters. A first field of spaces takes a number but leaves the
  // record free.
  const Case cases[] = {
      {"commas and semicolons end a field", "Adol;500\nBrufen,400;x\nZyrtec\n",
       {"Adol", "Brufen", "Zyrtec"}},
      {"blank lines and empty first fields take no number", "\n,Adol\n;\nBrufen\n\n",
       {"Brufen"}},
      {"a first field of spaces takes a number that stays free", "Adol\n   ;400\nBrufen\n",
       {"Adol", "", "Brufen"}, 3},
      {"names are cleaned", "  فولتارين 50  ,x\n", {"فولتارين 50"}},
      {"quotes are kept", "\"Adol\",500\n", {"\"Adol\""}},
      {"a long name is cut to 30 characters",
       "Amoxicillin with clavulanic acid 1 g\n", {"Amoxicillin with clavulanic ac"}},
      {"Arabic names of code page 1256", "باراسيتامول\r\nاموكسيسيلين 500\r\n",
       {"باراسيتامول", "اموكسيسيلين 500"}},
      {"no line end after the last line", "Adol\nBrufen", {"Adol", "Brufen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same desktop file is rewritten for each case, and each import replaces the catalogue
    // left by the one before.
    WriteCsv(c.text);
    std::int32_t imported = -1;

    EXPECT_TRUE(drugs::ImportDrugs(app, DesktopFile(), &imported).done());

    EXPECT_EQ(NamesInMemory(), c.names);
    // imported counts the numbers handed out, which is 3 in the spaces case even though drug 2
    // stays free.
    EXPECT_EQ(imported, c.numbered >= 0 ? c.numbered : static_cast<std::int32_t>(c.names.size()));
    if (c.numbered == 3) {
      EXPECT_TRUE(app.drugs()[2].IsFree());
      EXPECT_EQ(app.drugs()[3].drugName(), "Brufen");
    }
  }
}

TEST_F(DrugImport, AFileSavedAsUtf8IsReadAsUtf8) {
  // Runs once without and once with the UTF-8 byte-order mark; both read the same two names.
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    WriteBytes(DesktopFile(), mark + "باراسيتامول,10\nAdol\n");
    EXPECT_TRUE(drugs::ImportDrugs(app, DesktopFile()).done());
    EXPECT_EQ(NamesInMemory(), (Names{"باراسيتامول", "Adol"}));
  }
}

TEST_F(DrugImport, A1500DrugFileFillsTheCatalogueAndBlankLinesDoNotCount) {
  std::string text;
  // n % 100 is zero at every hundredth name, adding a blank line there: 1500 names and 15 blank
  // lines, and "Drug 1500" still lands on number 1500.
  for (int n = 1; n <= 1500; ++n) text += "Drug " + std::to_string(n) + "\n" + (n % 100 ? "" : "\n");
  WriteCsv(text);

  EXPECT_TRUE(drugs::ImportDrugs(app, DesktopFile()).done());

  EXPECT_EQ(Drug(1500).drugName(), "Drug 1500");
}

TEST_F(DrugImport, MoreThan1500DrugsAreRefusedBeforeAnythingIsEmptied) {
  NameDrugs(1, 40);
  std::string text;
  for (int n = 1; n <= 1501; ++n) text += "Drug " + std::to_string(n) + "\n";
  WriteCsv(text);

  // 1501 names exceed the 1500 records. The count is checked before the catalogue is emptied, so
  // drug 40 keeps its name and no drug file appears.
  drugs::ImportDrugsFromDesktop(app);

  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_NE(ui.messages[0].text.find("1501"), std::string::npos);
  EXPECT_EQ(ui.messages[0].icon, util::MessageIcon::Error);
  EXPECT_FALSE(app.ExitRequested());
  EXPECT_EQ(Drug(40).drugName(), "دواء 40");
  EXPECT_FALSE(DrugFileExists());
}

TEST_F(DrugImport, DocumentsRefuseTheImportOnceForEachTable) {
  struct Case {
    const char* what;
    bool ticket2;
    bool receipt2;
    int messages;
  };
  const Case cases[] = {
      {"receipt 2 holds a line", false, true, 1},
      {"ticket 2 holds a line", true, false, 1},
      {"both", true, true, 2},
  };
  // One file serves every case; ticket 2 and receipt 2 are set or cleared each pass, so only this
  // case's documents hold a line.
  WriteCsv("Adol\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.drugs().Clear();
    NameDrugs(1, 3);
    app.tickets()[2].setDrugIndex(1, c.ticket2 ? 3 : 0);
    app.receipts()[2].setLineDrug(1, c.receipt2 ? 2 : 0);
    ui.messages.clear();

    drugs::ImportDrugsFromDesktop(app);

    // One refusal message per table that holds a line, so both tables give the same text twice.
    EXPECT_EQ(ui.MessageTexts(),
              Names(static_cast<std::size_t>(c.messages), "لا يمكن تنفذي هذا الاجراء الا علي نسخة فارغة"));
    EXPECT_EQ(NamesInMemory(), (Names{"دواء 1", "دواء 2", "دواء 3"}));
    EXPECT_FALSE(app.ExitRequested());
    EXPECT_FALSE(DrugFileExists());
  }
}

TEST_F(DrugImport, AMissingFileIsReportedWithAnErrorIcon) {
  NameDrugs(1, 3);

  drugs::ImportDrugsFromDesktop(app);

  ASSERT_EQ(ui.messages.size(), 1U);
  // The exact text, spaces included, with an error icon; drug 3 shows nothing was emptied.
  EXPECT_EQ(ui.messages[0].text, " tormo-data.csv  not present on your desktop");
  EXPECT_EQ(ui.messages[0].icon, util::MessageIcon::Error);
  EXPECT_FALSE(app.ExitRequested());
  EXPECT_EQ(Drug(3).drugName(), "دواء 3");
}

// An import file that cannot be read whole is refused with its message
// before anything is emptied: the catalogue in memory and on disk stays, and
// the program runs on. (A folder in its place is a missing file, above.)
TEST_F(DrugImport, AFileThatCannotBeReadIsRefusedAndChangesNothing) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    bool byPermission;  // root reads the file all the same
  };
  // Each make function leaves something at the desktop path that exists but cannot be read whole:
  // a FIFO with no writer, a 1 << 30 byte file, or a file with no permissions.
  const Case cases[] = {
      {"a FIFO, which nothing writes",
       [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
      {"a file of a gigabyte",
       [](const fs::path& p) {
         { std::ofstream create(p); }
         fs::resize_file(p, std::uintmax_t{1} << 30);
       },
       false},
      {"a file without read permission",
       [](const fs::path& p) {
         { std::ofstream(p) << "Adol\n"; }
         fs::permissions(p, fs::perms::none);
       },
       true},
  };
  NameDrugs(1, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.byPermission && ::geteuid() == 0) continue;
    // The previous case's object is removed first, since mkfifo fails on a path that already
    // exists.
    fs::remove(DesktopFile());
    c.make(DesktopFile());
    ui.messages.clear();

    drugs::ImportDrugsFromDesktop(app);

    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_NE(ui.messages[0].text.find(drugs::kImportNotRead), std::string::npos)
        << ui.messages[0].text;
    // The message names the file's full path as well as the not-read text.
    EXPECT_NE(ui.messages[0].text.find(DesktopFile().string()), std::string::npos);
    EXPECT_EQ(ui.messages[0].icon, util::MessageIcon::Error);
    EXPECT_FALSE(app.ExitRequested());
    EXPECT_EQ(NamesInMemory(), (Names{"دواء 1", "دواء 2", "دواء 3"}));
    EXPECT_FALSE(DrugFileExists());
    // Calling ImportDrugs directly on the same path reports refused() and changes nothing either.
    EXPECT_TRUE(drugs::ImportDrugs(app, DesktopFile()).refused());
    EXPECT_EQ(NamesInMemory(), (Names{"دواء 1", "دواء 2", "دواء 3"}));
  }
}

TEST_F(DrugImport, AFailedWriteKeepsTheOldCatalogueAndTheProgramRuns) {
  NameDrugs(1, 3);
  WriteCsv("Adol\n");
  // The file reads fine, but the new catalogue cannot be written once the data folder is gone;
  // memory keeps the three old names and the program runs on.
  BreakDataFolder();

  drugs::ImportDrugsFromDesktop(app);

  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].icon, util::MessageIcon::Error);
  EXPECT_FALSE(app.ExitRequested());
  EXPECT_EQ(NamesInMemory(), (Names{"دواء 1", "دواء 2", "دواء 3"}));
}

}  // namespace
