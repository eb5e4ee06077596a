#pragma once
// The printed account statements of one patient: the general statement
// (seven columns: drug, count, internal and external price and total, the
// difference), the kidney statement (drug, count, internal price and
// total), and the A4 statement of a patient's drugs over a period. Each
// page is one job; a list longer than a page goes on over further pages,
// each with the headings, and the totals and signatures close the last one.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "util/grid.h"
#include "util/print_device.h"

namespace reports {

// The drug rows a statement page holds.
inline constexpr int kStatementRowsPerPage = 40;
inline constexpr int kA4StatementRowsPerPage = 30;

// The totals of the account statements, as the screen shows them.
struct StatementTotals {
  std::string internal;
  std::string external;
  std::string difference;
};

// The lower grid's drug rows (body rows with a drug number in column 0, in
// the grid's order) go on pages of 40; one page when there are none. The
// patient's name and national number head every page; the date cells of
// the heading stay blank, to be filled in by hand.
void PrintPatientStatement(const core::App& app, util::PrintDevice& device, std::int32_t patient,
                           const util::Grid& withdrawals, const StatementTotals& totals);
void PrintKidneyStatement(const core::App& app, util::PrintDevice& device, std::int32_t patient,
                          const util::Grid& withdrawals, const StatementTotals& totals);
// The pages either statement prints for a grid.
int PatientStatementPages(const util::Grid& withdrawals);

// The four totals of the A4 statement, as the screen shows them.
struct A4StatementTotals {
  std::string tender;
  std::string fee;
  std::string seven;
  std::string total;
};

// The A4 statement of a patient's drugs: the grid's header row, then its
// body rows with a drug number in column 0, 30 a page (one page when there
// are none); the name and the period (shown texts) head every page.
void PrintPatientDrugsStatement(const core::App& app, util::PrintDevice& device,
                                std::string_view patientName, std::string_view fromText,
                                std::string_view toText, const util::Grid& drugs,
                                const A4StatementTotals& totals);
int PatientDrugsStatementPages(const util::Grid& drugs);

}  // namespace reports
