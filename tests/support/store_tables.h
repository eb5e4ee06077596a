#pragma once
// Puts what a test has set up in the run's tables into their files, as the
// files would hold it when the run had loaded them: the table writes read
// each record again from its file before they change it.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

#include "core/app.h"
#include "storage/data_files.h"
#include "storage/record_file.h"

namespace testing_support {

// Writes every record of the table that is not all zeros (or the record
// already in the file) as its record of the file.
template <class Table>
void StoreRecords(const Table& table, const std::filesystem::path& file) {
  using Record = std::remove_cvref_t<decltype(table[0])>;
  const Record empty{};
  for (std::size_t n = 1; n <= table.capacity(); ++n) {
    if (table[n] == empty) continue;
    ASSERT_TRUE(storage::WriteRecord(file, Record::kLength, n, table[n].bytes()));
  }
}

// The drugs, tickets, receipts, suppliers, recipients and hospitals of the
// run, and its settings record.
inline void StoreTables(core::App& app) {
  StoreRecords(app.drugs(), app.DataFile(storage::kDrugFile));
  StoreRecords(app.tickets(), app.DataFile(storage::kTicketFile));
  StoreRecords(app.receipts(), app.DataFile(storage::kReceiptFile));
  StoreRecords(app.suppliers(), app.DataFile(storage::kSupplierFile));
  StoreRecords(app.patients(), app.DataFile(storage::kPatientFile));
  StoreRecords(app.hospitals(), app.DataFile(storage::kHospitalFile));
  ASSERT_TRUE(app.settingsTable().SaveRecord(app.DataFile(storage::kSettingsFile), 1));
  app.settingsOnFile = app.settings();
}

}  // namespace testing_support
