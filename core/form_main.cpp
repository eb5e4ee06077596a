/*
 * Drives the main window. It picks menu captions by program type, runs the start-up checks, and at
 * activation forces a program type to be chosen. Button and menu handlers mostly pass through the
 * login checks and then ask services_ to open a screen. MenuBar and QuickButtons describe the
 * menus and buttons as data with closures that call back into this form, so the form must outlive
 * them. An entry tied to a screen that services_ does not have is shown disabled with
 * kNotAvailableYet as its hint.
 */
#include "core/form_main.h"

#include "core/form_msg.h"
#include "core/form_pharmacy_info.h"
#include "core/form_print.h"
#include "core/form_select_type.h"
#include "core/network.h"
#include "core/settings.h"
#include "core/users.h"
#include "util/desktop.h"

namespace core {

// Types not listed keep the captions ProgramTypeMenus starts with. Only the administration store
// sets the history caption and enables the hospital entry.
ProgramTypeMenus MenusForProgramType(int programType) {
  ProgramTypeMenus m;
  switch (programType) {
    case kStateExpense:
    case kOutpatient:
      m.muPatient = "المرضي";
      m.mnuPatientsedit = "تعديل يبانات المرضي";
      break;
    case kHospitalStore:
      m.muPatient = "الاقسام";
      m.mnuPatientsedit = "تعديل يبانات الاقسام";
      break;
    case kAdministrationStore:
      m.muPatient = "المستشفيات";
      m.mnuPatientsedit = "تعديل يبانات المستشفيات";
      m.mnuMaridHisrory = "سجل مسحوبات ادارة او مستشفي";
      m.mnuHospitalseditEnabled = true;
      break;
    default:
      break;
  }
  return m;
}

void ShowRegionalSettingsHelp(App& app) {
  // A No answer does nothing. Otherwise the platform's regional settings are opened, and an
  // information message is shown when that is not possible.
  if (app.interaction().AskYesNo(kRegionalSettingsHelp) == util::Answer::No) return;
  if (!app.platform().OpenRegionalSettings()) {
    app.interaction().ShowMessage(kNoRegionalSettings, util::MessageIcon::Information);
  }
}

bool EnsureSingleInstance(App& app) {
  // Claimed lets the start go on. Another running instance ends this run. A check that could not
  // be made warns and lets the start go on.
  const util::InstanceCheck check = app.platform().ClaimSingleInstance();
  switch (check.claim) {
    case util::InstanceClaim::Claimed:
      return true;
    case util::InstanceClaim::AnotherInstance:
      app.interaction().ShowMessage(FormMain::kSecondInstance);
      app.RequestExit();
      return false;
    case util::InstanceClaim::NotChecked:
      // A broken lock folder does not stop the pharmacy.
      if (!app.instanceCheckReported) {
        app.instanceCheckReported = true;
        app.interaction().ShowMessage(
            std::string(FormMain::kInstanceCheckFailed) + "\n" + check.reason,
            util::MessageIcon::Warning);
      }
      return true;
  }
  // Reached only for a claim value outside the three handled cases.
  return true;
}

bool FormMain::Load() {
  auto& ui = app_.interaction();
  // The instance check runs first. The folder check then refuses any program path containing
  // "Backup" (case-sensitive), e.g. "/data/Backup2/pharm". The network stamp is written only when
  // both checks pass.
  if (!EnsureSingleInstance(app_)) return false;
  if (app_.ProgramFolder().string().find("Backup") != std::string::npos) {
    ui.ShowMessage(kBackupFolder);
    app_.RequestExit();
    return false;
  }
  WriteNetworkStamp(app_);
  return true;
}

void FormMain::Activate() {
  // The modal type chooser can trigger another activation; activating_ makes that nested call
  // return. Activation is also skipped once exit was requested.
  if (activating_ || app_.ExitRequested()) return;
  activating_ = true;
  // Recomputed at every activation, so a type chosen through ChangeProgramType shows on the next
  // one.
  menus_ = MenusForProgramType(app_.settings().programType());
  if (app_.settings().programType() == kNoProgramType) {
    quickPanelVisible_ = false;
    FormSelectType select(app_);
    app_.interaction().RunModal(select);
    menus_ = MenusForProgramType(app_.settings().programType());
    // Still no type after the chooser: an error is shown and exit is requested. activating_ is
    // reset so the guard does not stay set.
    if (app_.settings().programType() == kNoProgramType) {
      app_.interaction().ShowMessage(kWrongType, util::MessageIcon::Error);
      app_.RequestExit();
      activating_ = false;
      return;
    }
  }
  quickPanelVisible_ = true;
  // Repairs run only once a program type is known.
  services_.RunActivationRepairs();
  activating_ = false;
}

void FormMain::RequestClose() {
  // Only hides the window and marks the closing window as shown; no exit is requested here.
  hidden_ = true;
  closingWindowShown_ = true;
}

// ---------------------------------------------------------------- actions

Screen FormMain::DispensingScreen() const {
  // The administration store dispenses through the Store screen; every other type uses Tickets.
  return app_.settings().programType() == kAdministrationStore ? Screen::Store : Screen::Tickets;
}

void FormMain::Open(Screen screen) { services_.Open(screen); }

// The login request is shown first, and the screen opens only if RequireLogin then passes.
// LoggedIn skips the request and only checks.
void FormMain::AfterLogin(Screen screen) {
  core::LoginRequest(app_);
  if (!RequireLogin(app_)) return;
  services_.Open(screen);
}

void FormMain::LoggedIn(Screen screen) {
  if (!RequireLogin(app_)) return;
  services_.Open(screen);
}

void FormMain::LanguageHelp() { ShowRegionalSettingsHelp(app_); }

void FormMain::LoginButton() { core::LoginButton(app_); }

void FormMain::DrugsButton() {
  // Drugs, incoming, monthly, stagnant and shortage do nothing when running from the network;
  // dispensed and daily still open.
  if (app_.RunningFromNetwork()) return;
  AfterLogin(Screen::Drugs);
}

void FormMain::IncomingButton() {
  if (app_.RunningFromNetwork()) return;
  AfterLogin(Screen::Receipts);
}

void FormMain::DispensedButton() { AfterLogin(DispensingScreen()); }

void FormMain::DailyButton() { AfterLogin(Screen::DailyReport); }

void FormMain::MonthlyButton() {
  if (app_.RunningFromNetwork()) return;
  AfterLogin(Screen::MonthlyReport);
}

void FormMain::StagnantButton() {
  if (app_.RunningFromNetwork()) return;
  AfterLogin(Screen::StagnantReport);
}

void FormMain::ProgramFolder() {
  util::OpenFolderInExplorer(app_.platform(), app_.ProgramFolder().string());
  // Opening the program folder also ends the program.
  app_.RequestExit();
}

void FormMain::OpeningBalance() { LoggedIn(Screen::OpeningBalance); }

void FormMain::Purge(PurgeKind kind) { core::Purge(app_, kind, purgeProgress_); }

void FormMain::Login() { core::LoginRequest(app_); }
void FormMain::ChangePassword() { core::ChangePassword(app_); }
void FormMain::SupportLogin() { core::SupportLogin(app_); }

void FormMain::ShowAnchorDate() { core::ShowAnchorDate(app_); }
void FormMain::SetAnchorDate() {
  // The callback lets the anchor-date change ask services_ which tickets are open before the
  // chosen day.
  core::SetAnchorDate(app_, [this](util::OleDate day) { return services_.OpenTicketsBefore(day); });
}
void FormMain::ExplainAnchorDate() { core::ExplainAnchorDate(app_); }

void FormMain::RecipientEditor() { LoggedIn(Screen::RecipientEditor); }

void FormMain::HospitalSubData() {
  // Only the administration store has hospitals; elsewhere the entry is
  // disabled.
  if (app_.settings().programType() != kAdministrationStore) return;
  if (app_.settings().currentUser() != 1) {
    app_.interaction().ShowMessage(kFirstUserRightOnly);
    return;
  }
  services_.Open(Screen::HospitalSubData);
}

void FormMain::Form44() { LoggedIn(Screen::Form44); }
void FormMain::ExpiryDates() { LoggedIn(Screen::ExpiryDates); }

void FormMain::ShortageReport() {
  if (app_.RunningFromNetwork()) return;
  LoggedIn(Screen::ShortageReport);
}

void FormMain::PharmacyInfo() {
  FormPharmacyInfo info(app_);
  app_.interaction().RunModal(info);
}

void FormMain::ChangeProgramType() {
  // The chosen type takes effect at the next Activate, which rebuilds the menus.
  HideQuickPanel();
  FormSelectType select(app_);
  app_.interaction().RunModal(select);
  // The next activation applies the type.
}

void FormMain::ChoosePrinter() {
  // The printer chooser works on the run's print device, which is the recording device when none
  // was passed in.
  FFFPrint choice(app_, app_.printer());
  app_.interaction().RunModal(choice);
}

void FormMain::PrinterSettings() { OpenPrinterSettings(app_, app_.printer()); }

void FormMain::StartHelp() {
  ShowTextWindow(app_, std::string(kStartHelpTitle),
                 JoinLines({
                     "ثم قم بادخال رصيد الصيدلية الحالي   كالاتي",
                     "يجب يكون التاريخ هو اخر يوم في الشهر",
                     "من قائمة ملف قم باختيار امر رصيد اول المدة",
                     "ادخال الرصيد يجب ان يكون قبل ادخال اي طلبيات وارد او منصرف علي البرنامج "
                     "لانه سوف يرفض هذا",
                     "",
                     "كيفية ادخال طلبيات الوارد",
                     "من الشاشة الرئيسية للبرنامج نفذ امر   وارد",
                     "",
                     "كيفية ادخال تذكرة منصرف",
                     "من الشاشة الرئيسية للبرنامج نفذ امر   منصرف",
                     "",
                     "لاستخراج المنصرف الشهري المرسل الي مراقبة العهد",
                     "من الشاشة الرئيسية للبرنامج نفذ امر   شهري",
                     "",
                     "لاستخراج المنصرف اليومي وهو تجميعة المنصرف من كل الدواء في هذا اليوم",
                     "من الشاشة الرئيسية للبرنامج نفذ امر   يومي",
                     "",
                     "",
                 }));
}

// ---------------------------------------------------------------- data

MenuEntry FormMain::Command(std::string caption, Screen screen) {
  MenuEntry e;
  e.caption = std::move(caption);
  // Availability is taken from services_ when the entry is built, so the menu must be rebuilt
  // after services_ changes.
  e.enabled = services_.Has(screen);
  if (!e.enabled) e.hint = std::string(kNotAvailableYet);
  e.action = [this, screen] { Open(screen); };
  return e;
}

// Leaves enabled and hint at MenuEntry's defaults; the pharmacy-name entry gets an empty action.
MenuEntry FormMain::Command(std::string caption, std::function<void()> action) {
  MenuEntry e;
  e.caption = std::move(caption);
  e.action = std::move(action);
  return e;
}

std::vector<MenuEntry> FormMain::MenuBar() {
  // The closures keep a pointer to this form, not a copy, so calling them after the form is gone
  // is not allowed.
  FormMain* self = this;
  auto separator = [] { return MenuEntry{std::string(MenuEntry::kSeparator), {}, true, {}, {}, {}}; };
  auto menu = [](std::string caption, std::vector<MenuEntry> entries, std::string name = {}) {
    MenuEntry m;
    m.caption = std::move(caption);
    m.name = std::move(name);
    m.entries = std::move(entries);
    return m;
  };
  // The action goes through the form's own method, which may require a login; the screen serves
  // only to decide availability.
  auto withRight = [&](std::string caption, Screen screen, void (FormMain::*method)()) {
    MenuEntry e = Command(std::move(caption), [self, method] { (self->*method)(); });
    e.enabled = services_.Has(screen);
    if (!e.enabled) e.hint = std::string(kNotAvailableYet);
    return e;
  };
  // No availability check: the entry keeps MenuEntry's default state.
  auto call = [&](std::string caption, void (FormMain::*method)()) {
    return Command(std::move(caption), [self, method] { (self->*method)(); });
  };

  MenuEntry recipientEditor =
      withRight(menus_.mnuPatientsedit, Screen::RecipientEditor, &FormMain::RecipientEditor);
  // Names let the window look entries up; the captions change with the program type.
  recipientEditor.name = "mnuPatientsedit";
  MenuEntry hospitals = withRight("ضبط البيانات الفرعية للمستشفيات", Screen::HospitalSubData,
                                  &FormMain::HospitalSubData);
  hospitals.name = "mnuHospitalsedit";
  // Enabled only when services_ has the screen and the program type is the administration store.
  hospitals.enabled = hospitals.enabled && menus_.mnuHospitalseditEnabled;
  // The caption comes from menus_; types other than the administration store keep the default
  // caption.
  MenuEntry history = Command(menus_.mnuMaridHisrory, Screen::RecipientHistory);
  history.name = "mnuMaridHisrory";
  MenuEntry pharmacyName = Command("اسم الصيدلية", std::function<void()>{});

  // Menus and entries appear in the order they are listed here.
  return {
      menu("Language", {call("Cororrect language", &FormMain::LanguageHelp)}),
      menu("ملف",
           {
               Command("تثبيت البرنامج", Screen::InstallGridComponent),
               call("مجلد البرنامج", &FormMain::ProgramFolder),
               Command("مجلد النسح الاحتياطية", Screen::BackupsFolder),
               Command("نسخ البرنامج", Screen::CopyProgram),
               separator(),
               withRight("الرصيد الافتتاحي", Screen::OpeningBalance, &FormMain::OpeningBalance),
               separator(),
               menu("تصفية قواعد البيانات",
                    {
                        Command("كل قواعد البيانات", [self] { self->Purge(PurgeKind::AllData); }),
                        Command("كل قواعد البيانات ما عدا الادوية",
                                [self] { self->Purge(PurgeKind::KeepDrugs); }),
                    }),
               separator(),
               Command("استيراد الادوية من ملف اكسيل", Screen::SpreadsheetImport),
               separator(),
               menu("استيراد من البرامج القديمة",
                    {
                        Command("Import from    Kelo", Screen::ImportKelo),
                        Command("Import from    Bru", Screen::ImportBru),
                        Command("Import from    Store", Screen::ImportStore),
                    }),
               separator(),
               Command("تنظيف الهاردديسك", Screen::CleanDisk),
               Command("اغلاق استثنائي", Screen::ExceptionalClose),
           }),
      menu("مستخدمين",
           {
               call("تسجيل الدخول", &FormMain::Login),
               call("تغيير كلمة المرور", &FormMain::ChangePassword),
               separator(),
               call("تسجيل الدخول كدعم فني", &FormMain::SupportLogin),
           }),
      menu("حسابات",
           {
               Command("حسابات شهرية", Screen::MonthlyAccounts),
               Command("احصائية تفصيلية", Screen::DetailedStatistics),
           }),
      menu("تحكم",
           {
               menu("تاريخ الارتكاز",
                    {
                        call("رؤية تاريخ الارتكاز", &FormMain::ShowAnchorDate),
                        call("تغيير تاريخ الارتكاز", &FormMain::SetAnchorDate),
                        call("تعريف تاريخ الارتكاز", &FormMain::ExplainAnchorDate),
                    }),
               Command("ضبط الارصدة الحالية ومفقا لتذاكر الطلب والصرف", Screen::BalanceCorrection),
           }),
      menu(menus_.muPatient, {recipientEditor, hospitals}, "muPatient"),
      menu("تقارير",
           {
               menu("تقارير مشتركة",
                    {
                        Command("تقرير صنف محدد", Screen::DrugReport),
                        history,
                        Command("بانوراما الدواء", Screen::DrugPanorama),
                        Command("متوسط استهلاك عن مدة", Screen::AverageUse),
                        withRight("صحة 44", Screen::Form44, &FormMain::Form44),
                        Command("توزيعة المرضي والادوية", Screen::PatientsAndDrugs),
                        withRight("تواريخ الصلاحية", Screen::ExpiryDates, &FormMain::ExpiryDates),
                    }),
               menu("نفقة الدولة",
                    {Command("ادوية مريض عن فترة محددة", Screen::PatientDrugsInPeriod)}),
               menu("مخازن ادارات الصيدلة", {Command("118", Screen::Form118)}),
               Command("تقارير متنوعة", Screen::VariousReports),
           }),
      menu("النواقص", {withRight("تقرير النواقص", Screen::ShortageReport,
                                  &FormMain::ShortageReport)}),
      menu("اعدادات",
           {
               call("تسجيل البيانات الخاصة بك", &FormMain::PharmacyInfo),
               pharmacyName,
               call("تغيير نوع البرنامج", &FormMain::ChangeProgramType),
           }),
      menu("الطابعة",
           {
               call("احتيار الطابعة", &FormMain::ChoosePrinter),
               call("ضبط اعدادات الطابعة في الويندوز", &FormMain::PrinterSettings),
           }),
      menu("مطبوعات",
           {
               Command("الارصدة ومعدلات الصرف", Screen::BalancesAndRates),
               menu("طباعة محضر  تسليم وتسلم",
                    {
                        Command("في شكل عمودين", Screen::HandoverTwoColumns),
                        Command("في شكل عمود واحد", Screen::HandoverOneColumn),
                    }),
           }),
      menu("تحديث", {Command("تحميل التحديث", Screen::DownloadUpdate)}),
      menu("الدعم", {Command("الاتصال عن بعد", Screen::RemoteSupport)}),
      menu("مساعدة",
           {
               call("كيف تبدأ العمل علي البرنامج", &FormMain::StartHelp),
               Command("التعامل مع شاشة الرصيد الافتتاحي", Screen::OpeningBalanceHelp),
           }),
  };
}

std::vector<QuickButton> FormMain::QuickButtons() {
  FormMain* self = this;
  auto button = [self](std::string name, std::string caption, bool enabled,
                       void (FormMain::*method)()) {
    // Enabled buttons carry an empty hint; disabled ones carry kNotAvailableYet.
    return QuickButton{std::move(name), std::move(caption), enabled,
                       [self, method] { (self->*method)(); },
                       enabled ? std::string() : std::string(kNotAvailableYet)};
  };
  // Login and cancel are always enabled. The dispensed button's availability follows
  // DispensingScreen, so it matches the screen it will open.
  return {
      button("BtnLogin", "تسجيل الدخول", true, &FormMain::LoginButton),
      button("BtnDrugs", "الادوية", services_.Has(Screen::Drugs), &FormMain::DrugsButton),
      button("BtnWarid", "الوارد", services_.Has(Screen::Receipts), &FormMain::IncomingButton),
      button("BtnMonsarif", "المنصرف", services_.Has(DispensingScreen()),
             &FormMain::DispensedButton),
      button("BtnYawmy", "يومي", services_.Has(Screen::DailyReport), &FormMain::DailyButton),
      button("Command9", "شهري", services_.Has(Screen::MonthlyReport), &FormMain::MonthlyButton),
      button("BtnRawakid", "الرواكد", services_.Has(Screen::StagnantReport),
             &FormMain::StagnantButton),
      button("BtnCancel", "الغاء", true, &FormMain::CancelButton),
  };
}

std::string FormMain::LoggedInText() const {
  const int user = app_.settings().currentUser();
  // User 0 means nobody is logged in. For an ordinary user the number is appended, e.g. user 3
  // gives kLoggedInUser followed by "3".
  if (user == 0) return std::string(kNobodyLoggedIn);
  if (user == kTechnicalSupport) return std::string(kLoggedInSupport);
  return std::string(kLoggedInUser) + std::to_string(user);
}

}  // namespace core
