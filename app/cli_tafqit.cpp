/*
 * Checks the arguments, then prints util::Tafqit of the amount, with both unit words or with none;
 * any refused input gets the usage on err and status 2.
 */
#include "app/cli_tafqit.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "util/tafqit.h"

namespace app {

int RunTafqit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  double amount = 0;
  bool number = false;
  if (!args.empty()) {
    const std::string& text = args[0];
    // The amount must parse to the string's end and be finite: "12.5x" stops at the x and "inf"
    // fails isfinite, so both are refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
    number = !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
             std::isfinite(amount);
  }
  // Exactly one or three arguments: a unit word without its fraction word is refused.
  if (!number || (args.size() != 1 && args.size() != 3)) {
    err << "usage: tormo-cli [--program-folder DIR] tafqit AMOUNT [UNIT FRACTION]\n";
    return 2;
  }
  const std::string unit = args.size() == 3 ? args[1] : std::string();
  const std::string fraction = args.size() == 3 ? args[2] : std::string();
  out << util::Tafqit(amount, unit, fraction) << "\n";
  return 0;
}

}  // namespace app
