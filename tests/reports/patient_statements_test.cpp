// The printed patient statements at their millimetres, and how a long list
// goes on over further pages.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "reports/form_marid_drugs.h"
#include "reports/form_marid_q2.h"
#include "reports/patient_statements.h"
#include "tests/reports/patient_fixture.h"

namespace {

using util::PrintedPage;
using util::PrintedText;

// The characters (code points) of a UTF-8 text.
double Characters(const std::string& text) {
  double n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Where a text was centred: the middle of its width on the recording device.
double Centre(const PrintedText& t) {
  return t.x +
         Characters(t.text) * util::RecordingPrintDevice::kMmPerPointPerCharacter * t.fontSize / 2;
}

class PatientStatements : public patient_test::PatientFixture {
 protected:
  void SetUp() override { PutFolder(); }

  // A lower grid of `drugs` rows numbered from `drugs` down (names "drug N"),
  // then the filler rows the screen keeps.
  static util::Grid Withdrawals(int drugs) {
    util::Grid grid("XXX2", 1, 8);
    reports::SetPatientWithdrawalsLayout(grid);
    for (int d = drugs; d >= 1; --d) {
      const std::string n = std::to_string(d);
      grid.AppendRow({n, "drug " + n, "q" + n, "p" + n, "e" + n, "i" + n, "x" + n, "f" + n});
    }
    grid.SetRows(grid.Rows() + 29);
    return grid;
  }

  // The one text of the page that reads so.
  static PrintedText One(const PrintedPage& page, const std::string& text) {
    const auto found = Texts(page, text);
    EXPECT_EQ(found.size(), 1u) << text;
    return found.empty() ? PrintedText{} : found[0];
  }

  static void ExpectCentred(const PrintedPage& page, const std::string& text, double left,
                            double width, double top, double size = 0) {
    SCOPED_TRACE(text);
    const PrintedText t = One(page, text);
    EXPECT_NEAR(Centre(t), left + width / 2, 1e-6);
    EXPECT_DOUBLE_EQ(t.y, top);
    if (size > 0) {
      EXPECT_DOUBLE_EQ(t.fontSize, size);
    }
  }

  // Whether a horizontal rule runs from x1 to x2 at y with that width.
  static bool HasRule(const PrintedPage& page, double x1, double x2, double y, int width) {
    for (const auto& l : page.lines) {
      if (l.y1 == y && l.y2 == y && std::abs(l.x1 - x1) < 1e-9 && std::abs(l.x2 - x2) < 1e-9 &&
          l.width == width) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(PatientStatements, TheGeneralStatementGoesOnOverPagesOfFortyRows) {
  const util::Grid grid = Withdrawals(45);
  EXPECT_EQ(reports::PatientStatementPages(grid), 2);
  reports::PrintPatientStatement(app, printer, 1, grid, {"34.02", "36.4", "2.38"});
  ASSERT_EQ(printer.jobs().size(), 2u);

  for (const PrintedPage& page : printer.jobs()) {
    // The heading and the patient's table on every page.
    ExpectCentred(page, "مستشفي النيل العام", 100, 100, 5, 15);
    ExpectCentred(page, "صيدلية العلاج", 100, 100, 12, 15);
    ExpectCentred(page, "كشف حساب مريض", 0, 200, 17, 15);
    ExpectCentred(page, "اسم المريض  ", 135, 55, 30, 12);
    ExpectCentred(page, "الرقم القومي", 80, 55, 30, 12);
    ExpectCentred(page, "من تاريخ", 45, 35, 30, 12);
    ExpectCentred(page, "حتي تاريخ", 10, 35, 30, 12);
    ExpectCentred(page, "سعيد محمود", 135, 55, 35, 12);
    ExpectCentred(page, "28812120101011", 80, 55, 35, 12);
    EXPECT_TRUE(HasRule(page, 10, 190, 30, 4));  // the info table, 2 rows of 5
    EXPECT_TRUE(HasRule(page, 10, 190, 40, 4));
    // The drug table at T = 45: titles, 40 ruled rows of 5.
    const std::vector<std::pair<std::string, double>> titles = {
        {"الدواء", 130}, {"العدد", 110},  {"س.داخلي", 90}, {"س.خارجي", 70},
        {"ج.داخلي", 50}, {"ج.خارجي", 30}, {"الفرق", 10}};
    for (const auto& [title, left] : titles) {
      ExpectCentred(page, title, left, title == "الدواء" ? 60 : 20, 45);
    }
    EXPECT_TRUE(HasRule(page, 10, 190, 45, 4));
    EXPECT_TRUE(HasRule(page, 10, 190, 245, 4));
  }

  // Page 1: drugs 45 down to 6, row i at T + 5i, columns 1..7 in the boxes.
  const PrintedPage& first = printer.jobs()[0];
  ExpectCentred(first, "drug 45", 130, 60, 50);
  ExpectCentred(first, "q45", 110, 20, 50);
  ExpectCentred(first, "p45", 90, 20, 50);
  ExpectCentred(first, "e45", 70, 20, 50);
  ExpectCentred(first, "i45", 50, 20, 50);
  ExpectCentred(first, "x45", 30, 20, 50);
  ExpectCentred(first, "f45", 10, 20, 50);
  ExpectCentred(first, "drug 6", 130, 60, 245);
  EXPECT_TRUE(Texts(first, "drug 5").empty());
  EXPECT_TRUE(Texts(first, "اجمالي الداخلي").empty());  // the totals close the last page
  EXPECT_TRUE(Texts(first, "مدير المستشفي").empty());

  // Page 2: drugs 5 down to 1, then the totals and the signatures.
  const PrintedPage& last = printer.jobs()[1];
  ExpectCentred(last, "drug 5", 130, 60, 50);
  ExpectCentred(last, "drug 1", 130, 60, 70);
  EXPECT_TRUE(Texts(last, "drug 6").empty());
  EXPECT_TRUE(HasRule(last, 10, 190, 249.5, 3));  // the totals table at T + 204.5
  EXPECT_TRUE(HasRule(last, 10, 190, 254.5, 3));
  ExpectCentred(last, "اجمالي الداخلي", 150, 40, 250);
  ExpectCentred(last, "اجمالي الخارجي", 90, 40, 250);
  ExpectCentred(last, "الفارق", 30, 40, 250);
  ExpectCentred(last, "34.02", 130, 20, 250);
  ExpectCentred(last, "36.4", 70, 20, 250);
  ExpectCentred(last, "2.38", 10, 20, 250);
  ExpectCentred(last, "مدير المستشفي", 20, 40, 257);
  ExpectCentred(last, "رئيس القسم", 70, 40, 257);
  ExpectCentred(last, "مسئول الصيدلية", 150, 40, 257);
}

TEST_F(PatientStatements, TheKidneyStatementPrintsCountPriceAndInternalTotal) {
  const util::Grid grid = Withdrawals(3);
  reports::PrintKidneyStatement(app, printer, 2, grid, {"100", "107", "7"});
  ASSERT_EQ(printer.jobs().size(), 1u);
  const PrintedPage& page = printer.jobs()[0];
  ExpectCentred(page, "فاطمة علي", 135, 55, 35);
  ExpectCentred(page, "29001010101012", 80, 55, 35);
  ExpectCentred(page, "الدواء", 130, 60, 45);
  ExpectCentred(page, "العدد", 90, 40, 45);
  ExpectCentred(page, "سعر الداخلي", 50, 40, 45);
  // Columns 1, 2, 3 and 5 of the rows.
  ExpectCentred(page, "drug 3", 130, 60, 50);
  ExpectCentred(page, "q3", 90, 40, 50);
  ExpectCentred(page, "p3", 50, 40, 50);
  ExpectCentred(page, "i3", 10, 40, 50);
  ExpectCentred(page, "drug 1", 130, 60, 60);
  EXPECT_TRUE(Texts(page, "e3").empty());
  EXPECT_TRUE(Texts(page, "x3").empty());
  EXPECT_TRUE(HasRule(page, 10, 190, 45, 4));
  EXPECT_TRUE(HasRule(page, 10, 190, 249.5, 3));
  // The totals: the label in (X + 80, 100), the value in (X, 80).
  const auto labels = Texts(page, "اجمالي الداخلي");
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_NEAR(Centre(labels[0]), 30, 1e-6);  // the column title
  EXPECT_DOUBLE_EQ(labels[0].y, 45);
  EXPECT_NEAR(Centre(labels[1]), 140, 1e-6);
  EXPECT_DOUBLE_EQ(labels[1].y, 250);
  ExpectCentred(page, "100", 10, 80, 250);
  EXPECT_TRUE(Texts(page, "107").empty());
  ExpectCentred(page, "مسئول الصيدلية", 150, 40, 257);
}

TEST_F(PatientStatements, AnEmptyListPrintsOnePageWithItsTotals) {
  const util::Grid grid = Withdrawals(0);
  reports::PrintPatientStatement(app, printer, 3, grid, {"0", "0", "0"});
  ASSERT_EQ(printer.jobs().size(), 1u);
  ExpectCentred(printer.jobs()[0], "اجمالي الخارجي", 90, 40, 250);
}

TEST_F(PatientStatements, TheA4StatementGoesOnOverPagesOfThirtyRows) {
  util::Grid grid("Xxx", 1, 7);
  reports::SetPatientDrugsLayout(grid);
  for (int d = 33; d >= 1; --d) {
    const std::string n = std::to_string(d);
    grid.AppendRow({n, "drug " + n, "q" + n, "t" + n, "f" + n, "s" + n, "a" + n});
  }
  grid.SetRows(grid.Rows() + 29);
  EXPECT_EQ(reports::PatientDrugsStatementPages(grid), 2);
  reports::PrintPatientDrugsStatement(app, printer, "سعيد محمود", "2025-02-01", "2025-02-27", grid,
                                      {"42.02", "1.07", "2.94", "46.03"});
  ASSERT_EQ(printer.jobs().size(), 2u);

  for (const PrintedPage& page : printer.jobs()) {
    ExpectCentred(page, "مستشفي النيل العام", 100, 90, 10, 14);
    ExpectCentred(page, "صيدلية العلاج", 100, 90, 20, 14);
    ExpectCentred(page, "كشف حساب مريض", 10, 180, 30, 16);
    ExpectCentred(page, "اسم المريض", 170, 20, 40, 10);
    ExpectCentred(page, "سعيد محمود", 120, 50, 40, 12);
    ExpectCentred(page, "من", 90, 10, 40, 10);
    ExpectCentred(page, "2025-02-01", 70, 20, 40, 12);
    ExpectCentred(page, "الي", 60, 10, 40, 10);
    ExpectCentred(page, "2025-02-27", 40, 20, 40, 12);
    // The captions first: their box just above 55, their cells at 55.
    ExpectCentred(page, "ID", 180, 10, 55, 10);
    ExpectCentred(page, "اسم الصنف", 110, 70, 55);
    ExpectCentred(page, "اجمالي", 10, 20, 55);
    EXPECT_TRUE(HasRule(page, 10, 190, 54.5, 8));
    EXPECT_TRUE(HasRule(page, 10, 190, 59.5, 8));
    for (const auto& t : page.texts) EXPECT_TRUE(t.bold) << t.text;
  }

  const PrintedPage& first = printer.jobs()[0];
  ExpectCentred(first, "33", 180, 10, 60);
  ExpectCentred(first, "drug 33", 110, 70, 60);
  ExpectCentred(first, "q33", 90, 20, 60);
  ExpectCentred(first, "t33", 70, 20, 60);
  ExpectCentred(first, "f33", 50, 20, 60);
  ExpectCentred(first, "s33", 30, 20, 60);
  ExpectCentred(first, "a33", 10, 20, 60);
  ExpectCentred(first, "drug 4", 110, 70, 205);  // the thirtieth row
  EXPECT_TRUE(Texts(first, "drug 3").empty());
  EXPECT_TRUE(Texts(first, "الاجمالي").empty());

  // Page 2: three rows, then the totals 10 and 15 mm below the last one.
  const PrintedPage& last = printer.jobs()[1];
  ExpectCentred(last, "drug 3", 110, 70, 60);
  ExpectCentred(last, "drug 1", 110, 70, 70);
  ExpectCentred(last, "الاجمالي", 10, 45, 80, 12);
  ExpectCentred(last, "7%", 55, 45, 80, 12);
  const auto fee = Texts(last, "رسم الشراء");  // the caption of column 4, then the label
  ASSERT_EQ(fee.size(), 2u);
  EXPECT_NEAR(Centre(fee[1]), 122.5, 1e-6);
  EXPECT_DOUBLE_EQ(fee[1].y, 80);
  ExpectCentred(last, "مناقصة", 145, 45, 80, 12);
  ExpectCentred(last, "46.03", 10, 45, 85, 15);
  ExpectCentred(last, "2.94", 55, 45, 85, 15);
  ExpectCentred(last, "1.07", 100, 45, 85, 15);
  ExpectCentred(last, "42.02", 145, 45, 85, 15);
}

TEST_F(PatientStatements, TheScreensPrintTheirStatementsFromTheirGrids) {
  ScriptPickEntry("سعيد", 1);
  reports::FormMaridDrugs screen(app);
  screen.ClickName();
  ScriptDay(2025, 2, 1);
  screen.ClickDate1();
  ScriptDay(2025, 2, 28);
  screen.ClickDate2();
  screen.Ok();
  screen.PrintA4();
  ASSERT_EQ(printer.jobs().size(), 1u);
  EXPECT_EQ(ui.printouts, 1);
  const PrintedPage& page = printer.jobs()[0];
  ExpectCentred(page, "Augmentin 1g", 110, 70, 75);  // four rows, the lowest drug last
  ExpectCentred(page, "46.03", 10, 45, 90);
  ExpectCentred(page, "2025-02-28", 40, 20, 40);
}

}  // namespace
