// The administration store reports: use by pharmacological class, the
// documents dated in the future, an item's history, the filters and the
// export of their grid; form 118; and their command-line reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/form_input_box.h"
#include "drugs/form_ds.h"
#include "reports/form118_idara.h"
#include "reports/form_report_idara_store.h"
#include "storage/cp1256.h"
#include "tests/reports/golden.h"
#include "tests/reports/store_idara_fixture.h"
#include "tests/support/store_tables.h"
#include "util/dates.h"
#include "util/grid.h"
#include "util/grid_helpers.h"
#include "util/numbers.h"

namespace {

using reports::Form118Idara;
using reports::FormReportIdaraStore;
using store_idara_fixture::Day;
using store_idara_fixture::kNow;
using Rows = std::vector<std::vector<std::string>>;

// Every grid row after the header row 0, as copied by Grid::Row; a grid with only its header gives
// an empty vector.
Rows BodyOf(const util::Grid& grid) {
  Rows rows;
  for (int r = 1; r < grid.Rows(); ++r) rows.push_back(grid.Row(r));
  return rows;
}

// The body rows up to the last one with any text.
Rows FilledBodyOf(const util::Grid& grid) {
  Rows rows = BodyOf(grid);
  // Body row k sits at grid row k, so rows.size() is the grid index of the last remaining body
  // row. Only trailing rows without text are dropped; blank rows between filled ones stay.
  while (!rows.empty() && util::GridRowText(grid, static_cast<int>(rows.size())).empty()) {
    rows.pop_back();
  }
  return rows;
}

// One width per column, in column order.
std::vector<int> WidthsOf(const util::Grid& grid) {
  std::vector<int> widths;
  for (int c = 0; c < grid.Cols(); ++c) widths.push_back(grid.ColWidth(c));
  return widths;
}

// One alignment code per column, compared against the Grid constants.
std::vector<int> AlignmentsOf(const util::Grid& grid) {
  std::vector<int> codes;
  for (int c = 0; c < grid.Cols(); ++c) codes.push_back(grid.ColAlignment(c));
  return codes;
}

// The helpers install scripted handlers under a modal screen's name, so every report call that
// opens that dialog gets the canned reply; a later call replaces the handler under the same key.
class StoreReports : public store_idara_fixture::StoreFolder {
 protected:
  // The input dialog answers with this text (nothing: cancelled).
  void AnswerInput(std::optional<std::string> answer) {
    // The answer is captured by value, so the handler keeps it after the helper returns.
    interaction.screens["FFFIB"] = [answer](util::ModalScreen& screen) {
      auto& box = static_cast<core::FormInputBox&>(screen);
      if (!answer) {
        box.Cancel();
        return;
      }
      box.SetUserInput(*answer);
      box.Ok();
    };
  }
  // The drug search chooses the drug of this name (nothing: closed).
  void AnswerDrugSearch(std::optional<std::string> name) {
    // With no name the handler leaves the screen untouched, which the tests treat as the search
    // closed without a choice; otherwise the first match of the text is clicked.
    interaction.screens["FFFDS"] = [name](util::ModalScreen& screen) {
      if (!name) return;
      auto& search = static_cast<drugs::FormDs&>(screen);
      search.SetSearchText(*name);
      search.ClickItem(0);
    };
  }
};

// ---- report A: use by pharmacological class ----

TEST_F(StoreReports, OpensWithTheFiveColumnsOfItsWidthsAndNoTitle) {
  // Before any report runs, the grid already has the five widths and the title is empty.
  FormReportIdaraStore screen(app);
  EXPECT_EQ(screen.LLLTitle(), "");
  EXPECT_EQ(WidthsOf(screen.Xxx), (std::vector<int>{870, 3630, 1110, 2325, 1320}));
  screen.CopyColumnWidths();
  // The copy puts a script line on the clipboard naming the grid and its widths joined by dashes.
  EXPECT_EQ(platform.clipboard, "FlxSetColumnWdth Xxx,\"870-3630-1110-2325-1320\"");
  EXPECT_TRUE(screen.Xxx.UserResizesColumns());
}

TEST_F(StoreReports, UseByClassTotalsThePeriodPerDrugOrderedByClassName) {
  // FillTheStore supplies the drugs, orders and receipts that the expected rows below are built
  // from.
  FillTheStore();
  FormReportIdaraStore screen(app);
  // From 10 February to 11 February, both at 00:00: the start day's orders
  // and the one of 00:00 on the end day; not the one of 09:00 that day.
  AnswerDays({Day(2025, 2, 10), Day(2025, 2, 11)});
  // UseByClass asks for both days through the day dialog, then rebuilds the title, header, widths,
  // alignments and body.
  screen.UseByClass();

  EXPECT_EQ(screen.LLLTitle(),
            "اجمالي المنصرف في فترة من  10-02-2025  الي 11-02-2025  مرتبة حسب الفارماكولوجي ");
  // The end day answered last is left in app.chosenDay.
  EXPECT_EQ(app.chosenDay, Day(2025, 2, 11));
  EXPECT_EQ(screen.Xxx.Row(0),
            (std::vector<std::string>{"", "الصنف", "الوحدة", "التصنيف", "المنصرف"}));
  EXPECT_EQ(WidthsOf(screen.Xxx), (std::vector<int>{870, 3630, 1110, 2325, 1320}));
  EXPECT_EQ(AlignmentsOf(screen.Xxx), std::vector<int>(5, util::Grid::kAlignCentreTop));
  // Every named drug, with or without use; the blank record 4 is left out;
  // the drug without a class sorts first, equal classes keep the order the
  // blank-row removal left (the higher drug first).
  EXPECT_EQ(FilledBodyOf(screen.Xxx),
            (Rows{
                {"7", "اسبرين 81", "قرص", "", "0"},
                {"3", "انسولين", "فيال", "الأنسولين", "2"},
                {"1", "باراسيتامول 500", "قرص", "المسكنات غير الستيرويدية", "25"},
                {"5", "محلول ملح", "زجاجة", "محاليل", "4"},
                {"9", "سيفترياكسون", "فيال", "مضادات حيوية", "0"},
                {"2", "اموكسيسيلين", "كبسولة", "مضادات حيوية", "0"},
            }));
  // Filler rows up to the grid's height.
  EXPECT_EQ(screen.Xxx.Rows(), FormReportIdaraStore::kGridHeight / screen.Xxx.RowHeight() + 1);
}

// A first good run gives a body and title; each case then shows that a failed day input leaves
// both as they were.
TEST_F(StoreReports, UseByClassStopsWithoutADayOrWithTheEndBeforeTheStart) {
  FillTheStore();
  FormReportIdaraStore screen(app);
  AnswerDays({Day(2025, 2, 1), Day(2025, 3, 1)});
  screen.UseByClass();
  const Rows shown = BodyOf(screen.Xxx);
  const std::string title = screen.LLLTitle();
  // Without a body the unchanged checks below would pass on nothing.
  ASSERT_FALSE(shown.empty());

  struct Case {
    const char* what;
    std::vector<util::OleDate> answers;
    // How many modal screens the call opens before it stops.
    std::size_t asked;
  };
  // A 0 answer stands for a cancel: a cancelled start stops after one dialog, a cancelled end
  // after two, and an end before the start is refused only after both days were given.
  for (const Case& c :
       {Case{"start cancelled", {0}, 1}, Case{"end cancelled", {Day(2025, 2, 1), 0}, 2},
        Case{"end before start", {Day(2025, 2, 11), Day(2025, 2, 10)}, 2}}) {
    SCOPED_TRACE(c.what);
    std::vector<util::OleDate> answers = c.answers;
    // Each opening of the day dialog takes the front answer off this iteration's copy.
    interaction.screens["FFFDay"] = [&answers](util::ModalScreen& s) {
      auto& dialog = static_cast<core::FFFDay&>(s);
      ASSERT_FALSE(answers.empty());
      const util::OleDate day = answers.front();
      answers.erase(answers.begin());
      // Cancelling returns before the three text fields are filled.
      if (day == 0) return dialog.Cancel();
      // The OLE date is split into day, month and year and typed into the dialog's three fields.
      const util::CivilDateTime civil = util::ToCivil(day);
      dialog.Text1 = std::to_string(civil.day);
      dialog.Text2 = std::to_string(civil.month);
      dialog.Text3 = std::to_string(civil.year);
      dialog.Ok();
    };
    // The growth of modalScreens during the call is the number of dialogs shown.
    const std::size_t before = interaction.modalScreens.size();
    screen.UseByClass();
    EXPECT_EQ(interaction.modalScreens.size() - before, c.asked);
    EXPECT_EQ(BodyOf(screen.Xxx), shown);
    EXPECT_EQ(screen.LLLTitle(), title);
  }
}

// ---- report B: documents dated in the future ----

TEST_F(StoreReports, FutureDatedListsDocumentsAfterTodayLatestFirst) {
  FillTheStore();
  FormReportIdaraStore screen(app);
  // FutureDated takes no input; it compares the documents' dates with the clock.
  screen.FutureDated();
  EXPECT_EQ(screen.LLLTitle(), "الفواتير التي دخلت بتواريخ غير منطقية");
  EXPECT_EQ(screen.Xxx.Row(0), (std::vector<std::string>{"رقم الفاتورة", "", "التاريخ", "النوع"}));
  // The second column has width 0: it holds the date key, hidden but present in every row.
  EXPECT_EQ(WidthsOf(screen.Xxx), (std::vector<int>{3675, 0, 3090, 2505}));
  EXPECT_EQ(AlignmentsOf(screen.Xxx), std::vector<int>(4, util::Grid::kAlignCentre));
  // The receipt of today 15:00 (later than now, but today) is not listed;
  // the one of tomorrow is. An order and a receipt of one day: the order
  // first.
  const std::string tomorrow = std::to_string(util::SafeLong(Day(2025, 3, 21)));
  const std::string april = std::to_string(util::SafeLong(Day(2025, 4, 2)));
  EXPECT_EQ(BodyOf(screen.Xxx), (Rows{
                                    {"11", april, "2025-04-02", "منصرف"},
                                    {"12", tomorrow, "2025-03-21", "منصرف"},
                                    {"8", tomorrow, "2025-03-21", "وارد"},
                                }));

  // A day later, nothing of tomorrow is in the future any more.
  clock.Set(kNow + 1);
  // A second call replaces the previous body rather than adding to it.
  screen.FutureDated();
  EXPECT_EQ(BodyOf(screen.Xxx), (Rows{{"11", april, "2025-04-02", "منصرف"}}));
}

// ---- report C: an item's history ----

TEST_F(StoreReports, ItemHistoryListsTheDrugsLinesOfTheLastThreeYearsReceiptsInRed) {
  FillTheStore();
  FormReportIdaraStore screen(app);
  // The search picks the drug; the history then follows app.currentDrugNo, checked next.
  AnswerDrugSearch("باراسيتامول");
  screen.ItemHistory();
  EXPECT_EQ(app.currentDrugNo, 1);
  EXPECT_EQ(screen.LLLTitle(), "تتبع تاريخ صنف");
  EXPECT_EQ(screen.Xxx.Row(0),
            (std::vector<std::string>{"رقم الفاتورة", "النوع", "التاريخ", "الكمية", "", ""}));
  // The fifth column, 15 wide, shows the sort key; the sixth has width 0 and stays empty.
  EXPECT_EQ(WidthsOf(screen.Xxx), (std::vector<int>{2370, 2415, 2805, 1665, 15, 0}));
  EXPECT_EQ(AlignmentsOf(screen.Xxx), std::vector<int>(6, util::Grid::kAlignCentre));

  // The key is the date as a whole number: an afternoon rounds up to the
  // next day. Equal keys keep the order of insertion at the top: orders
  // before receipts, the higher number (and later line) first. The
  // documents of 1000 days ago are listed, those of 1100 days ago not.
  const auto key = [](util::OleDate d) { return std::to_string(util::SafeLong(d)); };
  // DateOnly drops the time of kNow, so longAgo is midnight 1000 days back.
  const util::OleDate longAgo = util::DateOnly(kNow) - 1000;
  const std::string longAgoText = util::DateToYmdText(longAgo);
  // For example the orders 8 and 7 of 28 February, made in the afternoon, take the key of 1 March
  // and sit with order 9 of 1 March, all above receipt 6 of that key; order 4 of 10 February
  // likewise sorts under orders 6 and 5 of 11 February.
  const Rows expected = {
      {"11", "منصرف", "2025-04-02", "4", key(Day(2025, 4, 2)), ""},
      {"8", "وارد", "2025-03-21", "70", key(Day(2025, 3, 21)), ""},
      {"10", "منصرف", "2025-03-20", "1", key(Day(2025, 3, 20)), ""},
      {"9", "منصرف", "2025-03-01", "9", key(Day(2025, 3, 1)), ""},
      {"8", "منصرف", "2025-02-28", "2", key(Day(2025, 3, 1)), ""},
      {"7", "منصرف", "2025-02-28", "11", key(Day(2025, 3, 1)), ""},
      {"6", "وارد", "2025-03-01", "80", key(Day(2025, 3, 1)), ""},
      {"5", "وارد", "2025-02-17", "50", key(Day(2025, 2, 17)), ""},
      {"6", "منصرف", "2025-02-11", "0", key(Day(2025, 2, 11)), ""},
      {"5", "منصرف", "2025-02-11", "7", key(Day(2025, 2, 11)), ""},
      {"4", "منصرف", "2025-02-10", "5", key(Day(2025, 2, 11)), ""},
      {"4", "منصرف", "2025-02-10", "20", key(Day(2025, 2, 11)), ""},
      {"4", "وارد", "2025-02-01", "0", key(Day(2025, 2, 1)), ""},
      {"4", "وارد", "2025-02-01", "150", key(Day(2025, 2, 1)), ""},
      {"3", "منصرف", "2025-01-20", "40", key(Day(2025, 1, 20)), ""},
      {"3", "وارد", "2025-01-15", "200", key(Day(2025, 1, 15)), ""},
      {"2", "منصرف", longAgoText, "25", key(longAgo), ""},
      {"2", "وارد", longAgoText, "300", key(longAgo), ""},
  };
  EXPECT_EQ(BodyOf(screen.Xxx), expected);
  // Row 0 is the header; only the body rows are checked, cell by cell.
  for (int row = 1; row < screen.Xxx.Rows(); ++row) {
    const bool incoming = screen.Xxx.Text(row, 1) == "وارد";
    for (int col = 0; col < screen.Xxx.Cols(); ++col) {
      // row * 10 + col labels the failing cell uniquely while the grid has at most ten columns.
      SCOPED_TRACE(row * 10 + col);
      const std::optional<util::Colour> colour = screen.Xxx.CellForeColour(row, col);
      // Rows of the receipt type carry the red foreground in every cell; all other rows have no
      // colour set.
      if (incoming) {
        EXPECT_EQ(colour, util::Rgb(195, 10, 10));
      } else {
        EXPECT_FALSE(colour.has_value());
      }
    }
  }
}

TEST_F(StoreReports, ItemHistoryWithTheSearchClosedListsNothingAndKeepsTheCurrentDrug) {
  FillTheStore();
  FormReportIdaraStore screen(app);
  // A different report fills the grid first, to show ItemHistory still rebuilds it to six columns
  // and a header even with no drug.
  screen.FutureDated();
  // A closed search must leave this preset drug number as it is.
  app.currentDrugNo = 3;
  AnswerDrugSearch(std::nullopt);
  screen.ItemHistory();
  EXPECT_EQ(app.currentDrugNo, 3);
  EXPECT_EQ(screen.LLLTitle(), "تتبع تاريخ صنف");
  EXPECT_EQ(screen.Xxx.Cols(), 6);
  EXPECT_EQ(screen.Xxx.Rows(), 1);
}

// ---- the filters and the export ----

TEST_F(StoreReports, FiltersKeepOrRemoveTheRowsHoldingTheAnswer) {
  FillTheStore();
  FormReportIdaraStore screen(app);
  screen.FutureDated();
  // The three future-dated rows: order 11, order 12, receipt 8.
  const Rows all = BodyOf(screen.Xxx);

  // Cancelled input: both filters keep every row.
  AnswerInput(std::nullopt);
  screen.FilterKeep();
  screen.FilterRemove();
  EXPECT_EQ(BodyOf(screen.Xxx), all);

  AnswerInput("وارد");
  // Removing the rows holding the receipt type text leaves the two orders in their order.
  screen.FilterRemove();
  EXPECT_EQ(BodyOf(screen.Xxx), (Rows{all[0], all[1]}));

  // A fresh run restores all three rows before the next filter.
  screen.FutureDated();
  AnswerInput("2025-03-21");
  // Rows 12 and 8 hold the date; kept, they come back as all[2] then all[1].
  screen.FilterKeep();
  // The kept rows come back in reverse order.
  EXPECT_EQ(BodyOf(screen.Xxx), (Rows{all[2], all[1]}));
}

TEST_F(StoreReports, FilterDialogsCarryTheirTitles) {
  // No data is needed since every input box is cancelled; only the titles are collected.
  FormReportIdaraStore screen(app);
  std::vector<std::string> titles;
  interaction.screens["FFFIB"] = [&titles](util::ModalScreen& s) {
    auto& box = static_cast<core::FormInputBox&>(s);
    titles.push_back(box.title());
    box.Cancel();
  };
  screen.FilterKeep();
  screen.FilterRemove();
  // SaveToCsv asks for the file name through the same input box.
  screen.SaveToCsv();
  EXPECT_EQ(titles, (std::vector<std::string>{"الابقاء علي", "ازالة من الجدول", "ادخل اسم الملف"}));
}

std::string ReadFile(const std::filesystem::path& file) {
  // Binary mode keeps the CR LF line ends as they were written.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoreReports, ExportWritesTheGridAsCsvInTheExportFolderAndOpensIt) {
  FillTheStore();
  FormReportIdaraStore screen(app);
  screen.FutureDated();
  AnswerInput("may");
  screen.SaveToCsv();

  // Outside network mode the file goes into the ZVK-excell folder under platform.root, named after
  // the answer plus .csv.
  const std::filesystem::path folder = platform.root / "ZVK-excell";
  const std::string bytes = ReadFile(folder / "may.csv");
  const std::string tomorrow = std::to_string(util::SafeLong(Day(2025, 3, 21)));
  // One line per grid row, each cell followed by a comma, in code page
  // 1256 with CR LF.
  // clang-format off
  const std::string april = std::to_string(util::SafeLong(Day(2025, 4, 2)));
  const std::string expected = "رقم الفاتورة,,التاريخ,النوع,\r\n"
                               "11," + april + ",2025-04-02,منصرف,\r\n"
                               "12," + tomorrow + ",2025-03-21,منصرف,\r\n"
                               "8," + tomorrow + ",2025-03-21,وارد,\r\n";
  // Comparing after decoding from code page 1256 checks the text; the next check confirms the
  // bytes hold the 1256 encoding of a cell.
  EXPECT_EQ(storage::DecodeCp1256(bytes), expected);
  // clang-format on
  EXPECT_NE(bytes.find(storage::EncodeCp1256String("وارد")), std::string::npos);
  // The folder is opened exactly once after writing, and success shows no message.
  ASSERT_EQ(platform.openedFolders.size(), 1u);
  EXPECT_EQ(platform.openedFolders[0], folder);
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(StoreReports, ExportRefusesAnEmptyNameOrAPathWithAMessage) {
  FillTheStore();
  FormReportIdaraStore screen(app);
  screen.FutureDated();
  struct Case {
    std::optional<std::string> answer;
  };
  // Cancel, empty, blank, a parent path and a sub-folder path are each refused with exactly one
  // message.
  for (const Case& c : {Case{std::nullopt}, Case{""}, Case{"   "}, Case{"../may"}, Case{"a/b"}}) {
    SCOPED_TRACE(c.answer.value_or("(cancelled)"));
    interaction.messages.clear();
    AnswerInput(c.answer);
    screen.SaveToCsv();
    ASSERT_EQ(interaction.messages.size(), 1u);
    // Only cancel, empty and blank answers must give the no-name text; the path answers need just
    // one message of any text.
    if (!c.answer || c.answer->find_first_not_of(' ') == std::string::npos) {
      EXPECT_EQ(interaction.messages[0].text, "لم يكتب اسم للملف");
    }
  }
  EXPECT_TRUE(platform.openedFolders.empty());
  // No file named only .csv from an empty name, and none beside the root from the parent path.
  EXPECT_FALSE(std::filesystem::exists(platform.root / "ZVK-excell" / ".csv"));
  EXPECT_FALSE(std::filesystem::exists(platform.root / "may.csv"));
}

TEST_F(StoreReports, ExportInNetworkModeWritesToTheCurrentFolder) {
  FillTheStore();
  FormReportIdaraStore screen(app);
  screen.FutureDated();
  platform.network = true;
  const std::filesystem::path here = temp.path() / "here";
  std::filesystem::create_directories(here);
  const std::filesystem::path before = std::filesystem::current_path();
  // The process working folder is switched for the export and restored right after it.
  std::filesystem::current_path(here);
  AnswerInput("may");
  screen.SaveToCsv();
  std::filesystem::current_path(before);

  EXPECT_TRUE(std::filesystem::exists(here / "may.csv"));
  EXPECT_FALSE(std::filesystem::exists(platform.root / "ZVK-excell"));
  ASSERT_EQ(platform.openedFolders.size(), 1u);
  // Both sides pass through weakly_canonical so the same folder matches however its path is
  // written.
  EXPECT_EQ(std::filesystem::weakly_canonical(platform.openedFolders[0]),
            std::filesystem::weakly_canonical(here));
}

// ---- form 118 ----

class Form118 : public store_idara_fixture::StoreFolder {};

TEST_F(Form118, OpensOnTheMonthBeforeNowWithTheDrugNames) {
  FillTheStore();
  Form118Idara screen(app);
  // The form opens on the day a month before the clock, 20 February 2025 at 10:00, and the month
  // label is its year and month as six digits.
  EXPECT_EQ(app.chosenDay, Day(2025, 2, 20, 10, 0));
  EXPECT_EQ(screen.LLLMOnth(), "202502");
  // The names of drugs 1, 2, 3, 5, 7 and 9 in record order; blank record 4 is left out, so a list
  // index is not a drug number.
  EXPECT_EQ(screen.List1(), (std::vector<std::string>{"باراسيتامول 500", "اموكسيسيلين", "انسولين",
                                                      "محلول ملح", "اسبرين 81", "سيفترياكسون"}));
  for (const util::Grid* grid : {&screen.Xxx1, &screen.Xxx2}) {
    EXPECT_EQ(WidthsOf(*grid), (std::vector<int>{1095, 1875, 3465, 1320}));
    EXPECT_EQ(AlignmentsOf(*grid), std::vector<int>(4, util::Grid::kAlignCentre));
    // Both header rows are four empty texts.
    EXPECT_EQ(grid->Row(0), std::vector<std::string>(4));
  }
  EXPECT_EQ(screen.LLLSabiq(), "");
  EXPECT_EQ(screen.LLLBaqi(), "");
}

TEST_F(Form118, ADrugListsItsLinesOfTheMonthWithTheMonthsFigures) {
  FillTheStore();
  Form118Idara screen(app);
  // List index 0 is drug 1.
  screen.ChooseDrug(0);  // باراسيتامول 500

  // The receipt of 1 March is not in February; a line of quantity 0 is
  // left out. The open order of the last day at 14:00 and the one of
  // 23:59 are in; an unknown recipient shows no name.
  EXPECT_EQ(FilledBodyOf(screen.Xxx1), (Rows{
                                           {"5", "2025-02-17", "مخزن الادوية", "50"},
                                           {"4", "2025-02-01", "الشركة المصرية", "150"},
                                       }));
  EXPECT_EQ(FilledBodyOf(screen.Xxx2), (Rows{
                                           {"8", "2025-02-28", "", "2"},
                                           {"7", "2025-02-28", "العناية المركزة", "11"},
                                           {"5", "2025-02-11", "قسم الجراحة", "7"},
                                           {"4", "2025-02-10", "قسم الباطنة", "5"},
                                           {"4", "2025-02-10", "قسم الباطنة", "20"},
                                       }));
  // The month's rows above the blank rows the grid was emptied to.
  EXPECT_EQ(screen.Xxx1.Rows(), 2 + Form118Idara::kEmptiedRows);
  EXPECT_EQ(screen.Xxx2.Rows(), 5 + Form118Idara::kEmptiedRows);
  // Before February: received 500 + 300 + 200, dispensed 30 + 25 + 40, on
  // an opening balance of 100.
  EXPECT_EQ(screen.LLLSabiq(), "1005");
  EXPECT_EQ(screen.LLLwarid(), "200");
  EXPECT_EQ(screen.LLLMonsarif(), "45");
  EXPECT_EQ(screen.LLLBaqi(), "1160");
}

TEST_F(Form118, AnotherMonthFromTheDayDialogAndACancelChangesNothing) {
  FillTheStore();
  Form118Idara screen(app);
  AnswerDays({Day(2025, 3, 5)});
  // ChooseMonth sets the month label from the day dialog; the figures stay empty until a drug is
  // chosen.
  screen.ChooseMonth();
  EXPECT_EQ(screen.LLLMOnth(), "202503");
  // The figures follow at the next choice of a drug.
  EXPECT_EQ(screen.LLLSabiq(), "");
  screen.ChooseDrug(0);
  EXPECT_EQ(FilledBodyOf(screen.Xxx1), (Rows{
                                           {"8", "2025-03-21", "الشركة المصرية", "70"},
                                           {"6", "2025-03-01", "مخزن الادوية", "80"},
                                       }));
  EXPECT_EQ(FilledBodyOf(screen.Xxx2), (Rows{
                                           {"10", "2025-03-20", "قسم الجراحة", "1"},
                                           {"9", "2025-03-01", "قسم الباطنة", "9"},
                                       }));
  // March opens on February's remainder 1160, receives 70 + 80 = 150, dispenses 1 + 9 = 10,
  // leaving 1300.
  EXPECT_EQ(screen.LLLSabiq(), "1160");
  EXPECT_EQ(screen.LLLwarid(), "150");
  EXPECT_EQ(screen.LLLMonsarif(), "10");
  EXPECT_EQ(screen.LLLBaqi(), "1300");

  // A cancelled day dialog keeps March.
  AnswerDays({0});
  screen.ChooseMonth();
  EXPECT_EQ(screen.LLLMOnth(), "202503");
  // List index 2 is drug 3; its March opening is 88 and one unit dispensed leaves 87.
  screen.ChooseDrug(2);  // انسولين, still March: opening 40 + 20 + 30 - 2
  EXPECT_EQ(FilledBodyOf(screen.Xxx1), Rows{});
  EXPECT_EQ(FilledBodyOf(screen.Xxx2), (Rows{{"12", "2025-03-21", "العناية المركزة", "1"}}));
  EXPECT_EQ(screen.LLLSabiq(), "88");
  EXPECT_EQ(screen.LLLBaqi(), "87");
}

TEST_F(Form118, ANameNoDrugHasAnyMoreEmptiesTheGrids) {
  FillTheStore();
  Form118Idara screen(app);
  screen.ChooseDrug(0);
  // drugs()[1] is drug 1; once renamed, the name at list index 0 matches no drug, so choosing it
  // empties both grids to kEmptiedRows blank rows and clears the figures.
  app.drugs()[1].setDrugName("باراسيتامول 1000");
  screen.ChooseDrug(0);
  EXPECT_EQ(FilledBodyOf(screen.Xxx1), Rows{});
  EXPECT_EQ(FilledBodyOf(screen.Xxx2), Rows{});
  EXPECT_EQ(screen.Xxx1.Rows(), Form118Idara::kEmptiedRows);
  EXPECT_EQ(screen.LLLSabiq(), "");
  // Index 6 lies past the six names; the grids stay emptied.
  screen.ChooseDrug(6);  // beyond the list
  EXPECT_EQ(screen.Xxx1.Rows(), Form118Idara::kEmptiedRows);
}

// ---- the command line ----

class StoreCommandLine : public store_idara_fixture::StoreFolder {};

TEST_F(StoreCommandLine, ReportsMatchTheirReferences) {
  FillTheStore();
  testing_support::StoreTables(app);
  struct Case {
    std::vector<std::string> command;
    const char* reference;
  };
  for (const Case& c : {
           Case{{"report", "store-a", "2025-02-01", "2025-03-01"}, "store-a.csv"},
           Case{{"report", "store-b"}, "store-b.csv"},
           Case{{"report", "store-c", "1"}, "store-c.csv"},
           Case{{"report", "form118", "202502", "1"}, "form118.csv"},
       }) {
    SCOPED_TRACE(c.reference);
    // Each command runs in the program folder with the fixture's clock, so store-b judges future
    // dates from the same now; status 0, empty stderr and stdout matching the reference file are
    // required.
    golden::CliRun run = golden::RunCli(platform.programFolder, clock, c.command);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    golden::ExpectMatches(c.reference, run.out);
  }
}

// Each wrong command exits with status 2, prints nothing on stdout and some text on stderr: a
// missing end day, 30 February, an end before the start, an extra argument, a missing, non-numeric
// or too large drug number, a month with a dash, month 13 and drug 0.
TEST_F(StoreCommandLine, RefusesWrongArguments) {
  testing_support::StoreTables(app);
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"report", "store-a", "2025-02-01"},
           {"report", "store-a", "2025-02-30", "2025-03-01"},
           {"report", "store-a", "2025-03-02", "2025-03-01"},
           {"report", "store-b", "2025-03-01"},
           {"report", "store-c"},
           {"report", "store-c", "x"},
           {"report", "store-c", "1501"},
           {"report", "form118", "2025-02", "1"},
           {"report", "form118", "202513", "1"},
           {"report", "form118", "202502", "0"},
       }) {
    std::string trace;
    // The words joined by spaces label the failing command.
    for (const std::string& word : command) trace += word + " ";
    SCOPED_TRACE(trace);
    golden::CliRun run = golden::RunCli(platform.programFolder, clock, command);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.err.empty());
  }
}

}  // namespace
