#pragma once
// One record of a shared record file taken for a change. Several
// workstations and the command line may write the data folder at once, so a
// change is never written from this run's (possibly stale) copy: the record
// is locked, read again as the file holds it now, changed, written and let
// go. Where the file system takes no locks the record is still read again
// just before it is written, and the user is told once per run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "core/result.h"
#include "storage/record_lock.h"
#include "storage/record_table.h"

namespace core {

// Tries of a record's lock before a change gives up (with the pause of
// RecordLock, about a second).
inline constexpr int kRecordLockAttempts = 50;

inline constexpr std::string_view kNoRecordLocksMessage =
    "مجلد البيانات المشترك لا يدعم قفل السجلات: سيعيد البرنامج قراءة كل سجل قبل تعديله، "
    "ويفضل الا يعمل اكثر من جهاز علي نفس البيانات في نفس الوقت";

// The text shown when a record stays locked by another workstation.
std::string RecordBusyMessage(const std::filesystem::path& file, std::size_t n);

class HeldRecord {
 public:
  // Takes record n (from 1) of the file, records of `length` bytes. Failed
  // (with the text to show) when the record stays locked by another holder
  // or the file cannot be opened; a file system without locks gives a
  // record held without a lock, after the warning of the run.
  // `attempts` tries of the lock; `why`, when given, receives why there is
  // no hold (kNone when there is one).
  static std::optional<HeldRecord> Take(App& app, const std::filesystem::path& file,
                                        std::size_t length, std::size_t n, std::string& failure,
                                        int attempts = kRecordLockAttempts,
                                        storage::LockFailure* why = nullptr);

  HeldRecord(HeldRecord&&) noexcept = default;
  HeldRecord& operator=(HeldRecord&&) noexcept = default;

  // The record as the file holds it (zeros past the file's end). On a
  // failure `out` keeps what it held.
  storage::IoStatus Read(std::span<std::uint8_t> out) const;
  storage::IoStatus Write(std::span<const std::uint8_t> record) const;
  // Lets go now; reads and writes after it fail.
  void Release() { lock_.reset(); released_ = true; }
  bool locked() const { return lock_.has_value() && lock_->held(); }
  std::size_t number() const { return n_; }

 private:
  HeldRecord(std::filesystem::path file, std::size_t length, std::size_t n,
             std::optional<storage::RecordLock> lock)
      : file_(std::move(file)), length_(length), n_(n), lock_(std::move(lock)) {}

  std::filesystem::path file_;
  std::size_t length_ = 0;
  std::size_t n_ = 0;
  std::optional<storage::RecordLock> lock_;
  bool released_ = false;
};

// Changes record n as the file holds it: takes the record, reads it again
// into the table, and calls `change` on that image. When `change` returns
// false nothing is written (Refused); otherwise the changed image is written
// and the table takes it. On a failure the table keeps the image last read
// (what the file holds), or its old image when nothing could be read.
// `attempts` tries of the lock; with `busy`, a record another holder keeps
// is told there (and Failed as usual).
template <class Record, class Change>
Result UpdateRecord(App& app, storage::RecordTable<Record>& table,
                    const std::filesystem::path& file, std::size_t n, Change&& change,
                    int attempts = kRecordLockAttempts, bool* busy = nullptr) {
  if (!table.Contains(n)) return Result::Refused();
  std::string failure;
  storage::LockFailure why = storage::LockFailure::kNone;
  std::optional<HeldRecord> held =
      HeldRecord::Take(app, file, Record::kLength, n, failure, attempts, &why);
  if (busy != nullptr) *busy = why == storage::LockFailure::kBusy;
  if (!held) return Result::Failed(failure);
  Record fresh = table[n];
  if (storage::IoStatus read = held->Read(fresh.bytes()); !read) {
    return Result::Failed(read.message());
  }
  table[n] = fresh;
  if (!change(fresh)) return Result::Refused();
  if (storage::IoStatus written = held->Write(fresh.bytes()); !written) {
    return Result::Failed(written.message());
  }
  table[n] = fresh;
  return Result::Done();
}

}  // namespace core
