// Two workstations entering store orders on one data folder: an order one
// of them took as free is never written over by the other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "core/tables.h"
#include "dispensing/ticket_claim.h"
#include "store/form_oot_store.h"
#include "tests/store/store_fixture.h"

namespace {

using store::FormootStore;
using store_test::Pick;

// The drug index both workstations' picks resolve to, put into the drug table under the name typed
// in each pick.
constexpr std::int16_t kDrug = 4;

// Workstation A is the fixture's own app, clock and ui; B is a second App with its own clock,
// platform and script, whose platform is built over the same folder, so both read and write one
// set of data files.
class SharedOrders : public store_test::StoreFixture {
 protected:
  // Members are built in declaration order, so clockB, platformB and uiB already exist when b is
  // built from them.
  SharedOrders() : platformB(folder.path()), b(clockB, platformB, uiB) {
    app.lastBalanceRecompute = clock.Now();
    b.lastBalanceRecompute = clockB.Now();
    PutDrug(kDrug, "PANADOL", 100);
    PutRecipient(1, "مستشفي اول");
    PutRecipient(2, "مستشفي ثان");
  }

  // Gives both runs the same data and settings but different current users, kUser on A and kUser +
  // 1 on B.
  void LoadBoth() {
    Store();
    for (core::App* run : {&app, &b}) {
      ASSERT_TRUE(core::LoadDrugs(*run));
      ASSERT_TRUE(core::LoadPatients(*run));
      ASSERT_TRUE(run->tickets().Load(DataFile("oottormo.vlk"), 1, 20000));
      ASSERT_TRUE(core::LoadSettings(*run));
      run->settings().setTicketCount(20000);
      run->settings().setProgramType(core::kAdministrationStore);
      run->settings().setCurrentUser(run == &app ? kUser : kUser + 1);
    }
  }

  // The permit number typed, then the item picked with its quantity.
  static void Fill(FormootStore& screen, testing_support::ScriptedInteraction& on,
                   const std::string& permit, const std::string& quantity) {
    on.inputs.push_back(permit);
    screen.EnterPermitNumber();
    ScriptPick(on, {"PANADOL", "", quantity});
    screen.AddItem();
  }

  // Scripts the recipient list on one workstation: the recipient's number is typed into its first
  // text box and entered.
  static void ScriptRecipientOn(testing_support::ScriptedInteraction& on, std::int32_t patient) {
    on.screens[std::string(dispensing::FFFPTNT::kName)] = [patient](util::ModalScreen& screen) {
      auto& list = static_cast<dispensing::FFFPTNT&>(screen);
      list.SetText1(std::to_string(patient));
      list.EnterInText1();
    };
  }

  testing_support::FakeClock clockB{kToday + 0.5};
  dispensing_test::RecordingPlatform platformB;
  testing_support::ScriptedInteraction uiB;
  core::App b;
};

// With the record locker left at its default, order 1 stays held by A once shown, so B's new order
// starts on order 2.
TEST_F(SharedOrders, AFreshOrderHeldByOneWorkstationIsPassedOverByTheOther) {
  LoadBoth();
  ScriptRecipientOn(ui, 1);
  ScriptRecipientOn(uiB, 2);
  FormootStore a(app, FormootStore::Opening::kScripted);
  FormootStore onB(b, FormootStore::Opening::kScripted);
  a.NewOrder();
  ASSERT_EQ(a.shown(), 1);
  a.ChooseRecipient();
  // A has shown order 1 but not yet written it, so B passes over it to 2.
  onB.NewOrder();
  EXPECT_EQ(onB.shown(), 2);
  onB.ChooseRecipient();
  // B writes before A, so the checks below show that B's write did not reach order 1.
  Fill(onB, uiB, "200", "2");
  Fill(a, ui, "100", "1");

  EXPECT_EQ(a.shown(), 1);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_TRUE(uiB.MessageTexts().empty());
  const storage::TicketRecord one = TicketInFile(1);
  EXPECT_EQ(one.patientIndex(), 1);
  EXPECT_EQ(one.manualVoucherNo(), 100);
  EXPECT_EQ(one.quantity(1), 1);
  EXPECT_EQ(one.drugIndex(2), 0);
  const storage::TicketRecord two = TicketInFile(2);
  EXPECT_EQ(two.patientIndex(), 2);
  EXPECT_EQ(two.manualVoucherNo(), 200);
  EXPECT_EQ(two.quantity(1), 2);
}

// With no locks both workstations show order 1, and A learns it was taken only when it writes.
TEST_F(SharedOrders, WithoutLocksTheFirstWriteOfATakenOrderMovesToTheNextFreeOne) {
  LoadBoth();
  dispensing_test::NoLocks noLocks;
  // One NoLocks object serves both runs.
  app.SetRecordLocker(noLocks);
  b.SetRecordLocker(noLocks);
  ScriptRecipientOn(ui, 1);
  ScriptRecipientOn(uiB, 2);
  FormootStore a(app, FormootStore::Opening::kScripted);
  FormootStore onB(b, FormootStore::Opening::kScripted);
  a.NewOrder();
  onB.NewOrder();
  ASSERT_EQ(a.shown(), 1);
  ASSERT_EQ(onB.shown(), 1);
  // B's order gets its item first; then A enters its permit number.
  onB.ChooseRecipient();
  Fill(onB, uiB, "200", "2");
  ui.messages.clear();  // the warning that the folder takes no locks
  ui.inputs.push_back("100");
  // Order 1 now holds B's permit and item, so A's write moves to order 2 instead of overwriting
  // it.
  a.EnterPermitNumber();

  EXPECT_EQ(a.shown(), 2) << "A's permit goes to the next free order";
  // Exactly one message, naming the move from order 1 to order 2.
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{dispensing::TicketMovedMessage(1, 2)});
  EXPECT_EQ(TicketInFile(1).manualVoucherNo(), 200);
  EXPECT_EQ(TicketInFile(1).patientIndex(), 2);
  EXPECT_EQ(TicketInFile(2).manualVoucherNo(), 100);
  // The moved order carries only A's permit; no item was added to it.
  EXPECT_EQ(TicketInFile(2).drugIndex(1), 0);
}

}  // namespace
