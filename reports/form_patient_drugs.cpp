/*
 * Builds and shows the day table: which recipients received which drugs on one calendar day.
 * BuildDayTable collects the day's ticket lines, merges them into one cell per recipient and drug,
 * and derives the columns and rows. PlaceDayTable, Texts and DayTableLines each render the same
 * DayTable, to the grid, to strings and to file lines. FormPatientDrugs keeps the table last built
 * by Start, and Save writes that table.
 */
#include "reports/form_patient_drugs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "core/users.h"
#include "reports/recipient_name.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/desktop.h"
#include "util/files.h"
#include "util/platform.h"

namespace reports {
namespace {

// One ticket line of the day, and later one cell: the sum of its lines.
struct Entry {
  // Ticket lines carry a recipient number; RecipientNumber maps the ticket's patient index to it.
  std::int64_t recipient;
  std::int32_t drug;
  std::int64_t quantity;
};

}  // namespace

DayTable BuildDayTable(const core::App& app, util::OleDate day) {
  // The lines of the day that have a place in the table (a recipient and a
  // drug), gathered in one pass.
  std::vector<Entry> lines;
  const double wanted = util::DateOnly(day);
  const auto& tickets = app.tickets();
  const std::int32_t count = app.settings().ticketCount();
  // A ticket count below 1 reads no tickets, and a count above capacity is cut to capacity.
  const std::size_t last =
      count < 1 ? 0 : std::min(static_cast<std::size_t>(count), tickets.capacity());
  for (std::size_t n = 1; n <= last; ++n) {
    const storage::TicketRecord& t = tickets[n];
    // The time part is truncated and then compared exactly with the wanted whole day.
    if (std::trunc(t.ticketDate()) != wanted) continue;
    const std::int64_t recipient = RecipientNumber(t.patientIndex());
    // Lines without a recipient are dropped here, so they never make a column either.
    if (recipient < 1) continue;
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      const std::int16_t drug = t.drugIndex(line);
      if (drug < 1) continue;
      lines.push_back({recipient, drug, t.quantity(line)});
    }
  }

  // The cells: one per recipient and drug, their lines summed.
  std::sort(lines.begin(), lines.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.recipient, a.drug) < std::tie(b.recipient, b.drug);
  });
  std::vector<Entry> cells;
  for (const Entry& line : lines) {
    if (!cells.empty() && cells.back().recipient == line.recipient &&
        cells.back().drug == line.drug) {
      cells.back().quantity += line.quantity;
    } else {
      cells.push_back(line);
    }
  }

  // The columns: the drugs that some recipient has a non-zero total of.
  DayTable table;
  // A drug becomes a column only when some recipient's total is non-zero. A zero total still shows
  // as "0" when another recipient made the column.
  for (const Entry& cell : cells) {
    if (cell.quantity != 0) table.drugs.push_back(cell.drug);
  }
  std::sort(table.drugs.begin(), table.drugs.end());
  table.drugs.erase(std::unique(table.drugs.begin(), table.drugs.end()), table.drugs.end());
  // Column of a drug: its 1-based position in the sorted drug list, or 0 when it has no column.
  // With drugs {5, 9, 12}, drug 9 gives 2.
  const auto columnOf = [&table](std::int32_t drug) -> int {
    const auto at = std::lower_bound(table.drugs.begin(), table.drugs.end(), drug);
    if (at == table.drugs.end() || *at != drug) return 0;
    return static_cast<int>(at - table.drugs.begin()) + 1;
  };

  for (std::int32_t drug : table.drugs) table.drugNames.push_back(DrugNameOf(app, drug));

  // The rows: each recipient with a cell in one of the columns.
  for (std::size_t at = 0; at < cells.size();) {
    const std::int64_t recipient = cells[at].recipient;
    std::vector<DayTable::Cell> row;
    for (; at < cells.size() && cells[at].recipient == recipient; ++at) {
      const int column = columnOf(cells[at].drug);
      if (column != 0) row.push_back({column, cells[at].quantity});
    }
    // A recipient whose cells all fell outside the columns gets no row.
    if (row.empty()) continue;
    table.recipients.push_back(recipient);
    table.names.push_back(RecipientName(app, recipient));
    table.cells.push_back(std::move(row));
  }
  return table;
}

// Row 0 starts with an empty cell followed by the drug captions; unfilled cells stay empty
// strings.
std::vector<std::vector<std::string>> DayTable::Texts() const {
  const auto cols = static_cast<std::size_t>(Cols());
  std::vector<std::vector<std::string>> texts;
  texts.emplace_back(cols);
  for (std::size_t c = 1; c < cols; ++c) texts[0][c] = drugNames[c - 1];
  for (std::size_t r = 0; r < cells.size(); ++r) {
    std::vector<std::string> row(cols);
    row[0] = names[r];
    for (const Cell& cell : cells[r]) {
      row[static_cast<std::size_t>(cell.column)] = std::to_string(cell.quantity);
    }
    texts.push_back(std::move(row));
  }
  return texts;
}

void PlaceDayTable(const DayTable& table, util::Grid& grid, int minRows, int minCols) {
  util::Grid::Batch batch(grid);
  grid.SetRows(1);
  // At least one column, and at least minCols even for an empty day.
  grid.SetCols(std::max({1, minCols, table.Cols()}));
  const int cols = grid.Cols();
  for (int c = 0; c < cols; ++c) {
    // Columns beyond the table get empty captions, which also clears captions left from an earlier
    // day.
    const bool named = c >= 1 && c < table.Cols();
    grid.SetText(0, c, named ? table.drugNames[static_cast<std::size_t>(c - 1)] : std::string());
  }
  std::vector<util::GridRowCells> rows;
  rows.reserve(static_cast<std::size_t>(std::max(minRows, table.Rows())));
  for (std::size_t r = 0; r < table.cells.size(); ++r) {
    util::GridRowCells row(static_cast<std::size_t>(cols));
    row[0].text = table.names[r];
    for (const DayTable::Cell& cell : table.cells[r]) {
      row[static_cast<std::size_t>(cell.column)].text = std::to_string(cell.quantity);
    }
    rows.push_back(std::move(row));
  }
  // Padding counts the caption row. With minRows 501 and three recipients, 497 empty rows follow
  // the three filled rows.
  while (static_cast<int>(rows.size()) + 1 < minRows) {
    rows.emplace_back(static_cast<std::size_t>(cols));
  }
  grid.AppendRows(std::move(rows));
}

std::vector<std::string> DayTableLines(const DayTable& table) {
  std::vector<std::string> lines;
  const auto cols = static_cast<std::size_t>(table.Cols());
  lines.reserve(static_cast<std::size_t>(table.Rows()));
  // The leading ";" closes the empty caption cell in column 0.
  std::string line = ";";
  for (const std::string& name : table.drugNames) line.append(name).append(";");
  lines.push_back(std::move(line));
  for (std::size_t r = 0; r < table.cells.size(); ++r) {
    line = table.names[r] + ";";
    std::size_t next = 1;
    for (const DayTable::Cell& cell : table.cells[r]) {
      // Empty cells between filled ones each get a bare ";". With four columns and cells in 1 and
      // 3, the line becomes "name;q1;;q3;".
      line.append(static_cast<std::size_t>(cell.column) - next, ';');
      line.append(std::to_string(cell.quantity)).append(";");
      next = static_cast<std::size_t>(cell.column) + 1;
    }
    // Closes the trailing empty cells so every line has Cols() separators.
    line.append(cols - next, ';');
    lines.push_back(std::move(line));
  }
  return lines;
}

FormPatientDrugs::FormPatientDrugs(core::App& app) : app_(app) { Xxx.SetColWidth(0, kNameWidth); }

void FormPatientDrugs::Start() {
  const util::OleDate day = core::AskDate(app_);
  // A cancelled dialog keeps the previous table and grid.
  if (day == 0) return;
  util::BusyPointer busy(app_.platform());
  table_ = BuildDayTable(app_, day);
  PlaceDayTable(table_, Xxx, kGridRows, kGridCols);
}

void FormPatientDrugs::Save() {
  const std::filesystem::path file = util::DesktopFolder(app_.platform()) / kFileName;
  // Writes the table last built by Start, so saving before Start writes only the caption line. The
  // message shows only when Report accepts the write result.
  if (!app_.Report(util::WriteLinesFile(file, DayTableLines(table_)))) return;
  app_.interaction().ShowMessage(kSavedMessage);
}

void OpenPatientDrugs(core::App& app) {
  FormPatientDrugs screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
