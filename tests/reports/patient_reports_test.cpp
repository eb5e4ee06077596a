// The detailed patient statistics and a patient's drugs over a period:
// their grids, totals, clicks, saves and the one-pass grouping against the
// scan per patient and per drug.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dispensing/patients.h"
#include "reports/form_marid_drugs.h"
#include "reports/form_marid_q2.h"
#include "storage/helpers.h"
#include "tests/reports/patient_fixture.h"
#include "util/dates.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using reports::FormMaridDrugs;
using reports::FormMaridQ2;
using util::MakeDate;

class PatientReports : public patient_test::PatientFixture {
 protected:
  // The folder is only filled, not stored: the screens read the records in app directly.
  void SetUp() override { PutFolder(); }

  // Returns the first body row whose column 0 equals the number, or -1.
  int Row(const util::Grid& grid, const std::string& number) {
    for (int r = 1; r < grid.Rows(); ++r) {
      if (grid.Text(r, 0) == number) return r;
    }
    return -1;
  }
};

TEST_F(PatientReports, StatisticsListEveryPatientWhoReceivedAnythingByDescendingNumber) {
  FormMaridQ2 screen(app);
  // The default period is the month before today, 15 March: 1 to 28 February, written
  // day-month-year.
  EXPECT_EQ(screen.LLLDate1(), "01-02-2025");  // the previous month
  EXPECT_EQ(screen.LLLDate2(), "28-02-2025");
  // The grid holds 30 rows before Run and still 30 after four patients; rows below the patients
  // are filler.
  EXPECT_EQ(screen.XXX.Rows(), 30);
  screen.Run();
  // 107 with the 1.07 gives 107, 100 and 7; the kidney patient's 100 gives
  // 100, 93.46 and 6.54 (the last day counts at 15:00). Patient 6 has no
  // name, 0 and 1.5 are no patients, patient 5 received nothing.
  EXPECT_EQ(FilledRows(screen.XXX),
            (Rows{{"4", "Kareem, \"the\" first", "59.65", "55.75", "3.9", "", "Print"},
                  {"3", "سعيد محمود", "44.96", "42.02", "2.94", "General", "Print"},
                  {"2", "فاطمة علي", "100", "93.46", "6.54", "Kidny", "Print"},
                  {"1", "سعيد محمود", "107", "100", "7", "General", "Print"}}));
  // Patient 3's 44.96 comes from 2×10×1.07 = 21.4, 3×3.33×1.07 = 10.69, 7×0.1×1.07 = 0.75,
  // 3.33×1.07 = 3.56 and 4×2×1.07 = 8.56. Dividing by 1.07 gives 42.02. Rows run by descending
  // record number.
  EXPECT_EQ(screen.XXX.Rows(), 30);
  EXPECT_TRUE(screen.LLLOKEnabled());
  EXPECT_EQ(screen.LLLOKCaption(), "تنفيذ");
  EXPECT_FALSE(screen.WaitShown());
  // No yield happens during Run.
  EXPECT_EQ(platform.yields, 0);  // built in one go, without a yield per patient
  const std::vector<int> widths = {800, 3100, 1400, 1400, 1400, 1350, 1200};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(screen.XXX.ColWidth(c), widths[static_cast<std::size_t>(c)]);
    EXPECT_EQ(screen.XXX.ColAlignment(c), util::Grid::kAlignCentreTop);
    // The caption row is left empty in every column.
    EXPECT_EQ(screen.XXX.Text(0, c), "");
  }

  // Sorted by name as words of the Arabic locale; the rows keep their cells.
  screen.SortByName();
  std::vector<std::string> order;
  for (const auto& row : FilledRows(screen.XXX)) order.push_back(row[0] + " " + row[1]);
  EXPECT_EQ(order, (std::vector<std::string>{"3 سعيد محمود", "1 سعيد محمود", "2 فاطمة علي",
                                             "4 Kareem, \"the\" first"}));
}

TEST_F(PatientReports, StatisticsIgnoreAnEmptyOrReversedPeriodAndADateEmptiesTheList) {
  FormMaridQ2 screen(app);
  screen.Run();
  ASSERT_EQ(FilledRows(screen.XXX).size(), 4u);
  // A cancelled day dialog leaves no start. The click alone empties the list while keeping its 30
  // rows, and Run without a start lists nothing.
  ScriptDay(0, 0, 0);  // cancelled: no start
  screen.ClickDate1();
  EXPECT_TRUE(FilledRows(screen.XXX).empty());
  EXPECT_EQ(screen.XXX.Rows(), 30);
  screen.Run();
  EXPECT_TRUE(FilledRows(screen.XXX).empty());

  // A start of 1 March after the 28 February end is reversed, and lists nothing.
  ScriptDay(2025, 3, 1);  // after the end
  screen.ClickDate1();
  screen.Run();
  EXPECT_TRUE(FilledRows(screen.XXX).empty());

  // A single day covers all of it: ticket 3 at 15:00 on 28 February counts, and only for patient
  // 2.
  ScriptDay(2025, 2, 28);  // one day: only the kidney ticket at 15:00
  screen.ClickDate1();
  screen.Run();
  EXPECT_EQ(FilledRows(screen.XXX).size(), 1u);
  EXPECT_EQ(screen.XXX.Text(1, 0), "2");
}

TEST_F(PatientReports, AClickListsThePatientsDrugsWithTheThreeTotals) {
  FormMaridQ2 screen(app);
  screen.Run();
  // A click on the name column lists drugs without printing.
  screen.ClickUpper(Row(screen.XXX, "3"), 1);
  // Drug 7 has no name: it is not listed, though its money counts above.
  EXPECT_EQ(FilledRows(screen.XXX2),
            (Rows{{"3", "Zantac", "7", "0.1", "0.11", "0.7", "0.75", "0.05"},
                  {"2", "بنادول اقراص", "4", "3.33", "3.56", "13.32", "14.25", "0.93"},
                  {"1", "Augmentin 1g", "2", "10", "10.7", "20", "21.4", "1.4"}}));
  // Zantac: 7×0.1 = 0.7 inside and 0.75 outside. Totals: 34.02 = 0.7 + 13.32 + 20 and 36.4 = 0.75
  // + 14.25 + 21.4, so the difference is 2.38. Drug 7's 8 and 8.56 are left out here, unlike the
  // 44.96 above.
  EXPECT_EQ(screen.XXX2.Rows(), 3 + 30);
  EXPECT_EQ(screen.TotalInternal(), "34.02");
  EXPECT_EQ(screen.TotalExternal(), "36.4");
  EXPECT_EQ(screen.Difference(), "2.38");
  EXPECT_EQ(printer.jobs().size(), 0u);  // not the "Print" cell
  const std::vector<int> widths = {1000, 3100, 1000, 1100, 1100, 1100, 1100, 1100};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(screen.XXX2.ColWidth(c), widths[static_cast<std::size_t>(c)]);
    EXPECT_EQ(screen.XXX2.ColAlignment(c), util::Grid::kAlignCentreTop);
  }

  // A row without a patient lists nothing.
  screen.ClickUpper(20, 6);
  EXPECT_TRUE(FilledRows(screen.XXX2).empty());
  EXPECT_EQ(screen.TotalInternal(), "0");
  EXPECT_EQ(printer.jobs().size(), 0u);
}

TEST_F(PatientReports, ThePrintCellPrintsTheStatementOfThePatientsClassification) {
  struct Case {
    const char* patient;
    const char* expectedTitle;  // a column title only that statement has; null: nothing printed
  };
  // Classification 0 prints the general statement and 66 the kidney one. Patient 4's
  // classification 5 lists the drugs but prints nothing.
  for (Case c : {Case{"1", "س.خارجي"}, Case{"2", "سعر الداخلي"}, Case{"4", nullptr}}) {
    SCOPED_TRACE(c.patient);
    // Printer jobs persist across cases, so each case counts from its own starting number.
    const std::size_t before = printer.jobs().size();
    FormMaridQ2 screen(app);
    screen.Run();
    screen.ClickUpper(Row(screen.XXX, c.patient), 6);
    EXPECT_FALSE(FilledRows(screen.XXX2).empty());
    if (c.expectedTitle == nullptr) {
      EXPECT_EQ(printer.jobs().size(), before);
      continue;
    }
    ASSERT_EQ(printer.jobs().size(), before + 1);
    EXPECT_EQ(Texts(printer.jobs().back(), c.expectedTitle).size(), 1u);
    EXPECT_EQ(Texts(printer.jobs().back(), "Augmentin 1g").size(), 1u);
  }
}

TEST_F(PatientReports, TheListIsSavedAsAWorkbookOnTheDesktopUnderTheTypedName) {
  FormMaridQ2 screen(app);
  screen.Run();
  const std::filesystem::path desktop = platform.DesktopFolder();
  std::filesystem::create_directories(desktop);

  // Both a cancelled prompt and the typed word "Cancel" must leave the desktop empty.
  ScriptInput("", false);
  screen.SaveToExcel();
  ScriptInput("Cancel");
  screen.SaveToExcel();
  EXPECT_TRUE(std::filesystem::is_empty(desktop));

  ScriptInput("february");
  screen.SaveToExcel();
  EXPECT_TRUE(std::filesystem::exists(desktop / "february.xlsx"));

  // A name that climbs out of the desktop is refused, no file is written two levels up, and one
  // message is shown.
  ScriptInput("../outside");
  screen.SaveToExcel();
  EXPECT_FALSE(std::filesystem::exists(desktop.parent_path().parent_path() / "outside.xlsx"));
  EXPECT_EQ(ui.messages.size(), 1u);  // the refusal is shown
}

TEST_F(PatientReports, TheFileNamePromptAsksForANameOnTheDesktop) {
  FormMaridQ2 screen(app);
  std::string title;
  ui.screens[std::string(core::FormInputBox::kName)] = [&title](util::ModalScreen& s) {
    auto& box = static_cast<core::FormInputBox&>(s);
    title = box.title();
    box.Cancel();
  };
  screen.SaveToExcel();
  EXPECT_EQ(title, "ادخل اسم للملف وسيتم حفظه علي سطح المكتب");
}

// The list as the screen's design builds it: one scan of the tickets per
// patient, each row put in at row 1.
util::Grid PerPatientWay(const core::App& app, util::OleDate from, util::OleDate to) {
  // Reference for the one-pass report: one scan per patient from 1 to 30000, each row put in at
  // row 1, so the rows end in descending patient number with the same layout.
  util::Grid grid("XXX", 1, 7);
  reports::SetPatientStatisticsLayout(grid);
  for (std::int32_t p = 1; p <= 30000; ++p) {
    const std::string name = storage::CleanText(app.patients()[static_cast<std::size_t>(p)].name());
    if (name.empty()) continue;
    const float m = reports::PatientMoneyInPeriod(app, p, from, to);
    // The negated test skips zero, negative and NaN money alike.
    if (!(m > 0)) continue;
    grid.AddRow();
    // Money, money / 1.07 and their difference, each rounded to two places: 107 gives 107, 100 and
    // 7.
    grid.SetRow(1, {std::to_string(p), name, reports::ShortFloatText(storage::Round2(m)),
                    reports::ShortFloatText(storage::Round2(m / 1.07)),
                    reports::ShortFloatText(storage::Round2(m - m / 1.07)),
                    dispensing::ClassificationText(
                        app.patients()[static_cast<std::size_t>(p)].classification()),
                    "Print"});
  }
  return grid;
}

TEST_F(PatientReports, OnePassGivesWhatAScanPerPatientAndPerDrugGives) {
  // A busier folder: 400 tickets of 12 patients (some nameless, some odd
  // recipient numbers) over three months, lines of 12 drugs with gaps.
  for (std::size_t d = 1; d <= 12; ++d) {
    Drug(d, "drug " + std::to_string(d), 0.37f * static_cast<float>(d) + 0.01f);
  }
  for (std::size_t p = 1; p <= 12; ++p) {
    // Patients 5 and 10 stay nameless. Names repeat by p % 4, giving namesakes, and even numbers
    // are kidney patients.
    if (p % 5 != 0) Patient(p, "patient " + std::to_string(p % 4), p % 2 == 0 ? 66 : 0);
  }
  // A linear congruential generator with a fixed seed, so every run builds the same folder; the
  // low 8 bits are dropped before the modulo.
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (std::size_t n = 1; n <= 400; ++n) {
    auto& t = app.tickets()[n];
    t = storage::TicketRecord{};
    for (int line = 1; line <= 30; ++line) {
      // About one line in four is used. Drugs run from 0 to 13, including numbers outside the
      // named 1 to 12, and quantities run from -3 to 36, so zero and negative lines occur.
      if (next(4) != 0) continue;
      t.setDrugIndex(line, static_cast<std::int16_t>(next(14)));
      t.setQuantity(line, static_cast<std::int32_t>(next(40)) - 3);
    }
    // A day from 0 to 89 after 1 January, plus a whole hour as a fraction of the day.
    t.setTicketDate(MakeDate(2025, 1, 1) + next(90) + next(24) / 24.0);
    t.setClassification(next(3) == 0 ? 66 : 0);
    const std::uint32_t who = next(15);
    // who 0 to 12 is used as it is, 13 becomes 2.5 and 14 becomes -1: recipients that are no
    // patient.
    t.setPatientIndex(who == 13 ? 2.5 : who == 14 ? -1.0 : static_cast<double>(who));
  }
  app.settings().setTicketCount(400);

  for (auto [from, to] : {std::pair{MakeDate(2025, 1, 1), MakeDate(2025, 3, 31)},
                          std::pair{MakeDate(2025, 2, 1), MakeDate(2025, 2, 28)},
                          std::pair{MakeDate(2025, 2, 14), MakeDate(2025, 2, 14)}}) {
    SCOPED_TRACE(util::FormatDayMonthYear(from));
    util::Grid onePass("XXX", 1, 7);
    reports::FillPatientStatistics(app, from, to, onePass);
    const util::Grid scans = PerPatientWay(app, from, to);
    // A single day may have no rows, so the row floor applies only to the longer ranges.
    if (from != to) ASSERT_GT(scans.Rows(), 2);
    ASSERT_EQ(onePass.Rows(), scans.Rows());
    // Every row, captions included, must match cell by cell.
    for (int r = 0; r < scans.Rows(); ++r) EXPECT_EQ(onePass.Row(r), scans.Row(r)) << r;

    for (std::int32_t p = 0; p <= 12; ++p) {
      const std::vector<float> grouped = reports::PatientDrugQuantities(app, p, from, to);
      for (std::int16_t d = 0; d <= 13; ++d) {
        // The one-pass quantities, indexed by drug, must equal each per-drug scan exactly, for
        // patients 0 to 12 and drugs 0 to 13.
        EXPECT_EQ(grouped[static_cast<std::size_t>(d)],
                  reports::PatientDrugQuantity(app, d, p, from, to))
            << "patient " << p << " drug " << d;
      }
    }
  }
}

TEST_F(PatientReports, APatientsDrugsShowTenderValueFeeAndSevenPercent) {
  // Entry 1 of the list for "سعيد" is record 3.
  ScriptPickEntry("سعيد", 1);  // the second "سعيد محمود" of the list: record 3
  FormMaridDrugs screen(app);
  EXPECT_EQ(screen.LLLdate1(), "");
  EXPECT_EQ(screen.Xxx.Rows(), 30);
  screen.ClickName();
  EXPECT_EQ(screen.patient(), 3);
  EXPECT_EQ(screen.LLLMaridName(), "سعيد محمود");
  ScriptDay(2025, 2, 1);
  screen.ClickDate1();
  // An end of 27 February still takes ticket 10 at 23:59 that day.
  ScriptDay(2025, 2, 27);  // ticket 10 at 23:59 of the last day counts
  screen.ClickDate2();
  EXPECT_EQ(screen.LLLdate1(), "2025-02-01");
  EXPECT_EQ(screen.LLLDate2(), "2025-02-27");
  screen.Ok();
  // 2 units at 10 with a fee rate of 5: 20, 1, 1.4 and 22.4. Drug 7 has no
  // name but was received, so it is listed.
  EXPECT_EQ(FilledRows(screen.Xxx), (Rows{{"7", "", "4", "8", "0", "0.56", "8.56"},
                                          {"3", "Zantac", "7", "0.7", "0.07", "0.05", "0.82"},
                                          {"2", "بنادول اقراص", "4", "13.32", "0", "0.93", "14.25"},
                                          {"1", "Augmentin 1g", "2", "20", "1", "1.4", "22.4"}}));
  EXPECT_EQ(screen.Xxx.Row(0),
            (std::vector<std::string>{"ID", "اسم الصنف", "الكمية", "قيمة المناقصة", "رسم الشراء",
                                      "سبعة%", "اجمالي"}));
  const std::vector<int> widths = {630, 2910, 960, 1200, 1155, 945, 1155};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(screen.Xxx.ColWidth(c), widths[static_cast<std::size_t>(c)]);
    EXPECT_EQ(screen.Xxx.ColAlignment(c), util::Grid::kAlignCentre);
  }
  EXPECT_EQ(screen.TotalTender(), "42.02");
  EXPECT_EQ(screen.TotalFee(), "1.07");
  EXPECT_EQ(screen.TotalSeven(), "2.94");
  // 42.02 = 8 + 0.7 + 13.32 + 20 and 1.07 = 0.07 + 1, so 42.02 + 1.07 + 2.94 = 46.03.
  EXPECT_EQ(screen.Total(), "46.03");

  // The first "سعيد محمود", record 1: his own drugs.
  ScriptPickEntry("سعيد", 0);
  // Choosing another patient empties the grid until Ok. Ok reuses the 1 to 27 February days:
  // ticket 2 alone gives 100 + 5 + 7 = 112.
  screen.ClickName();
  EXPECT_TRUE(FilledRows(screen.Xxx).empty());
  screen.Ok();
  EXPECT_EQ(FilledRows(screen.Xxx), (Rows{{"1", "Augmentin 1g", "10", "100", "5", "7", "112"}}));
}

TEST_F(PatientReports, NoPatientChosenListsNothing) {
  FormMaridDrugs screen(app);
  screen.ClickName();  // the list closed without a choice
  EXPECT_EQ(screen.patient(), 0);
  EXPECT_EQ(screen.LLLMaridName(), "");
  ScriptDay(2025, 2, 1);
  screen.ClickDate1();
  // The second day click answers from the same script, so the period is the single day 1 February.
  screen.ClickDate2();
  screen.Ok();
  EXPECT_TRUE(FilledRows(screen.Xxx).empty());
  // With no patient, saving shows no message and creates no folder.
  screen.SaveCsv();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Varavizid Excells"));
}

TEST_F(PatientReports, TheCsvFileGoesIntoItsFolderUnderASafeName) {
  struct Case {
    const char* name;
    const char* file;
  };
  // Path separators, the reserved characters, dot-only names and surrounding spaces and dots must
  // all give a plain file name.
  for (Case c :
       {Case{"سعيد محمود", "سعيد محمود.csv"},
        Case{"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.csv"}, Case{"../../up", "_.._up.csv"},
        Case{"..", "_.csv"}, Case{" name. ", "name.csv"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reports::PatientFileName(c.name) + ".csv", c.file);
  }

  // A record named like a path is saved under its cleaned name inside the folder; "Done" is shown
  // and the folder opened once.
  Patient(9, "../../../etc/x", 0);
  ScriptPickEntry("etc", 0);
  FormMaridDrugs screen(app);
  screen.ClickName();
  ASSERT_EQ(screen.patient(), 9);
  screen.SaveCsv();
  const std::filesystem::path folder = temp.path() / "Varavizid Excells";
  EXPECT_TRUE(std::filesystem::exists(folder / "_.._.._etc_x.csv"));
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Done"}));
  ASSERT_EQ(platform.openedFolders.size(), 1u);
  EXPECT_EQ(platform.openedFolders[0], folder);

  ScriptPickEntry("زينب", 0);
  screen.ClickName();
  ScriptDay(2025, 2, 1);
  screen.ClickDate1();
  screen.ClickDate2();
  screen.Ok();
  // Zainab received nothing, yet the file is written with captions and 29 empty rows.
  screen.SaveCsv();
  std::ifstream in(folder / "زينب محمود.csv", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Captions and 29 empty rows, every cell followed by a comma.
  EXPECT_EQ(text.substr(0, 4), "ID,\xC7");
  // The last row's empty cells each end in a comma, then CRLF.
  EXPECT_EQ(text.substr(text.size() - 9), ",,,,,,,\r\n");

  // From the network nothing is saved.
  platform.network = true;
  ui.messages.clear();
  std::filesystem::remove_all(folder);
  screen.SaveCsv();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
