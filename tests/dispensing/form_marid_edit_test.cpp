// The recipient editor, without a window.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/form_day.h"
#include "core/tables.h"
#include "dispensing/form_marid_edit.h"
#include "dispensing/patients.h"
#include "storage/name_records.h"
#include "tests/dispensing/dispensing_fixture.h"
#include "util/dates.h"

namespace {

using dispensing::FormMaridEdit;
using Texts = std::vector<std::string>;

class Editor : public dispensing_test::DispensingFixture {
 protected:
  // ASSERT_TRUE inside a void helper only leaves the helper, so a name the record refuses stops
  // this call but lets the calling test go on with the old name.
  void Name(std::size_t n, const std::string& name) { ASSERT_TRUE(app.patients()[n].setName(name)); }
  void SaveTable() { ASSERT_TRUE(core::SavePatients(app)); }

  // The sub-device changed the recipients this many days ago.
  void SubDeviceEdited(double daysAgo) {
    // The file holds a day number with a fraction, written as text. Now is kToday + 0.5, so
    // daysAgo 3 writes 45997.5, which std::to_string prints with six decimals.
    WriteTextFile("peos.vlk", std::to_string(kToday + 0.5 - daysAgo));
  }

  // The recipient record as it stands in the file now.
  storage::PatientRecord InFile(std::size_t n) {
    // A separate table of storage::kMaxPatients records, loaded straight from the file, so the
    // check sees what reached the disk rather than what sits in app.patients().
    storage::PatientTable table(storage::kMaxPatients);
    // EXPECT rather than ASSERT because the helper returns a value. If the load fails, the test
    // goes on with an empty record.
    EXPECT_TRUE(table.Load(DataFile("nfqpatient.vlk")));
    return table[n];
  }

  // The date dialog answers the day, or is cancelled.
  void DateDialogAnswers(int year, int month, int day) {
    // FFFDay takes the day in Text1, the month in Text2 and the year in Text3. An Ok() that
    // refuses the entry fails the test at once.
    ui.screens["FFFDay"] = [year, month, day](util::ModalScreen& screen) {
      auto& dialog = static_cast<core::FFFDay&>(screen);
      dialog.Text1 = std::to_string(day);
      dialog.Text2 = std::to_string(month);
      dialog.Text3 = std::to_string(year);
      ASSERT_TRUE(dialog.Ok());
    };
  }
  void DateDialogCancelled() {
    // A cancelled dialog gives no date, and the editor then keeps the stored start (test at 493).
    ui.screens["FFFDay"] = [](util::ModalScreen& screen) {
      static_cast<core::FFFDay&>(screen).Cancel();
    };
  }

  // A recipient with a full decision: record 3.
  void PutDecision() {
    // The spaces around the name are stored as given. The editor trims them for display (274),
    // while the lock tests compare the padded name read back from the file.
    Name(3, "  فاطمة علي  ");
    auto& r = app.patients()[3];
    // A 14-digit id held in a double. It is shown as "29001011234567", with no exponent and no
    // decimals.
    r.setNationalId(29001011234567.0);
    r.setDecisionAmount(1500);
    r.setDecisionDays(180);
    r.setDecisionNumber(7788);
    // Code 66 is shown as "Kidny" and 0 as "General" (tests at 279, 286 and 380).
    r.setClassification(66);
    r.setDecisionStart(util::MakeDate(2025, 6, 1));
    SaveTable();
  }
};

TEST_F(Editor, TheProgramTypeGivesTheCaptionsOfNameAndNumber) {
  struct Case {
    int type;
    const char* name;
    const char* number;
  };
  // Types 1001 and 1002 share the same captions; only 1003 and 1004 change them.
  for (Case c : {Case{1001, "اسم المريض", "الرقم القومي"}, Case{1002, "اسم المريض", "الرقم القومي"},
                 Case{1003, "القسم", "رقم القسم"},
                 Case{1004, "المستشفي او الوحدة الصحية", "رقم المنشأة"}}) {
    SCOPED_TRACE(c.type);
    // The type is set before each new FormMaridEdit, because the captions are read when the screen
    // is built.
    app.settings().setProgramType(static_cast<std::int16_t>(c.type));
    FormMaridEdit screen(app);
    EXPECT_EQ(screen.LLLMostashfaOrpatient(), c.name);
    EXPECT_EQ(screen.LLLNID(), c.number);
  }
}

TEST_F(Editor, OpensOnTheChosenRecipientElseTheLastNamedRecord) {
  struct Case {
    std::int32_t chosen;
    int named;  // records 1..named have names
    std::int32_t shown;
  };
  // {7,3,7}: a chosen number wins even though record 7 has no name. With no choice the last named
  // record is shown, and with no named record it is record 1.
  for (Case c : {Case{7, 3, 7}, Case{0, 3, 3}, Case{0, 0, 1}, Case{0, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.chosen << "/" << c.named);
    // Clearing and saving each case keeps names from the previous case out of the file the editor
    // reloads.
    app.patients().Clear();
    for (int n = 1; n <= c.named; ++n) Name(static_cast<std::size_t>(n), "مريض " + std::to_string(n));
    SaveTable();
    app.chosenPatient = c.chosen;
    FormMaridEdit screen(app);
    EXPECT_EQ(screen.LLL(), c.shown);
  }
}

TEST_F(Editor, ShowsTheRecordAndItsDecision) {
  PutDecision();
  app.chosenPatient = 3;
  FormMaridEdit screen(app);

  EXPECT_EQ(screen.TextName, "فاطمة علي");
  EXPECT_EQ(screen.Textnid, "29001011234567");
  EXPECT_EQ(screen.TextQMony, "1500");
  EXPECT_EQ(screen.TextQPeriod, "180");
  EXPECT_EQ(screen.TextQID, "7788");
  EXPECT_EQ(screen.LLLClassy(), "Kidny");
  EXPECT_EQ(screen.LLLStartDate(), "01-06-2025");

  // Record 0 is the empty record. Its id shows as "0" and its classification 0 as "General".
  screen.Show(0);  // the empty record 0
  EXPECT_EQ(screen.LLL(), 0);
  EXPECT_EQ(screen.TextName, "");
  EXPECT_EQ(screen.Textnid, "0");
  EXPECT_EQ(screen.LLLClassy(), "General");
}

TEST_F(Editor, OpensReadingTheTableAgainFromItsFile) {
  PutDecision();
  // This name change reaches memory only, after PutDecision has saved. The screen still shows the
  // stored name, so opening takes the file's copy.
  Name(3, "لم يحفظ");
  app.chosenPatient = 3;
  FormMaridEdit screen(app);
  EXPECT_EQ(screen.TextName, "فاطمة علي");
}

TEST_F(Editor, AClickOnTheNumberShowsTheChoiceOfThePickList) {
  PutDecision();
  Name(8, "حسن");
  SaveTable();
  FormMaridEdit screen(app);
  // The scripted list sets app.chosenPatient as the real pick list would. The click then shows
  // that record.
  ui.screens["FFFPTNT"] = [this](util::ModalScreen&) { app.chosenPatient = 3; };
  screen.ClickLLL();
  EXPECT_EQ(screen.LLL(), 3);
  EXPECT_EQ(screen.TextName, "فاطمة علي");

  // chosenPatient still holds 3 from the click above, yet the screen ends on record 0 with no
  // message. A list closed without a choice does not fall back to the earlier pick.
  ui.screens["FFFPTNT"] = [](util::ModalScreen&) {};  // closed without a choice
  screen.ClickLLL();
  EXPECT_EQ(screen.LLL(), 0);
  EXPECT_EQ(screen.TextName, "");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Editor, TypingANameListsTheRecipientsThatStartWithIt) {
  Name(1, "محمد احمد");
  Name(2, "احمد محمد");
  Name(4, "  محمود علي ");
  Name(5, "محمد سعيد");
  SaveTable();
  FormMaridEdit screen(app);
  struct Case {
    const char* typed;
    const char* status;
  };
  // Matching is on the start of the name after its leading spaces: record 4, stored as "  محمود
  // علي ", matches "مح". A one-letter prefix lists nothing, and a match inside a name ("سعيد")
  // does not count. Hits come in record order, each after three spaces.
  for (Case c : {Case{"م", ""}, Case{"", ""}, Case{"مح", "   محمد احمد   محمود علي   محمد سعيد"},
                 Case{"محمد", "   محمد احمد   محمد سعيد"}, Case{"محمد س", "   محمد سعيد"},
                 Case{"احمد", "   احمد محمد"}, Case{"سعيد", ""}}) {
    SCOPED_TRACE(c.typed);
    // Besides listing, NameTyped keeps the typed text in the name box.
    screen.NameTyped(c.typed);
    EXPECT_EQ(screen.TextName, c.typed);
    EXPECT_EQ(screen.LLLStatus(), c.status);
  }
}

TEST_F(Editor, TheStatusLineBlinksBetweenRedAndLightYellow) {
  FormMaridEdit screen(app);
  // The status line starts red, and each BlinkTick swaps it with light yellow (255, 255, 192).
  EXPECT_EQ(screen.statusColour(), util::Rgb(255, 0, 0));
  screen.BlinkTick();
  EXPECT_EQ(screen.statusColour(), util::Rgb(255, 255, 192));
  screen.BlinkTick();
  EXPECT_EQ(screen.statusColour(), util::Rgb(255, 0, 0));
}

TEST_F(Editor, TheClassificationTogglesAndAnyOtherTextBecomesKidny) {
  FormMaridEdit screen(app);
  ASSERT_EQ(screen.LLLClassy(), "General");
  screen.ClickClassy();
  EXPECT_EQ(screen.LLLClassy(), "Kidny");
  screen.ClickClassy();
  EXPECT_EQ(screen.LLLClassy(), "General");

  // Code 5 has no caption, so the label is empty. A click then gives "Kidny", as for any value
  // other than "General".
  app.patients()[1].setClassification(5);  // a code without a text
  // Saved so the new screen, which reloads the table, sees code 5.
  SaveTable();
  FormMaridEdit other(app);
  ASSERT_EQ(other.LLLClassy(), "");
  other.ClickClassy();
  EXPECT_EQ(other.LLLClassy(), "Kidny");
}

TEST_F(Editor, SaveWritesTheBoxesIntoTheRecordAndTheFile) {
  PutDecision();
  app.chosenPatient = 3;
  FormMaridEdit screen(app);
  screen.TextName = "  فاطمة علي حسن ";
  // The trailing letter is dropped, and the digits before it are stored as 28812120101011.
  screen.Textnid = "28812120101011x";
  screen.TextQMony = "2500.5";   // halves go to the even neighbour
  // "90.5abc" stores 90 and "no number" stores 0; a box that does not read as a number gives zero
  // rather than a refusal.
  screen.TextQPeriod = "90.5abc";
  screen.TextQID = "no number";
  screen.ClickClassy();  // Kidny -> General

  ASSERT_TRUE(screen.Save());

  EXPECT_TRUE(ui.messages.empty());
  // The record in memory and the record reloaded from the file are checked alike, so Save both
  // updates the table and writes it.
  for (const storage::PatientRecord& r : {app.patients()[3], InFile(3)}) {
    EXPECT_EQ(r.name(), "فاطمة علي حسن");
    EXPECT_EQ(r.nationalId(), 28812120101011.0);
    EXPECT_EQ(r.decisionAmount(), 2500);
    EXPECT_EQ(r.decisionDays(), 90);
    EXPECT_EQ(r.decisionNumber(), 0.0);
    EXPECT_EQ(r.classification(), 0);
    EXPECT_EQ(r.decisionStart(), util::MakeDate(2025, 6, 1));  // not a box: kept
  }
}

TEST_F(Editor, SaveFollowsTheSubDeviceLock) {
  struct Case {
    double daysAgo;  // < 0: no file
    bool saved;
  };
  // A stamp under 10 days old refuses the save: 9.4 is refused and 10 is saved, so exactly 10 days
  // already passes. A missing peos.vlk saves.
  for (Case c : {Case{3, false}, Case{5, false}, Case{9.4, false}, Case{10, true}, Case{12, true},
                 Case{-1, true}}) {
    SCOPED_TRACE(c.daysAgo);
    // Removing first keeps the previous case's stamp from carrying over. On a missing file, remove
    // just returns false.
    std::filesystem::remove(DataFile("peos.vlk"));
    if (c.daysAgo >= 0) SubDeviceEdited(c.daysAgo);
    // PutDecision writes the padded name back each time, so the check at 404 starts from a known
    // file.
    PutDecision();
    ui.messages.clear();
    app.chosenPatient = 3;
    FormMaridEdit screen(app);
    screen.TextName = "اسم جديد";

    core::Result result = screen.Save();

    EXPECT_EQ(result.done(), c.saved);
    EXPECT_EQ(InFile(3).name(), c.saved ? "اسم جديد" : "  فاطمة علي  ");
    EXPECT_EQ(ui.MessageTexts(), c.saved ? Texts{} : Texts{std::string(FormMaridEdit::kSaveLocked)});
  }
  EXPECT_EQ(FormMaridEdit::kSaveLocked,
            "لا يمكن تعديل بيانات المرضي الا من الجهاز الفرعي او مرور 10 ايام علي اخر عملية "
            "تعديل من الجهز الفرعي");
}

TEST_F(Editor, SaveRefusesANameTheRecordCannotHoldOrNoNameAtAll) {
  PutDecision();
  app.chosenPatient = 3;
  // The stored name allows 78 bytes: 78 saves and 79 is refused.
  const std::string tooLong(79, 'a');
  const std::string longest(78, 'a');
  // 40 Arabic letters are 40 bytes in code page 1256, 80 in UTF-8.
  std::string arabic40;
  // arabic40 is 80 bytes in the UTF-8 string but saves, so the 78-byte limit counts the bytes
  // after conversion, not the string's size.
  for (int i = 0; i < 40; ++i) arabic40 += "ب";
  struct Case {
    std::string name;
    std::string message;  // empty: saved
  };
  // "   " trims to nothing and is refused as a missing name, not as a short one.
  for (const Case& c : {Case{tooLong, std::string(dispensing::kNameTooLongMessage)},
                        Case{"   ", std::string(FormMaridEdit::kNameMissing)},
                        Case{longest, ""}, Case{arabic40, ""}}) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    FormMaridEdit screen(app);
    // Read again before each case, because earlier cases that saved have changed record 3.
    const storage::PatientRecord before = InFile(3);
    screen.TextName = c.name;
    screen.TextQMony = "99";

    core::Result result = screen.Save();

    if (c.message.empty()) {
      EXPECT_TRUE(result.done());
      EXPECT_EQ(InFile(3).name(), c.name);
      EXPECT_EQ(InFile(3).decisionAmount(), 99);
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_TRUE(result.refused());
      EXPECT_EQ(ui.MessageTexts(), Texts{c.message});
      // On a refusal neither the file nor memory changes, not even the amount 99 typed in its box.
      EXPECT_EQ(InFile(3), before);
      EXPECT_EQ(app.patients()[3], before);
    }
  }
}

TEST_F(Editor, SaveOnRecordZeroWritesNothingAndSaysSo) {
  FormMaridEdit screen(app);
  screen.Show(0);
  screen.TextName = "احمد";
  EXPECT_TRUE(screen.Save().refused());
  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(FormMaridEdit::kNoRecipientShown)});
  EXPECT_EQ(app.patients()[0].name(), "");
  // Either no file exists or it is empty, which shows that Save wrote nothing for record 0.
  EXPECT_FALSE(std::filesystem::exists(DataFile("nfqpatient.vlk")) &&
               std::filesystem::file_size(DataFile("nfqpatient.vlk")) > 0);
}

TEST_F(Editor, TheStartDateIsStoredEvenWhileTheLockRefusesTheOtherFields) {
  PutDecision();
  SubDeviceEdited(5);
  app.chosenPatient = 3;
  FormMaridEdit screen(app);
  screen.TextName = "اسم لا يحفظ";
  DateDialogAnswers(2025, 11, 20);

  // The click first saves the boxes, and the lock refuses that save with kSaveLocked. The chosen
  // date is still written to the file, and the screen then shows the stored record, dropping the
  // unsaved name.
  screen.ClickStartDate();

  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(FormMaridEdit::kSaveLocked)});
  EXPECT_EQ(InFile(3).decisionStart(), util::MakeDate(2025, 11, 20));
  EXPECT_EQ(InFile(3).name(), "  فاطمة علي  ");
  // The record is shown again as stored.
  EXPECT_EQ(screen.TextName, "فاطمة علي");
  EXPECT_EQ(screen.LLLStartDate(), "20-11-2025");
}

TEST_F(Editor, TheStartDateClickSavesTheBoxesFirst) {
  PutDecision();
  app.chosenPatient = 3;
  FormMaridEdit screen(app);
  screen.TextQPeriod = "365";
  DateDialogAnswers(2026, 1, 2);

  // The 365 typed in the box reaches the file together with the new date, and FFFDay is the only
  // screen opened.
  screen.ClickStartDate();

  EXPECT_EQ(InFile(3).decisionDays(), 365);
  EXPECT_EQ(InFile(3).decisionStart(), util::MakeDate(2026, 1, 2));
  EXPECT_EQ(ui.modalScreens, Texts{"FFFDay"});
}

TEST_F(Editor, ACancelledDateDialogKeepsTheStartDate) {
  PutDecision();
  app.chosenPatient = 3;
  FormMaridEdit screen(app);
  DateDialogCancelled();

  screen.ClickStartDate();

  EXPECT_EQ(InFile(3).decisionStart(), util::MakeDate(2025, 6, 1));
  EXPECT_EQ(screen.LLLStartDate(), "01-06-2025");
}

TEST_F(Editor, NewShowsTheFirstFreeRecordUnlessLocked) {
  PutDecision();  // record 3; 1 and 2 free
  Name(1, "الاول");
  SaveTable();
  app.chosenPatient = 3;
  FormMaridEdit screen(app);
  // Record 2 is named in memory only. New still offers it as free, because it reads the table
  // again from its file.
  Name(2, "في الذاكرة فقط");  // New reads the table again from its file

  screen.New();
  EXPECT_EQ(screen.LLL(), 2);
  EXPECT_EQ(screen.TextName, "");
  EXPECT_TRUE(ui.messages.empty());

  // A 3-day-old stamp makes New refuse with the shorter lock message and keep record 3 shown.
  SubDeviceEdited(3);
  screen.Show(3);
  screen.New();
  EXPECT_EQ(screen.LLL(), 3);
  EXPECT_EQ(ui.MessageTexts(), Texts{"لا يمكن تعديل بيانات المرضي الا من الجهاز الفرعي"});
}

TEST_F(Editor, NewOnAFullTableSaysSoAndOffersNoRecord) {
  // Every record from 1 to 30000 is named, so New has no free record to offer.
  for (std::size_t n = 1; n <= 30000; ++n) ASSERT_TRUE(app.patients()[n].setName("x"));
  SaveTable();
  FormMaridEdit screen(app);
  screen.Show(7);
  screen.New();
  EXPECT_EQ(screen.LLL(), 7) << "the recipient shown stays";
  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(dispensing::kRecipientTableFull)});
}

// --- the replacement search ---

class Replace : public Editor {
 protected:
  // A ticket of the recipient `days` days before now.
  void Visit(std::size_t ticket, double patient, double days) {
    // Each visit is a ticket of one line (drug 1, quantity 1), dated days before now (kToday +
    // 0.5) and naming the recipient.
    PutTicket(ticket, kToday + 0.5 - days, {{1, 1}}).setPatientIndex(patient);
  }
};

TEST_F(Replace, TheFirstSearchExplainsAndStartsAfterRecordOne) {
  for (std::size_t n = 1; n <= 4; ++n) Name(n, "مريض " + std::to_string(n));
  SaveTable();
  // A visit 1000 days old would qualify record 1, but the first search starts at record 2, which
  // has no ticket at all.
  Visit(1, 1, 1000);  // record 1 is never a candidate of the first search
  app.chosenPatient = 4;
  FormMaridEdit screen(app);

  // The first Replace gives two messages: the explanation, then the last-visit line. For a
  // recipient with no ticket, the date in that line is empty.
  screen.Replace();

  EXPECT_EQ(screen.LLL(), 2);  // record 2 has no ticket
  EXPECT_EQ(screen.TextName, "مريض 2");
  EXPECT_EQ(ui.MessageTexts(),
            (Texts{"يتيح هذا الامر انشاء حسابات لمرضي جدد  علي حسابات لمرضي اخرين لم يحضروا الي "
                   "المستشفي منذ اكثر من سنة",
                   "Last visit for this patient was  in "}));

  // Later searches go on after the record shown, without the explanation.
  ui.messages.clear();
  screen.Replace();
  EXPECT_EQ(screen.LLL(), 3);
  EXPECT_EQ(ui.MessageTexts(), Texts{"Last visit for this patient was  in "});
}

TEST_F(Replace, ARecipientQualifiesAfterMoreThan300DaysWithoutATicket) {
  struct Case {
    double days;
    bool qualifies;
  };
  // The age must exceed 300 days: 300 exactly does not qualify and 300.01 does.
  for (Case c : {Case{0, false}, Case{299, false}, Case{300, false}, Case{300.01, true},
                 Case{301, true}, Case{2000, true}}) {
    SCOPED_TRACE(c.days);
    app.tickets().Clear();
    // Records 2..5 came yesterday, except record 3 whose last visit is
    // c.days ago (an older visit of it comes first in the table).
    for (std::size_t p = 2; p <= 5; ++p) Visit(p, static_cast<double>(p), 1);
    // This replaces ticket 3 that the loop wrote, making it an older visit of recipient 3. Ticket
    // 10 then holds the visit that counts.
    Visit(3, 3, 5000);
    Visit(10, 3, c.days);
    ui.messages.clear();
    FormMaridEdit screen(app);

    screen.Replace();

    const util::OleDate last = kToday + 0.5 - c.days;
    if (c.qualifies) {
      EXPECT_EQ(screen.LLL(), 3);
      EXPECT_EQ(ui.MessageTexts().back(), "Last visit for this patient was  in " + util::DateToYmdText(last));
    } else {
      // Records 2 to 5 all came yesterday. Record 6 has no ticket, so its date is 0, far more than
      // 300 days ago.
      EXPECT_EQ(screen.LLL(), 6);  // the first record without any ticket
    }
  }
}

TEST_F(Replace, TheMessageGivesTheDayOfTheLastTicket) {
  Visit(2, 2, 0);
  Visit(5, 3, 400);
  FormMaridEdit screen(app);
  screen.Replace();
  EXPECT_EQ(screen.LLL(), 3);
  // The message gives only the day of the visit, so kToday - 400 matches although the ticket is
  // dated at 12:00.
  EXPECT_EQ(ui.MessageTexts().back(),
            "Last visit for this patient was  in " + util::DateToYmdText(kToday - 400));
}

TEST_F(Replace, WithoutACandidateAfterTheShownRecordNothingMoves) {
  app.chosenPatient = 30000;
  FormMaridEdit screen(app);
  // chosenPatient 30000 opens on the last record, yet the first search still begins after record
  // 1.
  screen.Replace();  // the first search starts after record 1: record 2 qualifies
  EXPECT_EQ(screen.LLL(), 2);
  screen.Show(30000);
  ui.messages.clear();
  // Nothing lies after record 30000, so the screen stays put but still gives the last-visit line
  // with no date.
  screen.Replace();
  EXPECT_EQ(screen.LLL(), 30000);
  EXPECT_EQ(ui.MessageTexts(), Texts{"Last visit for this patient was  in "});
}

// The search as the screen was first written: for each candidate, a scan of
// the whole ticket table for its highest-numbered ticket.
dispensing::ReplaceCandidate ScanPerRecipient(const core::App& app, std::int32_t after) {
  // For each recipient after `after`, d ends as the date of its highest-numbered ticket, since
  // later matches overwrite it, or 0 if none. The first recipient older than kReplaceAfterDays is
  // returned, or an empty candidate.
  for (std::int32_t p = after + 1; p <= 30000; ++p) {
    util::OleDate d = 0;
    for (std::size_t t = 1; t <= app.tickets().capacity(); ++t) {
      if (app.tickets()[t].patientIndex() == static_cast<double>(p)) d = app.tickets()[t].ticketDate();
    }
    if (app.Now() - d > dispensing::kReplaceAfterDays) return {p, d};
  }
  return {};
}

TEST_F(Replace, OnePassFindsWhatTheScanPerRecipientFinds) {
  // Recipients 1..8 with visits in mixed order: higher-numbered tickets that
  // are older, tickets of no recipient (0, a fraction, outside the table),
  // and an empty record that still names its recipient.
  Visit(1, 1, 10);
  Visit(2, 2, 500);
  Visit(3, 3, 20);
  Visit(4, 1, 800);    // recipient 1's highest ticket is old
  Visit(5, 4, 301);
  Visit(6, 5, 100);
  Visit(7, 2, 5);      // recipient 2 came back
  // No ticket from here to 645 counts: 6.5 matches no whole number, 0 is no recipient, and 40000
  // lies outside 1..30000.
  Visit(8, 6.5, 1);
  Visit(9, 0, 1);
  Visit(10, 40000, 1);
  Visit(11, 7, 290);
  // Ticket 12 names recipient 8 but has no date, so recipient 8's date stays 0.
  app.tickets()[12].setPatientIndex(8);  // no lines, no date
  // Ticket 400000 checks that the single pass reads to the far end of the ticket table.
  Visit(400000, 9, 50);  // far in the table

  // One date per recipient number 0..30000. Recipient 1 gets its 800-day ticket rather than the
  // 10-day one, because ticket 4 comes after ticket 1.
  const std::vector<util::OleDate> dates = dispensing::LastTicketDates(app);
  ASSERT_EQ(dates.size(), 30001u);
  EXPECT_EQ(dates[1], kToday + 0.5 - 800);
  EXPECT_EQ(dates[2], kToday + 0.5 - 5);
  EXPECT_EQ(dates[9], kToday + 0.5 - 50);
  EXPECT_EQ(dates[6], 0);

  // The `after` values cover each recipient with visits and both ends of the table, so the two
  // searches are compared at every boundary.
  for (std::int32_t after : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 29999, 30000}) {
    SCOPED_TRACE(after);
    const auto expected = ScanPerRecipient(app, after);
    const auto found = dispensing::FindReplaceableRecipient(app, after);
    EXPECT_EQ(found.patient, expected.patient);
    EXPECT_EQ(found.lastTicket, expected.lastTicket);
  }
}

TEST_F(Editor, OpenRecipientEditorShowsTheScreenModally) {
  dispensing::OpenRecipientEditor(app);
  EXPECT_EQ(ui.modalScreens, Texts{"FormMaridEdit"});
}

}  // namespace
