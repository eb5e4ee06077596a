// The permit 111 printouts on the recording device: every text and rule of
// each layout at its millimetres (shifted by the printer choice's offsets),
// the drug lines numbered without gaps, the requirement only for recipients
// 1..500, the quantities in words, the governorate gate and the copies.

#include "store/permit_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "core/form_pharmacy_info.h"
#include "core/form_print.h"
#include "storage/ticket_record.h"
#include "tests/support/fakes.h"
#include "util/recording_print_device.h"
#include "util/tafqit.h"

namespace {

using store::PermitLayout;

// Both offsets are added to every expected x and y, matching the printer choice's settings made in
// the fixture.
constexpr double kX0 = 5;   // the printer choice's left offset
constexpr double kY0 = 8;   // and its top offset
constexpr std::int32_t kOrder = 9;
constexpr std::int32_t kRecipient = 7;

const std::string kGovernorate = "الدقهلية";
const std::string kRecipientName = "مستشفي المنصورة";
const std::string kDirectorate = "مديرية الشئون الصحية بالدقهلية";
// This note is printed near the foot of the blank form only.
const std::string kNote =
    "هذا النموذج مسبق التجهيز لاذن 111 طلبيات ليتم تعبئته بواسطة النظام الالكتروني  لمخازن ادارة "
    "الصيدلة بمديرية الشئون الصحية";

// A text expected centred in the box left .. left + width (mm from x0),
// its top at y (mm from y0).
struct Placed {
  // The text is centred in a box given by left and width in millimetres from x0, with its top at y
  // in millimetres from y0. The size is in points.
  std::string text;
  double left;
  double width;
  double y;
  double size;
};

// One ruled row expected: the widths from x0, its top (mm from y0).
struct Ruled {
  // Top and height are in millimetres from y0. Thickness is the line width the device records, and
  // the column widths run left to right from x0.
  double top;
  double height;
  int thickness;
  std::vector<double> widths;
};

// UTF-8 continuation bytes (10xxxxxx) are skipped, so each two-byte Arabic letter counts once.
// "قرص" is 6 bytes but 3 code points.
std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

double Width(const std::string& text, double size) {
  return util::RecordingPrintDevice::kMmPerPointPerCharacter * size *
         static_cast<double>(CodePoints(text));
}

// A tolerance of 1e-6 mm absorbs the rounding in the sums of offsets and widths.
bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

// Every expected text is on the page, centred, bold, at its size; and the
// page holds no other text.
void ExpectTexts(const util::PrintedPage& page, const std::vector<Placed>& expected) {
  for (const Placed& p : expected) {
    SCOPED_TRACE(p.text + " at y0 + " + std::to_string(p.y));
    // For example, a text 6 mm wide in the serial box (left 179, width 10) is expected at 5 + 179
    // + 2 = 186.
    const double x = kX0 + p.left + (p.width - Width(p.text, p.size)) / 2;
    const util::PrintedText* found = nullptr;
    for (const util::PrintedText& t : page.texts) {
      if (t.text == p.text && Near(t.y, kY0 + p.y) && Near(t.x, x)) found = &t;
    }
    ASSERT_NE(found, nullptr) << "expected at x " << x;
    EXPECT_DOUBLE_EQ(found->fontSize, p.size);
    EXPECT_TRUE(found->bold);
  }
  // Only this count proves the page has no extra text, because the search above only checks that
  // each expected text is present.
  EXPECT_EQ(page.texts.size(), expected.size());
}

// The rules of the rows in order: per row the vertical lines at x0 and
// after each column, then the top and bottom lines.
void ExpectRules(const util::PrintedPage& page, const std::vector<Ruled>& rows) {
  // Each row yields its left edge, one vertical line after each column, then its top and bottom
  // lines. That gives columns + 3 lines per row, in the order the device must record them.
  std::vector<util::PrintedLine> expected;
  for (const Ruled& r : rows) {
    double x = kX0;
    const double top = kY0 + r.top;
    expected.push_back({x, top, x, top + r.height, r.thickness});
    for (double w : r.widths) {
      x += w;
      expected.push_back({x, top, x, top + r.height, r.thickness});
    }
    expected.push_back({kX0, top, x, top, r.thickness});
    expected.push_back({kX0, top + r.height, x, top + r.height, r.thickness});
  }
  ASSERT_EQ(page.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    EXPECT_TRUE(Near(page.lines[i].x1, expected[i].x1) && Near(page.lines[i].y1, expected[i].y1) &&
                Near(page.lines[i].x2, expected[i].x2) && Near(page.lines[i].y2, expected[i].y2));
    EXPECT_EQ(page.lines[i].width, expected[i].width);
  }
}

// The information row's widths sum to 189 mm. Both drug rows sum to 190 mm: the layout without
// requirement widens the name and notes cells to 70 mm by dropping the 20 mm requirement cell.
const std::vector<double> kInfo = {31, 32, 31, 32, 31, 32};
const std::vector<double> kDrugs = {60, 20, 20, 20, 60, 10};
const std::vector<double> kDrugsNoRequirement = {70, 20, 20, 70, 10};

// The information row's texts at y (the empty first box prints nothing).
std::vector<Placed> InfoTexts(double y) {
  // The boxes start at 31.5, 63, 94.5, 126 and 157 mm from x0. The text box from 0 to 31.5 mm
  // stays empty.
  return {{"المسلم", 31.5, 31.5, y, 13},
          {"2025-12-09", 63, 31.5, y, 13},
          {"تاريخ الاذن", 94.5, 31.5, y, 13},
          {"125", 126, 31.5, y, 13},
          {"رقم الاذن", 157, 31.5, y, 13}};
}

// There are four boxes of 47.5 mm each, 190 mm in all.
std::vector<Placed> Signatures(double y, double size) {
  return {{"يعتمد", 0, 47.5, y, size},
          {"مراقبة العهد", 47.5, 47.5, y, size},
          {"المستلم", 95, 47.5, y, size},
          {"الطالب", 142.5, 47.5, y, size}};
}

void Append(std::vector<Placed>& to, const std::vector<Placed>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

class PermitPrint : public ::testing::Test {
 protected:
  // The data folder is created before any table is written. The print offsets are stored as
  // floats, so kX0 and kY0 are whole millimetres that convert exactly.
  PermitPrint() : platform(folder.path()), app(clock, platform, ui, &device) {
    std::filesystem::create_directories(platform.programFolder / "Files" / "DBI");
    app.settings().setTicketCount(1000);
    app.settings().setGovernorate(kGovernorate);
    app.settings().setPrintLeft(static_cast<float>(kX0));
    app.settings().setPrintTop(static_cast<float>(kY0));
    EXPECT_TRUE(app.patients()[kRecipient].setName(kRecipientName));
    // In this fixture the third value is the drug's unit code. Code 4 prints one unit name, code 1
    // another, and code 0 prints no unit.
    PutDrug(1, "Panadol", 4);   // "امبولة"
    PutDrug(2, "Augmentin", 0);  // no unit
    PutDrug(3, "Cataflam", 1);
    // The recipient's monthly requirements: drug 2 has none written.
    app.hospitals()[kRecipient].setMonthlyRequirement(1, 30);
    app.hospitals()[kRecipient].setMonthlyRequirement(3, 1500);
    // Lines 1, 3 and 5 of the order hold drugs; 2 and 4 are empty.
    storage::TicketRecord& t = app.tickets()[kOrder];
    t.setPatientIndex(kRecipient);
    t.setTicketDate(46000.75);  // 2025-12-09 18:00
    t.setManualVoucherNo(125);
    t.setState(1);
    SetLine(1, 1, 5);
    SetLine(3, 2, 12);
    SetLine(5, 3, 1236);
  }

  void PutDrug(std::size_t n, const std::string& name, std::int16_t unit) {
    app.drugs()[n].setDrugName(name);
    app.drugs()[n].setUnitCode(unit);
  }
  void SetLine(int line, std::int16_t drug, std::int32_t quantity) {
    app.tickets()[kOrder].setDrugIndex(line, drug);
    app.tickets()[kOrder].setQuantity(line, quantity);
  }

  // Each fixture test expects exactly one job on the shared device.
  const util::PrintedPage& Print(PermitLayout layout) {
    EXPECT_TRUE(store::PrintPermit(app, device, kOrder, layout));
    EXPECT_EQ(device.jobs().size(), 1u);
    return device.jobs().back();
  }

  testing_support::TempFolder folder;
  testing_support::FakeClock clock{46001.5};
  testing_support::FakePlatform platform;
  testing_support::ScriptedInteraction ui;
  util::RecordingPrintDevice device;
  core::App app;
};

// The words of 1236 are wider than the 60 mm notes cell at 11 points on the
// recording device (31 characters): they are printed at the largest half
// point that fits, 9.5.
constexpr double kWords1236Size = 9.5;

// The drug rows start at 47 and are 6 mm apart. Augmentin's unit cell prints nothing, and its
// requirement prints "0" because none was written. Cataflam's 1500 is the requirement set in the
// fixture.
TEST_F(PermitPrint, FullPermitAtItsMillimetres) {
  const util::PrintedPage& page = Print(PermitLayout::Full);
  std::vector<Placed> texts = {
      {kDirectorate, 90, 100, 0, 10},
      {kRecipientName, 90, 100, 7, 14},
      {"القسم المجاني", 90, 100, 17, 11},
      {"اذن صرف 111", 10, 95, 7, 17},
      {"مطلوب من مخازن ادارة الصيدلة الي القسم المجاني", 10, 200, 23, 12},
  };
  Append(texts, InfoTexts(30));
  Append(texts, {{"اسم الصنف", 120, 60, 41, 11},
                 {"الوحدة", 100, 20, 41, 11},
                 {"المطلوب", 80, 20, 41, 11},
                 {"المنصرف", 60, 20, 41, 11},
                 {"ملاحظات", 0, 60, 41, 11}});
  // Three rows 6 mm apart, serials 1..3 although lines 2 and 4 are empty.
  Append(texts, {{"1", 179, 10, 47, 11},
                 {"Panadol", 120, 60, 47, 11},
                 {"امبولة", 100, 20, 47, 11},
                 {"30", 80, 20, 47, 11},
                 {"5", 60, 20, 47, 11},
                 {"خمسة لاغير", 0, 60, 47, 11},
                 {"2", 179, 10, 53, 11},
                 {"Augmentin", 120, 60, 53, 11},
                 {"0", 80, 20, 53, 11},
                 {"12", 60, 20, 53, 11},
                 {"اثنا عشر لاغير", 0, 60, 53, 11},
                 {"3", 179, 10, 59, 11},
                 {"Cataflam", 120, 60, 59, 11},
                 {"قرص", 100, 20, 59, 11},
                 {"1500", 80, 20, 59, 11},
                 {"1236", 60, 20, 59, 11},
                 {"الف و مئتان و ستة وثلاثون لاغير", 0, 60, 59, kWords1236Size}});
  // The signatures sit 12 mm below the last drug row: 59 + 12 = 71.
  Append(texts, Signatures(59 + 12, 11));
  ExpectTexts(page, texts);
  ExpectRules(page, {{30, 6, 6, kInfo},
                     {41, 6, 6, kDrugs},
                     {47, 6, 6, kDrugs},
                     {53, 6, 6, kDrugs},
                     {59, 6, 6, kDrugs}});
  EXPECT_EQ(page.jobName, "permit 9");
}

// In this layout the header is larger and the request line names the recipient. Rows are 7 mm
// apart from 57, and the signatures fall 14 mm below the last row, at 85.
TEST_F(PermitPrint, WithoutRequirementAtItsMillimetres) {
  const util::PrintedPage& page = Print(PermitLayout::WithoutRequirement);
  std::vector<Placed> texts = {
      {kDirectorate, 110, 100, 0, 14},
      {kRecipientName, 110, 100, 7, 16},
      {"القسم المجاني", 110, 100, 17, 11},
      {"اذن صرف 111", 10, 50, 7, 17},
      {"___________", 10, 50, 9, 17},
      {" مطلوب من مخازن ادارة الصيدلة بالدقهلية الي مستشفي المنصورة", 0, 200, 29, 15},
  };
  Append(texts, InfoTexts(38));
  Append(texts, {{"اسم الصنف", 110, 70, 50, 12},
                 {"الوحدة", 90, 20, 50, 12},
                 {"المنصرف", 70, 20, 50, 12},
                 {"ملاحظات", 0, 70, 50, 12}});
  Append(texts, {{"1", 180, 10, 57, 12},
                 {"Panadol", 110, 70, 57, 12},
                 {"امبولة", 90, 20, 57, 12},
                 {"5", 70, 20, 57, 12},
                 {"خمسة لاغير", 0, 70, 57, 12},
                 {"2", 180, 10, 64, 12},
                 {"Augmentin", 110, 70, 64, 12},
                 {"12", 70, 20, 64, 12},
                 {"اثنا عشر لاغير", 0, 70, 64, 12},
                 {"3", 180, 10, 71, 12},
                 {"Cataflam", 110, 70, 71, 12},
                 {"قرص", 90, 20, 71, 12},
                 {"1236", 70, 20, 71, 12},
                 // 31 characters at 12 points are 74.4 mm: 11 points fit 69.
                 {"الف و مئتان و ستة وثلاثون لاغير", 0, 70, 71, 11}});
  Append(texts, Signatures(71 + 14, 12));
  ExpectTexts(page, texts);
  // The drug table's rules 1 mm above its texts.
  ExpectRules(page, {{38, 7, 6, kInfo},
                     {49, 7, 6, kDrugsNoRequirement},
                     {56, 7, 6, kDrugsNoRequirement},
                     {63, 7, 6, kDrugsNoRequirement},
                     {70, 7, 6, kDrugsNoRequirement}});
}

// This layout prints no header, headings or signatures: only the information row and the drug
// rows, 10 mm apart from 58.
TEST_F(PermitPrint, DataOnlyAtItsMillimetres) {
  const util::PrintedPage& page = Print(PermitLayout::DataOnly);
  std::vector<Placed> texts = InfoTexts(30);
  Append(texts, {{"1", 179, 10, 58, 11},
                 {"Panadol", 120, 60, 58, 11},
                 {"امبولة", 100, 20, 58, 11},
                 {"30", 80, 20, 58, 11},
                 {"5", 60, 20, 58, 11},
                 {"خمسة لاغير", 0, 60, 58, 11},
                 {"2", 179, 10, 68, 11},
                 {"Augmentin", 120, 60, 68, 11},
                 {"0", 80, 20, 68, 11},
                 {"12", 60, 20, 68, 11},
                 {"اثنا عشر لاغير", 0, 60, 68, 11},
                 {"3", 179, 10, 78, 11},
                 {"Cataflam", 120, 60, 78, 11},
                 {"قرص", 100, 20, 78, 11},
                 {"1500", 80, 20, 78, 11},
                 {"1236", 60, 20, 78, 11},
                 {"الف و مئتان و ستة وثلاثون لاغير", 0, 60, 78, kWords1236Size}});
  ExpectTexts(page, texts);
  // Only the information row is ruled: the form carries the rest.
  ExpectRules(page, {{30, 10, 9, kInfo}});
}

// The recipient's name is replaced by dots. Seventeen empty rows follow the heading row, and the
// note and signatures are printed at fixed heights.
TEST_F(PermitPrint, BlankFormAtItsMillimetres) {
  const util::PrintedPage& page = Print(PermitLayout::BlankForm);
  std::vector<Placed> texts = {
      {kDirectorate, 90, 100, 0, 10},
      {" . . . . . . . . . . . . . .", 90, 100, 7, 14},
      {"القسم المجاني", 90, 100, 17, 11},
      {"اذن صرف 111", 10, 95, 7, 17},
      {"مطلوب من مخازن ادارة الصيدلة الي القسم المجاني", 10, 200, 23, 12},
      {"اسم الصنف", 120, 60, 45, 11},
      {"الوحدة", 100, 20, 45, 11},
      {"المطلوب", 80, 20, 45, 11},
      {"المنصرف", 60, 20, 45, 11},
      {"ملاحظات", 0, 60, 45, 11},
      {kNote, 0, 200, 235, 11},
  };
  Append(texts, Signatures(245, 11));
  ExpectTexts(page, texts);
  std::vector<Ruled> rows = {{45, 10, 9, kDrugs}};
  // The 17th row's top is 55 + 10 × 16 = 215.
  for (int k = 0; k < 17; ++k) rows.push_back({55.0 + 10 * k, 10, 9, kDrugs});
  EXPECT_DOUBLE_EQ(rows.back().top, 215);
  ExpectRules(page, rows);
  EXPECT_EQ(page.jobName, "permit form 3");
}

// Every line of a full order, in the layouts that print all 30 and in the
// one that prints the 17 rows of the form.
TEST_F(PermitPrint, ThirtyLines) {
  // Line n of the order holds drug 1 with quantity n, so each row's words name its own line
  // number.
  for (int line = 1; line <= storage::TicketRecord::kLines; ++line) SetLine(line, 1, line);
  struct Case {
    PermitLayout layout;
    int rows;
    double firstTop;
    double rowHeight;
    double serialLeft;
    double signaturesGap;  // below the last row's texts; 0 for none
  };
  for (const Case& c : {Case{PermitLayout::Full, 30, 47, 6, 179, 12},
                        Case{PermitLayout::WithoutRequirement, 30, 57, 7, 180, 14},
                        Case{PermitLayout::DataOnly, 17, 58, 10, 179, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    util::RecordingPrintDevice own;
    ASSERT_TRUE(store::PrintPermit(app, own, kOrder, c.layout));
    const util::PrintedPage& page = own.jobs().back();
    std::vector<double> serialTops;
    double lastWordsTop = -1;
    for (const util::PrintedText& t : page.texts) {
      // A serial is found by its centred x in the 10 mm serial box, at or below the first row.
      if (Near(t.x, kX0 + c.serialLeft + (10 - Width(t.text, t.fontSize)) / 2) &&
          t.y >= kY0 + c.firstTop) {
        EXPECT_EQ(t.text, std::to_string(serialTops.size() + 1));
        serialTops.push_back(t.y - kY0);
      }
      if (t.text == util::Tafqit(c.rows)) lastWordsTop = t.y - kY0;
    }
    ASSERT_EQ(serialTops.size(), static_cast<std::size_t>(c.rows));
    // For example, the 30th row of Full is at 47 + 6 × 29 = 221 mm.
    for (int k = 0; k < c.rows; ++k) EXPECT_DOUBLE_EQ(serialTops[k], c.firstTop + c.rowHeight * k);
    // The last row printed is the last line considered.
    EXPECT_DOUBLE_EQ(lastWordsTop, serialTops.back());
    bool signed_ = false;
    for (const util::PrintedText& t : page.texts) {
      if (t.text == "يعتمد") {
        signed_ = true;
        EXPECT_DOUBLE_EQ(t.y - kY0, serialTops.back() + c.signaturesGap);
      }
    }
    // DataOnly prints no signatures, so its gap of 0 expects none.
    EXPECT_EQ(signed_, c.signaturesGap > 0);
  }
}

// With every line empty, no drug row is printed or ruled. The signatures move up to 12 mm below
// the heading row, at 53.
TEST_F(PermitPrint, AnOrderWithoutLinesSignsBelowTheHeader) {
  for (int line = 1; line <= storage::TicketRecord::kLines; ++line) SetLine(line, 0, 0);
  const util::PrintedPage& page = Print(PermitLayout::Full);
  for (const util::PrintedText& t : page.texts) {
    if (t.text == "يعتمد") {
      EXPECT_DOUBLE_EQ(t.y - kY0, 41 + 12);
    }
  }
  ExpectRules(page, {{30, 6, 6, kInfo}, {41, 6, 6, kDrugs}});
}

// Only the cell of row 1 at 80..100 mm is read. Recipients 7 and 500 print their requirements,
// while 501, 600 and 0 print an empty cell.
TEST_F(PermitPrint, RequirementOnlyForRecipientsUpToFiveHundred) {
  struct Case {
    double recipient;
    std::string requirement;  // of drug 1 in row 1
  };
  app.hospitals()[500].setMonthlyRequirement(1, 44);
  for (const Case& c : {Case{kRecipient, "30"}, Case{500, "44"}, Case{501, ""}, Case{600, ""},
                        Case{0, ""}}) {
    SCOPED_TRACE(c.recipient);
    app.tickets()[kOrder].setPatientIndex(c.recipient);
    util::RecordingPrintDevice own;
    ASSERT_TRUE(store::PrintPermit(app, own, kOrder, PermitLayout::Full));
    std::string printed;
    for (const util::PrintedText& t : own.jobs().back().texts) {
      if (Near(t.y, kY0 + 47) && Near(t.x, kX0 + 80 + (20 - Width(t.text, 11)) / 2)) {
        printed = t.text;
      }
    }
    EXPECT_EQ(printed, c.requirement);
  }
}

// An order whose permit number was not entered (0) and that has no date
// yet leaves both boxes of the information row empty.
TEST_F(PermitPrint, NoPermitNumberOrDateLeavesTheirBoxesEmpty) {
  // A permit number of 0 and a date of 0 both print nothing, so only the three labels remain on
  // the row at 30.
  app.tickets()[kOrder].setManualVoucherNo(0);
  app.tickets()[kOrder].setTicketDate(0);
  const util::PrintedPage& page = Print(PermitLayout::DataOnly);
  for (const util::PrintedText& t : page.texts) {
    if (!Near(t.y, kY0 + 30)) continue;
    EXPECT_TRUE(t.text == "المسلم" || t.text == "تاريخ الاذن" || t.text == "رقم الاذن") << t.text;
  }
}

// A governorate of only spaces counts as missing. Each of the four layouts then returns false and
// opens the pharmacy information form instead of printing.
TEST_F(PermitPrint, WithoutGovernorateTheDataFormOpensInsteadOfAnyLayout) {
  app.settings().setGovernorate("   ");
  for (PermitLayout layout : {PermitLayout::Full, PermitLayout::WithoutRequirement,
                              PermitLayout::DataOnly, PermitLayout::BlankForm}) {
    ui.modalScreens.clear();
    EXPECT_FALSE(store::PrintPermit(app, device, kOrder, layout));
    EXPECT_EQ(ui.modalScreens, std::vector<std::string>{std::string(core::FormPharmacyInfo::kName)});
  }
  EXPECT_TRUE(device.jobs().empty());
  EXPECT_TRUE(device.page().empty());

  // From the screen: the printer choice, then the form once, no preview.
  ui.modalScreens.clear();
  ui.screens[std::string(core::FFFPrint::kName)] = [](util::ModalScreen& s) {
    auto& choice = static_cast<core::FFFPrint&>(s);
    choice.TttPageCount = "3";
    choice.Ok();
  };
  // Called from the screen, the printer choice comes first, and only then does the missing
  // governorate open the form. No preview is counted.
  store::PrintPermitFromScreen(app, kOrder, PermitLayout::Full);
  EXPECT_EQ(ui.modalScreens, (std::vector<std::string>{std::string(core::FFFPrint::kName),
                                                        std::string(core::FormPharmacyInfo::kName)}));
  EXPECT_EQ(ui.printouts, 0);
  EXPECT_TRUE(device.jobs().empty());
}

// Two copies are stored in the settings. Ok with 3 prints three identical pages. Cancel prints
// none. Closing the window uses the stored 2. Ok with 0 still prints one page.
TEST_F(PermitPrint, FromTheScreenOnePageForEachCopy) {
  struct Case {
    std::string name;
    std::function<void(core::FFFPrint&)> answer;
    std::size_t pages;
  };
  // Two copies stored.
  app.settings().setPrintPages(2);
  const std::vector<Case> cases = {
      {"ok with 3 copies",
       [](core::FFFPrint& c) {
         c.TttPageCount = "3";
         c.Ok();
       },
       3},
      {"cancel", [](core::FFFPrint& c) { c.Cancel(); }, 0},
      // Closed by its window: the stored copies.
      {"closed", [](core::FFFPrint& c) { c.Close(); }, 2},
      {"ok with 0 copies",
       [](core::FFFPrint& c) {
         c.TttPageCount = "0";
         c.Ok();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A program folder of its own: the choice writes the settings record.
    testing_support::TempFolder caseFolder;
    testing_support::FakePlatform casePlatform(caseFolder.path());
    std::filesystem::create_directories(casePlatform.programFolder / "Files" / "DBI");
    util::RecordingPrintDevice screenDevice;
    core::App screenApp(clock, casePlatform, ui, &screenDevice);
    // The case's app takes copies of the fixture's settings, order 9, drugs and recipients, so it
    // prints the same permit.
    screenApp.settings() = app.settings();
    screenApp.tickets()[kOrder] = app.tickets()[kOrder];
    screenApp.drugs() = app.drugs();
    screenApp.patients() = app.patients();
    ui.printouts = 0;
    ui.screens[std::string(core::FFFPrint::kName)] = [&c](util::ModalScreen& s) {
      c.answer(static_cast<core::FFFPrint&>(s));
    };
    store::PrintPermitFromScreen(screenApp, kOrder, PermitLayout::WithoutRequirement);
    // The preview is counted once per print, however many pages it holds.
    EXPECT_EQ(ui.printouts, c.pages > 0 ? 1 : 0);
    ASSERT_EQ(screenDevice.jobs().size(), c.pages);
    for (const util::PrintedPage& page : screenDevice.jobs()) {
      EXPECT_EQ(page.texts, screenDevice.jobs().front().texts);
      EXPECT_EQ(page.jobName, "permit 9");
    }
  }
}

// The 32-character name and the words of 77777 both exceed their cells at 11 points. Every text of
// row 1 must shrink to fit with half a millimetre on each side, but never below 6 points.
TEST_F(PermitPrint, LongTextsStayInsideTheirCells) {
  PutDrug(1, "Amoxicillin clavulanate 1g vials", 4);  // 32 characters
  SetLine(1, 1, 77777);
  util::RecordingPrintDevice own;
  ASSERT_TRUE(store::PrintPermit(app, own, kOrder, PermitLayout::Full));
  for (const util::PrintedText& t : own.jobs().back().texts) {
    if (!Near(t.y, kY0 + 47)) continue;
    // Every text of the row ends inside its cell with half a millimetre of
    // air on each side.
    const double right = t.x + Width(t.text, t.fontSize);
    bool inside = false;
    for (const auto& [left, width] : std::vector<std::pair<double, double>>{
             {179, 10}, {120, 60}, {100, 20}, {80, 20}, {60, 20}, {0, 60}}) {
      // The 1e-9 margin lets a text end exactly on the half-millimetre edge despite floating-point
      // sums.
      if (t.x >= kX0 + left + 0.5 - 1e-9 && right <= kX0 + left + width - 0.5 + 1e-9) inside = true;
    }
    EXPECT_TRUE(inside) << t.text << " from " << t.x << " to " << right;
    EXPECT_GE(t.fontSize, 6);
  }
}

}  // namespace
