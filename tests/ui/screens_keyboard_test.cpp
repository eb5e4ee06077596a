// The working screens from the keyboard: what their boxes take, the Tab
// order through every control, the messages of a refused entry and the
// question before edits that are not saved are lost.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/form_main.h"
#include "core/form_pharmacy_info.h"
#include "core/form_users.h"
#include "core/main_services.h"
#include "core/settings.h"
#include "dispensing/form_marid_edit.h"
#include "dispensing/form_oot.h"
#include "drugs/form_drg.h"
#include "drugs/form_unitdesc.h"
#include "receipts/form_inn.h"
#include "receipts/form_rasid_start.h"
#include "storage/helpers.h"
#include "tests/support/fakes.h"
#include "tests/ui/keyboard.h"
#include "ui/form_drg_view.h"
#include "ui/form_inn_view.h"
#include "ui/form_main_view.h"
#include "ui/form_marid_edit_view.h"
#include "ui/form_oot_view.h"
#include "ui/form_pharmacy_info_view.h"
#include "ui/form_rasid_start_view.h"
#include "ui/form_users_view.h"
#include "ui/grid_view.h"
#include "util/dates.h"

namespace {

using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;
using ui_testing::GiveFocus;
using ui_testing::TabChain;
using ui_testing::Type;

// Builds a QString from UTF-8 text so that Arabic literals compare as characters.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Looks a child up by object name. When it is missing, the failure message names it and the null
// pointer is returned as is.
template <class W>
W* Named(const QWidget& view, const char* name) {
  W* widget = view.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Every name is in the chain.
void ExpectReaches(const QStringList& chain, const QStringList& names) {
  // The chain is a list of object names, so a control without a name can never match.
  for (const QString& name : names) {
    EXPECT_TRUE(chain.contains(name)) << name.toStdString() << " is not reached by Tab";
  }
}

// The fixture logs in user 3, sets the state-expense program type and sets the last balance
// recompute to the clock's time. Drug 5 has a balance of 40 and a usual quantity of 0. Drug 6 has
// a balance of 7, which the ticket test needs in order to refuse 9.
class ScreensKeyboardTest : public ::testing::Test {
 protected:
  ScreensKeyboardTest() {
    std::filesystem::create_directories(app.DataFolder());
    app.settings().setCurrentUser(3);
    app.settings().setTicketCount(20000);
    app.settings().setProgramType(core::kStateExpense);
    app.lastBalanceRecompute = clock.Now();
    app.drugs()[5].setDrugName("AMOXIL 500");
    app.drugs()[5].setBalance(40);
    app.drugs()[5].setOpeningBalance(40);
    app.drugs()[5].setNormalOut(0);
    app.drugs()[6].setDrugName("باراسيتامول 500");
    app.drugs()[6].setBalance(7);
  }

  TempFolder temp;
  // This is noon on 10 December 2025.
  FakeClock clock{util::MakeDateTime(2025, 12, 10, 12, 0, 0)};
  FakePlatform platform{temp.path()};
  ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

// --- The drug screen ---

TEST_F(ScreensKeyboardTest, DrugScreenBoxesTakeOnlyWhatTheDrugRecordHolds) {
  app.currentDrugNo = 5;
  drugs::FormDrg logic(app);
  ui::FormDrgView view(logic);
  view.show();

  // A 200-character name stops at the 30 bytes the record holds, and what
  // the box shows is what is stored.
  auto* name = Named<QLineEdit>(view, "TextDrugName");
  // selectAll makes the typing replace the stored name rather than insert into it.
  name->selectAll();
  QString longName;
  // Each repeat is 10 characters, so longName is 200 characters and the box is expected to keep
  // its first 30.
  for (int i = 0; i < 20; ++i) longName += U("اموكسي 875");
  Type(name, longName);
  EXPECT_EQ(name->text(), longName.left(30));
  // Letters in number boxes are not taken.
  auto* normalOut = Named<QLineEdit>(view, "TextNormalOut");
  normalOut->clear();
  // The number box drops letters, so it stays empty. Then 12 is typed as the usual quantity.
  QTest::keyClicks(normalOut, QStringLiteral("abc"));
  EXPECT_EQ(normalOut->text(), QString());
  QTest::keyClicks(normalOut, QStringLiteral("12"));
  auto* price = Named<QLineEdit>(view, "TextMonaqsa");
  price->clear();
  // In the price box the x is dropped while the digits and the decimal point remain, giving 2.5.
  QTest::keyClicks(price, QStringLiteral("2x.5"));
  EXPECT_EQ(price->text(), QStringLiteral("2.5"));
  auto* temperature = Named<QLineEdit>(view, "TextTemp");
  temperature->clear();
  // The temperature box accepts a leading minus sign.
  QTest::keyClicks(temperature, QStringLiteral("-18"));
  EXPECT_EQ(temperature->text(), QStringLiteral("-18"));
  // The expiry is shown, not typed.
  auto* expiry = Named<QLineEdit>(view, "TextEXpire");
  EXPECT_TRUE(expiry->isReadOnly());
  // Typing into the read-only box changes nothing. It still shows what FormatMonthYear gives for a
  // zero date.
  QTest::keyClicks(expiry, QStringLiteral("01-2030"));
  EXPECT_EQ(expiry->text(), QString::fromStdString(util::FormatMonthYear(0)));

  // Saving writes the edited boxes to drug 5. No message means nothing was refused.
  QTest::mouseClick(Named<QPushButton>(view, "Command3"), Qt::LeftButton);  // "حفظ"
  const auto& drug = app.drugs()[5];
  EXPECT_EQ(QString::fromStdString(storage::CleanText(drug.drugName())), longName.left(30));
  EXPECT_EQ(drug.normalOut(), 12);
  EXPECT_FLOAT_EQ(drug.tenderPrice(), 2.5f);
  EXPECT_EQ(drug.storageTemperature(), -18);
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(ScreensKeyboardTest, DrugScreenReachesEveryControlWithTabAndWorksTheLabelsWithSpace) {
  app.currentDrugNo = 5;
  drugs::FormDrg logic(app);
  ui::FormDrgView view(logic);
  view.show();

  // The chain starts at the name box and follows Tab through the view. ExpectReaches checks only
  // membership, not order.
  const QStringList chain = TabChain(&view, Named<QWidget>(view, "TextDrugName"));
  ExpectReaches(chain, {"Command1", "LLL", "Command2", "TextDrugName", "TextNormalOut",
                        "TextMinimum", "TextMaximum", "TextManualRate", "TextMonaqsa", "TextSouq",
                        "TttRasmShera", "TextTemp", "TextGadwal", "TextMakhzan", "TextPharma",
                        "LLLUnidDesc", "TextMoraqbaId", "TextDafterId", "TextMyCode",
                        "TextMotawatina", "TextHaml", "TextOmoma", "TextZoTabiyaKhasa",
                        "Command4", "Command3"});
  // Shown values are passed over.
  EXPECT_FALSE(chain.contains(QStringLiteral("TextRasid")));
  // Read-only boxes are expected to be left out of the chain.
  EXPECT_FALSE(chain.contains(QStringLiteral("TextEXpire")));

  // Space toggles a flag and opens the unit list; Space on the number (and
  // F3 anywhere) opens the drug search.
  auto* haml = Named<QLineEdit>(view, "TextHaml");
  // Space in the flag box turns it to True instead of inserting a space.
  QTest::keyClick(haml, Qt::Key_Space);
  EXPECT_EQ(haml->text(), QStringLiteral("True"));
  // The unit screen is scripted to leave its choice in app.dialogResult, which the label then
  // shows.
  interaction.screens[std::string(drugs::FormUnitdesc::kName)] = [this](util::ModalScreen&) {
    app.dialogResult = "امبولة";
  };
  QTest::keyClick(Named<QLabel>(view, "LLLUnidDesc"), Qt::Key_Space);
  EXPECT_EQ(Named<QLabel>(view, "LLLUnidDesc")->text(), U("امبولة"));
  QTest::keyClick(view.numberLabel(), Qt::Key_Space);
  // F3 is a window-level key, so the view is made active before the key is sent to a child box.
  QApplication::setActiveWindow(&view);
  QTest::keyClick(haml, Qt::Key_F3);
  // Three screens open in order: the unit list from the label, the drug search from Space on the
  // number, and the drug search again from F3.
  EXPECT_EQ(interaction.modalScreens,
            (std::vector<std::string>{"FFFUnitdesc", "FFFDS", "FFFDS"}));
}

TEST_F(ScreensKeyboardTest, DrugScreenAsksBeforeEditsAreLostOnClosing) {
  app.currentDrugNo = 5;
  {
    drugs::FormDrg logic(app);
    ui::FormDrgView view(logic);
    view.show();
    // With nothing edited, Escape closes the view without asking.
    QTest::keyClick(&view, Qt::Key_Escape);  // nothing typed: no question
    EXPECT_TRUE(interaction.questions.empty());
    EXPECT_FALSE(view.isVisible());
  }
  {
    drugs::FormDrg logic(app);
    ui::FormDrgView view(logic);
    view.show();
    // Space on TextHaml toggles the pregnancy flag, an edit that makes Escape ask.
    QTest::keyClick(Named<QLineEdit>(view, "TextHaml"), Qt::Key_Space);
    // No closes without saving, so the stored flag stays false.
    interaction.answers = {util::Answer::No};
    QTest::keyClick(&view, Qt::Key_Escape);
    ASSERT_EQ(interaction.questions.size(), 1u);
    EXPECT_EQ(interaction.questions[0], util::kAskSaveEdits);
    EXPECT_FALSE(view.isVisible());
    EXPECT_FALSE(app.drugs()[5].pregnancy());
  }
  {
    drugs::FormDrg logic(app);
    ui::FormDrgView view(logic);
    view.show();
    QTest::keyClick(Named<QLineEdit>(view, "TextHaml"), Qt::Key_Space);
    // Yes saves before closing, so the flag toggled from the stored false is now true.
    interaction.answers = {util::Answer::Yes};
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(app.drugs()[5].pregnancy());
  }
}

// --- The receipt screen and the opening balances ---

TEST_F(ScreensKeyboardTest, ReceiptQuantityInLettersAddsNoLine) {
  receipts::FormInn logic(app);
  ui::FormInnView view(logic);
  view.show();
  auto* text1 = Named<QLineEdit>(view, "Text1");
  auto* text2 = Named<QLineEdit>(view, "Text2");
  // Text1 drops the x and keeps 5, and Return is pressed as a user entering drug 5 would.
  QTest::keyClicks(text1, QStringLiteral("x5"));
  EXPECT_EQ(text1->text(), QStringLiteral("5"));
  QTest::keyClick(text1, Qt::Key_Return);
  text2->clear();
  // Letters leave the quantity empty, so Command8 adds no line: receipt 1's first slot has no
  // drug, and drug 5 keeps its 40.
  QTest::keyClicks(text2, QStringLiteral("abc"));
  EXPECT_EQ(text2->text(), QString());
  QTest::mouseClick(Named<QPushButton>(view, "Command8"), Qt::LeftButton);
  EXPECT_EQ(app.receipts()[1].lineDrug(1), 0);
  EXPECT_EQ(app.drugs()[5].balance(), 40);

  // A return keeps its minus sign; the expiry takes a month only.
  QTest::keyClicks(text2, QStringLiteral("-5"));
  EXPECT_EQ(text2->text(), QStringLiteral("-5"));
  auto* expiry = Named<QComboBox>(view, "ComboExpire")->lineEdit();
  expiry->clear();
  // Typing 13 leaves 1, since the second digit would make a month above 12.
  QTest::keyClicks(expiry, QStringLiteral("13"));
  EXPECT_EQ(expiry->text(), QStringLiteral("1"));

  // Besides membership, only the relative order of Text1, Text2 and Command8 is checked.
  const QStringList chain = TabChain(&view, text1);
  ExpectReaches(chain, {"Command4", "Command2", "Command3", "Text1", "Combo1", "Text2",
                        "ComboExpire", "Command8", "xxx", "LLLMRD", "Command7"});
  EXPECT_LT(chain.indexOf("Text1"), chain.indexOf("Text2"));
  EXPECT_LT(chain.indexOf("Text2"), chain.indexOf("Command8"));
}

TEST_F(ScreensKeyboardTest, OpeningBalanceArrowsChooseTheHighlightedDrugAndLettersKeepTheBalance) {
  receipts::FormRasidStart logic(app);
  ui::FormRasidStartView view(logic);
  view.show();
  auto* grid = Named<ui::GridView>(view, "xxx");
  auto* name = Named<QLabel>(view, "LLLDrugName");
  auto* quantity = Named<QLineEdit>(view, "TextQ");

  // OK with no drug chosen says so.
  QTest::mouseClick(Named<QPushButton>(view, "Command2"), Qt::LeftButton);
  EXPECT_EQ(interaction.MessageTexts(),
            std::vector<std::string>{std::string(receipts::FormRasidStart::kChooseDrugFirst)});

  // Grid rows are zero-based, so row 4 is drug 5. Making it current fills the drug's name and its
  // stored opening balance of 40.
  grid->setCurrentIndex(grid->model()->index(4, 1));  // drug 5
  EXPECT_EQ(name->text(), QStringLiteral("AMOXIL 500"));
  EXPECT_EQ(quantity->text(), QStringLiteral("40"));
  QTest::keyClick(grid, Qt::Key_Down);  // drug 6
  EXPECT_EQ(name->text(), U("باراسيتامول 500"));
  // Row 6 is drug 7, which has no name, so the name label is cleared.
  QTest::keyClick(grid, Qt::Key_Down);  // a free row: no drug is chosen
  EXPECT_EQ(name->text(), QString());
  QTest::keyClick(grid, Qt::Key_Up);
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(name->text(), QStringLiteral("AMOXIL 500"));

  // "abc" as the balance is not taken: the stored 40 stays.
  quantity->clear();
  QTest::keyClicks(quantity, QStringLiteral("abc"));
  EXPECT_EQ(quantity->text(), QString());
  quantity->setText(QStringLiteral("40"));
  QTest::keyClicks(quantity, QStringLiteral("abc"));
  EXPECT_EQ(quantity->text(), QStringLiteral("40"));
  // OK saves only the chosen drug 5. Drug 6 was not chosen when OK was pressed, so its opening
  // balance stays 0.
  QTest::mouseClick(Named<QPushButton>(view, "Command2"), Qt::LeftButton);
  EXPECT_EQ(app.drugs()[5].openingBalance(), 40);
  EXPECT_EQ(app.drugs()[6].openingBalance(), 0);
}

// --- The ticket screen ---

TEST_F(ScreensKeyboardTest, TicketScreenSaysWhyAQuantityAboveTheBalanceIsRefused) {
  dispensing::FormOot logic(app);
  ui::FormOotView view(logic);
  view.show();
  // shown() gives the number of the ticket the screen opened on, which is used to check that no
  // line was written.
  const std::int32_t ticket = logic.shown();
  auto* text1 = Named<QLineEdit>(view, "Text1");
  auto* text2 = Named<QLineEdit>(view, "Text2");
  // Drug 6 is picked by number, and then 9 is asked for against its balance of 7.
  QTest::keyClicks(text1, QStringLiteral("6"));
  QTest::keyClick(text1, Qt::Key_Return);
  text2->clear();
  QTest::keyClicks(text2, QStringLiteral("9"));
  QTest::keyClick(text2, Qt::Key_Return);

  // Exactly one message is expected, naming the drug and its balance.
  ASSERT_EQ(interaction.messages.size(), 1u);
  const std::string& message = interaction.messages[0].text;
  EXPECT_NE(message.find("باراسيتامول 500"), std::string::npos) << message;
  // The spaces around 7 make the search match the balance as a separate number.
  EXPECT_NE(message.find(" 7 "), std::string::npos) << message;  // the balance
  EXPECT_EQ(app.tickets()[static_cast<std::size_t>(ticket)].drugIndex(1), 0);
  EXPECT_EQ(text2->text(), QStringLiteral("9"));  // kept, to be corrected
}

TEST_F(ScreensKeyboardTest, TicketQuantityIsSelectedWhenReachedAndTakesNoLetters) {
  dispensing::FormOot logic(app);
  ui::FormOotView view(logic);
  view.show();
  // Picking a drug by name leaves its usual quantity, 0 here.
  auto* combo1 = Named<QComboBox>(view, "Combo1");
  // Qt emits activated only for user choices, not for setCurrentIndex, so the test emits it to act
  // like a pick from the list.
  combo1->setCurrentIndex(combo1->findText(QStringLiteral("AMOXIL 500")));
  emit combo1->activated(combo1->currentIndex());
  auto* text2 = Named<QLineEdit>(view, "Text2");
  // The quantity box takes drug 5's usual quantity, normalOut 0.
  EXPECT_EQ(text2->text(), QStringLiteral("0"));
  // Reaching the box selects its 0, so typing 900 replaces it rather than giving 0900.
  GiveFocus(text2);
  QTest::keyClicks(text2, QStringLiteral("900"));
  EXPECT_EQ(text2->text(), QStringLiteral("900"));
  QTest::keyClicks(text2, QStringLiteral("abc"));
  EXPECT_EQ(text2->text(), QStringLiteral("900"));

  // The balance is shown only: read-only, grey, passed over by Tab.
  auto* balance = Named<QLineEdit>(view, "TextRasid");
  EXPECT_TRUE(balance->isReadOnly());
  // The grey is checked through the 224 that the box's style sheet is expected to contain.
  EXPECT_TRUE(balance->styleSheet().contains(QStringLiteral("224")));
  const QStringList chain = TabChain(&view, Named<QWidget>(view, "Text1"));
  EXPECT_FALSE(chain.contains(QStringLiteral("TextRasid")));
  ExpectReaches(chain, {"Command4", "LLL", "Command2", "Command3", "Text1", "Combo1", "Text2",
                        "Command8", "Xxx", "LLLMarid", "Label6", "LLLMaridEdit", "LLLPRINT",
                        "LLLQARAR", "LLLAge", "Command7"});
  // Text1, Combo1 and Text2 are expected in that Tab order.
  EXPECT_LT(chain.indexOf("Text1"), chain.indexOf("Combo1"));
  EXPECT_LT(chain.indexOf("Combo1"), chain.indexOf("Text2"));
}

// --- The recipient editor ---

TEST_F(ScreensKeyboardTest, RecipientEditorTakesNumbersAndAsksBeforeClosingWithEdits) {
  // Patient 1 is chosen, with a decision amount of 500, before the editor opens.
  ASSERT_TRUE(app.patients()[1].setName("محمد علي"));
  app.patients()[1].setDecisionAmount(500);
  app.chosenPatient = 1;
  dispensing::FormMaridEdit logic(app);
  ui::FormMaridEditView view(logic);
  view.show();

  // A decision amount in words is not taken: the box keeps its number.
  auto* amount = Named<QLineEdit>(view, "TextQMony");
  amount->clear();
  // Arabic number words are letters to the amount box, so nothing is taken. Then 750 is typed.
  Type(amount, U("خمسمائة"));
  EXPECT_EQ(amount->text(), QString());
  QTest::keyClicks(amount, QStringLiteral("750"));
  // A name stops at the bytes the record leaves it.
  auto* name = Named<QLineEdit>(view, "TextName");
  name->clear();
  // One hundred copies of one Arabic letter are cut to 78 characters.
  Type(name, QString(100, QChar(0x0645)));
  EXPECT_EQ(name->text().size(), 78);
  // The box and the logic's TextName are both reset to the stored name, so the long name typed
  // above is not kept.
  name->setText(U("محمد علي"));
  logic.TextName = "محمد علي";
  // The decision type and start work from the keyboard.
  auto* classy = Named<QLabel>(view, "LLLClassy");
  // Space on the type label sets Kidny. The stored classification expected after saving is 66.
  QTest::keyClick(classy, Qt::Key_Space);
  EXPECT_EQ(classy->text(), QStringLiteral("Kidny"));
  const QStringList chain = TabChain(&view, Named<QWidget>(view, "TextName"));
  ExpectReaches(chain, {"LLL", "TextName", "Textnid", "TextQPeriod", "TextQMony", "TextQID",
                        "LLLStartDate", "LLLClassy", "Command1", "Command2", "Command3"});

  // Yes to the save question writes 750 and the classification before the editor closes.
  interaction.answers = {util::Answer::Yes};
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_EQ(interaction.questions, std::vector<std::string>{std::string(util::kAskSaveEdits)});
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(app.patients()[1].decisionAmount(), 750);
  EXPECT_EQ(app.patients()[1].classification(), 66);
}

// --- Identity, login and the main window ---

TEST_F(ScreensKeyboardTest, IdentityScreenStopsAt30BytesAndAsksBeforeClosing) {
  app.settings().setGovernorate("القاهرة");
  app.settings().setHospitalName("مستشفي عام");
  app.settings().setDepartmentName("صيدلية");
  core::FormPharmacyInfo logic(app);
  ui::FormPharmacyInfoView view(logic);
  view.show();
  auto* hospital = Named<QLineEdit>(view, "TttMostashfa");
  hospital->clear();
  // Forty copies of one letter are cut to 30 characters.
  Type(hospital, QString(40, QChar(0x0628)));
  EXPECT_EQ(hospital->text().size(), 30);

  // No closes without saving, so the stored hospital name is the one set above.
  interaction.answers = {util::Answer::No};
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_EQ(interaction.questions.size(), 1u);
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(storage::CleanText(app.settings().hospitalName()), "مستشفي عام");
}

TEST_F(ScreensKeyboardTest, TheLoginWindowOfANewInstallationSaysThePasswordIsEmpty) {
  {
    core::FormUsers logic(app);
    ui::FormUsersView view(logic);
    auto* hint = view.findChild<QLabel*>(QStringLiteral("Hint"));
    ASSERT_NE(hint, nullptr);
    // With no user password set, the Hint label exists and shows kNewInstallationHint.
    EXPECT_EQ(hint->text(), U(core::FormUsers::kNewInstallationHint.data()));
  }
  // Once user 1 has a password, the view builds no Hint label.
  app.settings().setUserPassword(1, 1234);
  core::FormUsers logic(app);
  ui::FormUsersView view(logic);
  EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("Hint")), nullptr);
}

// Reports only the drug screen as available. Opening, repairs and the open-ticket query do nothing
// or return empty, so the main window's state depends only on Has.
class FewScreens : public core::MainWindowServices {
 public:
  bool Has(core::Screen screen) const override { return screen == core::Screen::Drugs; }
  void Open(core::Screen) override {}
  void RunActivationRepairs() override {}
  core::OpenTickets OpenTicketsBefore(util::OleDate) override { return {}; }
};

TEST_F(ScreensKeyboardTest, MainWindowShowsWhoIsLoggedInAndWhyAnEntryIsGrey) {
  FewScreens services;
  core::FormMain logic(app, services);
  ui::FormMainView view(app, logic);
  // Refresh is called by hand so that the user line reads the current settings.
  view.Refresh();
  EXPECT_EQ(view.loggedInUser()->text(), U("المستخدم الحالي: 3"));
  // User 0 counts as no one logged in.
  app.settings().setCurrentUser(0);
  view.Refresh();
  EXPECT_EQ(view.loggedInUser()->text(), U("لم يتم تسجيل الدخول"));

  auto* drugs = Named<QPushButton>(view, "BtnDrugs");
  auto* incoming = Named<QPushButton>(view, "BtnWarid");
  // An available entry has no tool tip. An unavailable one is disabled and says why.
  EXPECT_TRUE(drugs->toolTip().isEmpty());
  EXPECT_FALSE(incoming->isEnabled());
  EXPECT_EQ(incoming->toolTip(), U(core::FormMain::kNotAvailableYet.data()));
  int hinted = 0;
  // Actions for unavailable screens are expected to be disabled with the same tip, and at least
  // one such action must exist.
  for (QAction* action : view.findChildren<QAction*>()) {
    if (!action->isEnabled() && action->toolTip() == U(core::FormMain::kNotAvailableYet.data())) {
      ++hinted;
    }
  }
  EXPECT_GT(hinted, 0);
}

}  // namespace
