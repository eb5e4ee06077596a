/*
 * Takes one record of a shared file. Take checks the record number, asks the app's locker for the
 * record's byte range and turns the outcome into a hold or a message. Read and Write go through
 * the lock when there is one. Without a lock they read and write the file directly, and after
 * Release they fail.
 */
#include "core/held_record.h"

#include <cerrno>
#include <cstring>

#include "util/interaction.h"

namespace core {

std::string RecordBusyMessage(const std::filesystem::path& file, std::size_t n) {
  return "السجل رقم " + std::to_string(n) + " من الملف " + file.filename().string() +
         " مشغول الان بجهاز اخر علي الشبكة، حاول مرة اخري";
}

std::optional<HeldRecord> HeldRecord::Take(App& app, const std::filesystem::path& file,
                                           std::size_t length, std::size_t n,
                                           std::string& failure, int attempts,
                                           storage::LockFailure* why) {
  failure.clear();
  if (why != nullptr) *why = storage::LockFailure::kInvalid;
  // Records count from 1. Record 3 of 64-byte records starts at byte (3-1)*64 = 128.
  if (n == 0 || length == 0) {
    failure = "رقم السجل غير صحيح: " + std::to_string(n);
    return std::nullopt;
  }
  storage::LockAttempt attempt =
      app.recordLocker().Lock(file, (n - 1) * length, length, attempts);
  // why is set for every outcome before the switch returns, so UpdateRecord can tell a busy record
  // from others.
  if (why != nullptr) *why = attempt.failure;
  switch (attempt.failure) {
    case storage::LockFailure::kNone:
      return HeldRecord(file, length, n, std::move(attempt.lock));
    case storage::LockFailure::kBusy:
      failure = RecordBusyMessage(file, n);
      return std::nullopt;
    case storage::LockFailure::kUnsupported:
      // The reread just before the write is all that is left.
      if (!app.noLocksWarned) {
        app.noLocksWarned = true;
        app.interaction().ShowMessage(kNoRecordLocksMessage, util::MessageIcon::Warning);
      }
      return HeldRecord(file, length, n, std::nullopt);
    case storage::LockFailure::kCannotOpen:
    case storage::LockFailure::kInvalid:
      break;
  }
  // Cannot-open and invalid outcomes share this text. When no error number was given, EINVAL still
  // supplies a reason line.
  failure = "تعذر فتح الملف " + file.string() + "\n" +
            std::strerror(attempt.error != 0 ? attempt.error : EINVAL);
  return std::nullopt;
}

storage::IoStatus HeldRecord::Read(std::span<std::uint8_t> out) const {
  // The scratch buffer starts as zeros, giving zeros past the file's end. out is copied into only
  // after a successful read, so a failure leaves it as it was.
  std::vector<std::uint8_t> scratch(length_, 0);
  storage::IoStatus status = lock_ ? lock_->Read(scratch)
                             : released_
                                 ? storage::IoStatus::Failed("تعذرت قراءة الملف " + file_.string())
                                 : storage::ReadRecords(file_, length_, n_, 1, scratch);
  if (!status) return status;
  std::memcpy(out.data(), scratch.data(), std::min(out.size(), scratch.size()));
  return status;
}

storage::IoStatus HeldRecord::Write(std::span<const std::uint8_t> record) const {
  // Through the lock, at most length_ bytes are written, even when the record image is longer.
  if (lock_) return lock_->Write(record.first(std::min(record.size(), length_)));
  if (released_) return storage::IoStatus::Failed("تعذر حفظ البيانات في الملف " + file_.string());
  return storage::WriteRecord(file_, length_, n_, record);
}

}  // namespace core
