#pragma once
// Average consumption over a period: for a chosen range of days, the
// quantity of every drug the tickets handed out and the monthly average
// derived from it, with a save of the list as "Rates.csv" on the desktop.

#include <string>
#include <string_view>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"

namespace reports {

// The grid of the range: 1501 rows, row i belonging to drug number i. For a
// drug with a name: its number, its name, the quantity of every ticket line
// (whatever the ticket's state) dated from `from` to `to`, both days
// included (empty when no line was), and that quantity / days x 30.5 to a
// whole number (halves to even). The rows of drugs without a name are
// empty. One pass over tickets 1..TicketCount. A range without a day (to
// before from) leaves every row empty.
void FillConsumption(const core::App& app, util::OleDate from, util::OleDate to, util::Grid& grid);

// The grid's captions, widths and alignment, and 1501 empty rows.
void ClearConsumptionGrid(util::Grid& grid);

class FormRates : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormRates";
  static constexpr std::string_view kCaption = "متوسط الاستهلاك";
  static constexpr std::string_view kFromLabel = "من";
  static constexpr std::string_view kToLabel = "الي";
  static constexpr std::string_view kRunCaption = "تنفيذ";
  static constexpr std::string_view kFinished = "Finished";
  static constexpr std::string_view kExcelMenu = "اكسيل";
  static constexpr std::string_view kSaveEntry = "حفظ في ملف اكسيل";
  static constexpr std::string_view kFileName = "Rates.csv";
  static constexpr std::string_view kSaved = "تم حفظ الملف علي سطح المكتب";
  static constexpr std::string_view kEndBeforeStart =
      "تاريخ النهاية قبل تاريخ البداية. اختر تاريخ نهاية لا يسبق تاريخ البداية";
  static constexpr std::string_view kDrugHeader = "الدواء";
  static constexpr std::string_view kConsumedHeader = "المستهلك";
  static constexpr std::string_view kAverageHeader = "المتوسط الشهري";
  static constexpr int kNumberWidth = 1100;
  static constexpr int kDrugWidth = 4500;
  static constexpr int kConsumedWidth = 2200;
  static constexpr int kAverageWidth = 2200;
  static constexpr int kRows = 1501;
  // The range shown on opening: the last 90 days up to today.
  static constexpr int kOpeningDays = 90;

  explicit FormRates(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // LLLD1 / LLLD2: the day dialog; the day chosen becomes the from-date
  // (to-date) and the grid is cleared. A cancelled dialog changes nothing.
  void ChooseFrom();
  void ChooseTo();
  // VelkButtonBlue3: fills the grid, then "Finished". A range ending before
  // it starts is refused with a message and leaves the grid as it was.
  void Run();
  // The menu entry: the grid as "Rates.csv" on the desktop, then the message.
  void SaveCsv();

  util::OleDate From() const { return from_; }
  util::OleDate To() const { return to_; }
  // The buttons' captions, "DD-MM-YYYY".
  std::string LLLD1() const;
  std::string LLLD2() const;

  util::Grid xxx{"xxx", kRows, 4};

 private:
  bool ChooseDay(util::OleDate& day);

  core::App& app_;
  util::OleDate from_ = 0;
  util::OleDate to_ = 0;
};

// The screen, modally.
void OpenAverageUse(core::App& app);

}  // namespace reports
