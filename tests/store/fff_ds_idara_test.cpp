// The drug pick dialog of the store's orders: the search, the recipient's
// earlier orders of the drug, the balance and average, and its results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/fff_ds_idara.h"
#include "tests/store/store_fixture.h"

namespace {

using store::FFFDSIdara;
using Texts = std::vector<std::string>;

// Each test starts from four drugs and recipient 3. The third value of PutDrug is the drug's
// balance: drug 4 later shows a stock of "100", and drug 7 refuses a quantity of 4 against its 3.
class FFFDSIdaraTest : public store_test::StoreFixture {
 protected:
  FFFDSIdaraTest() {
    PutDrug(4, "PANADOL EXTRA", 100);
    PutDrug(5, "panadol night", 50);
    PutDrug(6, "BRUFEN 400", 20);
    PutDrug(7, "ADOL", 3);
    PutRecipient(3, "مستشفي الصدر");
  }
};

// The dialog is built straight over the app. Opening it switches the keyboard once, clears the
// current drug from 9 to 0 and sets the result to "0" before anything is chosen.
TEST_F(FFFDSIdaraTest, OpensResetAndListsTheNamesHoldingTheWordsInDrugOrder) {
  app.currentDrugNo = 9;
  FFFDSIdara dialog(app, 3);
  EXPECT_EQ(platform.keyboardSwitches, 1);
  EXPECT_EQ(app.currentDrugNo, 0);
  EXPECT_EQ(app.dialogResult, "0");
  EXPECT_EQ(dialog.LLLMostashfa(), "مستشفي الصدر");
  EXPECT_EQ(dialog.Xxx().Row(0), (Texts{"", "التاريخ", "الكمية"}));
  EXPECT_EQ(dialog.Xxx().ColWidth(1), 2205);

  struct Case {
    std::string typed;
    Texts names;
  };
  // Every word typed must appear in the name, whatever its case, and the list keeps drug-number
  // order. So "adol" gives drugs 4, 5 and 7, and "pan ni" needs both words, which leaves only drug
  // 5. Typing only spaces lists nothing rather than every name.
  for (const Case& c : {Case{"pan", {"PANADOL EXTRA", "panadol night"}},
                        Case{"adol", {"PANADOL EXTRA", "panadol night", "ADOL"}},
                        Case{"pan ni", {"panadol night"}},
                        Case{"  ", {}},
                        Case{"400", {"BRUFEN 400"}},
                        Case{"xyz", {}}}) {
    dialog.SetTttSearch(c.typed);
    EXPECT_EQ(dialog.List1(), c.names) << c.typed;
  }
}

// Of the four orders, order 2 is left out because it belongs to recipient 8, and order 3 because
// it holds only drug 6. The grid lists order 4 (dated kToday minus 5) above order 1 (kToday minus
// 40).
TEST_F(FFFDSIdaraTest, ChoosingADrugListsTheRecipientsOrdersOfItNewestFirst) {
  PutOrder(1, kToday - 40, 3, 1, {{6, 5}, {4, 10}}, -1);
  PutOrder(2, kToday - 20, 8, 1, {{4, 99}}, -1);  // another recipient
  PutOrder(3, kToday - 10, 3, 1, {{6, 1}}, -1);   // another drug
  PutOrder(4, kToday - 5, 3, 1, {{4, 12}}, -1);
  FFFDSIdara dialog(app, 3);
  dialog.ChooseName("PANADOL EXTRA");
  EXPECT_EQ(app.currentDrugNo, 4);
  const util::Grid& grid = dialog.Xxx();
  EXPECT_EQ(grid.Row(1), (Texts{"4", "2025-12-04", "12"}));
  EXPECT_EQ(grid.Row(2), (Texts{"1", "2025-10-30", "10"}));
  EXPECT_EQ(grid.Row(3), (Texts{"", "", ""}));
  EXPECT_EQ(grid.Rows(), 3 + FFFDSIdara::kBlankRows - 1);
  EXPECT_EQ(dialog.LLLStokNow(), "100");
  // 22 of the drug over the 40 days since its first dispensing.
  EXPECT_EQ(dialog.LLLMoadalSarf(), "16");
  EXPECT_EQ(dialog.focus(), FFFDSIdara::Focus::Need);

  // OrdersOfDrug returns the same two orders oldest first (order 1, then order 4 with its 12),
  // which is the reverse of the grid's order.
  const std::vector<store::EarlierOrder> orders = store::OrdersOfDrug(app, 3, 4);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0].order, 1);
  EXPECT_EQ(orders[1].quantity, 12);
}

// ADOL's balance is 3, so a quantity of 4 only shows kNotEnough and leaves the dialog open. A
// quantity of 3 passes: Ok closes the dialog, returns drug 7 and the quantity through the app, and
// keeps the need text as the requirement.
TEST_F(FFFDSIdaraTest, OkReturnsTheNumbersOnlyWithinTheBalanceAndCancelReturnsNothing) {
  FFFDSIdara dialog(app, 3);
  dialog.ChooseName("ADOL");
  dialog.TttNeed = "15";
  dialog.TttQuant = "4";
  dialog.EnterInQuantity();
  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(FFFDSIdara::kNotEnough)});
  EXPECT_FALSE(dialog.closed());

  dialog.TttQuant = "3";
  dialog.Ok();
  EXPECT_TRUE(dialog.closed());
  EXPECT_EQ(app.currentDrugNo, 7);
  EXPECT_EQ(app.dialogResult, "3");
  EXPECT_EQ(dialog.requirement(), "15");

  struct Case {
    std::string typed;
    std::string returned;
  };
  // The need text is trimmed, and it is returned only when it reads as a number: empty text and
  // letters both return "", while a decimal such as "2.5" comes back as typed.
  for (const Case& c : {Case{"", ""}, Case{"abc", ""}, Case{" 7 ", "7"}, Case{"2.5", "2.5"}}) {
    FFFDSIdara again(app, 3);
    again.ChooseName("ADOL");
    again.TttNeed = c.typed;
    again.TttQuant = "1";
    again.Ok();
    EXPECT_EQ(again.requirement(), c.returned) << c.typed;
  }

  // Cancel closes the dialog, puts the current drug back to 0 and leaves the result empty, not the
  // "0" the constructor set.
  FFFDSIdara cancelled(app, 3);
  cancelled.ChooseName("ADOL");
  cancelled.Cancel();
  EXPECT_TRUE(cancelled.closed());
  EXPECT_EQ(app.currentDrugNo, 0);
  EXPECT_TRUE(app.dialogResult.empty());
}

}  // namespace
