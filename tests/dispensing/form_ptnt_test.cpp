// The recipient pick list, without a window.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dispensing/form_ptnt.h"
#include "tests/dispensing/dispensing_fixture.h"

namespace {

using dispensing::FFFPTNT;
using Names = std::vector<std::string>;

class PickList : public dispensing_test::DispensingFixture {
 protected:
  // ASSERT_TRUE leaves only this helper on failure, so a record that refuses its name lets the
  // calling test run on with that record unnamed.
  void Name(std::size_t n, const std::string& name) { ASSERT_TRUE(app.patients()[n].setName(name)); }

  // Records 1..6 (4 free), named as a pharmacy would have them.
  void PutRecipients() {
    Name(1, "محمد احمد علي");
    // Stored with spaces on both sides, so the tests can check that the list shows the name
    // trimmed while choosing it still gives record 2.
    Name(2, "  احمد محمد  ");
    Name(3, "علي محمد احمد");
    Name(5, "زينب محمود");
    // Same name as record 1, so two entries need telling apart by record number.
    Name(6, "محمد احمد علي");
  }
};

// One program type and what the pick list is expected to show for it.
struct TypeCase {
  int type;
  const char* caption;
  int width;
  bool quickButtons;
  bool filledAtOnce;
};

TEST_F(PickList, TheProgramTypeGivesCaptionWidthQuickButtonsAndTheFirstList) {
  PutRecipients();
  // Types 1001 and 1002 get the wider 4890 window with quick buttons and an empty list until
  // something is typed; 1003 and 1004 get 3390, no buttons and the full list at once.
  for (TypeCase c : {TypeCase{1001, "احتيار مريض", 4890, true, false},
                     TypeCase{1002, "اختيار مريض", 4890, true, false},
                     TypeCase{1003, "اختيار قسم", 3390, false, true},
                     TypeCase{1004, "اختيار مستشفي او وحدة صحية", 3390, false, true}}) {
    SCOPED_TRACE(c.type);
    // Set before the list is built, since the constructor reads the program type.
    app.settings().setProgramType(static_cast<std::int16_t>(c.type));
    FFFPTNT list(app);
    EXPECT_EQ(list.caption(), c.caption);
    EXPECT_EQ(list.width(), c.width);
    EXPECT_EQ(list.quickButtonsShown(), c.quickButtons);
    // Every named record in record order, trimmed; or nothing until typed.
    const Names all = {"محمد احمد علي", "احمد محمد", "علي محمد احمد", "زينب محمود",
                       "محمد احمد علي"};
    // Record 4 has no name, so five names come out of records 1 to 6.
    EXPECT_EQ(list.List1(), c.filledAtOnce ? all : Names{});
  }
}

TEST_F(PickList, OpeningSwitchesToArabicAndForgetsTheLastChoice) {
  // Any nonzero value would do; the constructor must reset it to 0.
  app.chosenPatient = 7;
  FFFPTNT list(app);
  EXPECT_EQ(app.chosenPatient, 0);
  // Counts keyboard switches made through the fixture's platform, one per opening here.
  EXPECT_EQ(platform.keyboardSwitches, 1);
  EXPECT_FALSE(list.closed());
}

TEST_F(PickList, TypedWordsMatchInTheirOrderAnywhereInTheName) {
  PutRecipients();
  struct Case {
    const char* typed;
    Names listed;
  };
  // Typed words must appear in the same order but may sit inside other words: the fifth case
  // matches a fragment within records 1, 3 and 6 but not record 2, whose words come the other way
  // round.
  for (const Case& c :
       {Case{"محمد", {"محمد احمد علي", "احمد محمد", "علي محمد احمد", "محمد احمد علي"}},
        Case{"محمد علي", {"محمد احمد علي", "محمد احمد علي"}},  // محمد, then later علي
        Case{"علي محمد", {"علي محمد احمد"}},
        Case{"  زينب  ", {"زينب محمود"}},
        Case{"حمد  احمد", {"محمد احمد علي", "علي محمد احمد", "محمد احمد علي"}},
        Case{"سعاد", {}},
        Case{"[?#", {}}}) {  // no other wildcard: taken as they are
    SCOPED_TRACE(c.typed);
    FFFPTNT list(app);
    list.SetText1(c.typed);
    // The field keeps the text exactly as typed, spaces included; only the search trims it.
    EXPECT_EQ(list.Text1(), c.typed);
    EXPECT_EQ(list.List1(), c.listed);
  }
}

TEST_F(PickList, ABlankSearchLeavesTheListAsItIs) {
  PutRecipients();
  FFFPTNT list(app);
  list.SetText1("زينب");
  // A search of only spaces neither empties nor refills the list; the previous result stays.
  list.SetText1("   ");
  EXPECT_EQ(list.List1(), Names{"زينب محمود"});
}

TEST_F(PickList, EnterOnTheNumberOfANamedRecordChoosesIt) {
  PutRecipients();
  // Names the record at the top of the accepted range, so 30000 is chosen while 30001 is not.
  Name(30000, "اخر مريض");
  struct Case {
    const char* typed;
    std::int32_t chosen;
  };
  // Leading spaces are skipped and anything after the digits is ignored, so "2abc" reads as record
  // 2; zero, negatives, numbers above 30000, free records, text and an empty field choose nothing.
  for (Case c : {Case{"5", 5}, Case{" 3", 3}, Case{"2abc", 2}, Case{"30000", 30000},
                 Case{"4", 0},  // a free record
                 Case{"0", 0}, Case{"-1", 0}, Case{"30001", 0}, Case{"abc", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.typed);
    FFFPTNT list(app);
    list.SetText1(c.typed);
    list.EnterInText1();
    EXPECT_EQ(app.chosenPatient, c.chosen);
    // The list closes exactly when a record was chosen.
    EXPECT_EQ(list.closed(), c.chosen != 0);
  }
}

TEST_F(PickList, AnEntryChoosesItsOwnRecordAndNamesakesShowTheirNumbers) {
  PutRecipients();
  app.settings().setProgramType(1003);
  FFFPTNT list(app);
  // The two "محمد احمد علي" (records 1 and 6) are told apart on the list.
  EXPECT_EQ(list.List1Shown(), (Names{"محمد احمد علي - 1", "احمد محمد", "علي محمد احمد",
                                      "زينب محمود", "محمد احمد علي - 6"}));
  // Maps each list position to its record, which is how ChooseEntry finds record 6 at position 4.
  EXPECT_EQ(list.List1Records(), (std::vector<std::int32_t>{1, 2, 3, 5, 6}));
  list.ChooseEntry(4);  // the second "محمد احمد علي" of the list, record 6
  EXPECT_EQ(app.chosenPatient, 6);
  EXPECT_TRUE(list.closed());

  // A search that leaves one of them lists the name alone.
  FFFPTNT searched(app);
  searched.SetText1("محمد احمد");
  // Both namesakes are still listed, so both keep their record numbers.
  EXPECT_EQ(searched.List1Shown(), (Names{"محمد احمد علي - 1", "علي محمد احمد", "محمد احمد علي - 6"}));
  searched.SetText1("احمد علي");
  EXPECT_EQ(searched.List1Shown(), (Names{"محمد احمد علي - 1", "محمد احمد علي - 6"}));
  searched.SetText1("زينب");
  EXPECT_EQ(searched.List1Shown(), (Names{"زينب محمود"}));
  // The index counts within the filtered list, where position 0 is record 5.
  searched.ChooseEntry(0);
  EXPECT_EQ(app.chosenPatient, 5);

  FFFPTNT again(app);
  // Program type 1003 is still set from above, so this list starts full and position 1 is record
  // 2.
  again.ChooseEntry(1);
  EXPECT_EQ(app.chosenPatient, 2);  // "احمد محمد", stored with spaces around it

  FFFPTNT outside(app);
  // Past the five entries: nothing is chosen and the list stays open.
  outside.ChooseEntry(9);
  EXPECT_EQ(app.chosenPatient, 0);
  EXPECT_FALSE(outside.closed());
}

TEST_F(PickList, QuickNameButtonsListTheNamesThatContainTheirCaption) {
  PutRecipients();
  FFFPTNT list(app);
  EXPECT_EQ(FFFPTNT::kQuickCaptions[0], "محمد");
  EXPECT_EQ(FFFPTNT::kQuickCaptions[7], "فاطمة");
  EXPECT_EQ(FFFPTNT::kQuickCaptions[8], "");

  // Each button runs a fresh search on its caption rather than narrowing the last one, as button 4
  // shows by bringing back three names.
  list.QuickButton(6);  // زينب
  EXPECT_EQ(list.List1(), Names{"زينب محمود"});
  list.QuickButton(3);  // محمود
  EXPECT_EQ(list.List1(), Names{"زينب محمود"});
  list.QuickButton(4);  // علي
  EXPECT_EQ(list.List1(), (Names{"محمد احمد علي", "علي محمد احمد", "محمد احمد علي"}));
  // Buttons without a caption, or beyond the captions, leave the list untouched.
  list.QuickButton(12);  // no caption: the list stays
  list.QuickButton(40);
  EXPECT_EQ(list.List1().size(), 3u);
}

TEST_F(PickList, ChooseRecipientReturnsTheChoiceOrNothing) {
  PutRecipients();
  // The fixture runs this in place of user input when the screen opens modally.
  ui.screens["FFFPTNT"] = [](util::ModalScreen& screen) {
    auto& list = static_cast<FFFPTNT&>(screen);
    list.SetText1("زينب");
    list.ChooseEntry(0);
  };
  EXPECT_EQ(dispensing::ChooseRecipient(app), 5);
  EXPECT_EQ(app.chosenPatient, 5);

  // Closing without a choice makes ChooseRecipient return 0.
  ui.screens["FFFPTNT"] = [](util::ModalScreen& screen) { static_cast<FFFPTNT&>(screen).Close(); };
  EXPECT_EQ(dispensing::ChooseRecipient(app), 0);
  EXPECT_EQ(app.chosenPatient, 0);
}

// The whole text must match; '*' covers any run, including none, and '?' matches only itself.
TEST(MatchesWildcard, StarsStandForAnyRunAndEverythingElseForItself) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  };
  for (Case c : {Case{"abc", "*", true}, Case{"", "*", true}, Case{"", "", true},
                 Case{"abc", "abc", true}, Case{"abc", "ab", false}, Case{"abc", "*b*", true},
                 Case{"abc", "a*c", true}, Case{"abc", "*c*a*", false}, Case{"aXbXc", "*a*b*c*", true},
                 Case{"aaab", "*aab", true}, Case{"a?c", "*?*", true}, Case{"abc", "*?*", false},
                 Case{"ab", "*a**b*", true}}) {
    EXPECT_EQ(dispensing::MatchesWildcard(c.text, c.pattern), c.matches)
        << c.text << " / " << c.pattern;
  }
}

}  // namespace
