#include "receipts/suppliers.h"

#include <cstddef>
#include <string>

#include "core/tables.h"
#include "storage/cp1256.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "storage/name_records.h"

namespace receipts {
namespace {

using storage::SupplierRecord;

constexpr std::size_t kShortestName = 3;

bool IsSupplierNumber(std::int32_t n) {
  return n >= 1 && static_cast<std::size_t>(n) <= storage::kMaxSuppliers;
}

// Names of fewer than 3 characters (once cleaned) are ignored without a word.
bool TooShort(std::string_view answer) {
  return storage::Cp1256Length(storage::CleanText(answer)) < kShortestName;
}

std::string TooLongMessage() {
  return "اسم المورد طويل جدا ولم يحفظ: الحد الاقصي " +
         std::to_string(SupplierRecord::kMaxNameBytes) + " حرفا";
}

// Stores the name as supplier n, in that record as the file holds it. With
// `fresh`, only into a record the file still has free: false in `taken`
// when another workstation has named it meanwhile.
core::Result Store(core::App& app, std::int32_t n, std::string_view answer, bool fresh,
                   bool& taken) {
  taken = false;
  SupplierRecord named;
  if (!named.setName(answer)) return core::Result::Refused(TooLongMessage());
  return core::UpdateSupplier(app, n, [&](SupplierRecord& rec) {
    if (fresh && !rec.IsFree()) {
      taken = true;
      return false;
    }
    rec.setName(answer);
    return true;
  });
}

}  // namespace

std::int32_t FirstFreeSupplier(const core::App& app) {
  const auto& table = app.suppliers();
  for (std::size_t n = 1; n <= table.capacity(); ++n) {
    if (table[n].IsFree()) return static_cast<std::int32_t>(n);
  }
  return 0;
}

std::int32_t FindSupplierByName(const core::App& app, std::string_view text) {
  std::string wanted = storage::CleanText(text);
  if (wanted.empty()) return 0;
  const auto& table = app.suppliers();
  for (std::size_t n = 1; n <= table.capacity(); ++n) {
    if (storage::CleanText(table[n].name()) == wanted) return static_cast<std::int32_t>(n);
  }
  return 0;
}

core::Result AddSupplier(core::App& app, std::string_view answer, std::int32_t* number) {
  if (number != nullptr) *number = 0;
  if (TooShort(answer)) return core::Result::Refused();
  if (SupplierRecord probe; !probe.setName(answer)) return core::Result::Refused(TooLongMessage());
  // The list as the other workstations have left it.
  if (auto read = core::RereadSuppliers(app); !read) return core::Result::Failed(read.message());
  for (std::size_t round = 0; round <= storage::kMaxSuppliers; ++round) {
    const std::int32_t n = FirstFreeSupplier(app);
    if (n == 0) return core::Result::Refused();
    bool taken = false;
    core::Result result = Store(app, n, answer, /*fresh=*/true, taken);
    if (result && number != nullptr) *number = n;
    if (!taken) return result;
  }
  return core::Result::Refused();
}

core::Result RenameSupplier(core::App& app, std::int32_t number, std::string_view answer) {
  if (!IsSupplierNumber(number) || app.suppliers()[static_cast<std::size_t>(number)].IsFree() ||
      TooShort(answer)) {
    return core::Result::Refused();
  }
  bool taken = false;
  return Store(app, number, answer, /*fresh=*/false, taken);
}

}  // namespace receipts
