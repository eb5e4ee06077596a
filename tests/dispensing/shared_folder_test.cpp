// Two workstations on one data folder, each with its own copy of the tables:
// no change of one is lost or overwritten by a write of the other.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/users.h"
#include "dispensing/form_ptnt.h"
#include "core/tables.h"
#include "dispensing/form_marid_edit.h"
#include "dispensing/form_oot.h"
#include "dispensing/patients.h"
#include "dispensing/ticket_table.h"
#include "drugs/balance_recompute.h"
#include "storage/drug_record.h"
#include "tests/dispensing/dispensing_fixture.h"

namespace {

using dispensing::FormOot;
using dispensing_test::DispensingFixture;
using storage::TicketRecord;

constexpr std::int16_t kDrug = 4;

// `app` is workstation A, `b` workstation B; both loaded the same folder.
class SharedFolder : public DispensingFixture {
 protected:
  SharedFolder() : platformB(folder.path()), b(clockB, platformB, uiB) {
    app.lastBalanceRecompute = clock.Now();
    b.lastBalanceRecompute = clockB.Now();
    b.settings().setTicketCount(20000);
    b.settings().setCurrentUser(kUser + 1);
  }

  // Both workstations load what the files hold now.
  void LoadBoth() {
    Store();
    for (core::App* run : {&app, &b}) {
      ASSERT_TRUE(core::LoadDrugs(*run));
      ASSERT_TRUE(core::LoadPatients(*run));
      ASSERT_TRUE(run->tickets().Load(DataFile("oottormo.vlk"), 1, 20000));
      ASSERT_TRUE(core::LoadSettings(*run));
      run->settings().setTicketCount(20000);
      run->settings().setCurrentUser(run == &app ? kUser : kUser + 1);
    }
  }

  storage::DrugRecord DrugInFile(std::size_t n) const {
    storage::DrugRecord d;
    EXPECT_TRUE(storage::ReadRecords(DataFile("DrugOP.vlk"), 143, n, 1, d.bytes()));
    return d;
  }

  void PutRecipient(std::size_t n, const std::string& name) {
    ASSERT_TRUE(app.patients()[n].setName(name));
  }

  testing_support::FakeClock clockB{kToday + 0.5};
  dispensing_test::RecordingPlatform platformB;
  testing_support::ScriptedInteraction uiB;
  core::App b;
};

TEST_F(SharedFolder, BalanceMovesOfBothWorkstationsAddUpInTheDrugFile) {
  PutDrug(kDrug, "PANADOL", 100).setOpeningBalance(100);
  PutDrug(kDrug + 1, "BRUFEN", 50).setOpeningBalance(50);
  PutTicket(1, kToday + 0.2, {{kDrug, 7}});
  PutTicket(2, kToday + 0.2, {{kDrug, 5}, {kDrug + 1, 1}});
  LoadBoth();

  ASSERT_TRUE(dispensing::ToggleSaved(app, 1));
  // B still holds 100 in its copy: its move goes onto the 93 of the file.
  ASSERT_TRUE(dispensing::ToggleSaved(b, 2));
  EXPECT_EQ(DrugInFile(kDrug).balance(), 88);
  EXPECT_EQ(DrugInFile(kDrug + 1).balance(), 49);
  EXPECT_EQ(b.drugs()[kDrug].balance(), 88);

  // An opening balance set on A survives B's unsave and the recomputation
  // on B.
  ASSERT_TRUE(core::UpdateDrug(app, kDrug + 1, [](storage::DrugRecord& d) {
    d.setOpeningBalance(70);
    d.setBalance(70);
    return true;
  }));
  ASSERT_TRUE(dispensing::ToggleSaved(b, 2));
  EXPECT_EQ(DrugInFile(kDrug + 1).balance(), 71);
  EXPECT_EQ(DrugInFile(kDrug + 1).openingBalance(), 70);
  ASSERT_TRUE(drugs::RecomputeBalances(b, /*force=*/true).status);
  EXPECT_EQ(DrugInFile(kDrug + 1).openingBalance(), 70);
  EXPECT_EQ(DrugInFile(kDrug + 1).balance(), 69);
  EXPECT_EQ(DrugInFile(kDrug).balance(), 88);
  EXPECT_EQ(TicketInFile(2).state(), -1) << "the open ticket is saved by the recomputation";

  // A ticket saved meanwhile elsewhere is not saved a second time by A.
  EXPECT_EQ(app.tickets()[2].state(), 1);  // A's copy still says open
  ASSERT_TRUE(dispensing::ToggleSaved(app, 2));
  EXPECT_EQ(DrugInFile(kDrug).balance(), 88);
  EXPECT_EQ(app.tickets()[2].state(), -1);
}

TEST_F(SharedFolder, TheRecipientOfAFreshTicketNeverLandsOnAnotherWorkstationsTicket) {
  PutDrug(kDrug, "PANADOL", 100);
  PutRecipient(1, "مريض اول");
  PutRecipient(2, "مريض ثان");
  LoadBoth();
  ScriptRecipient(1);

  FormOot a(app, FormOot::Opening::kScripted);
  FormOot onB(b, FormOot::Opening::kScripted);
  // A takes ticket 1 and chooses its recipient before any drug: the ticket
  // has no line, yet it stays A's.
  a.NewTicket();
  ASSERT_EQ(a.shown(), 1);
  a.ChooseRecipient();
  onB.NewTicket();
  EXPECT_EQ(onB.shown(), 2);
  onB.SetText1(std::to_string(kDrug));
  onB.Text2 = "2";
  onB.Add();
  a.SetText1(std::to_string(kDrug));
  a.Text2 = "1";
  a.Add();

  EXPECT_EQ(a.shown(), 1);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_TRUE(uiB.MessageTexts().empty());
  const TicketRecord one = TicketInFile(1);
  EXPECT_EQ(one.patientIndex(), 1);
  EXPECT_EQ(one.drugIndex(1), kDrug);
  EXPECT_EQ(one.quantity(1), 1);
  EXPECT_EQ(one.drugIndex(2), 0);
  const TicketRecord two = TicketInFile(2);
  EXPECT_EQ(two.patientIndex(), 0);
  EXPECT_EQ(two.quantity(1), 2);
}

TEST_F(SharedFolder, WithoutLocksTheRecipientOfATakenTicketMovesToTheNextFreeOne) {
  PutDrug(kDrug, "PANADOL", 100);
  PutRecipient(1, "مريض اول");
  LoadBoth();
  dispensing_test::NoLocks noLocks;
  app.SetRecordLocker(noLocks);
  b.SetRecordLocker(noLocks);
  ScriptRecipient(1);

  FormOot a(app, FormOot::Opening::kScripted);
  FormOot onB(b, FormOot::Opening::kScripted);
  a.NewTicket();
  onB.NewTicket();
  ASSERT_EQ(a.shown(), 1);
  ASSERT_EQ(onB.shown(), 1);
  // B gives ticket 1 its line first; then A chooses its recipient.
  onB.SetText1(std::to_string(kDrug));
  onB.Text2 = "2";
  onB.Add();
  ui.messages.clear();
  a.ChooseRecipient();

  EXPECT_EQ(a.shown(), 2) << "A's recipient goes to the next free ticket";
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{dispensing::TicketMovedMessage(1, 2)});
  EXPECT_EQ(TicketInFile(1).drugIndex(1), kDrug);
  EXPECT_EQ(TicketInFile(1).patientIndex(), 0);
  EXPECT_EQ(TicketInFile(2).patientIndex(), 1);
}

TEST_F(SharedFolder, TheRecomputationLeavesATicketBeingFilledElsewhereOpenAndOutOfTheBalance) {
  PutDrug(kDrug, "PANADOL", 100).setOpeningBalance(100);
  LoadBoth();
  FormOot a(app, FormOot::Opening::kScripted);
  a.NewTicket();
  a.SetText1(std::to_string(kDrug));
  a.Text2 = "10";
  a.Add();
  ASSERT_EQ(TicketInFile(1).drugIndex(1), kDrug);
  ASSERT_TRUE(b.tickets().Load(DataFile("oottormo.vlk"), 1, 20000));

  // B's hourly recomputation while A still fills ticket 1.
  const drugs::RecomputeResult recomputed = drugs::RecomputeBalances(b, /*force=*/true);
  EXPECT_TRUE(recomputed.status) << recomputed.status.message();
  EXPECT_TRUE(uiB.messages.empty());
  EXPECT_EQ(TicketInFile(1).state(), 1) << "A's ticket stays open";
  EXPECT_EQ(DrugInFile(kDrug).balance(), 100);

  // A saves it: the balance moves once.
  a.SaveOrUnsave();
  EXPECT_EQ(TicketInFile(1).state(), -1);
  EXPECT_EQ(DrugInFile(kDrug).balance(), 90);
  // And B's next recomputation agrees.
  ASSERT_TRUE(drugs::RecomputeBalances(b, /*force=*/true).status);
  EXPECT_EQ(DrugInFile(kDrug).balance(), 90);
}

TEST_F(SharedFolder, AFailedRereadKeepsTheTicketAndWritesNothingFromIt) {
  PutDrug(kDrug, "PANADOL", 100);
  PutTicket(1, kToday + 0.2, {{kDrug, 1}}, -1);
  PutTicket(2, kToday + 0.2, {{kDrug, 1}}, -1);
  PutTicket(3, kToday + 0.2, {{kDrug, 1}, {kDrug, 2}}, -1);
  LoadBoth();
  WriteTextFile("network.txt", std::to_string(static_cast<int>(kToday)) + "\r\n");
  FormOot form(app, FormOot::Opening::kScripted);
  ASSERT_EQ(form.shown(), 3);
  const TicketRecord before = app.tickets()[3];

  // The ticket file cannot be read any more (a folder in its place).
  std::filesystem::remove(DataFile("oottormo.vlk"));
  std::filesystem::create_directory(DataFile("oottormo.vlk"));
  ui.messages.clear();
  form.ShowPage(3);
  EXPECT_EQ(app.tickets()[3], before) << "the record keeps its image";
  EXPECT_FALSE(form.entriesEnabled()) << "a saved ticket stays read-only";
  EXPECT_FALSE(ui.messages.empty());
}

TEST_F(SharedFolder, SettingsChangesOfBothWorkstationsAreKept) {
  LoadBoth();
  app.settings().setTicketMargin(12.5f);
  ASSERT_TRUE(core::SaveSettings(app));
  b.settings().setHospitalName("مستشفي المنصورة");
  ASSERT_TRUE(core::SaveSettings(b));

  storage::SettingsTable stored(1);
  ASSERT_TRUE(stored.Load(DataFile("PIOP.vlk")));
  EXPECT_EQ(stored[1].ticketMargin(), 12.5f);
  EXPECT_EQ(stored[1].hospitalName(), "مستشفي المنصورة");
  EXPECT_EQ(b.settings().ticketMargin(), 12.5f) << "B takes A's change with its write";
}

TEST_F(SharedFolder, TwoWorkstationsSavingRecipientsKeepBoth) {
  PutRecipient(1, "مريض اول");
  PutRecipient(2, "مريض ثان");
  LoadBoth();

  // Each edits another recipient; then both add a new one at once.
  for (core::App* run : {&app, &b}) {
    dispensing::FormMaridEdit editor(*run);
    editor.Show(run == &app ? 1 : 2);
    editor.Textnid = run == &app ? "111" : "222";
    ASSERT_TRUE(editor.Save());
  }
  dispensing::FormMaridEdit newA(app);
  dispensing::FormMaridEdit newB(b);
  newA.Show(3);
  newB.Show(3);
  newA.TextName = "مريض جديد من أ";
  newB.TextName = "مريض جديد من ب";
  ASSERT_TRUE(newA.Save());
  ASSERT_TRUE(newB.Save());
  EXPECT_EQ(newB.LLL(), 4);
  EXPECT_EQ(uiB.MessageTexts(), std::vector<std::string>{dispensing::RecipientMovedMessage(3, 4)});

  storage::PatientTable stored(30000);
  ASSERT_TRUE(stored.Load(DataFile("nfqpatient.vlk")));
  EXPECT_EQ(stored[1].nationalId(), 111);
  EXPECT_EQ(stored[2].nationalId(), 222);
  EXPECT_EQ(stored[3].name(), "مريض جديد من أ");
  EXPECT_EQ(stored[4].name(), "مريض جديد من ب");
}

}  // namespace
