/*
 * Tests the main window FormMain against an app whose startup sequence has already run.
 * RecordingServices stands in for the modules above the core: it says which screens exist, records
 * each screen opened and each day asked about for open tickets, and counts activation repairs.
 * Tests script modal windows by name through ui.screens, then check ui.messages, ui.modalScreens
 * and services.opened. A program type set in settings reaches the menus only at the next Activate,
 * so most tests call ActivateAs before choosing entries. Find, Outline and EnabledCommands walk
 * the nested MenuEntry tree that MenuBar returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <set>
#include <string_view>

#include "core/form_day.h"
#include "core/form_main.h"
#include "core/form_msg.h"
#include "core/form_select_type.h"
#include "core/network.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/users.h"
#include "tests/core/core_fixture.h"
#include "util/dates.h"
#include "util/files.h"

namespace {

using core::FormMain;
using core::MenuEntry;
using core::Screen;

// Records what the main window asks of the modules above the core. Every
// screen is part of the program unless taken out.
class RecordingServices : public core::MainWindowServices {
 public:
  // Every screen counts as present unless a test puts it in missing, which is how tests check that
  // entries of absent screens are disabled.
  bool Has(Screen screen) const override { return !missing.contains(screen); }
  void Open(Screen screen) override { opened.push_back(screen); }
  void RunActivationRepairs() override { ++repairs; }
  // Logs the day asked about and returns whatever the test put in openTickets; a non-empty result
  // such as {2, "open tickets"} stops the anchor date change.
  core::OpenTickets OpenTicketsBefore(util::OleDate day) override {
    asked.push_back(day);
    return openTickets;
  }

  std::set<Screen> missing;
  std::vector<Screen> opened;
  int repairs = 0;
  std::vector<util::OleDate> asked;
  core::OpenTickets openTickets;
};

// The entry at the end of a path of captions from the menu bar; nullptr when
// there is none.
const MenuEntry* Find(const std::vector<MenuEntry>& entries, const std::vector<std::string>& path) {
  // Walks one menu level per caption, keeping the last match when a caption repeats within a
  // level. An empty path never enters the loop and returns nullptr.
  const std::vector<MenuEntry>* level = &entries;
  const MenuEntry* found = nullptr;
  for (const auto& caption : path) {
    found = nullptr;
    for (const auto& e : *level) {
      if (e.caption == caption) found = &e;
    }
    if (found == nullptr) return nullptr;
    level = &found->entries;
  }
  return found;
}

// The menu bar as lines: two spaces per level, the caption.
void Outline(const std::vector<MenuEntry>& entries, int depth, std::vector<std::string>& out) {
  // Depth-first, so each entry's children follow it directly; separators appear under their
  // caption "-".
  for (const auto& e : entries) {
    out.push_back(std::string(2 * static_cast<std::size_t>(depth), ' ') + e.caption);
    Outline(e.entries, depth + 1, out);
  }
}

// The enabled commands (entries without entries of their own).
void EnabledCommands(const std::vector<MenuEntry>& entries, std::vector<std::string>& out) {
  // Submenus are descended into but not listed themselves; separators are skipped even when
  // flagged enabled.
  for (const auto& e : entries) {
    if (e.IsSubmenu()) {
      EnabledCommands(e.entries, out);
    } else if (!e.IsSeparator() && e.enabled) {
      out.push_back(e.caption);
    }
  }
}

// The constructor runs the startup sequence, so every test starts from a loaded app. services is
// declared before form, so it is already constructed when form is built with a reference to it.
class MainWindow : public core_test::AppFixture {
 protected:
  MainWindow() {
    EXPECT_TRUE(core::RunStartupSequence(app));
  }
  // Stands in for the type window and presses the given button; buttons 1 to 4 are valid.
  void ScriptTypeChoice(int button) {
    ui.screens["FormSelectType"] = [button](util::ModalScreen& s) {
      static_cast<core::FormSelectType&>(s).Choose(button);
    };
  }
  // The login window logs the user in (0: it closes without a login).
  void ScriptLogin(std::int16_t user) {
    // Stands in for the login window by setting the current user directly; with kNobody, nobody is
    // logged in after the window closes.
    ui.screens["FormUsers"] = [this, user](util::ModalScreen&) {
      app.settings().setCurrentUser(user);
    };
  }
  void Choose(const std::vector<std::string>& path) {
    // The tree is held in a local variable so the pointer returned by Find stays valid while the
    // entry's action runs.
    auto bar = form.MenuBar();
    const MenuEntry* entry = Find(bar, path);
    ASSERT_NE(entry, nullptr) << path.back();
    // Entries with no action, such as the pharmacy name, fail the test here instead of crashing on
    // the call.
    ASSERT_TRUE(entry->action) << path.back();
    entry->action();
  }
  // The new type reaches the menus only through Activate, which is why the two calls go together.
  void ActivateAs(std::int16_t type) {
    app.settings().setProgramType(type);
    form.Activate();
  }

  RecordingServices services;
  int& repairs = services.repairs;
  FormMain form{app, services};
};

TEST_F(MainWindow, LoadEndsTheProgramForASecondInstance) {
  platform.anotherInstance = true;
  EXPECT_FALSE(form.Load());
  EXPECT_TRUE(app.ExitRequested());
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"لا يمكن تشغيل اكثر من نسخة"});
}

// A check that cannot be made (here, a folder that cannot be created) gives one warning that joins
// kInstanceCheckFailed with the reason, and the program goes on. Later checks in the same run stay
// silent about that failure, but a second copy found later still ends the program.
TEST_F(MainWindow, ACheckThatCannotBeMadeIsToldOnceAndTheProgramGoesOn) {
  platform.instanceCheckFailure = "تعذر انشاء المجلد /run/x\nPermission denied";
  EXPECT_TRUE(form.Load());
  EXPECT_FALSE(app.ExitRequested());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            std::string(FormMain::kInstanceCheckFailed) +
                "\nتعذر انشاء المجلد /run/x\nPermission denied");
  EXPECT_EQ(ui.messages[0].icon, util::MessageIcon::Warning);

  // Later checks of the run (the ticket screen's) say nothing more.
  ui.messages.clear();
  EXPECT_TRUE(core::EnsureSingleInstance(app));
  EXPECT_TRUE(ui.messages.empty());
  // Another copy found later still ends the program.
  platform.instanceCheckFailure.clear();
  platform.anotherInstance = true;
  EXPECT_FALSE(core::EnsureSingleInstance(app));
  EXPECT_TRUE(app.ExitRequested());
}

// In these cases, a folder name containing "Backup" with a capital B refuses the start and
// requests exit with one message. A lowercase "backup" folder starts normally.
TEST_F(MainWindow, LoadRefusesAProgramFolderInsideBackups) {
  struct Case {
    const char* folder;
    bool refused;
  };
  for (const auto& c : {Case{"Varavizid-Backup/Daily/2024-03/5/", true},
                        Case{"old-backup/", false}, Case{"MyBackups/", true}}) {
    testing_support::ScriptedInteraction messages;
    testing_support::FakePlatform where(folder.path());
    where.programFolder = folder.path() / c.folder;
    core::App run(clock, where, messages);
    RecordingServices none;
    FormMain main(run, none);
    EXPECT_EQ(main.Load(), !c.refused) << c.folder;
    EXPECT_EQ(run.ExitRequested(), c.refused) << c.folder;
    if (c.refused) {
      EXPECT_EQ(messages.MessageTexts(),
                std::vector<std::string>{
                    "لا يمكن تشغيل برنامجك من مجلد النسخ الاحتياطية قم بنسخه الي اي مكان اخر"});
    }
  }
}

// Without the network flag, no stamp file is written. From a network path, Load writes the whole
// day number (46000 from 46000.75) followed by CRLF, and NetworkActive then reports true.
TEST_F(MainWindow, LoadWritesTheNetworkStampOnlyFromANetworkPath) {
  ASSERT_TRUE(form.Load());
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "network.txt"));

  platform.network = true;
  clock.Set(46000.75);
  ASSERT_TRUE(form.Load());
  auto bytes = ReadFile("network.txt");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "46000\r\n");
  EXPECT_TRUE(core::NetworkActive(app));
}

// With type 0, the first Activate opens FormSelectType. Button 3 stores 1003 as a 16-bit value at
// offset 218 of the 252-byte PIOP.vlk, switches the menus to that type, shows the quick panel and
// runs the repairs once. Each later Activate runs the repairs again but asks nothing.
TEST_F(MainWindow, NewInstallationChoosesTheProgramTypeAtFirstActivation) {
  ScriptTypeChoice(3);
  form.Activate();

  EXPECT_EQ(ui.modalScreens, std::vector<std::string>{"FormSelectType"});
  EXPECT_EQ(app.settings().programType(), 1003);
  auto bytes = ReadFile("PIOP.vlk");
  ASSERT_EQ(bytes.size(), 252u);
  std::int16_t stored = 0;
  std::memcpy(&stored, bytes.data() + 218, 2);
  EXPECT_EQ(stored, 1003);
  EXPECT_EQ(form.menus().muPatient, "الاقسام");
  EXPECT_FALSE(form.menus().mnuHospitalseditEnabled);
  EXPECT_TRUE(form.quickPanelVisible());
  EXPECT_EQ(repairs, 1);
  EXPECT_FALSE(app.ExitRequested());

  // Later activations do not ask again.
  form.Activate();
  EXPECT_EQ(ui.modalScreens.size(), 1u);
  EXPECT_EQ(repairs, 2);
}

// No script is registered, so the type window closes without a choice and the type stays 0. The
// result is an error message and an exit request, with the panel hidden and no repairs run.
TEST_F(MainWindow, NoTypeChosenEndsTheProgramWithAnError) {
  form.Activate();  // the window closes without a choice
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "لقد اخترت تصنيف خطا لنسختك");
  EXPECT_EQ(ui.messages[0].icon, util::MessageIcon::Error);
  EXPECT_TRUE(app.ExitRequested());
  EXPECT_FALSE(form.quickPanelVisible());
  EXPECT_EQ(repairs, 0);
}

// Activate called again while the type window is still open must not open a second window; repairs
// run once, for the outer call only.
TEST_F(MainWindow, ActivationWhileTheTypeWindowIsOpenDoesNothing) {
  ui.screens["FormSelectType"] = [this](util::ModalScreen& s) {
    form.Activate();  // the main window becomes active under the dialog
    static_cast<core::FormSelectType&>(s).Choose(1);
  };
  form.Activate();
  EXPECT_EQ(ui.modalScreens.size(), 1u);
  EXPECT_EQ(repairs, 1);
}

TEST_F(MainWindow, ChangedTypeTakesEffectAtTheNextActivation) {
  app.settings().setProgramType(1001);
  form.Activate();
  EXPECT_EQ(form.menus().muPatient, "المرضي");
  EXPECT_FALSE(form.menus().mnuHospitalseditEnabled);

  app.settings().setProgramType(1004);
  form.Activate();
  EXPECT_EQ(form.menus().muPatient, "المستشفيات");
  EXPECT_TRUE(form.menus().mnuHospitalseditEnabled);
}

// Type 0 has captions of its own, and 1001 and 1002 share one set. Only 1004 changes the history
// caption and enables the hospital sub-data entry.
TEST(ProgramTypeMenus, CaptionsFollowTheType) {
  struct Case {
    int type;
    const char* patient;
    const char* edit;
    const char* history;
    bool hospitals;
  };
  const Case cases[] = {
      {0, "مرضي", "تعديل اعدادات المرضي", "تاريخ مريض", false},
      {1001, "المرضي", "تعديل يبانات المرضي", "تاريخ مريض", false},
      {1002, "المرضي", "تعديل يبانات المرضي", "تاريخ مريض", false},
      {1003, "الاقسام", "تعديل يبانات الاقسام", "تاريخ مريض", false},
      {1004, "المستشفيات", "تعديل يبانات المستشفيات", "سجل مسحوبات ادارة او مستشفي", true},
  };
  for (const auto& c : cases) {
    auto m = core::MenusForProgramType(c.type);
    EXPECT_EQ(m.muPatient, c.patient) << c.type;
    EXPECT_EQ(m.mnuPatientsedit, c.edit) << c.type;
    EXPECT_EQ(m.mnuMaridHisrory, c.history) << c.type;
    EXPECT_EQ(m.mnuHospitalseditEnabled, c.hospitals) << c.type;
  }
}

// The picture click is the only way shown here to bring the hidden panel back.
TEST_F(MainWindow, QuickPanelHidesAndShowsAgainOnThePicture) {
  app.settings().setProgramType(1002);
  form.Activate();
  form.HideQuickPanel();
  EXPECT_FALSE(form.quickPanelVisible());
  form.ImageClicked();
  EXPECT_TRUE(form.quickPanelVisible());
}

// Closing only hides the main window and shows the closing window; the window is not torn down
// here.
TEST_F(MainWindow, CloseRequestHidesTheWindowAndShowsTheClosingWindow) {
  form.RequestClose();
  EXPECT_TRUE(form.hidden());
  EXPECT_TRUE(form.closingWindowShown());
}

// Choose(0) and Choose(5) return false, leave the window open and leave the type at 0. Choose(4)
// closes the window with type 1004, as Choose(3) gave 1003 above.
TEST(SelectType, OnlyTheFourButtonsChooseAType) {
  testing_support::TempFolder folder;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform(folder.path());
  testing_support::ScriptedInteraction ui;
  core::App app(clock, platform, ui);
  std::filesystem::create_directories(platform.programFolder / "Files" / "DBI");
  core::FormSelectType select(app);
  EXPECT_EQ(select.ButtonCaptions().size(), 4u);
  EXPECT_EQ(select.ButtonCaptions()[0], "صيدلية نفقة الدولة");
  EXPECT_FALSE(select.Choose(0));
  EXPECT_FALSE(select.Choose(5));
  EXPECT_FALSE(select.closed());
  EXPECT_EQ(app.settings().programType(), 0);
  EXPECT_TRUE(select.Choose(4));
  EXPECT_TRUE(select.closed());
  EXPECT_EQ(app.settings().programType(), 1004);
}

// Separators appear as "-" lines. Only three captions depend on the type, and they are taken from
// the same ProgramTypeMenus the window uses.
std::vector<std::string> ExpectedMenuBar(const core::ProgramTypeMenus& m) {
  return {
      "Language",
      "  Cororrect language",
      "ملف",
      "  تثبيت البرنامج",
      "  مجلد البرنامج",
      "  مجلد النسح الاحتياطية",
      "  نسخ البرنامج",
      "  -",
      "  الرصيد الافتتاحي",
      "  -",
      "  تصفية قواعد البيانات",
      "    كل قواعد البيانات",
      "    كل قواعد البيانات ما عدا الادوية",
      "  -",
      "  استيراد الادوية من ملف اكسيل",
      "  -",
      "  استيراد من البرامج القديمة",
      "    Import from    Kelo",
      "    Import from    Bru",
      "    Import from    Store",
      "  -",
      "  تنظيف الهاردديسك",
      "  اغلاق استثنائي",
      "مستخدمين",
      "  تسجيل الدخول",
      "  تغيير كلمة المرور",
      "  -",
      "  تسجيل الدخول كدعم فني",
      "حسابات",
      "  حسابات شهرية",
      "  احصائية تفصيلية",
      "تحكم",
      "  تاريخ الارتكاز",
      "    رؤية تاريخ الارتكاز",
      "    تغيير تاريخ الارتكاز",
      "    تعريف تاريخ الارتكاز",
      "  ضبط الارصدة الحالية ومفقا لتذاكر الطلب والصرف",
      m.muPatient,
      "  " + m.mnuPatientsedit,
      "  ضبط البيانات الفرعية للمستشفيات",
      "تقارير",
      "  تقارير مشتركة",
      "    تقرير صنف محدد",
      "    " + m.mnuMaridHisrory,
      "    بانوراما الدواء",
      "    متوسط استهلاك عن مدة",
      "    صحة 44",
      "    توزيعة المرضي والادوية",
      "    تواريخ الصلاحية",
      "  نفقة الدولة",
      "    ادوية مريض عن فترة محددة",
      "  مخازن ادارات الصيدلة",
      "    118",
      "  تقارير متنوعة",
      "النواقص",
      "  تقرير النواقص",
      "اعدادات",
      "  تسجيل البيانات الخاصة بك",
      "  اسم الصيدلية",
      "  تغيير نوع البرنامج",
      "الطابعة",
      "  احتيار الطابعة",
      "  ضبط اعدادات الطابعة في الويندوز",
      "مطبوعات",
      "  الارصدة ومعدلات الصرف",
      "  طباعة محضر  تسليم وتسلم",
      "    في شكل عمودين",
      "    في شكل عمود واحد",
      "تحديث",
      "  تحميل التحديث",
      "الدعم",
      "  الاتصال عن بعد",
      "مساعدة",
      "  كيف تبدأ العمل علي البرنامج",
      "  التعامل مع شاشة الرصيد الافتتاحي",
  };
}

// Besides the layout, checks that the type-dependent entries keep the internal names muPatient,
// mnuPatientsedit and mnuHospitalsedit. The hospital entry exists for every type but is enabled
// only for 1004.
TEST_F(MainWindow, MenuBarInOrderWithTheCaptionsOfTheType) {
  for (std::int16_t type : {1001, 1002, 1003, 1004}) {
    ActivateAs(type);
    std::vector<std::string> outline;
    Outline(form.MenuBar(), 0, outline);
    EXPECT_EQ(outline, ExpectedMenuBar(core::MenusForProgramType(type))) << type;

    auto bar = form.MenuBar();
    EXPECT_EQ(Find(bar, {form.menus().muPatient})->name, "muPatient");
    EXPECT_EQ(Find(bar, {form.menus().muPatient, form.menus().mnuPatientsedit})->name,
              "mnuPatientsedit");
    const MenuEntry* hospitals =
        Find(bar, {form.menus().muPatient, "ضبط البيانات الفرعية للمستشفيات"});
    EXPECT_EQ(hospitals->name, "mnuHospitalsedit");
    EXPECT_EQ(hospitals->enabled, type == 1004) << type;
  }
}

TEST_F(MainWindow, EntriesOfScreensNotInTheProgramAreDisabled) {
  // Marks every Screen value from 0 through OpeningBalanceHelp as missing. The commands still
  // enabled are the ones the window handles itself: language, folder, purge, users, anchor date,
  // settings, printer and start help.
  for (int s = 0; s <= static_cast<int>(Screen::OpeningBalanceHelp); ++s) {
    services.missing.insert(static_cast<Screen>(s));
  }
  ActivateAs(1004);
  std::vector<std::string> enabled;
  EnabledCommands(form.MenuBar(), enabled);
  EXPECT_EQ(enabled, (std::vector<std::string>{
                         "Cororrect language",
                         "مجلد البرنامج",
                         "كل قواعد البيانات",
                         "كل قواعد البيانات ما عدا الادوية",
                         "تسجيل الدخول",
                         "تغيير كلمة المرور",
                         "تسجيل الدخول كدعم فني",
                         "رؤية تاريخ الارتكاز",
                         "تغيير تاريخ الارتكاز",
                         "تعريف تاريخ الارتكاز",
                         "تسجيل البيانات الخاصة بك",
                         "اسم الصيدلية",
                         "تغيير نوع البرنامج",
                         "احتيار الطابعة",
                         "ضبط اعدادات الطابعة في الويندوز",
                         "كيف تبدأ العمل علي البرنامج",
                     }));
  // The quick buttons of missing screens too; login and cancel stay.
  std::vector<std::string> buttons;
  // Of the quick buttons, only login and cancel open no service screen, so they alone stay
  // enabled.
  for (const auto& b : form.QuickButtons()) {
    if (b.enabled) buttons.push_back(b.name);
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"BtnLogin", "BtnCancel"}));
}

// Button 3 (dispensed) opens Tickets under 1001 but Store under 1004. A missing Store screen
// therefore disables that button only under 1004.
TEST_F(MainWindow, TheEntryOfTheMissingStoreScreenFollowsTheType) {
  services.missing = {Screen::Store};
  ActivateAs(1001);
  EXPECT_TRUE(form.QuickButtons()[3].enabled);
  ActivateAs(1004);
  EXPECT_FALSE(form.QuickButtons()[3].enabled);
}

// User 1 under type 1004 lets the hospital entry, which needs user 1, open too. None of these
// entries may show a message or a modal window.
TEST_F(MainWindow, EntriesWithoutARightOpenTheirScreens) {
  ActivateAs(1004);
  app.settings().setCurrentUser(1);
  struct Case {
    std::vector<std::string> path;
    Screen screen;
  };
  const std::string patients = form.menus().muPatient;
  const Case cases[] = {
      {{"ملف", "تثبيت البرنامج"}, Screen::InstallGridComponent},
      {{"ملف", "مجلد النسح الاحتياطية"}, Screen::BackupsFolder},
      {{"ملف", "نسخ البرنامج"}, Screen::CopyProgram},
      {{"ملف", "الرصيد الافتتاحي"}, Screen::OpeningBalance},
      {{"ملف", "استيراد الادوية من ملف اكسيل"}, Screen::SpreadsheetImport},
      {{"ملف", "استيراد من البرامج القديمة", "Import from    Kelo"}, Screen::ImportKelo},
      {{"ملف", "استيراد من البرامج القديمة", "Import from    Bru"}, Screen::ImportBru},
      {{"ملف", "استيراد من البرامج القديمة", "Import from    Store"}, Screen::ImportStore},
      {{"ملف", "تنظيف الهاردديسك"}, Screen::CleanDisk},
      {{"ملف", "اغلاق استثنائي"}, Screen::ExceptionalClose},
      {{"حسابات", "حسابات شهرية"}, Screen::MonthlyAccounts},
      {{"حسابات", "احصائية تفصيلية"}, Screen::DetailedStatistics},
      {{"تحكم", "ضبط الارصدة الحالية ومفقا لتذاكر الطلب والصرف"}, Screen::BalanceCorrection},
      {{patients, form.menus().mnuPatientsedit}, Screen::RecipientEditor},
      {{patients, "ضبط البيانات الفرعية للمستشفيات"}, Screen::HospitalSubData},
      {{"تقارير", "تقارير مشتركة", "تقرير صنف محدد"}, Screen::DrugReport},
      {{"تقارير", "تقارير مشتركة", form.menus().mnuMaridHisrory}, Screen::RecipientHistory},
      {{"تقارير", "تقارير مشتركة", "بانوراما الدواء"}, Screen::DrugPanorama},
      {{"تقارير", "تقارير مشتركة", "متوسط استهلاك عن مدة"}, Screen::AverageUse},
      {{"تقارير", "تقارير مشتركة", "صحة 44"}, Screen::Form44},
      {{"تقارير", "تقارير مشتركة", "توزيعة المرضي والادوية"}, Screen::PatientsAndDrugs},
      {{"تقارير", "تقارير مشتركة", "تواريخ الصلاحية"}, Screen::ExpiryDates},
      {{"تقارير", "نفقة الدولة", "ادوية مريض عن فترة محددة"}, Screen::PatientDrugsInPeriod},
      {{"تقارير", "مخازن ادارات الصيدلة", "118"}, Screen::Form118},
      {{"تقارير", "تقارير متنوعة"}, Screen::VariousReports},
      {{"النواقص", "تقرير النواقص"}, Screen::ShortageReport},
      {{"مطبوعات", "الارصدة ومعدلات الصرف"}, Screen::BalancesAndRates},
      {{"مطبوعات", "طباعة محضر  تسليم وتسلم", "في شكل عمودين"}, Screen::HandoverTwoColumns},
      {{"مطبوعات", "طباعة محضر  تسليم وتسلم", "في شكل عمود واحد"}, Screen::HandoverOneColumn},
      {{"تحديث", "تحميل التحديث"}, Screen::DownloadUpdate},
      {{"الدعم", "الاتصال عن بعد"}, Screen::RemoteSupport},
      {{"مساعدة", "التعامل مع شاشة الرصيد الافتتاحي"}, Screen::OpeningBalanceHelp},
  };
  for (const auto& c : cases) {
    services.opened.clear();
    Choose(c.path);
    EXPECT_EQ(services.opened, std::vector<Screen>{c.screen}) << c.path.back();
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.modalScreens.empty());
}

// The entry is enabled but has no action, so choosing it does nothing.
TEST_F(MainWindow, PharmacyNameIsPresentAndDoesNothing) {
  ActivateAs(1001);
  auto bar = form.MenuBar();
  const MenuEntry* entry = Find(bar, {"اعدادات", "اسم الصيدلية"});
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->enabled);
  EXPECT_FALSE(entry->action);
}

// The drugs, incoming, monthly and stagnant buttons: the login request, then
// the screen; nothing at all on a network path.
TEST_F(MainWindow, ButtonsThatNeedTheLocalFolderAndALogin) {
  // Covers drugs, incoming, monthly and stagnant. With nobody logged in, each button opens the
  // login window and then refuses; after a login it opens its screen.
  ActivateAs(1001);
  struct Case {
    void (FormMain::*press)();
    Screen screen;
  };
  const Case cases[] = {
      {&FormMain::DrugsButton, Screen::Drugs},
      {&FormMain::IncomingButton, Screen::Receipts},
      {&FormMain::MonthlyButton, Screen::MonthlyReport},
      {&FormMain::StagnantButton, Screen::StagnantReport},
  };
  for (const auto& c : cases) {
    const int screen = static_cast<int>(c.screen);
    // Nobody logs in: the login window, then the refusal.
    app.settings().setCurrentUser(core::kNobody);
    // Resetting ui drops the scripted screens as well, so ScriptLogin is registered again after
    // each reset.
    ui = {};
    services.opened.clear();
    ScriptLogin(core::kNobody);
    (form.*c.press)();
    EXPECT_EQ(ui.modalScreens, std::vector<std::string>{"FormUsers"}) << screen;
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{std::string(core::kNotLoggedIn)})
        << screen;
    EXPECT_TRUE(services.opened.empty()) << screen;

    // The user logs in: the screen.
    ui = {};
    ScriptLogin(4);
    (form.*c.press)();
    EXPECT_EQ(ui.modalScreens, std::vector<std::string>{"FormUsers"}) << screen;
    EXPECT_TRUE(ui.messages.empty()) << screen;
    EXPECT_EQ(services.opened, std::vector<Screen>{c.screen}) << screen;

    // On a network path nothing happens, logged in or not.
    platform.network = true;
    // On a network path these buttons return before asking for a login, so no window appears even
    // with nobody logged in.
    for (std::int16_t user : {core::kNobody, std::int16_t{4}}) {
      app.settings().setCurrentUser(user);
      ui = {};
      services.opened.clear();
      (form.*c.press)();
      EXPECT_TRUE(ui.modalScreens.empty()) << screen;
      EXPECT_TRUE(ui.messages.empty()) << screen;
      EXPECT_TRUE(services.opened.empty()) << screen;
    }
    // Cleared so the next button's case starts on a local path again.
    platform.network = false;
  }
}

// Dispensed and daily: the login request, then the screen; also on a network
// path.
TEST_F(MainWindow, DispensedAndDailyNeedALoginOnly) {
  struct Case {
    std::int16_t type;
    void (FormMain::*press)();
    Screen screen;
  };
  const Case cases[] = {
      {1001, &FormMain::DispensedButton, Screen::Tickets},
      {1002, &FormMain::DispensedButton, Screen::Tickets},
      {1003, &FormMain::DispensedButton, Screen::Tickets},
      {1004, &FormMain::DispensedButton, Screen::Store},
      {1001, &FormMain::DailyButton, Screen::DailyReport},
      {1004, &FormMain::DailyButton, Screen::DailyReport},
  };
  // Both buttons behave the same on and off a network path. Under 1004, dispensed opens Store
  // instead of Tickets.
  for (bool network : {false, true}) {
    platform.network = network;
    for (const auto& c : cases) {
      ActivateAs(c.type);
      app.settings().setCurrentUser(core::kNobody);
      ui = {};
      services.opened.clear();
      ScriptLogin(core::kNobody);
      (form.*c.press)();
      EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{std::string(core::kNotLoggedIn)});
      EXPECT_TRUE(services.opened.empty());

      ui = {};
      ScriptLogin(2);
      (form.*c.press)();
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(services.opened, std::vector<Screen>{c.screen}) << c.type << " " << network;
    }
  }
}

// Opening balance, expiry dates, form 44, recipient editing, shortages: the
// entry only checks the login, it does not ask for one.
TEST_F(MainWindow, EntriesThatNeedALoggedInUser) {
  // These entries only check the current user. With nobody logged in they show kNotLoggedIn
  // without opening the login window; with user 7 they open their screen.
  ActivateAs(1001);
  struct Case {
    void (FormMain::*choose)();
    Screen screen;
  };
  const Case cases[] = {
      {&FormMain::OpeningBalance, Screen::OpeningBalance},
      {&FormMain::ExpiryDates, Screen::ExpiryDates},
      {&FormMain::Form44, Screen::Form44},
      {&FormMain::RecipientEditor, Screen::RecipientEditor},
      {&FormMain::ShortageReport, Screen::ShortageReport},
  };
  for (const auto& c : cases) {
    const int screen = static_cast<int>(c.screen);
    app.settings().setCurrentUser(core::kNobody);
    ui = {};
    services.opened.clear();
    (form.*c.choose)();
    EXPECT_TRUE(ui.modalScreens.empty()) << screen;
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{std::string(core::kNotLoggedIn)})
        << screen;
    EXPECT_TRUE(services.opened.empty()) << screen;

    app.settings().setCurrentUser(7);
    ui = {};
    (form.*c.choose)();
    EXPECT_TRUE(ui.messages.empty()) << screen;
    EXPECT_EQ(services.opened, std::vector<Screen>{c.screen}) << screen;
  }
}

// The shortage report is silent on a network path whether or not a user is logged in, unlike its
// menu entry under a login check.
TEST_F(MainWindow, ShortageReportDoesNothingOnANetworkPath) {
  ActivateAs(1001);
  platform.network = true;
  for (std::int16_t user : {core::kNobody, std::int16_t{1}}) {
    app.settings().setCurrentUser(user);
    form.ShortageReport();
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(services.opened.empty());
}

// Nobody, users 2 and 9 and technical support are all refused with kFirstUserRightOnly; only user
// 1 opens the screen.
TEST_F(MainWindow, HospitalSubDataIsTheFirstUsersRight) {
  ActivateAs(1004);
  struct Case {
    std::int16_t user;
    bool opens;
  };
  for (const auto& c : {Case{core::kNobody, false}, Case{2, false}, Case{9, false},
                        Case{core::kTechnicalSupport, false}, Case{1, true}}) {
    app.settings().setCurrentUser(c.user);
    ui = {};
    services.opened.clear();
    Choose({"المستشفيات", "ضبط البيانات الفرعية للمستشفيات"});
    if (c.opens) {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(services.opened, std::vector<Screen>{Screen::HospitalSubData});
    } else {
      EXPECT_EQ(ui.MessageTexts(),
                std::vector<std::string>{std::string(core::kFirstUserRightOnly)})
          << c.user;
      EXPECT_TRUE(services.opened.empty()) << c.user;
    }
  }
}

// Index 3 is the dispensed button, which opens Store under type 1004, and index 7 is cancel, which
// hides the panel.
TEST_F(MainWindow, TheQuickButtonsInTheirOrderAndActions) {
  ActivateAs(1004);
  std::vector<std::string> names;
  std::vector<std::string> captions;
  for (const auto& b : form.QuickButtons()) {
    names.push_back(b.name);
    captions.push_back(b.caption);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"BtnLogin", "BtnDrugs", "BtnWarid", "BtnMonsarif",
                                             "BtnYawmy", "Command9", "BtnRawakid", "BtnCancel"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"تسجيل الدخول", "الادوية", "الوارد", "المنصرف",
                                                "يومي", "شهري", "الرواكد", "الغاء"}));

  // Each button runs its own action: dispensed opens the store screen here.
  app.settings().setCurrentUser(3);
  form.QuickButtons()[3].action();
  EXPECT_EQ(services.opened, std::vector<Screen>{Screen::Store});
  form.QuickButtons()[7].action();
  EXPECT_FALSE(form.quickPanelVisible());
}

// The scripted window checks that the button logged the user out before the login window opened.
TEST_F(MainWindow, TheLoginButtonLogsOutThenAsksForALogin) {
  ActivateAs(1001);
  app.settings().setCurrentUser(3);
  ui.screens["FormUsers"] = [this](util::ModalScreen&) {
    EXPECT_EQ(app.settings().currentUser(), core::kNobody);  // logged out first
    app.settings().setCurrentUser(5);
  };
  form.QuickButtons()[0].action();
  EXPECT_EQ(ui.modalScreens, std::vector<std::string>{"FormUsers"});
  EXPECT_EQ(app.settings().currentUser(), 5);
}

// While a user is logged in, a second login request opens no window. Changing the password with
// nobody logged in shows kNotLoggedIn and never prompts.
TEST_F(MainWindow, UsersMenu) {
  ActivateAs(1001);
  ScriptLogin(6);
  Choose({"مستخدمين", "تسجيل الدخول"});
  EXPECT_EQ(app.settings().currentUser(), 6);
  // Logged in: a second login request does nothing.
  Choose({"مستخدمين", "تسجيل الدخول"});
  EXPECT_EQ(ui.modalScreens.size(), 1u);

  // Changing the password needs a user.
  app.settings().setCurrentUser(core::kNobody);
  ui = {};
  Choose({"مستخدمين", "تغيير كلمة المرور"});
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{std::string(core::kNotLoggedIn)});
  EXPECT_TRUE(ui.prompts.empty());
}

// User 2 gets kUserOneOnly before any day window opens or any open tickets are asked about.
TEST_F(MainWindow, SettingTheAnchorDateIsTheFirstUsersRight) {
  ActivateAs(1001);
  app.settings().setCurrentUser(2);
  Choose({"تحكم", "تاريخ الارتكاز", "تغيير تاريخ الارتكاز"});
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{std::string(core::kUserOneOnly)});
  EXPECT_TRUE(ui.modalScreens.empty());
  EXPECT_TRUE(services.asked.empty());
}

// The day window answers 15/3/2024. When services report open tickets before that day, their
// message is shown and the anchor stays 0. With none reported, the day becomes the anchor; the day
// is asked about both times.
TEST_F(MainWindow, SettingTheAnchorDateAsksTheOpenTicketsOfTheChosenDay) {
  ActivateAs(1001);
  app.settings().setCurrentUser(1);
  ui.screens["FFFDay"] = [](util::ModalScreen& s) {
    auto& day = static_cast<core::FFFDay&>(s);
    day.Text1 = "15";
    day.Text2 = "3";
    day.Text3 = "2024";
    day.Ok();
  };
  const util::OleDate chosen = util::MakeDate(2024, 3, 15);

  services.openTickets = {2, "open tickets"};
  Choose({"تحكم", "تاريخ الارتكاز", "تغيير تاريخ الارتكاز"});
  EXPECT_EQ(services.asked, std::vector<util::OleDate>{chosen});
  EXPECT_EQ(app.settings().anchorDate(), 0.0);
  EXPECT_EQ(ui.MessageTexts().back(), "open tickets");

  services.openTickets = {};
  Choose({"تحكم", "تاريخ الارتكاز", "تغيير تاريخ الارتكاز"});
  EXPECT_EQ(services.asked.size(), 2u);
  EXPECT_EQ(app.settings().anchorDate(), chosen);
}

TEST_F(MainWindow, ExplainingTheAnchorDateShowsTheTextWindow) {
  ActivateAs(1001);
  std::string title;
  ui.screens["FFFMSG"] = [&title](util::ModalScreen& s) {
    title = static_cast<core::FormMsg&>(s).title();
  };
  Choose({"تحكم", "تاريخ الارتكاز", "تعريف تاريخ الارتكاز"});
  EXPECT_EQ(title, "تعريف تاريخ الارتكاز");
}

// Even user 1 is refused with kNeedTechnicalSupport, before any question is asked, and the program
// does not exit.
TEST_F(MainWindow, PurgeEntriesAreForTechnicalSupport) {
  ActivateAs(1001);
  app.settings().setCurrentUser(1);
  Choose({"ملف", "تصفية قواعد البيانات", "كل قواعد البيانات"});
  Choose({"ملف", "تصفية قواعد البيانات", "كل قواعد البيانات ما عدا الادوية"});
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>(2, std::string(core::kNeedTechnicalSupport)));
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_FALSE(app.ExitRequested());
}

// The script checks that the panel is already hidden while the type window is open. The new type
// reaches the captions and the dispensed button only after the next Activate.
TEST_F(MainWindow, ChangingTheProgramTypeHidesThePanelAndTakesEffectAtTheNextActivation) {
  ActivateAs(1001);
  ASSERT_TRUE(form.quickPanelVisible());
  ui.screens["FormSelectType"] = [this](util::ModalScreen& s) {
    EXPECT_FALSE(form.quickPanelVisible());
    static_cast<core::FormSelectType&>(s).Choose(4);
  };
  Choose({"اعدادات", "تغيير نوع البرنامج"});
  EXPECT_EQ(ui.modalScreens, std::vector<std::string>{"FormSelectType"});
  EXPECT_EQ(app.settings().programType(), 1004);
  EXPECT_EQ(form.menus().muPatient, "المرضي");  // not before the activation

  form.Activate();
  EXPECT_EQ(form.menus().muPatient, "المستشفيات");
  EXPECT_TRUE(form.quickPanelVisible());
  app.settings().setCurrentUser(1);
  form.DispensedButton();
  EXPECT_EQ(services.opened, std::vector<Screen>{Screen::Store});
}

// Both entries open their own modal windows, in the order chosen.
TEST_F(MainWindow, SettingsAndPrinterEntriesOpenTheirWindows) {
  ActivateAs(1001);
  Choose({"اعدادات", "تسجيل البيانات الخاصة بك"});
  Choose({"الطابعة", "احتيار الطابعة"});
  EXPECT_EQ(ui.modalScreens, (std::vector<std::string>{"FormPharmacyInfo", "FFFPrint"}));
}

// Yes and Cancel both open the regional settings when the platform has them, and No opens nothing.
// Without them, Yes shows kNoRegionalSettings and No stays silent; the same question is asked
// every time.
TEST_F(MainWindow, RegionalSettingsHelp) {
  ActivateAs(1001);
  struct Case {
    util::Answer answer;
    bool platformHasSettings;
    int opened;
    bool noSettingsMessage;
  };
  const Case cases[] = {
      {util::Answer::Yes, true, 1, false},
      {util::Answer::Cancel, true, 1, false},
      {util::Answer::No, true, 0, false},
      {util::Answer::Yes, false, 0, true},
      {util::Answer::No, false, 0, false},
  };
  for (const auto& c : cases) {
    ui = {};
    ui.answers = {c.answer};
    platform.hasRegionalSettings = c.platformHasSettings;
    platform.regionalSettingsOpened = 0;
    Choose({"Language", "Cororrect language"});
    EXPECT_EQ(ui.questions,
              std::vector<std::string>{
                  "Read ant click yes\r\n"
                  "for windows 7-8-10 \r\n"
                  "Click  'adminstartive'   then  'change system locale'  then  'Arabic Egypt' \r\n"
                  "\r\n"
                  "for windows xp  click   'advanced'  then select  'Arabic Egypt' \r\n"
                  "click yes to show regional option\r\n"});
    EXPECT_EQ(platform.regionalSettingsOpened, c.opened);
    EXPECT_EQ(ui.MessageTexts(),
              c.noSettingsMessage ? std::vector<std::string>{std::string(core::kNoRegionalSettings)}
                                  : std::vector<std::string>{});
  }
}

// The folder handed to the platform has no trailing separator (its last character is a letter).
// Appending an empty part gives back programFolder, and the program then exits.
TEST_F(MainWindow, ProgramFolderEntryOpensTheFolderAndEndsTheProgram) {
  ActivateAs(1001);
  Choose({"ملف", "مجلد البرنامج"});
  ASSERT_EQ(platform.openedFolders.size(), 1u);
  EXPECT_EQ(std::filesystem::path(platform.openedFolders[0]) / "",
            platform.programFolder);
  EXPECT_EQ(platform.openedFolders[0].string().back(), 'm');  // no final separator
  EXPECT_TRUE(app.ExitRequested());
}

// The body is compared whole, CRLF line ends and blank lines included, so any change of wording or
// line breaks fails.
TEST_F(MainWindow, StartHelpText) {
  ActivateAs(1001);
  std::string title;
  std::string body;
  ui.screens["FFFMSG"] = [&](util::ModalScreen& s) {
    title = static_cast<core::FormMsg&>(s).title();
    body = static_cast<core::FormMsg&>(s).body();
  };
  Choose({"مساعدة", "كيف تبدأ العمل علي البرنامج"});
  EXPECT_EQ(title, "كيف تبدأ العمل علي البرنامج");
  EXPECT_EQ(body,
            "ثم قم بادخال رصيد الصيدلية الحالي   كالاتي\r\n"
            "يجب يكون التاريخ هو اخر يوم في الشهر\r\n"
            "من قائمة ملف قم باختيار امر رصيد اول المدة\r\n"
            "ادخال الرصيد يجب ان يكون قبل ادخال اي طلبيات وارد او منصرف علي البرنامج لانه سوف "
            "يرفض هذا\r\n"
            "\r\n"
            "كيفية ادخال طلبيات الوارد\r\n"
            "من الشاشة الرئيسية للبرنامج نفذ امر   وارد\r\n"
            "\r\n"
            "كيفية ادخال تذكرة منصرف\r\n"
            "من الشاشة الرئيسية للبرنامج نفذ امر   منصرف\r\n"
            "\r\n"
            "لاستخراج المنصرف الشهري المرسل الي مراقبة العهد\r\n"
            "من الشاشة الرئيسية للبرنامج نفذ امر   شهري\r\n"
            "\r\n"
            "لاستخراج المنصرف اليومي وهو تجميعة المنصرف من كل الدواء في هذا اليوم\r\n"
            "من الشاشة الرئيسية للبرنامج نفذ امر   يومي\r\n"
            "\r\n"
            "\r\n");
}

using NetworkStamp = core_test::AppFixture;

// With the clock at 46000.5, stamp 45986 is active and 45985 is not. Text that is not a day
// number, an empty file and a missing file all count as inactive.
TEST_F(NetworkStamp, ActiveForFifteenDays) {
  std::filesystem::create_directories(DataFolder());
  struct Case {
    const char* content;
    bool active;
  };
  clock.Set(46000.5);
  const Case cases[] = {
      {"45986\r\n", true},   // 14 days old
      {"45985\r\n", false},  // 15.5 days old
      {"45984\r\n", false},  // 16 days old
      {"garbage", false},
      {"", false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(util::WriteTextFile(DataFolder() / "network.txt", c.content));
    EXPECT_EQ(core::NetworkActive(app), c.active) << c.content;
  }
  std::filesystem::remove(DataFolder() / "network.txt");
  EXPECT_FALSE(core::NetworkActive(app));
  // A FIFO in its place is no stamp, and nothing waits for a writer.
  ASSERT_EQ(::mkfifo((DataFolder() / "network.txt").c_str(), 0644), 0);
  EXPECT_FALSE(core::NetworkActive(app));
}

}  // namespace
