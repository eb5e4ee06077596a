/*
 * Runs the drug pick dialog for one recipient. Typing in the search box turns the words into a
 * wildcard pattern and fills the name list. Choosing a name finds the drug, fills the history grid
 * from OrdersOfDrug with the newest order first, and shows the drug's balance and the recipient's
 * monthly average. Ok or Cancel then sets the results in the app's currentDrugNo and dialogResult
 * and closes the dialog. The Enter handlers move the focus from Search to List to Need to
 * Quantity.
 */
#include "store/fff_ds_idara.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "core/tables.h"
#include "dispensing/form_ptnt.h"
#include "dispensing/ticket_table.h"
#include "drugs/drug_table.h"
#include "storage/helpers.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/numbers.h"

namespace store {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Each byte goes through unsigned char, so high bytes such as those of UTF-8 Arabic text never
  // reach tolower as negative values, which would be undefined.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The shortest text that reads back as the value ("12", "2.5").
std::string ValueText(double v) {
  // A non-finite value shows as "0". to_chars with no format gives the shortest round-trip form,
  // so 12.0 gives "12" and 2.5 gives "2.5". Forty characters hold any double.
  if (!std::isfinite(v)) return "0";
  char text[40];
  const auto end = std::to_chars(text, text + sizeof text, v);
  return std::string(text, end.ptr);
}

std::string Trim(std::string_view text) {
  // Only spaces are trimmed, not tabs. Text made only of spaces gives "", and "  ab c " gives "ab
  // c".
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::vector<EarlierOrder> OrdersOfDrug(const core::App& app, std::int32_t recipient,
                                       std::int32_t drug) {
  std::vector<EarlierOrder> orders;
  // An invalid drug number gives an empty list, so ChooseName with drug 0 shows no history.
  if (!core::IsDrugNumber(drug)) return orders;
  const auto& tickets = app.tickets();
  const double wanted = recipient;
  // The scan is capped at the table's capacity as well as kMaxTickets, so indexing never passes
  // the table.
  const std::size_t last = std::min<std::size_t>(tickets.capacity(), storage::kMaxTickets);
  for (std::size_t n = 1; n <= last; ++n) {
    const storage::TicketRecord& t = tickets[n];
    // The recipient number is compared exactly with the double stored in the order.
    if (t.patientIndex() != wanted) continue;
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      if (t.drugIndex(line) == drug) {
        orders.push_back({static_cast<std::int32_t>(n), t.ticketDate(), t.quantity(line)});
        // Only the first line holding the drug is taken, so an order gives at most one entry even
        // if the drug appears on several lines.
        break;
      }
    }
  }
  return orders;
}

FFFDSIdara::FFFDSIdara(core::App& app, std::int32_t passedMostashfa)
    : app_(app), recipient_(passedMostashfa), xxx_("Xxx", kBlankRows, 3) {
  app_.platform().SwitchKeyboardToArabic();
  app_.currentDrugNo = 0;
  // dialogResult starts as "0", so a dialog closed without Ok or Cancel reports a zero quantity.
  app_.dialogResult = "0";
  util::GridSetHeaders(xxx_, {"", "التاريخ", "الكمية"});
  util::FlxSetColumnWdth(xxx_, kGridWidths);
  util::GridCenterAllColumns(xxx_);
  // The recipient's name shows only for a valid patient number; otherwise it stays empty.
  if (core::IsPatientNumber(recipient_)) {
    lllMostashfa_ = storage::CleanText(app_.patients()[static_cast<std::size_t>(recipient_)].name());
  }
}

void FFFDSIdara::SetTttSearch(std::string text) {
  search_ = std::move(text);
  list1_.clear();
  const std::string words = Trim(search_);
  // Blank search text leaves the list empty.
  if (words.empty()) return;
  std::string pattern = "*";
  // Each space becomes '*', so "par 500" gives "*par*500*". The words must then appear in that
  // order, with anything between them.
  for (char c : words) pattern += c == ' ' ? '*' : c;
  pattern = Lower(pattern + "*");
  const auto& drugs = app_.drugs();
  // Only drug records 1..1500 are searched, and never past the table's capacity.
  for (std::size_t n = 1; n <= drugs.capacity() && n <= 1500; ++n) {
    const std::string name = storage::CleanText(drugs[n].drugName());
    if (name.empty()) continue;
    // The lowercased raw name is matched, but the cleaned name is what gets listed. A name that
    // cleans to empty is skipped.
    if (dispensing::MatchesWildcard(Lower(drugs[n].drugName()), pattern)) list1_.push_back(name);
  }
}

void FFFDSIdara::ChooseName(const std::string& name) {
  const std::int32_t drug = drugs::FindDrugByName(app_, name);
  // A name that is not found gives drug 0. The grid then gets only blank rows, and both labels are
  // cleared below.
  drug_ = core::IsDrugNumber(drug) ? drug : 0;
  app_.currentDrugNo = drug_;
  const std::vector<EarlierOrder> orders = OrdersOfDrug(app_, recipient_, drug_);
  {
    util::Grid::Batch batch(xxx_);
    // The grid keeps only its header row. Then each order is added, followed by kBlankRows-1 blank
    // rows, so 3 orders give 1+3+19 = 23 rows.
    xxx_.SetRows(1);
    // The newest order first.
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
      xxx_.AppendRow({std::to_string(it->order), util::DateToYmdText(it->date),
                      std::to_string(it->quantity)});
    }
    for (int blank = 1; blank < kBlankRows; ++blank) xxx_.AppendRow();
  }
  if (drug_ == 0) {
    lllStokNow_.clear();
    lllMoadalSarf_.clear();
    return;
  }
  lllStokNow_ = std::to_string(app_.drugs()[static_cast<std::size_t>(drug_)].balance());
  lllMoadalSarf_ = ValueText(dispensing::MonthlyAverageUse(app_, recipient_, drug_));
  // Focus moves to the requirement box only when a drug was found.
  focus_ = Focus::Need;
}

void FFFDSIdara::Ok() {
  const double quantity = util::LeadingNumber(TttQuant);
  // A quantity above the shown balance is refused with a message, and the dialog stays open
  // because closed_ is left unset.
  if (util::LeadingNumber(lllStokNow_) < quantity) {
    app_.interaction().ShowMessage(kNotEnough);
    return;
  }
  // A requirement that is not a number is returned empty: nothing is
  // stored for it.
  const std::string need = Trim(TttNeed);
  double value = 0;
  // The trimmed text must be consumed in full: "12" is kept and shown as "12", while "12a" or ""
  // gives an empty requirement.
  const auto [end, ec] = std::from_chars(need.data(), need.data() + need.size(), value);
  requirement_ = !need.empty() && ec == std::errc() && end == need.data() + need.size()
                     ? ValueText(value)
                     : std::string();
  app_.dialogResult = ValueText(quantity);
  app_.currentDrugNo = drug_;
  closed_ = true;
}

void FFFDSIdara::Cancel() {
  // All results are cleared, so the caller sees no drug, an empty quantity and no requirement.
  drug_ = 0;
  app_.currentDrugNo = 0;
  app_.dialogResult.clear();
  requirement_.clear();
  closed_ = true;
}

void FFFDSIdara::ClickGrid() {
  util::GridCopyWidthsToClipboard(app_.platform(), app_.interaction(), xxx_);
}

}  // namespace store
