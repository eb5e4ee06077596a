// The printed monthly ledger on the recording device: the millimetres of a
// page, and every grid row printed once, 50 a page, whatever the row count.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "reports/form_shahry.h"
#include "tests/reports/monthly_fixture.h"
#include "util/recording_print_device.h"

namespace {

using reports::FormShahry;
using util::PrintedLine;
using util::PrintedText;

// The recording device measures 0.2 mm per point per character.
double Width(const std::string& text, double points) {
  // Counts UTF-8 characters, not bytes. For example, "120" at 9 pt is 0.2 * 9 * 3 = 5.4 mm wide.
  std::size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  return 0.2 * points * static_cast<double>(characters);
}

// The governorate is stored with surrounding spaces, and the expected heading below has them
// trimmed.
class MonthlyPrintTest : public monthly_test::MonthlyRun {
 protected:
  MonthlyPrintTest() {
    app.settings().setGovernorate("  الجيزة ");
    app.settings().setHospitalName("مستشفي ام المصريين");
    app.settings().setDepartmentName("الصيدلية الداخلية");
    reports::SetLedgerColumns(grid);
  }

  // A ledger of `drugs` body rows: drug n is named "D<n>".
  void Ledger(int drugs) {
    grid.SetRows(1 + drugs);
    for (int n = 1; n <= drugs; ++n) {
      grid.SetRow(n, {std::to_string(n), "D" + std::to_string(n), "1", "2", "3", "4", "05-2026",
                      "4"});
    }
  }

  // Returns the first text equal to the one given, or null if there is none; later duplicates are
  // ignored.
  static const PrintedText* Find(const util::PrintedPage& page, const std::string& text) {
    for (const PrintedText& t : page.texts) {
      if (t.text == text) return &t;
    }
    return nullptr;
  }

  util::Grid grid{"xxx", 2, 8};
};

TEST_F(MonthlyPrintTest, APageHasItsHeadingsTitleColumnsRowsRulesAndSignaturesAtTheirMillimetres) {
  // Row 1 is a full ledger row, and row 2 is all empty.
  grid.SetRows(3);
  grid.SetRow(1, {"17", "  اموكسيسيللين 500 مجم كبسولات شريط  ", "120", "30", "45", "105",
                  "03-2026", "100"});
  grid.SetRow(2, {"", "", "", "", "", "", "", ""});
  reports::PrintMonthlyLedger(app, printer, grid, "منصرف ادوية الثلاجة", "3-2025");

  ASSERT_EQ(printer.jobs().size(), 1u);
  const util::PrintedPage& page = printer.jobs()[0];
  EXPECT_EQ(page.orientation, util::PrintDevice::kPortrait);
  EXPECT_EQ(page.jobName, "monthly 3-2025");

  // Every x lies 3 mm further right than the layout's own.
  struct Expected {
    std::string text;
    double x, y, size;
  };
  // Long names are trimmed of their spaces and then cut to 20 characters before printing.
  const std::string name20 = "اموكسيسيللين 500 مجم";  // the first 20 characters
  const std::vector<Expected> expected = {
      {"مديرية الشئون الصحية الجيزة", 163, 5, 10},
      {"مستشفي ام المصريين", 123, 5, 10},
      {"الصيدلية الداخلية", 83, 5, 10},
      {"منصرف شهر", 33, 5, 10},
      {"3-2025", 13, 5, 10},
      {"منصرف ادوية الثلاجة", 3 + 5 + (200 - Width("منصرف ادوية الثلاجة", 10)) / 2, 10, 10},
      {"مسئول العهدة", 163, 272, 10},
      {"مراقبة العهد/رئيس القسم", 93, 272, 10},
      {"يعتمد", 33, 272, 10},
      {"الدواء", 31, 15.5, 10},
      {"سابق", 59, 15.5, 10},
      {"وارد", 80, 15.5, 10},
      {"منصرف", 98, 15.5, 10},
      {"باق", 121, 15.5, 10},
      {"صلاحية", 139, 15.5, 10},
      {"ملاحظات", 171, 15.5, 10},
      {name20, 3 + 15.5 + (30 - Width(name20, 8)) / 2, 20, 8},
      {"17", 3 + 4 + (10 - Width("17", 8)) / 2, 20, 8},
      {"120", 3 + 50 + (20 - Width("120", 9)) / 2, 20.4, 9},
      {"30", 3 + 70 + (20 - Width("30", 9)) / 2, 20.4, 9},
      {"45", 3 + 90 + (20 - Width("45", 9)) / 2, 20.4, 9},
      {"105", 3 + 110 + (20 - Width("105", 9)) / 2, 20.4, 9},
      {"03-2026", 3 + 130 + (20 - Width("03-2026", 9)) / 2, 20.4, 9},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.text);
    const PrintedText* t = Find(page, e.text);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->x, e.x, 1e-9);
    EXPECT_NEAR(t->y, e.y, 1e-9);
    EXPECT_EQ(t->fontSize, e.size);
    EXPECT_TRUE(t->bold);
  }
  // The instant balance and the empty row print nothing.
  EXPECT_EQ(page.texts.size(), expected.size());
  // The text count equal to the expected list shows that nothing else is printed: neither the
  // empty row nor the last cell, 100.
  EXPECT_EQ(Find(page, "100"), nullptr);

  // 52 rules across, 9 down, 2 dots thick.
  std::vector<PrintedLine> lines;
  // 52 horizontal rules run every 5 mm from 15.2, so k = 51 gives 270.2, just past the verticals'
  // end at 270.
  for (int k = 0; k <= 51; ++k) lines.push_back({8, 15.2 + 5 * k, 199, 15.2 + 5 * k, 2});
  // Verticals sit 3 mm right of their layout x, so 5 and 196 become 8 and 199, the horizontals'
  // ends. The page must draw them after the horizontals, because lines are compared by index.
  for (double x : {5, 15, 50, 70, 90, 110, 130, 150, 196}) lines.push_back({x + 3, 15.2, x + 3, 270, 2});
  ASSERT_EQ(page.lines.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(page.lines[i].x1, lines[i].x1, 1e-9) << i;
    EXPECT_NEAR(page.lines[i].y1, lines[i].y1, 1e-9) << i;
    EXPECT_NEAR(page.lines[i].x2, lines[i].x2, 1e-9) << i;
    EXPECT_NEAR(page.lines[i].y2, lines[i].y2, 1e-9) << i;
    EXPECT_EQ(page.lines[i].width, 2) << i;
  }
}

TEST_F(MonthlyPrintTest, EveryRowIsPrintedOnceFiftyAPageWithTheSameLayoutOnEachPage) {
  struct Case {
    int rows;  // body rows
    int pages;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{49, 1}, Case{50, 1}, Case{51, 2},
                        Case{59, 2}, Case{100, 2}, Case{101, 3}, Case{1000, 20}, Case{1500, 30}}) {
    SCOPED_TRACE(c.rows);
    util::RecordingPrintDevice device;
    Ledger(c.rows);
    // The page count is taken from the grid's row count, header included, and must equal what
    // printing produces. Zero body rows print no page at all, unlike the handover form.
    EXPECT_EQ(reports::MonthlyLedgerPages(grid.Rows()), c.pages);
    reports::PrintMonthlyLedger(app, device, grid, "t", "3-2025");
    ASSERT_EQ(static_cast<int>(device.jobs().size()), c.pages);

    std::vector<std::string> names;
    for (int p = 0; p < c.pages; ++p) {
      const util::PrintedPage& page = device.jobs()[static_cast<std::size_t>(p)];
      // Every page repeats the first page's rules exactly, as well as the signature line and the
      // column headings.
      EXPECT_EQ(page.lines, device.jobs()[0].lines) << "page " << p + 1;
      EXPECT_NE(Find(page, "مسئول العهدة"), nullptr) << "page " << p + 1;
      EXPECT_NE(Find(page, "الدواء"), nullptr) << "page " << p + 1;
      int onPage = 0;
      for (const PrintedText& t : page.texts) {
        if (t.text.starts_with("D")) {
          names.push_back(t.text);
          // Row i of the page at 15 + 5i: inside the ruled body.
          const int i = onPage + 1;
          // The 50th row on a page gives 15 + 250 = 265, the bound checked next.
          EXPECT_NEAR(t.y, 15 + 5.0 * i, 1e-9);
          EXPECT_LE(t.y, 265.0);
          ++onPage;
        }
      }
      // Full pages hold 50 rows and the last page holds the rest, so 59 rows give 50 and then 9.
      EXPECT_EQ(onPage, std::min(50, c.rows - 50 * p));
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= c.rows; ++n) expected.push_back("D" + std::to_string(n));
    // Names gathered page after page must read D1 to Dn in order, so no row is lost, repeated or
    // reordered across page breaks.
    EXPECT_EQ(names, expected);
  }
}

}  // namespace
