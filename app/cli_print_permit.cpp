/*
 * Runs "print permit". It checks the argument shape and the order number, loads the data, checks
 * that the order exists and that the pharmacy's governorate is set, then draws the permit on the
 * device.
 */
#include "app/cli_print_permit.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>

#include "core/form_pharmacy_info.h"
#include "storage/data_files.h"
#include "store/permit_print.h"

namespace app {
namespace {

// Maps the layout word to a layout; any other word gives no layout.
std::optional<store::PermitLayout> LayoutOf(const std::string& text) {
  if (text == "1") return store::PermitLayout::Full;
  if (text == "2") return store::PermitLayout::WithoutRequirement;
  if (text == "3") return store::PermitLayout::DataOnly;
  if (text == "blank") return store::PermitLayout::BlankForm;
  return std::nullopt;
}

}  // namespace

int PrintPermitCommand(core::App& app, const std::vector<std::string>& args,
                       const DeviceSource& device, std::ostream& err) {
  // Exactly "N --layout CODE" is accepted. Any other shape leaves the layout and the number empty,
  // so the check below prints the usage.
  const bool options = args.size() == 3 && args[1] == "--layout";
  const std::optional<store::PermitLayout> layout =
      options ? LayoutOf(args[2]) : std::nullopt;
  const std::string number = options ? args[0] : std::string();
  std::int64_t order = 0;
  // The whole text must be digits, so "12a" stops end before the last character and gives the
  // usage.
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), order);
  if (!layout || number.empty() || ec != std::errc() || end != number.data() + number.size()) {
    err << "usage: " << PrintSynopsis(*FindPrintout("permit")) << "\n";
    return 2;
  }
  // The range is checked before loading, so an out-of-range number is a command-line error (status
  // 2), not a failure.
  if (order < 1 || order > static_cast<std::int64_t>(storage::kMaxTickets)) {
    err << "not an order number (1.." << storage::kMaxTickets << "): " << number << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  const auto n = static_cast<std::int32_t>(order);
  // The blank form uses no order, so only the other layouts need N within the ticket file's count.
  if (*layout != store::PermitLayout::BlankForm && n > app.settings().ticketCount()) {
    err << "no order " << n << ": the ticket file holds orders 1.." << app.settings().ticketCount()
        << "\n";
    return 1;
  }
  if (!store::HasGovernorate(app)) {
    err << "no governorate: the permits print it; enter it on the pharmacy data form ("
        << core::FormPharmacyInfo::kCaption << ")\n";
    return 1;
  }
  // The device is asked for only after every check has passed.
  if (!store::PrintPermit(app, device(), n, *layout)) {
    err << "the permit of order " << n << " was not printed\n";
    return 1;
  }
  return 0;
}

}  // namespace app
