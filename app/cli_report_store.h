#pragma once
// tormo-cli's administration store reports as CSV: the period's use by
// pharmacological class, the documents dated in the future, the history of
// one item and form 118 of a month and a drug.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_reports.h"
#include "core/app.h"

namespace app {

inline constexpr std::string_view kStoreAArguments = "FROM TO";
// Report B takes no argument: the documents dated after today.
inline constexpr std::string_view kStoreBArguments = "";
inline constexpr std::string_view kStoreCArguments = "DRUG";
inline constexpr std::string_view kForm118Arguments = "YYYYMM DRUG";

// report store-a FROM TO (YYYY-MM-DD each, both at 00:00)
int ReportStoreA(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);
// report store-b
int ReportStoreB(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);
// report store-c DRUG (a drug number)
int ReportStoreC(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);
// report form118 YYYYMM DRUG: five columns; first the month's four figures
// (the caption, three empty cells, the figure), then one row per receipt
// line ("وارد", number, date, supplier, quantity) and per ticket line
// ("منصرف", number, date, recipient, quantity), each list highest first.
int ReportForm118(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err);

}  // namespace app
