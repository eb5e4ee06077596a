#pragma once
// The administration store's dispensing screen "طلبيات منصرفة": one order
// (a record of the ticket table) at a time, with its recipient, the number
// of its manual permit, its serials within the month and the year, and up
// to 30 items shown beside the drug's balance, the recipient's monthly
// requirement and the recipient's average monthly use.
//
// The controls are plain data that the view shows; every action is one
// method, and the user is reached only through the run's Interaction.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/app.h"
#include "core/held_record.h"
#include "dispensing/ticket_claim.h"
#include "storage/ticket_record.h"
#include "store/permit_print.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"
#include "util/numbers.h"

namespace store {

class FormootStore : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormootStore";
  static constexpr std::string_view kCaption = "طلبيات منصرفة";

  // Tooltips and captions.
  static constexpr std::string_view kRunningCounterTip = "العداد المستمر";
  static constexpr std::string_view kMonthlyCounterTip = "العداد الشهري";
  static constexpr std::string_view kAnnualCounterTip = "العداد السنوي";
  static constexpr std::string_view kManualNoTip = "العداد الشهري";
  static constexpr std::string_view kPreviousCaption = "<";
  static constexpr std::string_view kNextCaption = ">";
  static constexpr std::string_view kNewCaption = "طلبية جديدة";
  static constexpr std::string_view kAddCaption = "اضف صنف";
  static constexpr std::string_view kRecipientTitle = "جهة الصرف";
  static constexpr std::string_view kRecipientsCaption = "جهات الصرف";
  static constexpr std::string_view kUserCaption = "مستخدم";
  static constexpr std::string_view kSaveCaption = "حفظ";
  static constexpr std::string_view kUnsaveCaption = "الغاء الحفظ";
  static constexpr std::string_view kPrintCaption = "طباعة";
  static constexpr std::string_view kPrint1Caption = "1";
  static constexpr std::string_view kPrint2Caption = "2";
  static constexpr std::string_view kPrint3Caption = "3";

  // Menus.
  static constexpr std::string_view kToolsMenu = "ادوات";
  static constexpr std::string_view kStartAnnualEntry = "ابدا العد السنوي";
  static constexpr std::string_view kStartMonthlyEntry = "ابدا العد الشهري";
  static constexpr std::string_view kPrintoutsMenu = "مطبوعات";
  static constexpr std::string_view kBlankFormEntry = "اطبع نموذج 3 فارغ";
  static constexpr std::string_view kSettingsMenu = "اعدادات";
  static constexpr std::string_view kOrderDateEntry = "ضبط تاريخ الطلبية";
  // The pop-up menu of a drug cell.
  static constexpr std::string_view kItemCardEntry = "كارت الصنف";
  static constexpr std::string_view kTrackItemEntry = "تتبع حركة هذا الصنف";
  static constexpr std::string_view kChangeRequirementEntry = "تغيير  المطلوب";
  static constexpr std::string_view kRemoveItemEntry = "حذف الصنف من الفاتورة الحالية";

  // Messages and prompts.
  static constexpr std::string_view kBackupFolderMessage =
      "لا يمكن العمل علي نسخة موجودة في مجلد النسخ الاحتياطية استرجعها اولا";
  static constexpr std::string_view kPermitFirst = "ادخل رقم الاذن اولا";
  static constexpr std::string_view kRecipientFirst = "اختر جهة الصرف اولا";
  static constexpr std::string_view kPermitTitle = "ادخل رقم الاذن اليدوي";
  static constexpr std::string_view kGoToPrompt = "ادخل رقم التذكرة التي تود الوصول اليها";
  static constexpr std::string_view kAskRemoveItem = "هل تود حذف هذه الدواء من التذكرة";
  static constexpr std::string_view kRemoveRefused =
      "لم نتمكن من الحذف ربما لان التذكرة محفوظة او انك لا تملك الصلاحية";
  static constexpr std::string_view kAskStartAnnual =
      "سيتم بدأ عداد السنة من الفاتورة الحالية";
  static constexpr std::string_view kAskStartMonthly =
      "سيتم بدأ عداد الشهر من الفاتورة الحالية";
  // The monthly requirements are kept for recipients 1..500 only.
  static constexpr std::string_view kRequirementOutOfRange =
      "لا يمكن حفظ المطلوب لجهة صرف رقمها اكبر من 500، ولم يسجل المطلوب";
  static constexpr std::string_view kOrderFileFull =
      "ملف الطلبيات ممتلئ: كل ارقام الطلبيات مستخدمة ولا توجد طلبية خالية";

  static constexpr int kGridLines = 30;
  static constexpr std::string_view kGridWidths = "1440-1245-1125-1665-4545-960";
  static constexpr int kDrugColumn = 4;
  // The highest recipient whose monthly requirements are kept.
  static constexpr std::int32_t kLastRequirementRecipient = 500;
  // A recipient served fewer days ago than this is shown on dark red.
  static constexpr double kRecentDays = 7;
  static constexpr util::Colour kRecentColour = util::Rgb(155, 10, 10);
  static constexpr util::Colour kRecipientColour = util::Rgb(198, 230, 253);

  enum class Opening { kScreen, kScripted };

  // Opening: the grid, the last used order shown and kept in the settings
  // record. `trackDrug` opens the movement report of the run's current
  // drug ("تتبع حركة هذا الصنف"); without it the entry does nothing.
  explicit FormootStore(core::App& app, Opening opening = Opening::kScreen,
                        std::function<void()> trackDrug = {});
  std::string_view ScreenName() const override { return kName; }

  // Fills the screen from order n; each step stands on its own.
  void ShowPage(std::int32_t n);
  // Nothing to adjust on this screen.
  void Customize_me() {}
  // The recipient's monthly requirement of the drug on that line; empty for
  // a recipient outside 1..500 or anything out of range.
  std::string GetMatloop(std::int32_t n, int line) const;

  // --- Actions ---
  void Previous();
  void Next();
  // A click on LLL: the go-to input box.
  void GoToOrder();
  void NewOrder();
  void SaveOrUnsave();
  // "اضف صنف", also the space key anywhere on the screen.
  void AddItem();
  void KeyPress(char key) {
    if (key == ' ') AddItem();
  }
  // BtnManualNo: the number of the manual permit.
  void EnterPermitNumber();
  // A click on LLLMarid: the recipient pick list.
  void ChooseRecipient();
  // "جهات الصرف": the recipient editor.
  void EditRecipients();
  // A click on a grid cell: true when the pop-up menu of a drug cell opens
  // (column 4 of a line holding a drug); that line's drug becomes the
  // current drug.
  bool ClickCell(int row, int col);
  // The pop-up menu's entries, for the line clicked last.
  void ItemCard();
  void TrackItem();
  void ChangeRequirement();
  void RemoveItem();
  // Menus.
  void SetOrderDate();
  void StartAnnualCount();
  void StartMonthlyCount();
  // "1", "2", "3" and "اطبع نموذج 3 فارغ".
  void Print(PermitLayout layout);

  // --- State ---
  std::int32_t shown() const { return shown_; }
  const std::string& LLL() const { return lll_; }
  const std::string& BtnMonthlyfat() const { return btnMonthlyfat_; }
  const std::string& BtnAnual() const { return btnAnual_; }
  const std::string& BtnManualNo() const { return btnManualNo_; }
  const std::string& LLLDate() const { return lllDate_; }
  const std::string& CCCDay() const { return cccDay_; }
  const std::string& LLLMarid() const { return lllMarid_; }
  util::Colour LLLMaridColour() const { return lllMaridColour_; }
  const std::string& LLLUserId() const { return lllUserId_; }
  const std::string& Command7() const { return command7_; }
  // The program was ended (by a start of the counters): the screen closes.
  bool ended() const { return app_.ExitRequested(); }
  // The line whose drug cell was clicked last (0 = none).
  int chosenLine() const { return chosenLine_; }
  util::Grid& Xxx() { return xxx_; }
  const util::Grid& Xxx() const { return xxx_; }

 private:
  // Order n taken for a change (see dispensing::ClaimTicket); 0 when
  // refused, the reason in `notice`. When another workstation took the
  // fresh order, the order taken instead is shown.
  std::int32_t Take(std::int32_t n, dispensing::TicketClaim& claim, std::string& notice);
  bool Write(std::int32_t n, dispensing::TicketClaim& claim, const storage::TicketRecord& before);
  // The change on order n as the file holds it, written, and the order
  // shown; a change returning false writes nothing.
  void Change(std::int32_t n, const std::function<bool(storage::TicketRecord&)>& change,
              bool evenSaved = false);
  // The recipient's requirement of the drug written into its hospital
  // record; refused with a message above 500; nothing for recipient 0.
  void WriteRequirement(std::int32_t recipient, std::int32_t drug, std::int32_t value);
  // The order's recipient as a number (0 when none or not a number).
  std::int32_t Recipient(std::int32_t n) const;
  void StartCount(bool annual);


  core::App& app_;
  bool scripted_ = false;
  std::function<void()> trackDrug_;
  util::Grid xxx_;
  // The record of the order this screen is filling, held while it is shown.
  dispensing::ShownTicketHold hold_{app_};
  // The order New took as free, until this screen first writes it.
  std::int32_t takenAsFree_ = 0;
  std::int32_t shown_ = 0;
  int chosenLine_ = 0;
  std::string lll_;
  std::string btnMonthlyfat_;
  std::string btnAnual_;
  std::string btnManualNo_;
  std::string lllDate_;
  std::string cccDay_;
  std::string lllMarid_;
  util::Colour lllMaridColour_ = kRecipientColour;
  std::string lllUserId_;
  std::string command7_{kSaveCaption};
};

// The main window's dispensing button in program type 1004: the store
// screen, modally.
void OpenStoreScreen(core::App& app, std::function<void()> trackDrug = {});

}  // namespace store
