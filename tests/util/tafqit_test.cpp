// Amounts in words: every row of the word tables, then the whole text for
// each rule and boundary (groups, joins, unit words, hundredths cut not
// rounded, the digits from 100000 on, zero, negative amounts, the folding
// of spaces).

#include "util/tafqit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// One table row: the number and the exact text expected for it.
struct Row {
  int n;
  std::string word;
};

TEST(TafqitTables, UnitsEveryRow) {
  const std::vector<Row> given = {
      {1, "واحد"},        {2, "اثنان"},       {3, "ثلاثة"},       {4, "اربعة"},
      {5, "خمسة"},        {6, "ستة"},         {7, "سبعة"},        {8, "ثمانية"},
      {9, "تسعة"},        {10, "عشرة"},       {11, "احد عشر"},    {12, "اثنا عشر"},
      {13, "ثلاثة عشر"},  {14, "اربعة عشر"},  {15, "خمسة عشر"},   {16, "ستة عشر"},
      {17, "سبعة عشر"},   {18, "ثمانية عشر"}, {19, "تسعة عشر"},   {20, "عشرون"},
      {30, "ثلاثون"},     {40, "اربعون"},     {50, "خمسون"},      {60, "ستون"},
      {70, "سبعون"},      {80, "ثمانون"},     {90, "تسعون"},
  };
  // Rows 1..20 and the round tens are given word for word.
  for (const Row& r : given) EXPECT_EQ(util::TafqitUnits(r.n), r.word) << r.n;

  // 21..99 apart from the tens: the units word, a space, "و" joined to the
  // tens word; 42 alone says "اثنين".
  const std::vector<std::string> ones = {"",      "واحد",  "اثنان", "ثلاثة",  "اربعة",
                                         "خمسة", "ستة",   "سبعة",  "ثمانية", "تسعة"};
  const std::vector<std::string> tens = {"",       "",     "عشرون", "ثلاثون", "اربعون",
                                         "خمسون", "ستون", "سبعون", "ثمانون", "تسعون"};
  // Every other number from 21 to 99 is built from the two tables, e.g. 37 gives ones[7], a space,
  // "و" and tens[3].
  for (int n = 21; n <= 99; ++n) {
    if (n % 10 == 0) continue;
    const std::string expected =
        n == 42 ? "اثنين واربعون" : ones[static_cast<std::size_t>(n % 10)] + " و" + tens[n / 10];
    EXPECT_EQ(util::TafqitUnits(n), expected) << n;
  }
  EXPECT_EQ(util::TafqitUnits(22), "اثنان وعشرون");
  EXPECT_EQ(util::TafqitUnits(52), "اثنان وخمسون");
  EXPECT_EQ(util::TafqitUnits(99), "تسعة وتسعون");

  // Outside 1..99 the units table gives an empty string.
  for (int outside : {0, 100, -1, -42}) EXPECT_EQ(util::TafqitUnits(outside), "") << outside;
}

// 1 and 2 have their own forms, 3..10 take "الاف" and 11 on take "الفا"; 12 says "اثني" where the
// units table says "اثنا", and 42 says "اثنان" where it says "اثنين", which is why 42 is skipped
// in the rule loop below.
TEST(TafqitTables, ThousandsEveryRow) {
  const std::vector<Row> given = {
      {1, "الف"},
      {2, "الفان"},
      {3, "ثلاثة الاف"},
      {9, "تسعة الاف"},
      {10, "عشرة الاف"},
      {11, "احد عشر الفا"},
      {12, "اثني عشر الفا"},
      {13, "ثلاثة عشر الفا"},
      {20, "عشرون الفا"},
      {21, "واحد وعشرون الفا"},
      {42, "اثنان واربعون الفا"},
      {70, "سبعون الفا"},
      // Beyond the written table the pattern of its rows goes on.
      {71, "واحد وسبعون الفا"},
      {80, "ثمانون الفا"},
      {99, "تسعة وتسعون الفا"},
  };
  for (const Row& r : given) EXPECT_EQ(util::TafqitThousands(r.n), r.word) << r.n;
  // Every row by its rule.
  for (int n = 3; n <= 10; ++n) EXPECT_EQ(util::TafqitThousands(n), util::TafqitUnits(n) + " الاف");
  for (int n = 13; n <= 99; ++n) {
    if (n == 42) continue;
    EXPECT_EQ(util::TafqitThousands(n), util::TafqitUnits(n) + " الفا") << n;
  }
  for (int outside : {0, 100, -3}) EXPECT_EQ(util::TafqitThousands(outside), "") << outside;
}

// Only 1..9 have a word; 10 and above, zero and negatives give an empty string.
TEST(TafqitTables, HundredsEveryRow) {
  const std::vector<Row> given = {{1, "مائة"},     {2, "مئتان"},   {3, "ثلاثمائة"},
                                  {4, "اربعمائة"}, {5, "خمسمائة"}, {6, "ستمائة"},
                                  {7, "سبعمائة"},  {8, "ثمانمائة"}, {9, "تسعمائة"}};
  for (const Row& r : given) EXPECT_EQ(util::TafqitHundreds(r.n), r.word) << r.n;
  for (int outside : {0, 10, -1}) EXPECT_EQ(util::TafqitHundreds(outside), "") << outside;
}

// An amount with its unit word, hundredths word and the full expected text.
struct Case {
  double amount;
  std::string unit;
  std::string fraction;
  std::string text;
};

// Zero gives "لا يوجد" with no suffix; any other amount ends with " لاغير". Groups are joined by a
// spaced " و ", e.g. 1236 joins the thousands, hundreds and units words that way, while inside
// 21..99 the "و" stays attached to the tens word.
TEST(Tafqit, WholeQuantitiesWithoutUnitWords) {
  const std::vector<Case> cases = {
      {0, "", "", "لا يوجد"},
      {1, "", "", "واحد لاغير"},
      {12, "", "", "اثنا عشر لاغير"},
      {20, "", "", "عشرون لاغير"},
      {42, "", "", "اثنين واربعون لاغير"},
      {99, "", "", "تسعة وتسعون لاغير"},
      {100, "", "", "مائة لاغير"},
      {105, "", "", "مائة و خمسة لاغير"},
      {250, "", "", "مئتان و خمسون لاغير"},
      {999, "", "", "تسعمائة و تسعة وتسعون لاغير"},
      {1000, "", "", "الف لاغير"},
      {1001, "", "", "الف و واحد لاغير"},
      {1236, "", "", "الف و مئتان و ستة وثلاثون لاغير"},
      {2000, "", "", "الفان لاغير"},
      {3500, "", "", "ثلاثة الاف و خمسمائة لاغير"},
      {10010, "", "", "عشرة الاف و عشرة لاغير"},
      {11000, "", "", "احد عشر الفا لاغير"},
      {12100, "", "", "اثني عشر الفا و مائة لاغير"},
      {15346, "", "", "خمسة عشر الفا و ثلاثمائة و ستة واربعون لاغير"},
      {42042, "", "", "اثنان واربعون الفا و اثنين واربعون لاغير"},
      {70000, "", "", "سبعون الفا لاغير"},
      {71000, "", "", "واحد وسبعون الفا لاغير"},
      {99999, "", "", "تسعة وتسعون الفا و تسعمائة و تسعة وتسعون لاغير"},
      {100000, "", "", "100000 لاغير"},
      {1234567, "", "", "1234567 لاغير"},
  };
  // Called with the amount alone; the empty unit words in these cases show the defaults add
  // nothing to the text.
  for (const Case& c : cases) EXPECT_EQ(util::Tafqit(c.amount), c.text) << c.amount;
}

TEST(Tafqit, UnitWordsAndHundredths) {
  const std::vector<Case> cases = {
      {12, "A", "B", "اثنا عشر A لاغير"},
      {12.5, "A", "B", "اثنا عشر A و خمسون B لاغير"},
      {12.05, "A", "B", "اثنا عشر A و خمسة B لاغير"},
      // Cut, not rounded.
      {3.456, "A", "B", "ثلاثة A و خمسة واربعون B لاغير"},
      {3.999, "A", "B", "ثلاثة A و تسعة وتسعون B لاغير"},
      {0.75, "A", "B", "خمسة وسبعون B لاغير"},
      {0.01, "A", "B", "واحد B لاغير"},
      {999.99, "A", "B", "تسعمائة و تسعة وتسعون A و تسعة وتسعون B لاغير"},
      // From 1000 on the hundredths are dropped.
      {1236.5, "A", "B", "الف و مئتان و ستة وثلاثون A لاغير"},
      // The digits test the amount itself, its fraction included.
      {99999.5, "A", "B", "99999.5 A لاغير"},
      {250000, "A", "B", "250000 A لاغير"},
      {0, "A", "B", "لا يوجد"},
      // Hundredths with empty unit words, as the permits never call it.
      {0.5, "", "", "خمسون لاغير"},
      // Less than a hundredth has no words at all.
      {0.001, "A", "B", " لاغير"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util::Tafqit(c.amount, c.unit, c.fraction), c.text) << c.amount;
  }
}

// "سالب" and a space come before the text of the absolute value; -0.0 counts as zero.
TEST(Tafqit, NegativeAmountsSayMinusBeforeTheirAbsoluteValue) {
  const std::vector<Case> cases = {
      {-1, "", "", "سالب واحد لاغير"},
      {-1236, "", "", "سالب الف و مئتان و ستة وثلاثون لاغير"},
      {-12.5, "A", "B", "سالب اثنا عشر A و خمسون B لاغير"},
      {-250000, "A", "B", "سالب 250000 A لاغير"},
      {-0.0, "", "", "لا يوجد"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util::Tafqit(c.amount, c.unit, c.fraction), c.text) << c.amount;
  }
}

// Eight spaces inside a unit word fold to one but nine leave two, so the folding does not remove
// every run.
TEST(Tafqit, RunsOfUpToEightSpacesFoldToOne) {
  const std::string eight(8, ' ');
  const std::string nine(9, ' ');
  EXPECT_EQ(util::Tafqit(5, "A" + eight + "B"), "خمسة A B لاغير");
  EXPECT_EQ(util::Tafqit(5, "A" + nine + "B"), "خمسة A  B لاغير");
  // An empty unit word leaves no double space before the hundredths.
  EXPECT_EQ(util::Tafqit(7.25, "", "B"), "سبعة و خمسة وعشرون B لاغير");
}

// NaN and infinity give an empty string rather than digits or words.
TEST(Tafqit, NotANumberHasNoWords) {
  EXPECT_EQ(util::Tafqit(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(util::Tafqit(std::numeric_limits<double>::infinity()), "");
}

}  // namespace
