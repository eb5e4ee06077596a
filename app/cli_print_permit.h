#pragma once
// tormo-cli's store permit printout: print permit N --layout 1|2|3|blank
// --pdf FILE draws the permit 111 of order N in one of its layouts (the
// blank form 3 uses no order) as one page.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/cli_reports.h"
#include "core/app.h"

namespace app {

inline constexpr std::string_view kPermitArguments = "N --layout 1|2|3|blank";

// print permit N --layout 1|2|3|blank
int PrintPermitCommand(core::App& app, const std::vector<std::string>& args,
                       const DeviceSource& device, std::ostream& err);

}  // namespace app
