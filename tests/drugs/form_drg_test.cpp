// The drug screen: opening, moving through the catalogue, new drugs, what
// each box shows and stores, the refusals of saving, the pickers and the
// catalogue templates.

#include "drugs/drug_table.h"
#include "drugs/form_drg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drugs/form_ds.h"
#include "drugs/form_pharm.h"
#include "drugs/form_unitdesc.h"
#include "receipts/form_mrd.h"
#include "tests/drugs/drugs_fixture.h"
#include "util/dates.h"

namespace {

using drugs::DrgBox;
using drugs::FormDrg;

// Screen tests for FormDrg; DrugsFixture supplies the app, the fakes and the drug-file helpers.
class FormDrgTest : public drugs_test::DrugsFixture {
 protected:
  // Names every drug of the catalogue.
  void FillCatalogue() { NameDrugs(1, 1500); }
  // Records of the drug file, compared with what memory holds.
  bool FileHoldsMemory() const {
    // No drug file means nothing was written, which counts as a mismatch even for an empty
    // catalogue.
    if (!DrugFileExists()) return false;
    storage::DrugTable stored = StoredDrugs();
    // Compares records 1 to 1500 with DrugRecord ==, so any field written differently from memory
    // fails.
    for (std::size_t n = 1; n <= 1500; ++n) {
      if (!(stored[n] == app.drugs()[n])) return false;
    }
    return true;
  }
};

TEST_F(FormDrgTest, OpensOnTheCurrentDrugOrTheLastOneOfTheCatalogue) {
  struct Case {
    const char* what;
    std::int32_t named;    // drugs 1..named have names
    std::int32_t current;  // the run's current drug before
    std::int32_t shown;
  };
  // A current number from 1 to 1500 is shown as it is. A current of 0 or 1501 shows the last named
  // drug, and a negative one shows drug 1. With no named drug, the screen shows 1.
  const Case cases[] = {
      {"an empty installation", 0, 0, 1},
      {"no current drug", 20, 0, 20},
      {"a current drug", 20, 7, 7},
      {"a current drug beyond the table", 20, 1501, 20},
      {"a negative current drug", 20, -3, 1},
      {"a full catalogue", 1500, 0, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass starts from an empty catalogue, so the named range is exactly this case's.
    app.drugs().Clear();
    NameDrugs(1, c.named);
    app.currentDrugNo = c.current;

    FormDrg screen(app);

    EXPECT_EQ(screen.shownNumber(), c.shown);
    // On opening, the screen writes the number it shows back into app.currentDrugNo.
    EXPECT_EQ(app.currentDrugNo, c.shown);
  }
}

TEST_F(FormDrgTest, MovesBetweenTheFirstAndTheLastDrug) {
  NameDrugs(1, 20);
  app.currentDrugNo = 19;
  FormDrg screen(app);

  screen.Next();
  EXPECT_EQ(screen.shownNumber(), 20);
  EXPECT_EQ(screen.Text(DrgBox::DrugName), "دواء 20");
  screen.Next();  // the last drug is the end
  EXPECT_EQ(screen.shownNumber(), 20);

  // ShowPage(1) jumps to drug 1, and Previous cannot go below it.
  screen.ShowPage(1);
  screen.Previous();
  EXPECT_EQ(screen.shownNumber(), 1);
  screen.Next();
  EXPECT_EQ(screen.shownNumber(), 2);
  EXPECT_EQ(app.currentDrugNo, 19);  // moving does not change the current drug
}

TEST_F(FormDrgTest, NewShowsTheFirstFreeNumberEmptyAt25Degrees) {
  NameDrugs(1, 20);
  Drug(21).setStorageTemperature(4);  // left behind in a free record
  FormDrg screen(app);

  screen.New();

  // New picks the first free number after the named run, 21, and shows a blank drug at 25 degrees,
  // not the 4 left in record 21.
  EXPECT_EQ(screen.shownNumber(), 21);
  EXPECT_EQ(screen.Text(DrgBox::DrugName), "");
  EXPECT_EQ(screen.Text(DrgBox::Temp), "25");
  // A blank drug shows 0 in NormalOut and flags as the text False.
  EXPECT_EQ(screen.Text(DrgBox::NormalOut), "0");
  EXPECT_EQ(screen.Text(DrgBox::Haml), "False");
  EXPECT_FALSE(DrugFileExists());  // nothing is stored before "حفظ"
}

TEST_F(FormDrgTest, NewInAnEmptyInstallationShowsDrug1Again) {
  FormDrg screen(app);
  ASSERT_EQ(screen.shownNumber(), 1);
  screen.New();
  // With no named drug, drug 1 is itself the first free number, so New stays on 1.
  EXPECT_EQ(screen.shownNumber(), 1);
  EXPECT_EQ(screen.Text(DrgBox::Temp), "25");
}

TEST_F(FormDrgTest, AFullCatalogueRefusesNewWithAMessageAndCanBeBrowsedToTheEnd) {
  FillCatalogue();
  app.currentDrugNo = 1499;
  FormDrg screen(app);

  screen.New();
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{std::string(FormDrg::kCatalogueFull)}));
  // New on a full catalogue only shows kCatalogueFull; the screen stays on the drug it showed.
  EXPECT_EQ(screen.shownNumber(), 1499);

  screen.Next();
  EXPECT_EQ(screen.shownNumber(), 1500);
  screen.Next();
  EXPECT_EQ(screen.shownNumber(), 1500);
}

TEST_F(FormDrgTest, ShowsEveryFieldOfTheDrug) {
  // The supplier's stored name has spaces around it, and the Makhzan box shows it trimmed.
  PutSupplier(3, "  مخزن الادوية ");
  auto& d = Drug(5);
  d.setDrugName("Brufen 400");
  d.setShortCode("BR4");
  d.setExpiryDate(46000.5);  // 2025-12-09
  d.setBalance(1234);
  d.setNormalOut(2);
  d.setMinimumStock(50);
  d.setMaximumStock(600);
  d.setManualRate(-7);
  d.setTenderPrice(2.675f);
  d.setMarketPrice(12.5f);
  d.setPurchaseFeeRate(10);
  d.setStorageTemperature(8);
  d.setSupplyStore(3);
  d.setCustodyControlNo(12345678.0f);
  d.setLedgerNo(77);
  d.setUnitCode(4);
  d.setTherapeuticGroup(60);
  d.setEndemic(true);
  d.setPregnancy(false);
  d.setMaternity(true);
  d.setSpecialNature(false);
  d.setNarcoticsSchedule(2);
  app.currentDrugNo = 5;

  FormDrg screen(app);

  struct Case {
    DrgBox box;
    std::string text;
  };
  // Each box shows its field as text: the expiry as month-year, 2.675f as 2.675, the supplier,
  // unit and group codes by their names, and flags as True or False.
  const Case cases[] = {
      {DrgBox::DrugName, "Brufen 400"},
      {DrgBox::Expire, "12-2025"},
      {DrgBox::Rasid, "1234"},
      {DrgBox::NormalOut, "2"},
      {DrgBox::Minimum, "50"},
      {DrgBox::Maximum, "600"},
      {DrgBox::ManualRate, "-7"},
      {DrgBox::Monaqsa, "2.675"},
      {DrgBox::Souq, "12.5"},
      {DrgBox::RasmShera, "10"},
      {DrgBox::Temp, "8"},
      {DrgBox::Makhzan, "مخزن الادوية"},
      {DrgBox::MoraqbaId, "12345678"},
      {DrgBox::DafterId, "77"},
      {DrgBox::MyCode, "BR4"},
      {DrgBox::UnidDesc, "امبولة"},
      {DrgBox::Pharma, "الأنسولين"},
      {DrgBox::Motawatina, "True"},
      {DrgBox::Haml, "False"},
      {DrgBox::Omoma, "True"},
      {DrgBox::ZoTabiyaKhasa, "False"},
      {DrgBox::Gadwal, "2"},
  };
  for (const auto& c : cases) {
    // BoxInfo(box).control names the failing box in the failure output.
    EXPECT_EQ(screen.Text(c.box), c.text) << drugs::BoxInfo(c.box).control;
  }
}

TEST_F(FormDrgTest, AnEmptyRecordShowsZerosAndTheExpiryOf1899) {
  FormDrg screen(app);
  // A zero expiry date shows as 12-1899, and supplier, unit and group codes of 0 show empty boxes.
  EXPECT_EQ(screen.Text(DrgBox::Expire), "12-1899");
  EXPECT_EQ(screen.Text(DrgBox::Monaqsa), "0");
  EXPECT_EQ(screen.Text(DrgBox::Makhzan), "");
  EXPECT_EQ(screen.Text(DrgBox::UnidDesc), "");
  EXPECT_EQ(screen.Text(DrgBox::Pharma), "");
}

TEST_F(FormDrgTest, LockedBoxesTakeNoTypingAndShowTheirColours) {
  NameDrugs(1, 1);
  Drug(1).setBalance(9);
  FormDrg screen(app);

  // Typing into the locked Rasid, Haml and Pharma boxes is ignored, so the balance stays 9, while
  // Temp takes the typing.
  screen.SetText(DrgBox::Rasid, "500");
  screen.SetText(DrgBox::Haml, "True");
  screen.SetText(DrgBox::Pharma, "الأنسولين");
  screen.SetText(DrgBox::Temp, "30");

  EXPECT_EQ(screen.Text(DrgBox::Rasid), "9");
  EXPECT_EQ(screen.Text(DrgBox::Haml), "False");
  EXPECT_EQ(screen.Text(DrgBox::Pharma), "");
  EXPECT_EQ(screen.Text(DrgBox::Temp), "30");
  // Background is static, so each colour depends only on the box.
  EXPECT_EQ(FormDrg::Background(DrgBox::Rasid), FormDrg::kGrey);
  EXPECT_EQ(FormDrg::Background(DrgBox::Makhzan), FormDrg::kPaleYellow);
  EXPECT_EQ(FormDrg::Background(DrgBox::ZoTabiyaKhasa), FormDrg::kPaleYellow);
  EXPECT_EQ(FormDrg::Background(DrgBox::DrugName), FormDrg::kWhite);
}

TEST_F(FormDrgTest, SaveStoresEveryBoxAndWritesTheDrugFile) {
  PutSupplier(2, "Pharco");
  NameDrugs(1, 3);
  Drug(2).setBalance(40);
  Drug(2).setExpiryDate(45000);
  Drug(2).setOpeningBalance(30);
  app.currentDrugNo = 2;
  // Store() puts the drugs on disk first, so FileHoldsMemory then checks the file that Save
  // rewrote.
  Store();
  FormDrg screen(app);

  // With its leading space the typed name is cut to 30 characters ending in "box o"; drugName()
  // reads it without that space, giving 29.
  screen.SetText(DrgBox::DrugName, " Cataflam 50 mg tablets, box of twenty");  // cut to 30
  screen.SetText(DrgBox::Expire, "01-2030");  // not stored by this screen
  screen.SetText(DrgBox::NormalOut, " 12.5 ");  // a whole number, halves to even
  screen.SetText(DrgBox::Minimum, "-40");
  // "1e3" reads as 1000.
  screen.SetText(DrgBox::Maximum, "1e3");
  screen.SetText(DrgBox::ManualRate, "+7");
  screen.SetText(DrgBox::Monaqsa, "2.675 LE");  // the leading number
  // "abc" has no leading number and stores 0.
  screen.SetText(DrgBox::Souq, "abc");
  // "2.5" rounds half to even to 2; Temp takes the leading 13.5 and rounds to 14; DafterId rounds
  // 3.5 to 4.
  screen.SetText(DrgBox::RasmShera, "2.5");
  screen.SetText(DrgBox::Temp, "13.5 degrees");
  screen.SetText(DrgBox::MoraqbaId, "981.25");
  screen.SetText(DrgBox::DafterId, "3.5");
  screen.SetText(DrgBox::MyCode, "CAT50MG");  // cut to 5
  // An empty Gadwal stores 0.
  screen.SetText(DrgBox::Gadwal, "");
  // The supplier picker is answered by choosing its first entry, which stores 2 because supplier 2
  // is the only one named.
  ui.screens["FFFMRD"] = [](util::ModalScreen& s) {
    auto& dialog = static_cast<receipts::FormMrd&>(s);
    dialog.Select(0);
    dialog.Send();
  };
  screen.Click(DrgBox::Makhzan);
  // Clicking unit list item 1 stores unit code 2.
  ui.screens["FFFUnitdesc"] = [](util::ModalScreen& s) {
    static_cast<drugs::FormUnitdesc&>(s).ClickItem(1);  // "كبسولة"
  };
  screen.Click(DrgBox::UnidDesc);
  // One Haml click sets pregnancy; two Omoma clicks return maternity to false.
  screen.Click(DrgBox::Haml);
  screen.Click(DrgBox::Omoma);
  screen.Click(DrgBox::Omoma);

  screen.Save();

  EXPECT_TRUE(ui.messages.empty());
  const auto& d = Drug(2);
  EXPECT_EQ(d.drugName(), "Cataflam 50 mg tablets, box o");
  // Expiry, balance and opening balance keep their earlier values, because Save does not store
  // those boxes.
  EXPECT_EQ(d.expiryDate(), 45000);
  EXPECT_EQ(d.balance(), 40);
  EXPECT_EQ(d.openingBalance(), 30);
  EXPECT_EQ(d.normalOut(), 12);
  EXPECT_EQ(d.minimumStock(), -40);
  EXPECT_EQ(d.maximumStock(), 1000);
  EXPECT_EQ(d.manualRate(), 7);
  EXPECT_EQ(d.tenderPrice(), 2.675f);
  EXPECT_EQ(d.marketPrice(), 0.0f);
  EXPECT_EQ(d.purchaseFeeRate(), 2);
  EXPECT_EQ(d.storageTemperature(), 14);
  EXPECT_EQ(d.supplyStore(), 2);
  EXPECT_EQ(d.custodyControlNo(), 981.25f);
  EXPECT_EQ(d.ledgerNo(), 4);
  EXPECT_EQ(d.shortCode(), "CAT50");
  EXPECT_EQ(d.unitCode(), 2);
  EXPECT_EQ(d.therapeuticGroup(), 0);
  EXPECT_FALSE(d.endemic());
  EXPECT_TRUE(d.pregnancy());
  EXPECT_FALSE(d.maternity());
  EXPECT_FALSE(d.specialNature());
  EXPECT_EQ(d.narcoticsSchedule(), 0);
  EXPECT_TRUE(FileHoldsMemory());
  // The screen stays on the drug and shows what was stored.
  EXPECT_EQ(screen.shownNumber(), 2);
  EXPECT_EQ(screen.Text(DrgBox::NormalOut), "12");
  // The Expire box is reshown from the stored 45000, dropping the typed 01-2030.
  EXPECT_EQ(screen.Text(DrgBox::Expire), util::FormatMonthYear(45000));
}

TEST_F(FormDrgTest, SaveKeepsTheNameAsTypedAndAcceptsANameAnotherDrugHas) {
  NameDrugs(1, 2);
  app.currentDrugNo = 2;
  FormDrg screen(app);

  // Leading spaces and a name drug 1 already has; neither is refused.
  screen.SetText(DrgBox::DrugName, "  دواء 1");
  screen.Save();

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Drug(2).drugName(), "دواء 1");
  // The record on disk keeps the spaces, and drugName() does not show them.
  EXPECT_EQ(StoredDrugs()[2].bytes()[0], ' ');  // stored as typed
}

TEST_F(FormDrgTest, AValueItsFieldCannotHoldIsRefusedWithOneMessageNamingTheBox) {
  struct Case {
    DrgBox box;
    std::string typed;
  };
  // Each case holds a value its field cannot hold: empty or trailing text in a whole-number box,
  // -32769, or 32767.5 which rounds to 32768, floats beyond about 3.4e38, and numbers too large
  // for their box.
  const Case cases[] = {
      {DrgBox::NormalOut, ""},          // typed whole numbers have no leading-number rule
      {DrgBox::NormalOut, "abc"},
      {DrgBox::Minimum, "12abc"},
      {DrgBox::Maximum, "40000"},
      {DrgBox::ManualRate, "-32769"},
      {DrgBox::ManualRate, "32767.5"},  // rounds to 32768
      {DrgBox::Temp, "99999"},
      {DrgBox::DafterId, "-40000"},
      {DrgBox::Gadwal, "1e6"},
      {DrgBox::RasmShera, "3000000000"},
      {DrgBox::Monaqsa, "1e39"},
      {DrgBox::Souq, "-1e39"},
      {DrgBox::MoraqbaId, "1e999"},
  };
  NameDrugs(1, 1);
  // A stored temperature of 5 means the later check of an unchanged record also shows that the
  // valid Temp of 30 was not stored: one bad box refuses the whole save.
  Drug(1).setStorageTemperature(5);
  const storage::DrugRecord before = Drug(1);
  for (const auto& c : cases) {
    const std::string label(drugs::BoxInfo(c.box).label);
    SCOPED_TRACE(label + " = " + c.typed);
    ui.messages.clear();
    // A fresh screen each pass, over the unchanged drug 1, so no earlier typing carries over.
    FormDrg screen(app);
    // The other boxes get valid values, so only the case's box can cause the refusal.
    screen.SetText(DrgBox::DrugName, "اسم جديد");
    screen.SetText(DrgBox::Temp, "30");
    screen.SetText(c.box, c.typed);
    screen.SetText(DrgBox::Gadwal, c.box == DrgBox::Gadwal ? c.typed : "x");  // valid: 0

    screen.Save();

    ASSERT_EQ(ui.messages.size(), 1U);
    // The message quotes the box's label.
    EXPECT_NE(ui.messages[0].text.find("\"" + label + "\""), std::string::npos)
        << ui.messages[0].text;
    EXPECT_EQ(Drug(1), before);
    EXPECT_FALSE(DrugFileExists());
    // The refused text stays in its box after the refusal.
    EXPECT_EQ(screen.Text(c.box), c.typed);  // the screen keeps what was typed
  }
}

TEST_F(FormDrgTest, TheRefusalOfAWholeNumberFieldSaysWhatItTakes) {
  NameDrugs(1, 1);
  FormDrg screen(app);
  screen.SetText(DrgBox::Minimum, "كثير");
  screen.Save();
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{
                                   "خانة \"الحد الادني\" تقبل رقما صحيحا من -32768 الي 32767"}));
}

TEST_F(FormDrgTest, AnEmptyNameOverANumberInUseIsRefused) {
  struct Case {
    const char* what;
    void (*setUp)(core::App&);
  };
  const Case cases[] = {
      {"a named drug with a balance",
       [](core::App& a) {
         a.drugs()[7].setDrugName("Zyrtec");
         a.drugs()[7].setBalance(1);
       }},
      {"a named drug on a ticket line",
       [](core::App& a) {
         a.drugs()[7].setDrugName("Zyrtec");
         a.tickets()[3].setDrugIndex(1, 7);
       }},
      {"a balance", [](core::App& a) { a.drugs()[7].setBalance(-2); }},
      {"an opening balance", [](core::App& a) { a.drugs()[7].setOpeningBalance(10); }},
      {"a ticket line", [](core::App& a) { a.tickets()[499999].setDrugIndex(30, 7); }},
      {"a receipt line", [](core::App& a) { a.receipts()[5000].setLineDrug(12, 7); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the catalogue and the documents any earlier case touched.
    app.drugs().Clear();
    app.tickets()[499999] = {};
    app.tickets()[3] = {};
    app.receipts()[5000] = {};
    NameDrugs(1, 6);
    c.setUp(app);
    const storage::DrugRecord before = Drug(7);
    ui.messages.clear();
    app.currentDrugNo = 7;
    FormDrg screen(app);

    // A name of spaces only counts as empty.
    screen.SetText(DrgBox::DrugName, "   ");
    screen.SetText(DrgBox::Temp, "4");
    screen.Save();

    // Refused with kNameInUse; drug 7 and the disk stay unchanged.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{std::string(FormDrg::kNameInUse)}));
    EXPECT_EQ(Drug(7), before);
    EXPECT_FALSE(DrugFileExists());
  }
}

TEST_F(FormDrgTest, ANamedDrugUsedNowhereIsFreedByAnEmptyName) {
  NameDrugs(1, 7);
  Store();
  app.currentDrugNo = 7;
  FormDrg screen(app);
  screen.SetText(DrgBox::DrugName, "");
  screen.Save();
  EXPECT_TRUE(ui.messages.empty());
  // Drug 7, named but used nowhere, is freed in memory and on disk, and becomes the first free
  // number since 1 to 6 stay named.
  EXPECT_TRUE(Drug(7).IsFree());
  EXPECT_TRUE(StoredDrugs()[7].IsFree());
  EXPECT_EQ(drugs::FirstFreeDrug(app), 7);
}

TEST_F(FormDrgTest, AnEmptyNameOnAFreeUnusedNumberIsStoredAndTheNumberStaysFree) {
  NameDrugs(1, 6);
  Drug(8).setBalance(3);  // another free number in use does not matter
  Store();
  FormDrg screen(app);
  screen.New();
  ASSERT_EQ(screen.shownNumber(), 7);

  // New showed 7. Saving with an empty name stores the blank record, temperature 25 included, and
  // 7 stays free.
  screen.Save();

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(Drug(7).IsFree());
  EXPECT_EQ(Drug(7).storageTemperature(), 25);
  EXPECT_TRUE(FileHoldsMemory());
}

TEST_F(FormDrgTest, AFailedWriteIsShownAndTheDrugStaysAsItWas) {
  NameDrugs(1, 1);
  FormDrg screen(app);
  screen.SetText(DrgBox::DrugName, "اسم جديد");
  // The data folder is taken away after typing, so the write fails; memory keeps the old name.
  BreakDataFolder();

  screen.Save();

  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(Drug(1).drugName(), "دواء 1");
}

TEST_F(FormDrgTest, TheClassificationsToggleBetweenTrueAndFalse) {
  NameDrugs(1, 1);
  Drug(1).setSpecialNature(true);
  FormDrg screen(app);

  // Each click flips a flag: the three false ones become True, the true ZoTabiyaKhasa becomes
  // False, and a second Haml click returns it to False.
  for (DrgBox box : {DrgBox::Motawatina, DrgBox::Haml, DrgBox::Omoma}) {
    screen.Click(box);
    EXPECT_EQ(screen.Text(box), "True");
  }
  screen.Click(DrgBox::ZoTabiyaKhasa);
  EXPECT_EQ(screen.Text(DrgBox::ZoTabiyaKhasa), "False");
  screen.Click(DrgBox::Haml);
  EXPECT_EQ(screen.Text(DrgBox::Haml), "False");

  screen.Save();
  EXPECT_TRUE(Drug(1).endemic());
  EXPECT_FALSE(Drug(1).pregnancy());
  EXPECT_TRUE(Drug(1).maternity());
  EXPECT_FALSE(Drug(1).specialNature());
}

TEST_F(FormDrgTest, TheSupplyStorePickerStartsFromNoChoice) {
  PutSupplier(1, "مخزن الادوية");
  PutSupplier(2, "Pharco");
  NameDrugs(1, 1);
  Drug(1).setSupplyStore(1);
  // A stale chosenItemNo of 9 is left before the picker opens, and the handler records what the
  // picker saw.
  app.chosenItemNo = 9;
  std::int32_t chosenWhenOpened = -1;
  ui.screens["FFFMRD"] = [&](util::ModalScreen&) { chosenWhenOpened = app.chosenItemNo; };
  FormDrg screen(app);
  ASSERT_EQ(screen.Text(DrgBox::Makhzan), "مخزن الادوية");

  screen.Click(DrgBox::Makhzan);  // closed without a choice

  // The picker opens with chosenItemNo reset to 0. Closing it without a choice clears the supplier
  // box, which Save stores as 0.
  EXPECT_EQ(chosenWhenOpened, 0);
  EXPECT_EQ(screen.Text(DrgBox::Makhzan), "");
  screen.Save();
  EXPECT_EQ(Drug(1).supplyStore(), 0);

  ui.screens["FFFMRD"] = [](util::ModalScreen& s) {
    auto& dialog = static_cast<receipts::FormMrd&>(s);
    // With suppliers 1 and 2 named, entry 1 is Pharco and stores 2.
    dialog.Select(1);
    dialog.Send();
  };
  screen.Click(DrgBox::Makhzan);
  EXPECT_EQ(screen.Text(DrgBox::Makhzan), "Pharco");
  screen.Save();
  EXPECT_EQ(Drug(1).supplyStore(), 2);
}

TEST_F(FormDrgTest, TheGroupPickerShowsTheChosenGroupOrNothing) {
  NameDrugs(1, 1);
  FormDrg screen(app);
  ui.screens["FFFPharm"] = [](util::ModalScreen& s) {
    auto& list = static_cast<drugs::FormPharm&>(s);
    // Clicks the entry by its text, "الأنسولين", rather than by a fixed position.
    for (std::size_t i = 0; i < list.list().size(); ++i) {
      if (list.list()[i] == "الأنسولين") list.ClickItem(static_cast<int>(i));
    }
  };

  screen.Click(DrgBox::Pharma);
  EXPECT_EQ(screen.Text(DrgBox::Pharma), "الأنسولين");
  screen.Save();
  // That entry stores group 60.
  EXPECT_EQ(Drug(1).therapeuticGroup(), 60);

  // chosenItemNo is left at 60 and the list closes with no click. The box clears and group 0 is
  // stored, so a leftover chosen number is not taken as a choice.
  app.chosenItemNo = 60;
  ui.screens.erase("FFFPharm");  // closed without a click
  screen.Click(DrgBox::Pharma);
  EXPECT_EQ(screen.Text(DrgBox::Pharma), "");
  screen.Save();
  EXPECT_EQ(Drug(1).therapeuticGroup(), 0);
}

TEST_F(FormDrgTest, TheUnitListClosedWithoutAClickKeepsTheUnit) {
  NameDrugs(1, 1);
  Drug(1).setUnitCode(13);
  FormDrg screen(app);
  ASSERT_EQ(screen.Text(DrgBox::UnidDesc), "علبة");

  // No handler is registered, so the list closes without a click; the unit keeps its name and only
  // FFFUnitdesc was opened.
  screen.Click(DrgBox::UnidDesc);

  EXPECT_EQ(app.dialogResult, "16711935");
  EXPECT_EQ(screen.Text(DrgBox::UnidDesc), "علبة");
  EXPECT_EQ(ui.modalScreens, (std::vector<std::string>{"FFFUnitdesc"}));
}

TEST_F(FormDrgTest, SearchShowsTheChosenDrugUnlessANewDrugIsOnScreen) {
  NameDrugs(1, 20);
  app.currentDrugNo = 3;
  FormDrg screen(app);
  // The search dialog is answered by searching for drug 15's name and clicking the first hit.
  ui.screens["FFFDS"] = [](util::ModalScreen& s) {
    auto& dialog = static_cast<drugs::FormDs&>(s);
    dialog.SetSearchText("دواء 15");
    dialog.ClickItem(0);
  };

  screen.Search();
  EXPECT_EQ(screen.shownNumber(), 15);
  EXPECT_EQ(screen.Text(DrgBox::DrugName), "دواء 15");

  screen.New();
  screen.SetText(DrgBox::DrugName, "دواء جديد");
  // After New and a typed name, Search does not replace the unsaved drug: number 21 and the typed
  // name stay.
  screen.Search();
  EXPECT_EQ(screen.shownNumber(), 21);
  EXPECT_EQ(screen.Text(DrgBox::DrugName), "دواء جديد");
}

TEST_F(FormDrgTest, SearchClosedWithoutAChoiceShowsTheCurrentDrug) {
  NameDrugs(1, 20);
  app.currentDrugNo = 3;
  FormDrg screen(app);
  // Next moves to 4. A search closed without a choice then returns to the current drug 3, not 4.
  screen.Next();

  screen.Search();

  EXPECT_EQ(screen.shownNumber(), 3);
}

TEST_F(FormDrgTest, ASearchThatPicksNoDrugStaysOnTheDrugShown) {
  NameDrugs(1, 20);
  app.currentDrugNo = 3;
  FormDrg screen(app);
  ui.screens["FFFDS"] = [](util::ModalScreen& s) {
    auto& dialog = static_cast<drugs::FormDs&>(s);
    dialog.SetSearchText("");
    dialog.ClickItem(30);  // a free record's empty name
  };

  screen.Search();

  // Picking a free record sets currentDrugNo to 0, but the screen stays on drug 3.
  EXPECT_EQ(app.currentDrugNo, 0);
  EXPECT_EQ(screen.shownNumber(), 3);
}

TEST_F(FormDrgTest, OpenDrugScreenShowsTheScreenModally) {
  // OpenDrugScreen opens FormDRG as a modal screen.
  drugs::OpenDrugScreen(app);
  EXPECT_EQ(ui.modalScreens, (std::vector<std::string>{"FormDRG"}));
}

// ---------------------------------------------------------------------------
// Catalogue templates

class CatalogueTemplates : public FormDrgTest {
 protected:
  // A template file of three drugs.
  void WriteTemplate(std::string_view file) {
    // Builds a full-size table with three named drugs and saves it in the data folder under the
    // template's file name; records 4 onward stay free.
    storage::DrugTable t(storage::kMaxDrugs);
    t[1].setDrugName("Adol 500");
    t[2].setDrugName("اموكسيل 250");
    t[3].setDrugName("Zyrtec");
    t[3].setStorageTemperature(25);
    ASSERT_TRUE(t.SaveTable(app.DataFile(file)));
  }
};

TEST_F(CatalogueTemplates, EachTemplateReplacesTheCatalogueOfAFreshInstallationAndEndsTheProgram) {
  // Each entry of kCatalogueTemplates starts from nine named drugs, which its template must
  // replace: drug 4, named before, is free on disk afterwards.
  for (const auto& info : drugs::kCatalogueTemplates) {
    SCOPED_TRACE(info.caption);
    app.drugs().Clear();
    NameDrugs(1, 9);
    WriteTemplate(info.file);
    FormDrg screen(app);

    screen.LoadTemplate(info.which);

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(app.ExitRequested());
    // The screen closes itself as well as asking the program to end.
    EXPECT_TRUE(screen.closed());
    storage::DrugTable stored = StoredDrugs();
    EXPECT_EQ(stored[2].drugName(), "اموكسيل 250");
    EXPECT_TRUE(stored[4].IsFree());
    // Memory holds the new catalogue too: a write before the end keeps it.
    EXPECT_TRUE(FileHoldsMemory());
  }
}

TEST_F(CatalogueTemplates, TheFileNamesOfTheMenu) {
  // The menu's templates map to these data-folder files.
  EXPECT_EQ(drugs::TemplateInfo(drugs::CatalogueTemplate::Model1).file, "database-a.vlk");
  EXPECT_EQ(drugs::TemplateInfo(drugs::CatalogueTemplate::Model2).file, "database-b.vlk");
  EXPECT_EQ(drugs::TemplateInfo(drugs::CatalogueTemplate::ArabicStores).file,
            "database-arabic.vlk");
}

// Opening balances of more than 10 drugs, or drugs on line 1 of tickets 4, 5
// and 6 adding up to more than 1, make a working copy.
struct Installation {
  const char* what;
  int openingBalances;                  // drugs 1..openingBalances hold one
  std::int16_t first4, first5, first6;  // the drug of line 1 of tickets 4, 5, 6
};

TEST_F(CatalogueTemplates, AWorkingCopyIsRefused) {
  // 11 balances exceed 10; drug 1 on tickets 4 and 5 adds up to 2; drug 35 on ticket 6 alone
  // exceeds 1.
  const Installation cases[] = {
      {"11 opening balances", 11, 0, 0, 0},
      {"two trial tickets adding up to 2", 0, 1, 1, 0},
      {"a real ticket", 0, 0, 0, 35},
  };
  WriteTemplate("database-a.vlk");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.drugs().Clear();
    NameDrugs(1, 20);
    for (int n = 1; n <= c.openingBalances; ++n) Drug(n).setOpeningBalance(5);
    app.tickets()[4].setDrugIndex(1, c.first4);
    app.tickets()[5].setDrugIndex(1, c.first5);
    app.tickets()[6].setDrugIndex(1, c.first6);
    ui.messages.clear();
    FormDrg screen(app);

    screen.LoadTemplate(drugs::CatalogueTemplate::Model1);

    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"لا يمكن الاستيراد علي نسخة عاملة"}));
    EXPECT_FALSE(app.ExitRequested());
    EXPECT_FALSE(screen.closed());
    EXPECT_FALSE(DrugFileExists());
    // Nothing is replaced in memory either.
    EXPECT_EQ(Drug(20).drugName(), "دواء 20");
  }
}

TEST_F(CatalogueTemplates, AFewOpeningBalancesOrATrialTicketStillMakeAFreshInstallation) {
  // At the limits: 10 opening balances, or line-1 drugs adding up to exactly 1, still count as a
  // fresh installation.
  const Installation cases[] = {
      {"10 opening balances", 10, 0, 0, 0},
      {"one trial ticket of drug 1", 0, 0, 1, 0},
  };
  WriteTemplate("database-b.vlk");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.drugs().Clear();
    NameDrugs(1, 20);
    for (int n = 1; n <= c.openingBalances; ++n) Drug(n).setOpeningBalance(5);
    app.tickets()[4].setDrugIndex(1, c.first4);
    app.tickets()[5].setDrugIndex(1, c.first5);
    app.tickets()[6].setDrugIndex(1, c.first6);
    // Removes the drug file of the previous pass, so FileHoldsMemory sees only what this pass
    // wrote.
    std::filesystem::remove(app.DataFile(storage::kDrugFile));
    FormDrg screen(app);

    screen.LoadTemplate(drugs::CatalogueTemplate::Model2);

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(app.ExitRequested());
    EXPECT_EQ(Drug(1).drugName(), "Adol 500");
    EXPECT_TRUE(FileHoldsMemory());
  }
}

TEST_F(CatalogueTemplates, AMissingTemplateIsReportedAndChangesNothing) {
  NameDrugs(1, 5);
  bool ended = false;
  // A custom exit handler records whether the program would end.
  app.SetExitHandler([&] { ended = true; });
  FormDrg screen(app);

  screen.LoadTemplate(drugs::CatalogueTemplate::ArabicStores);

  ASSERT_EQ(ui.messages.size(), 1U);
  // The message names the missing template file, and nothing is created in its place.
  EXPECT_NE(ui.messages[0].text.find("database-arabic.vlk"), std::string::npos);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(screen.closed());
  EXPECT_FALSE(DrugFileExists());
  EXPECT_FALSE(std::filesystem::exists(app.DataFile("database-arabic.vlk")));
  EXPECT_EQ(Drug(5).drugName(), "دواء 5");
}

}  // namespace
