#pragma once
// tormo-cli's accounts and handover entries:
//   report accounts FROM TO General|Kidny    the accounts screen's list
//   report handover YYYY-MM-DD               the handover minutes' table
//   print accounts FROM TO General|Kidny --pdf FILE
//   print handover-1 YYYY-MM-DD --pdf FILE   the minutes in one column
//   print handover-2 YYYY-MM-DD --pdf FILE   the minutes in two columns

#include <iosfwd>
#include <string>
#include <vector>

#include "app/cli_reports.h"
#include "core/app.h"

namespace app {

int ReportAccounts(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err);
int ReportHandover(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err);
int PrintAccounts(core::App& app, const std::vector<std::string>& args,
                  const DeviceSource& device, std::ostream& err);
int PrintHandoverOneColumn(core::App& app, const std::vector<std::string>& args,
                           const DeviceSource& device, std::ostream& err);
int PrintHandoverTwoColumns(core::App& app, const std::vector<std::string>& args,
                            const DeviceSource& device, std::ostream& err);

}  // namespace app
