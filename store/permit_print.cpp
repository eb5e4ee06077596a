#include "store/permit_print.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_pharmacy_info.h"
#include "core/form_print.h"
#include "drugs/drug_table.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/print_helpers.h"
#include "util/tafqit.h"

namespace store {
namespace {

constexpr std::string_view kDirectorate = "مديرية الشئون الصحية ب";
constexpr std::string_view kFreeSection = "القسم المجاني";
constexpr std::string_view kTitle = "اذن صرف 111";
constexpr std::string_view kTitleUnderline = "___________";
constexpr std::string_view kRequestedFull = "مطلوب من مخازن ادارة الصيدلة الي القسم المجاني";
constexpr std::string_view kRequestedFrom = " مطلوب من مخازن ادارة الصيدلة ب";
constexpr std::string_view kRequestedTo = " الي ";
constexpr std::string_view kNoName = " . . . . . . . . . . . . . .";
constexpr std::string_view kDeliverer = "المسلم";
constexpr std::string_view kPermitDate = "تاريخ الاذن";
constexpr std::string_view kPermitNumber = "رقم الاذن";
constexpr std::string_view kItemName = "اسم الصنف";
constexpr std::string_view kUnit = "الوحدة";
constexpr std::string_view kRequired = "المطلوب";
constexpr std::string_view kDispensed = "المنصرف";
constexpr std::string_view kNotes = "ملاحظات";
constexpr std::string_view kApproved = "يعتمد";
constexpr std::string_view kCustodyControl = "مراقبة العهد";
constexpr std::string_view kReceiver = "المستلم";
constexpr std::string_view kRequester = "الطالب";
constexpr std::string_view kBlankFormNote =
    "هذا النموذج مسبق التجهيز لاذن 111 طلبيات ليتم تعبئته بواسطة النظام الالكتروني  لمخازن "
    "ادارة الصيدلة بمديرية الشئون الصحية";

constexpr std::string_view kInfoWidths = "31;32;31;32;31;32";
constexpr std::string_view kDrugWidths = "60;20;20;20;60;10";
constexpr std::string_view kDrugWidthsNoRequirement = "70;20;20;70;10";

// The recipients the requirements are kept for (the hospital sub-data).
constexpr std::int32_t kLastHospital = static_cast<std::int32_t>(storage::kMaxHospitals);
// The rows of the printed blank form 3.
constexpr int kBlankFormRows = 17;
// The smallest size a text is shrunk to so that it stays inside its box.
constexpr double kSmallestFitSize = 6;

// One drug line of the order as the permit prints it.
struct PermitLine {
  std::string serial;
  std::string name;
  std::string unit;
  std::string requirement;
  std::string quantity;
  std::string words;
};

// What the permit prints of an order.
struct PermitData {
  std::string governorate;
  std::string recipient;
  std::string date;
  std::string permitNumber;
  std::vector<PermitLine> lines;
};

// The recipient's monthly requirement of the drug, for recipients 1..500
// (the records of the hospital sub-data); empty for any other recipient.
std::string RequirementText(const core::App& app, double recipient, int drug) {
  if (!(recipient >= 1 && recipient <= kLastHospital)) return {};
  const auto n = static_cast<std::size_t>(recipient);
  if (static_cast<double>(n) != recipient || !app.hospitals().Contains(n)) return {};
  if (drug < 1 || drug > storage::HospitalRecord::kDrugs) return {};
  return std::to_string(app.hospitals()[n].monthlyRequirement(drug));
}

// The order's lines with a drug among lines 1..lastLine, numbered 1, 2, 3 ...
// in their order (empty lines leave no gap).
PermitData DataOf(const core::App& app, std::int32_t order, int lastLine) {
  PermitData d;
  d.governorate = storage::CleanText(app.settings().governorate());
  if (order < 1 || !app.tickets().Contains(static_cast<std::size_t>(order))) return d;
  const storage::TicketRecord& t = app.tickets()[static_cast<std::size_t>(order)];
  const double recipient = t.patientIndex();
  if (recipient >= 1 && recipient <= static_cast<double>(storage::kMaxPatients)) {
    const auto n = static_cast<std::size_t>(recipient);
    if (app.patients().Contains(n)) d.recipient = storage::CleanText(app.patients()[n].name());
  }
  d.date = util::DateToYmdText(t.ticketDate());
  // 0 is a permit whose number was not entered yet: its box stays empty.
  if (t.manualVoucherNo() != 0) d.permitNumber = std::to_string(t.manualVoucherNo());
  for (int line = 1; line <= lastLine && line <= storage::TicketRecord::kLines; ++line) {
    const int drug = t.drugIndex(line);
    if (drug < 1 || !app.drugs().Contains(static_cast<std::size_t>(drug))) continue;
    const storage::DrugRecord& r = app.drugs()[static_cast<std::size_t>(drug)];
    PermitLine l;
    l.serial = std::to_string(d.lines.size() + 1);
    l.name = storage::CleanText(r.drugName());
    l.unit = drugs::UnitText(std::to_string(r.unitCode()));
    l.requirement = RequirementText(app, recipient, drug);
    l.quantity = std::to_string(t.quantity(line));
    l.words = util::Tafqit(t.quantity(line));
    d.lines.push_back(std::move(l));
  }
  return d;
}

// Draws on the device with every x and y shifted by the printer choice's
// left and top offsets.
class Sheet {
 public:
  Sheet(util::PrintDevice& device, double x0, double y0) : device_(device), x0_(x0), y0_(y0) {}

  // The text centred in the box left .. left + width (mm from x0), its top
  // at y (mm from y0), at the size given.
  void Centre(std::string_view text, double left, double width, double y, double size) {
    if (text.empty()) return;
    util::PrintCentered(device_, text, width, x0_ + left, y0_ + y, size);
  }
  // The same for a text of the order's data: when it is wider than its box
  // (less a millimetre of air) it is printed smaller, down to 6 points, and
  // then cut at its end, so that it never runs over a rule.
  void CentreFitted(std::string_view text, double left, double width, double y, double size) {
    if (text.empty()) return;
    const double previous = device_.FontSize();
    const double room = width - 1;
    double fitted = size;
    device_.SetFontSize(fitted);
    while (device_.TextWidth(text) > room && fitted > kSmallestFitSize) {
      fitted = std::max(kSmallestFitSize, fitted - 0.5);
      device_.SetFontSize(fitted);
    }
    std::string cut(text);
    while (!cut.empty() && device_.TextWidth(cut) > room) {
      std::size_t end = cut.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
      cut.erase(end);
      while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    }
    device_.SetFontSize(previous);
    Centre(cut, left, width, y, fitted);
  }
  // One ruled row of the given widths (from x0), its top at y.
  void Rule(double y, double rowHeight, int thickness, std::string_view widths) {
    util::PrintTableGrid(device_, x0_, y0_ + y, 1, rowHeight, thickness, widths);
  }

 private:
  util::PrintDevice& device_;
  double x0_;
  double y0_;
};

// The heading of layout 1 and of the blank form: the directorate, the
// recipient (or the dotted line), the section, the title and the request.
void FullHeading(Sheet& s, const PermitData& d, std::string_view recipient, bool fitRecipient) {
  s.CentreFitted(std::string(kDirectorate) + d.governorate, 90, 100, 0, 10);
  if (fitRecipient) {
    s.CentreFitted(recipient, 90, 100, 7, 14);
  } else {
    s.Centre(recipient, 90, 100, 7, 14);
  }
  s.Centre(kFreeSection, 90, 100, 17, 11);
  s.Centre(kTitle, 10, 95, 7, 17);
  s.Centre(kRequestedFull, 10, 200, 23, 12);
}

// The information row: the ruling, then the delivered-by caption, the date
// and the permit number with their captions, at size 13.
void InfoRow(Sheet& s, const PermitData& d, double y, double rowHeight, int thickness) {
  s.Rule(y, rowHeight, thickness, kInfoWidths);
  s.Centre(kDeliverer, 31.5, 31.5, y, 13);
  s.Centre(d.date, 63, 31.5, y, 13);
  s.Centre(kPermitDate, 94.5, 31.5, y, 13);
  s.Centre(d.permitNumber, 126, 31.5, y, 13);
  s.Centre(kPermitNumber, 157, 31.5, y, 13);
}

// The drug table's captions of layout 1 (and of the blank form).
void DrugHeader(Sheet& s, double y, double rowHeight, int thickness) {
  s.Rule(y, rowHeight, thickness, kDrugWidths);
  s.Centre(kItemName, 120, 60, y, 11);
  s.Centre(kUnit, 100, 20, y, 11);
  s.Centre(kRequired, 80, 20, y, 11);
  s.Centre(kDispensed, 60, 20, y, 11);
  s.Centre(kNotes, 0, 60, y, 11);
}

// A drug line's texts in the columns of layout 1, their top at y.
void DrugLine(Sheet& s, const PermitLine& l, double y) {
  s.Centre(l.serial, 179, 10, y, 11);
  s.CentreFitted(l.name, 120, 60, y, 11);
  s.CentreFitted(l.unit, 100, 20, y, 11);
  s.CentreFitted(l.requirement, 80, 20, y, 11);
  s.CentreFitted(l.quantity, 60, 20, y, 11);
  s.CentreFitted(l.words, 0, 60, y, 11);
}

void Signatures(Sheet& s, double y, double size) {
  s.Centre(kApproved, 0, 47.5, y, size);
  s.Centre(kCustodyControl, 47.5, 47.5, y, size);
  s.Centre(kReceiver, 95, 47.5, y, size);
  s.Centre(kRequester, 142.5, 47.5, y, size);
}

// Layout 1: rows of 6 mm, rules 6 thick.
void FullPermit(Sheet& s, const PermitData& d) {
  constexpr double kRow = 6;
  constexpr int kThickness = 6;
  FullHeading(s, d, d.recipient, true);
  InfoRow(s, d, 30, kRow, kThickness);
  double last = 41;
  DrugHeader(s, last, kRow, kThickness);
  double y = 47;
  for (const PermitLine& l : d.lines) {
    s.Rule(y, kRow, kThickness, kDrugWidths);
    DrugLine(s, l, y);
    last = y;
    y += kRow;
  }
  Signatures(s, last + 12, 11);
}

// Layout 2: rows of 7 mm, rules 6 thick, the drug table's rules 1 mm above
// its texts, no requirement column.
void PermitWithoutRequirement(Sheet& s, const PermitData& d) {
  constexpr double kRow = 7;
  constexpr int kThickness = 6;
  const std::string directorate = std::string(kDirectorate) + d.governorate;
  s.CentreFitted(directorate, 110, 100, 0, 14);
  s.CentreFitted(d.recipient, 110, 100, 7, 16);
  s.Centre(kFreeSection, 110, 100, 17, 11);
  s.Centre(kTitle, 10, 50, 7, 17);
  s.Centre(kTitleUnderline, 10, 50, 9, 17);
  s.CentreFitted(std::string(kRequestedFrom) + d.governorate + std::string(kRequestedTo) +
                     d.recipient,
                 0, 200, 29, 15);
  InfoRow(s, d, 38, kRow, kThickness);

  double last = 50;
  s.Rule(last - 1, kRow, kThickness, kDrugWidthsNoRequirement);
  s.Centre(kItemName, 110, 70, last, 12);
  s.Centre(kUnit, 90, 20, last, 12);
  s.Centre(kDispensed, 70, 20, last, 12);
  s.Centre(kNotes, 0, 70, last, 12);
  double y = 57;
  for (const PermitLine& l : d.lines) {
    s.Rule(y - 1, kRow, kThickness, kDrugWidthsNoRequirement);
    s.Centre(l.serial, 180, 10, y, 12);
    s.CentreFitted(l.name, 110, 70, y, 12);
    s.CentreFitted(l.unit, 90, 20, y, 12);
    s.CentreFitted(l.quantity, 70, 20, y, 12);
    s.CentreFitted(l.words, 0, 70, y, 12);
    last = y;
    y += kRow;
  }
  Signatures(s, last + 14, 12);
}

// Layout 3: the order's data on a page that carries the blank form: the
// ruled information row and, without rules, lines 1..17 in the form's rows
// of 10 mm, each text 3 mm below its row's top.
void PermitDataOnly(Sheet& s, const PermitData& d) {
  constexpr double kRow = 10;
  constexpr int kThickness = 9;
  InfoRow(s, d, 30, kRow, kThickness);
  double y = 55;
  for (const PermitLine& l : d.lines) {
    DrugLine(s, l, y + 3);
    y += kRow;
  }
}

// The blank form 3: the heading with a dotted line for the recipient, the
// drug header and 17 empty rows of 10 mm, the note and the signatures.
void BlankForm(Sheet& s, const PermitData& d) {
  constexpr double kRow = 10;
  constexpr int kThickness = 9;
  FullHeading(s, d, kNoName, false);
  DrugHeader(s, 45, kRow, kThickness);
  for (int row = 0; row < kBlankFormRows; ++row) s.Rule(55 + kRow * row, kRow, kThickness, kDrugWidths);
  s.Centre(kBlankFormNote, 0, 200, 235, 11);
  Signatures(s, 245, 11);
}

std::string JobName(std::int32_t order, PermitLayout layout) {
  if (layout == PermitLayout::BlankForm) return "permit form 3";
  return "permit " + std::to_string(order);
}

}  // namespace

bool HasGovernorate(const core::App& app) {
  return !storage::CleanText(app.settings().governorate()).empty();
}

bool PrintPermit(core::App& app, util::PrintDevice& device, std::int32_t order,
                 PermitLayout layout) {
  if (!HasGovernorate(app)) {
    core::FormPharmacyInfo form(app);
    app.interaction().RunModal(form);
    return false;
  }
  const int lastLine = layout == PermitLayout::DataOnly ? kBlankFormRows : storage::TicketRecord::kLines;
  const PermitData d = layout == PermitLayout::BlankForm ? DataOf(app, 0, 0)
                                                         : DataOf(app, order, lastLine);
  const bool wasBold = device.FontBold();
  device.SetJobName(JobName(order, layout));
  device.SetFontBold(true);
  device.SetScaleModeMillimetres();
  Sheet s(device, app.settings().printLeft(), app.settings().printTop());
  switch (layout) {
    case PermitLayout::Full: FullPermit(s, d); break;
    case PermitLayout::WithoutRequirement: PermitWithoutRequirement(s, d); break;
    case PermitLayout::DataOnly: PermitDataOnly(s, d); break;
    case PermitLayout::BlankForm: BlankForm(s, d); break;
  }
  const bool printed = device.EndDoc();
  device.SetFontBold(wasBold);
  return printed;
}

void PrintPermitFromScreen(core::App& app, std::int32_t order, PermitLayout layout) {
  util::PrintDevice& device = app.printer();
  core::FFFPrint choice(app, device);
  app.interaction().RunModal(choice);
  if (app.dialogResult == core::FFFPrint::kCancelResult) return;
  // Without the governorate the pharmacy data form opens once, instead of
  // the preview.
  if (!HasGovernorate(app)) {
    PrintPermit(app, device, order, layout);
    return;
  }
  const int copies = core::PrintCopies(app);
  app.interaction().RunPrintout(device, [&app, &device, order, layout, copies] {
    for (int copy = 0; copy < copies; ++copy) PrintPermit(app, device, order, layout);
  });
}

}  // namespace store
