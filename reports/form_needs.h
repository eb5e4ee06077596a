#pragma once
// The drugs that need attention: the shortages (balance below the minimum)
// of all drugs or of one supplying store, the stagnant stock (a balance that
// lasts more than a year at the drug's dispensing rate) and the drugs in
// stock that expire before a chosen date. Each list is rebuilt on request
// from the tables; nothing is printed or written.
//
// Every list runs in descending drug number before any sort: the rows are
// built in that order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"

namespace reports {

// ---- shortages ----

// The captions, widths and alignment of the shortage grid, and its header
// row only.
void ClearShortageGrid(util::Grid& grid);
// One row per drug (named or not) whose balance is below its minimum, of
// the store given or of every store: number, name, maximum - balance,
// balance.
void FillShortages(const core::App& app, std::optional<std::int32_t> store, util::Grid& grid);

class FormNeeds : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormNeeds";
  static constexpr std::string_view kCaption = "استكشاف النواقص";
  static constexpr std::string_view kAllCaption = "كل النوافص";
  static constexpr std::string_view kStoreCaption = "نوافص مخزن محدد";
  static constexpr std::string_view kNumberHeader = "الرقم";
  static constexpr std::string_view kDrugHeader = "الدواء";
  static constexpr std::string_view kRequiredHeader = "المطلوب";
  static constexpr std::string_view kBalanceHeader = "الرصيد";
  static constexpr int kNumberWidth = 1000;
  static constexpr int kDrugWidth = 4000;
  static constexpr int kRequiredWidth = 1500;
  static constexpr int kBalanceWidth = 1500;

  explicit FormNeeds(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // Command1: every shortage.
  void AllShortages();
  // Command2: the supplier dialog; the shortages of the store it sends. A
  // dialog closed without sending a supplier changes nothing.
  void StoreShortages();

  util::Grid xxx{"xxx", 1, 4};

 private:
  core::App& app_;
};

// ---- stagnant stock ----

void ClearStagnantGrid(util::Grid& grid);
// days: from the day of ticket 1 to today, at least 1. dispensed: the
// quantities of every line of tickets 1..TicketCount, whatever their state or
// date. rate = 30.5 x dispensed / days as a 4-byte float, 0.001 for 0; cover
// = balance / rate to one decimal. One row per drug whose cover is above 12:
// number, name, rate to a whole number (halves to even), cover, balance.
void FillStagnant(const core::App& app, util::Grid& grid);

class FormRawakid : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormRawakid";
  static constexpr std::string_view kCaption = "الرواكد";
  static constexpr std::string_view kRule =
      "يعتبر الدواء راكدا  اذا كان رصيده يكفي لاكثر من سنة وفقا لمعدل صرفه الحالي";
  static constexpr std::string_view kStartCaption = "ابدأ العمل";
  static constexpr std::string_view kDrugHeader = "الدواء";
  static constexpr std::string_view kRateHeader = "معدل شهري";
  static constexpr std::string_view kCoverHeader = "يكفي لاشهر";
  static constexpr std::string_view kBalanceHeader = "الرصيد حاليا";
  static constexpr int kNumberWidth = 1100;
  static constexpr int kDrugWidth = 3500;
  static constexpr int kRateWidth = 1700;
  static constexpr int kCoverWidth = 1700;
  static constexpr int kBalanceWidth = 1700;
  // More months of cover than this make a drug stagnant.
  static constexpr double kStagnantMonths = 12;

  explicit FormRawakid(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // Command1: the stagnant drugs.
  void Start();

  util::Grid xxx{"xxx", 1, 5};

 private:
  core::App& app_;
};

// ---- expiry ----

void ClearExpiryGrid(util::Grid& grid);
// One row per drug with a balance above 0 whose expiry date is before
// `before` (the full date values compared; a drug without a real expiry
// date, below 1000, is not listed): number, name, balance, expiry
// as "MM-YYYY" and, in the hidden column 4, the expiry's day serial; the
// rows sorted by it, earliest first (drugs of one day in descending number).
void FillExpiry(const core::App& app, util::OleDate before, util::Grid& grid);

class FormExpire : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormExpire";
  static constexpr std::string_view kCaption = "الادوة منتهية الصلاحية";
  static constexpr std::string_view kLabelCaption = "تنتهي صلاحيتها في تاريخ";
  static constexpr std::string_view kNumberHeader = "رقم";
  static constexpr std::string_view kDrugHeader = "الدواء";
  static constexpr std::string_view kBalanceHeader = "رصيد";
  static constexpr std::string_view kExpiryHeader = "الصلاحية";
  static constexpr int kNumberWidth = 1600;
  static constexpr int kDrugWidth = 4400;
  static constexpr int kBalanceWidth = 1700;
  static constexpr int kExpiryWidth = 1700;
  // A date below this is no date: a cancelled dialog, or a drug whose
  // expiry was never entered.
  static constexpr double kNoDate = 1000;

  explicit FormExpire(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // Command2: the day dialog, then the drugs expiring before that day; the
  // day's month shows on the button. No day: nothing changes.
  void ChooseDate();

  // The caption of Command2: the chosen month as "MM-YYYY", empty at first.
  const std::string& Command2() const { return command2_; }

  util::Grid xxx{"xxx", 1, 5};

 private:
  core::App& app_;
  std::string command2_;
};

// The screens, modally.
void OpenShortageReport(core::App& app);
void OpenStagnantReport(core::App& app);
void OpenExpiryDates(core::App& app);

}  // namespace reports
