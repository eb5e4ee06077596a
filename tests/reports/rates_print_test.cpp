// The balances-and-rates list and its printed pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_report_rates.h"
#include "reports/rates_print.h"
#include "tests/reports/golden.h"
#include "tests/reports/rates_fixture.h"
#include "util/dates.h"
#include "util/recording_print_device.h"

namespace {

using rates_fixture::kToday;
using reports::RateEntry;

// Flattens each entry to drug number, name, balance, rate and cover as strings, so a whole list
// can be compared with one literal table; the numeric fields go through std::to_string.
std::vector<std::vector<std::string>> EntriesOf(const reports::RatesList& list) {
  std::vector<std::vector<std::string>> rows;
  for (const RateEntry& e : list.entries) {
    rows.push_back({std::to_string(e.drug), e.name, std::to_string(e.balance), e.rate, e.cover});
  }
  return rows;
}

// Returns the first text on the page that matches exactly, or nullptr; when a text is printed
// twice, as a title and a value, only the first is found.
const util::PrintedText* Find(const util::PrintedPage& page, const std::string& text) {
  const auto at = std::find_if(page.texts.begin(), page.texts.end(),
                               [&](const util::PrintedText& t) { return t.text == text; });
  return at == page.texts.end() ? nullptr : &*at;
}

// x of a text centred in the box at that size, as the recording device measures it.
double Centred(const std::string& text, double left, double width, double size) {
  // A fresh recording device serves only as a ruler, so the expected x follows the same width
  // metric as the printout. A text wider than its box gives an x left of the box.
  util::RecordingPrintDevice measure;
  measure.SetFontSize(size);
  return left + (width - measure.TextWidth(text)) / 2;
}

void ExpectAt(const util::PrintedPage& page, const std::string& text, double left, double width,
              double y, double size) {
  // ASSERT_NE inside a void helper returns from the helper only, so a missing text skips the
  // remaining checks for that text but not the rest of the test.
  const util::PrintedText* t = Find(page, text);
  ASSERT_NE(t, nullptr) << text;
  EXPECT_DOUBLE_EQ(t->x, Centred(text, left, width, size)) << text;
  EXPECT_DOUBLE_EQ(t->y, y) << text;
  EXPECT_DOUBLE_EQ(t->fontSize, size) << text;
}

class RatesList : public rates_fixture::RatesFolder {};

TEST_F(RatesList, RateIsTheMonthlyDispensingSinceTicketOneAndCoverTheMonthsTheBalanceLasts) {
  // Ticket 1 is 165 days before today and 165 / 30 gives 5 whole months. Drug 1 dispenses 20 + 10
  // + 20 = 50, so its rate is 50 / 5 = 10 and its cover is 100 / 10 = 10.
  FillThePharmacy();
  const reports::RatesList list = reports::BuildRatesList(app);
  // Drug 6 shows that cover divides by the rounded rate: 12 / 5 = 2.4 prints as 2, and 3 / 2 =
  // 1.5. Drug 4 is never dispensed, so it shows 0.01 and 7 / 0.01 = 700.
  EXPECT_EQ(list.months, 5);  // 165 days
  // Every ticket counts, open or saved; a drug without a name is not listed.
  EXPECT_EQ(EntriesOf(list), (std::vector<std::vector<std::string>>{
                                 {"1", "باراسيتامول 500", "100", "10", "10"},
                                 {"2", "اموكسيسيلين", "10", "4", "2.5"},
                                 {"3", "ميتفورمين", "10", "2", "5"},
                                 {"4", "انسولين", "7", "0.01", "700"},
                                 {"6", "اسبرين 81", "3", "2", "1.5"},
                                 {"7", "زنك", "1", "4", "0.2"},
                                 {"8", "فيتامين د", "200", "6", "33"},
                                 {"10", "كالسيوم", "0", "0.01", "0"},
                             }));
}

TEST_F(RatesList, RatesRoundHalvesToEvenAndWithoutAWholeMonthThereIsNoRate) {
  FillThePharmacy();
  struct Case {
    util::OleDate today;
    std::int64_t months;
    std::string rate1, cover1, rate8, cover8;
  };
  // Ticket 5, dated 14 June, still counts when today is set earlier, so drug 1 keeps its 50 in
  // every case. Entry 6 is drug 8, because drugs 5 and 9 have no name and are not listed.
  for (const Case& c : std::vector<Case>{
           // 120 days: drug 1 50 / 4 = 12.5 -> 12, drug 8 30 / 4 = 7.5 -> 8.
           {util::MakeDate(2025, 5, 1) + 0.9, 4, "12", "8", "8", "25"},
           // 59 days: one month.
           {util::MakeDate(2025, 3, 1), 1, "50", "2", "30", "7"},
           // 29 days, and a first ticket dated after today: no rate to tell.
           {util::MakeDate(2025, 1, 30), 0, "-", "-", "-", "-"},
           {util::MakeDate(2024, 12, 1), -1, "-", "-", "-", "-"},
       }) {
    SCOPED_TRACE(util::FormatDayMonthYear(c.today));
    // The clock moves for each case while the tickets stay the same, so only the month count
    // changes between cases.
    clock.Set(c.today);
    const reports::RatesList list = reports::BuildRatesList(app);
    EXPECT_EQ(list.months, c.months);
    ASSERT_EQ(list.entries.size(), 8u);
    EXPECT_EQ(list.entries[0].rate, c.rate1);
    EXPECT_EQ(list.entries[0].cover, c.cover1);
    EXPECT_EQ(list.entries[6].rate, c.rate8);
    EXPECT_EQ(list.entries[6].cover, c.cover8);
  }
}

TEST_F(RatesList, EveryNamedDrugIsListedBeyondFiveHundred) {
  // Fills 1500 names so the list runs three times past five hundred. Only drug 1500 is dispensed,
  // 400 days back, which gives 13 whole months.
  for (int d = 1; d <= 1500; ++d) {
    app.drugs()[static_cast<std::size_t>(d)].setDrugName("دواء " + std::to_string(d));
  }
  Ticket(1, kToday - 400, {{1500, 13}});
  const reports::RatesList list = reports::BuildRatesList(app);
  ASSERT_EQ(list.entries.size(), 1500u);
  EXPECT_EQ(list.entries.back().drug, 1500);
  EXPECT_EQ(list.entries.back().rate, "1");  // 13 over 13 months
}

TEST_F(RatesList, CommandLineReportAndPrintout) {
  FillThePharmacy();
  testing_support::StoreTables(app);
  // The command line reads the program folder that StoreTables wrote, and its CSV must match the
  // stored golden file byte for byte.
  golden::CliRun run = golden::RunCli(platform.programFolder, clock, {"report", "rates"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  golden::ExpectMatches("rates.csv", run.out);

  // An extra argument must fail with status 2 and print nothing on standard output.
  golden::CliRun extra = golden::RunCli(platform.programFolder, clock, {"report", "rates", "x"});
  EXPECT_EQ(extra.status, 2);
  EXPECT_EQ(extra.out, "");

  util::RecordingPrintDevice device;
  const app::DeviceSource source = [&device]() -> util::PrintDevice& { return device; };
  std::ostringstream err;
  // A new App on the same clock and folders, so the printout depends on what is in the folder and
  // not on the first app's memory.
  core::App fresh{clock, platform, interaction};
  ASSERT_EQ(app::PrintRates(fresh, {}, source, err), 0) << err.str();
  ASSERT_EQ(device.jobs().size(), 1u);
  ExpectAt(device.jobs()[0], "15-06-2025", 30, 20, 20, 14);
  // Vitamin D is the seventh listed entry, and rows run 4 mm apart from the titles at 29, so it
  // sits at 29 + 4 * 7 = 57.
  ExpectAt(device.jobs()[0], "فيتامين د", 145, 40, 29 + 4 * 7, 8);
}

TEST_F(RatesList, TheMenuEntryAsksForOkThenPrintsThroughThePreview) {
  FillThePharmacy();
  // The unchecked cast relies on the fixture's platform handing out a recording device as the
  // app's printer.
  auto& device = static_cast<util::RecordingPrintDevice&>(app.printer());
  reports::PrintBalancesAndRates(app);
  EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{"انقر موافق لبدأ عملية الطباعة"});
  EXPECT_EQ(interaction.printouts, 1);
  ASSERT_EQ(device.jobs().size(), 1u);
  EXPECT_NE(Find(device.jobs()[0], "زنك"), nullptr);
}

// ---- the pages ----

reports::RatesList Numbered(int count, const std::string& rate = "3",
                            const std::string& cover = "4") {
  // Entry d is named "د" plus d and has balance 2d; for example entry 119 prints balance 238.
  reports::RatesList list;
  list.months = 5;
  for (int d = 1; d <= count; ++d) {
    list.entries.push_back({d, "د" + std::to_string(d), d * 2, rate, cover});
  }
  return list;
}

TEST(RatesPrintout, OnePageAtItsMillimetres) {
  util::RecordingPrintDevice device;
  // A size in force above 8 is lowered for the rows and must be back at 11 when the printout ends.
  device.SetFontSize(11);  // the size in force before the printout: above what a row holds
  reports::RatesList list;
  list.months = 5;
  list.entries = {{1, "باراسيتامول 500", 100, "10", "10"},
                  {4, "انسولين", 7, "0.01", "700"},
                  {2, "اموكسيسيلين", 10, "4", "2.5"}};
  reports::PrintBalancesAndRates(device, list, kToday);
  ASSERT_EQ(device.jobs().size(), 1u);
  const util::PrintedPage& page = device.jobs()[0];
  EXPECT_EQ(page.orientation, util::PrintDevice::kPortrait);
  EXPECT_EQ(device.FontSize(), 11);

  ExpectAt(page, "مديرية الشئون الصحية", 120, 100, 5, 12);
  ExpectAt(page, "مستشفي", 120, 100, 10, 12);
  ExpectAt(page, "صيدلية", 120, 100, 15, 12);
  ExpectAt(page, "مسئول العهدة", 130, 20, 275, 12);
  ExpectAt(page, "مدير المستشفي", 20, 20, 275, 12);
  ExpectAt(page, "ارصدة الصيدلية ومعدلات الصرف", 50, 100, 20, 14);
  ExpectAt(page, "15-06-2025", 30, 20, 20, 14);

  // The column titles of both blocks, in the size a 4 mm row holds.
  std::vector<std::pair<double, double>> itemTitles;
  // The item title appears once per block: first the right block at 145, then the left block at
  // 55, both on the title row at 29.
  for (const util::PrintedText& t : page.texts) {
    if (t.text == "الصنف") itemTitles.push_back({t.x, t.y});
  }
  EXPECT_EQ(itemTitles,
            (std::vector<std::pair<double, double>>{{Centred("الصنف", 145, 50, 8), 29},
                                                    {Centred("الصنف", 55, 50, 8), 29}}));
  // A title wider than its 15 mm cell on this device is printed smaller, inside it.
  const util::PrintedText* balanceTitle = Find(page, "رصيد حالي");
  ASSERT_NE(balanceTitle, nullptr);
  // The exact smaller size is not fixed; the test asks only that it is below 8 and that the title
  // is centred with it.
  EXPECT_LT(balanceTitle->fontSize, 8);
  EXPECT_DOUBLE_EQ(balanceTitle->x, Centred("رصيد حالي", 130, 15, balanceTitle->fontSize));
  EXPECT_EQ(balanceTitle->y, 29);

  // The entries in list order, rows of 4 mm under the titles; 0.01 and
  // the cover of a drug never dispensed.
  ExpectAt(page, "باراسيتامول 500", 145, 40, 33, 8);
  ExpectAt(page, "100", 130, 15, 33, 8);
  ExpectAt(page, "انسولين", 145, 40, 37, 8);
  ExpectAt(page, "0.01", 115, 15, 37, 8);
  ExpectAt(page, "700", 100, 15, 37, 8);
  ExpectAt(page, "2.5", 100, 15, 41, 8);

  // The rules, 3 wide: ten vertical from 29 down 240 mm, 61 horizontal
  // across 180 mm every 4 mm; the draw width back to 1 after them.
  std::vector<util::PrintedLine> horizontal, vertical;
  // Every rule has width 3. A rule with equal ends in y is horizontal; any other rule is vertical.
  for (const util::PrintedLine& l : page.lines) {
    EXPECT_EQ(l.width, 3);
    (l.y1 == l.y2 ? horizontal : vertical).push_back(l);
  }
  std::vector<double> xs;
  for (const util::PrintedLine& l : vertical) {
    EXPECT_EQ(l.y1, 29);
    EXPECT_EQ(l.y2, 269);
    xs.push_back(l.x1);
  }
  // The x positions come in drawing order: the left block from 10 to 100, then the right block
  // from 101 to 190.
  EXPECT_EQ(xs, (std::vector<double>{10, 25, 40, 55, 100, 101, 115, 130, 145, 190}));
  ASSERT_EQ(horizontal.size(), 61u);
  // 61 horizontal rules from 29 to 29 + 4 * 60 = 269, in order from top to bottom, matching the
  // 240 mm vertical span.
  for (int k = 0; k < 61; ++k) {
    EXPECT_EQ(horizontal[k], (util::PrintedLine{10, 29.0 + 4 * k, 190, 29.0 + 4 * k, 3}));
  }
  // The draw width goes back to 1 after the rules, so later drawing is not left at width 3.
  EXPECT_EQ(device.DrawWidth(), 1);
}

TEST(RatesPrintout, WithoutAWholeMonthTheRateAndCoverAreDashes) {
  util::RecordingPrintDevice device;
  // A size in force of 8 or less is kept for the rows, so the balance prints at 7.
  device.SetFontSize(7);  // a size in force that a row holds is kept
  reports::RatesList list;
  list.months = 0;
  list.entries = {{1, "زنك", 9, "-", "-"}};
  reports::PrintBalancesAndRates(device, list, kToday);
  const util::PrintedPage& page = device.jobs()[0];
  ExpectAt(page, "9", 130, 15, 33, 7);
  std::vector<double> dashes;
  for (const util::PrintedText& t : page.texts) {
    if (t.text == "-") dashes.push_back(t.x);
  }
  // The first dash is the rate cell at 115 and the second the cover cell at 100, in printing
  // order.
  EXPECT_EQ(dashes, (std::vector<double>{Centred("-", 115, 15, 7), Centred("-", 100, 15, 7)}));
}

TEST(RatesPrintout, ContinuesOnFurtherPagesOneHundredNineteenAPage) {
  struct Case {
    int entries;
    std::size_t pages;
  };
  // The right block holds 59 rows (33 to 265) and the left block 60 (33 to 269), so 119 entries
  // fit on a page. For example 500 entries need 5 pages (476 fill 4) and 1500 need 13 (1428 fill
  // 12); an empty list still prints one page.
  for (const Case& c : std::vector<Case>{{0, 1}, {119, 1}, {120, 2}, {500, 5}, {1500, 13}}) {
    SCOPED_TRACE(c.entries);
    util::RecordingPrintDevice device;
    const reports::RatesList list = Numbered(c.entries);
    reports::PrintBalancesAndRates(device, list, kToday);
    ASSERT_EQ(device.jobs().size(), c.pages);
    std::vector<std::string> names;
    for (const util::PrintedPage& page : device.jobs()) {
      // 61 horizontal and 10 vertical rules on every page, including a last page that is partly
      // empty.
      EXPECT_EQ(page.lines.size(), 71u);
      EXPECT_NE(Find(page, "ارصدة الصيدلية ومعدلات الصرف"), nullptr);
      EXPECT_NE(Find(page, "مدير المستشفي"), nullptr);
      for (const util::PrintedText& t : page.texts) {
        // Collects the entry names across all pages in printing order; they must equal the list
        // order, so no entry is lost or repeated at a page break.
        if (t.text.rfind("د", 0) == 0 && t.text.size() > 2 && t.text != "مدير المستشفي") {
          names.push_back(t.text);
        }
      }
    }
    std::vector<std::string> expected;
    for (const RateEntry& e : list.entries) expected.push_back(e.name);
    EXPECT_EQ(names, expected);
  }

  // Entry 59 closes the right block, 60 opens the left one, 119 is the last
  // row of the left block (below the last rule, above the signatures), 120
  // opens the next page.
  util::RecordingPrintDevice device;
  reports::PrintBalancesAndRates(device, Numbered(120), kToday);
  ExpectAt(device.jobs()[0], "د59", 145, 40, 265, 8);
  ExpectAt(device.jobs()[0], "د60", 55, 40, 33, 8);
  ExpectAt(device.jobs()[0], "د119", 55, 40, 269, 8);
  ExpectAt(device.jobs()[0], "238", 40, 15, 269, 8);
  ExpectAt(device.jobs()[1], "د120", 145, 40, 33, 8);
}

TEST(RatesPrintout, ATextWiderThanItsCellIsPrintedSmallerBetweenTheRules) {
  util::RecordingPrintDevice device;
  device.SetFontSize(12);
  reports::RatesList list;
  list.months = 5;
  const std::string longName = "اقراص باراسيتامول خمسمائة ملجم";  // 30 characters
  list.entries = {{1, longName, 1234567, "12345678", "0.2"}};
  reports::PrintBalancesAndRates(device, list, kToday);
  util::RecordingPrintDevice measure;
  struct Cell {
    std::string text;
    double left, width;
  };
  for (const Cell& c : std::vector<Cell>{
           {longName, 145, 40}, {"1234567", 130, 15}, {"12345678", 115, 15}, {"0.2", 100, 15}}) {
    SCOPED_TRACE(c.text);
    const util::PrintedText* t = Find(device.jobs()[0], c.text);
    ASSERT_NE(t, nullptr);
    measure.SetFontSize(t->fontSize);
    // Each cell keeps 0.5 mm clear of the rules on both sides, measured at the size actually
    // printed.
    EXPECT_GE(t->x, c.left + 0.5 - 1e-9);
    EXPECT_LE(t->x + measure.TextWidth(c.text), c.left + c.width - 0.5 + 1e-9);
  }
  // "0.2" already fits at 8, so it stays at the row size even though 12 was in force; only texts
  // too wide for their cell shrink.
  EXPECT_EQ(Find(device.jobs()[0], "0.2")->fontSize, 8);
  EXPECT_LT(Find(device.jobs()[0], longName)->fontSize, 8);
  EXPECT_EQ(device.FontSize(), 12);
}

}  // namespace
