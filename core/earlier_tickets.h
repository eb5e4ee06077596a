#pragma once
// The 20-line ticket file "qzd-a-oot.vlk" that a data folder may still hold:
// converted once into the ticket file "oottormo.vlk" at start-up, before
// anything opens the ticket file.

#include <string>
#include <string_view>

#include "core/app.h"

namespace core {

// Shown after the conversion; the program ends and the next start loads the
// converted tickets.
inline constexpr std::string_view kEarlierTicketsConverted =
    "تم تحويل ملف التذاكر qzd-a-oot.vlk الي oottormo.vlk\nاعد تشغيل البرنامج";

// Whether the data folder has a 20-line ticket file to convert: it holds
// "qzd-a-oot.vlk" and no ticket file, an empty ticket file counting as none.
// Otherwise *why (when given) says why there is nothing to convert.
bool HasEarlierTickets(const App& app, std::string* why = nullptr);

struct EarlierTickets {
  enum class Outcome { NotNeeded, Converted, Failed };
  Outcome outcome = Outcome::NotNeeded;
  long tickets = 0;     // tickets holding a line, once converted
  std::string message;  // why nothing was converted, or the file's message
};

// Converts records 1..500000 of "qzd-a-oot.vlk" into a new ticket file,
// written whole (temporary file, flushed, renamed), then deletes
// "qzd-a-oot.vlk" (made writable first). Nothing is done when
// HasEarlierTickets is false. A failure leaves both files as they were.
EarlierTickets ConvertEarlierTickets(App& app);

}  // namespace core
