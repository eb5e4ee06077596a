#pragma once
// The accounts screen "حسابات": for one recipient category ("General" or
// "Kidny") and a range of days, every ticket with its value at the drug
// prices (internal), with the category's factor (external) and the
// difference; printed as the monthly dispensing statement, 40 tickets a
// page with the page's totals.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"
#include "util/print_device.h"

namespace reports {

// The list of the accounts screen: the grid's caption row, then one row per
// ticket of that classification whose day lies in from..to (both included,
// whatever the ticket's state), the highest ticket number first. Columns:
// 0 empty, 1 the recipient's name (empty for a recipient number outside the
// recipient table), 2 the ticket number, 3 Round2 of the value at the drug
// prices, 4 Round2 of the value with the classification's factor, 5 Round2
// of column 4 - column 3 as written. One pass over the tickets.
void FillAccounts(const core::App& app, std::int32_t classification, util::OleDate from,
                  util::OleDate to, util::Grid& grid);

// The grid of the accounts screen with its captions, widths and alignment,
// and no body rows.
void SetAccountsHeaders(util::Grid& grid);

// The statement's pages: page k holds body rows 40(k - 1) + 1 .. 40k of
// the grid, with the page's totals. As many pages as the rows need (one page
// for an empty list), each a job of its own; the category label and the
// range start (its year and month) head every page. Placed by the printer
// choice's left and top offsets.
void PrintAccountsStatement(const core::App& app, util::PrintDevice& device,
                            const util::Grid& grid, std::string_view classificationLabel,
                            util::OleDate from);
// The number of pages the statement of that many listed tickets prints.
int AccountsStatementPages(int tickets);

// "YYYY-<month name>" of the date, the month named in Arabic.
std::string YearAndMonthName(util::OleDate date);

class Formcalcu : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "Formcalcu";
  static constexpr std::string_view kCaption = "حسابات";
  static constexpr std::string_view kFromLabel = "من بداية يوم";
  static constexpr std::string_view kToLabel = "الي نهاية يوم";
  static constexpr std::string_view kOkCaption = "OK";
  static constexpr std::string_view kPrintCaption = "طباعة";
  static constexpr std::string_view kSetPrinterToA4 = "يجب  ضبط اعدادات الطابعة لتكون ايه فور";
  static constexpr std::string_view kAskPrint1 = "سيتم الان طباعة بيان المنصرف الشهري";
  static constexpr std::string_view kAskPrint2 = "ستحتاج في الطابعة الي عدد اوراق";
  static constexpr std::string_view kAskPrint3 = "هل تود اتمام العملية";
  // The printable height an A4 sheet gives at the least, mm.
  static constexpr double kA4Height = 290;

  // Opening: "General", the range the whole of the previous month.
  explicit Formcalcu(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // The controls' texts: the category label LLLClassy, the range start
  // LLLdate1 and end LLLDate2 as short dates ("DD-MM-YYYY"; empty for no
  // date), and whether Command2 ("OK") takes a click.
  const std::string& LLLClassy() const { return classification_; }
  std::string LLLdate1() const;
  std::string LLLDate2() const;
  bool Command2Enabled() const { return command2Enabled_; }

  util::OleDate from() const { return from_; }
  util::OleDate to() const { return to_; }

  // A click on the category label: "General" <-> "Kidny"; the list is
  // emptied.
  void ClickClassy();
  // A click on a date: the day dialog; its answer becomes the date (0 when
  // it was cancelled) and the list is emptied.
  void ClickDate1();
  void ClickDate2();
  // "OK": lists the tickets; nothing for a range that is not two real days
  // in order.
  void Command2Click();
  // "طباعة": the printer choice, the A4 check, the question of the sheets,
  // then the statement through the print preview.
  void Command4Click();

  util::Grid Xxx{"Xxx", 1, 6};

 private:
  void ClearList();

  core::App& app_;
  std::string classification_;
  util::OleDate from_ = 0;
  util::OleDate to_ = 0;
  bool command2Enabled_ = true;
};

// The accounts screen, modally.
void OpenMonthlyAccounts(core::App& app);

}  // namespace reports
