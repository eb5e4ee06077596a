// The monthly ledger on the command line. The options are the screen's menu
// entries:
//   --filter endemic    "ادوية الامراض المتوطنة"  (endemic-disease drugs)
//   --filter maternity  "امومة وطفولة"            (maternity and childhood)
//   --filter pregnancy  "ادوية الحمل"             (pregnancy drugs)
//   --filter special    "ذو طبيعة خاصة"           (of a special nature)
//   --filter narcotics  "جدول المخدرات"           (of a narcotics schedule)
//   --filter fridge     "الثلاجة"                 (kept in the refrigerator)
//   --filter group:N    "مجموعة علاجية محددة"     with therapeutic group N chosen
//   --order custody     "حسب رقم مراقبة العهد"    (by custody-monitoring number)
//   --order name        "حسب الاسم"               (by name)
//   --order ledger      "حسب الرقم الدفتري"       (by ledger number)
//   --order local       "حسب الرقم المحلي"        (by the drug's own number)
//   --drop-zero         the button "ازالة المصفر"
// They are applied in the order a user takes them on the screen: the month
// is chosen and started (a filter starts it itself), then ordered, then the
// rows without movement are dropped.

#include "app/cli_report_monthly.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <string_view>

#include "drugs/drug_table.h"
#include "reports/form_shahry.h"
#include "util/dates.h"

namespace app {
namespace {

using reports::FormShahry;

struct MonthlyOptions {
  int year = 0;
  int month = 0;
  std::optional<FormShahry::Category> filter;
  int group = 0;
  std::optional<FormShahry::Ordering> order;
  bool dropZero = false;
};

std::optional<FormShahry::Category> FilterNamed(std::string_view word, int& group) {
  using Category = FormShahry::Category;
  if (word == "endemic") return Category::Endemic;
  if (word == "maternity") return Category::Maternity;
  if (word == "pregnancy") return Category::Pregnancy;
  if (word == "special") return Category::SpecialNature;
  if (word == "narcotics") return Category::Narcotics;
  if (word == "fridge") return Category::Refrigerator;
  if (word.starts_with("group:")) {
    const std::string_view number = word.substr(6);
    int n = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    // A group of the group list.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() ||
        drugs::TherapeuticGroupName(n).empty()) {
      return std::nullopt;
    }
    group = n;
    return Category::TherapeuticGroup;
  }
  return std::nullopt;
}

std::optional<FormShahry::Ordering> OrderNamed(std::string_view word) {
  using Ordering = FormShahry::Ordering;
  if (word == "custody") return Ordering::CustodyNumber;
  if (word == "name") return Ordering::Name;
  if (word == "ledger") return Ordering::LedgerNumber;
  if (word == "local") return Ordering::LocalNumber;
  return std::nullopt;
}

std::optional<MonthlyOptions> ParseOptions(const std::vector<std::string>& args) {
  MonthlyOptions options;
  if (args.empty()) return std::nullopt;
  const util::OleDate first = ParseMonth(args[0]);
  if (first == 0) return std::nullopt;
  const util::CivilDateTime month = util::ToCivil(first);
  options.year = month.year;
  options.month = month.month;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--drop-zero" && !options.dropZero) {
      options.dropZero = true;
    } else if (word == "--filter" && !options.filter && i + 1 < args.size()) {
      options.filter = FilterNamed(args[++i], options.group);
      if (!options.filter) return std::nullopt;
    } else if (word == "--order" && !options.order && i + 1 < args.size()) {
      options.order = OrderNamed(args[++i]);
      if (!options.order) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// The screen, with the ledger the options ask for.
void BuildLedger(FormShahry& screen, const MonthlyOptions& options) {
  screen.ChooseYear(options.year);
  screen.ChooseMonth(options.month);
  if (options.filter) {
    screen.KeepCategory(*options.filter, options.group);
  } else {
    screen.Start();
  }
  if (options.order) screen.Order(*options.order);
  if (options.dropZero) screen.RemoveZeroed();
}

}  // namespace

int ReportMonthly(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
  const std::optional<MonthlyOptions> options = ParseOptions(args);
  if (!options) {
    err << "usage: " << ReportSynopsis(*FindReport("monthly")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  FormShahry screen(app);
  BuildLedger(screen, *options);
  WriteGridCsv(screen.xxx, out);
  return 0;
}

// The title is the one the screen would print: the category's, or the one
// kept from the last print.
int PrintMonthly(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
                 std::ostream& err) {
  const std::optional<MonthlyOptions> options = ParseOptions(args);
  if (!options) {
    err << "usage: " << PrintSynopsis(*FindPrintout("monthly")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  FormShahry screen(app);
  BuildLedger(screen, *options);
  const std::string monthYear =
      std::to_string(options->month) + "-" + std::to_string(options->year);
  reports::PrintMonthlyLedger(app, device(), screen.xxx, screen.TextManual, monthYear);
  return 0;
}

}  // namespace app
