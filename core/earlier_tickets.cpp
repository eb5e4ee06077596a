/*
 * Decides whether a data folder still needs its legacy ticket file converted, and does that
 * conversion once. HasEarlierTickets needs the legacy file to be present and the current ticket
 * file to be absent or empty. ConvertEarlierTickets builds the converted tickets in an in-memory
 * table and writes it over the ticket file. It then counts the tickets that hold something and
 * deletes the legacy file. A failure to delete still counts as converted: the ticket file now
 * holds records, so later starts convert nothing.
 */
#include "core/earlier_tickets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "storage/data_files.h"
#include "storage/legacy_tickets.h"
#include "storage/record_file.h"
#include "storage/ticket_record.h"

namespace core {

bool HasEarlierTickets(const App& app, std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // symlink_status does not follow links, and any error reading the entry yields a status that
  // exists() treats as absent.
  if (!fs::exists(fs::symlink_status(app.DataFile(storage::kLegacyTicketFile), ec))) {
    if (why) *why = std::string(storage::kLegacyTicketFile) + " is not in the data folder";
    return false;
  }
  const fs::path tickets = app.DataFile(storage::kTicketFile);
  const fs::file_status status = fs::symlink_status(tickets, ec);
  if (!fs::exists(status)) return true;
  // A ticket file that a start created and nothing wrote counts as none.
  if (fs::is_regular_file(status) && fs::file_size(tickets, ec) == 0 && !ec) return true;
  // Reached for a non-empty file, a non-regular entry such as a link or folder, or a size that
  // could not be read.
  if (why) *why = std::string(storage::kTicketFile) + " already holds tickets";
  return false;
}

EarlierTickets ConvertEarlierTickets(App& app) {
  EarlierTickets result;
  if (!HasEarlierTickets(app, &result.message)) return result;
  util::BusyPointer busy(app.platform());
  const std::filesystem::path from = app.DataFile(storage::kLegacyTicketFile);
  const std::filesystem::path to = app.DataFile(storage::kTicketFile);
  {
    // The converted table lives only in this block, so its memory is released before the legacy
    // file is deleted.
    storage::TicketTable converted(storage::kMaxTickets);
    storage::IoStatus status = storage::ConvertLegacyTickets(
        from, storage::kTwentyLineTickets, converted, [&app] { app.platform().Yield(); });
    // The file is written only after a successful conversion, so a failed conversion leaves the
    // ticket file untouched.
    if (status) status = storage::ReplaceFile(to, converted.FileImage());
    if (!status) {
      result.outcome = EarlierTickets::Outcome::Failed;
      result.message = status.message();
      return result;
    }
    for (std::size_t n = 1; n <= converted.capacity(); ++n) {
      if (!converted[n].IsEmpty()) ++result.tickets;
    }
  }
  result.outcome = EarlierTickets::Outcome::Converted;
  // The next start finds a ticket file that holds records and converts
  // nothing, so a file that cannot be deleted stays unread.
  struct stat st {};
  // Adds only the owner-write bit and keeps the other permission bits; 07777 drops the file-type
  // bits that st_mode also carries.
  if (::stat(from.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0) {
    ::chmod(from.c_str(), (st.st_mode & 07777) | S_IWUSR);
  }
  if (::unlink(from.c_str()) != 0) {
    // The outcome stays Converted; only the message reports that the old file remains.
    result.message = "تعذر حذف الملف " + from.string() + "\n" + std::strerror(errno);
  }
  return result;
}

}  // namespace core
