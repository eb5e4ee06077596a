#pragma once
// The recipient of a ticket as the reports show it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/app.h"
#include "core/tables.h"
#include "storage/helpers.h"

namespace reports {

// The ticket's recipient as a whole number (halves to even); 0 for no
// recipient or a value that is not a number of any table.
inline std::int64_t RecipientNumber(double patientIndex) {
  if (!std::isfinite(patientIndex) || !(patientIndex >= 0.5) || patientIndex >= 1e15) return 0;
  return static_cast<std::int64_t>(storage::RoundHalfEven(patientIndex));
}

// The trimmed name of the recipient; empty for a number outside the
// recipient table.
inline std::string RecipientName(const core::App& app, std::int64_t recipient) {
  if (recipient < 1 || recipient > 2147483647) return {};
  const auto n = static_cast<std::int32_t>(recipient);
  if (!core::IsPatientNumber(n) || !app.patients().Contains(static_cast<std::size_t>(n))) {
    return {};
  }
  return storage::CleanText(app.patients()[static_cast<std::size_t>(n)].name());
}

// The name of a drug number, cleaned; empty for a number outside the drug
// table.
inline std::string DrugNameOf(const core::App& app, std::int32_t drug) {
  if (!core::IsDrugNumber(drug) || !app.drugs().Contains(static_cast<std::size_t>(drug))) {
    return {};
  }
  return storage::CleanText(app.drugs()[static_cast<std::size_t>(drug)].drugName());
}

}  // namespace reports
