/*
 * Loads and saves the single settings record and answers which program type it holds. A copy of
 * the record as last read or written, settingsOnFile, is the base for a merge. A save copies only
 * the fields that differ from that base onto the record as the file holds it now, so another
 * workstation's change to another field survives. That base is refreshed after each load and each
 * successful save.
 */
#include "core/settings.h"

#include <algorithm>

#include "core/held_record.h"
#include "storage/data_files.h"

namespace core {

storage::IoStatus LoadSettings(App& app) {
  auto status = app.settingsTable().Load(app.DataFile(storage::kSettingsFile));
  // The base is taken before the user is cleared, so it matches the file as read.
  app.settingsOnFile = app.settings();
  app.settings().setCurrentUser(0);
  return status;
}

storage::IoStatus SaveSettings(App& app) {
  const storage::SettingsRecord mine = app.settings();
  const storage::SettingsRecord base = app.settingsOnFile;
  const Result saved = UpdateRecord(
      app, app.settingsTable(), app.DataFile(storage::kSettingsFile), 1,
      [&](storage::SettingsRecord& fresh) {
        const auto m = mine.bytes();
        const auto b = base.bytes();
        const auto f = fresh.bytes();
        for (const auto& field : storage::SettingsRecord::kFields) {
          // For example, a field at offset 10 of length 4 compares bytes 10..13 of this run's copy
          // with the base and, if any differ, copies those four onto the fresh image.
          const auto from = m.begin() + static_cast<std::ptrdiff_t>(field.offset);
          const auto to = from + static_cast<std::ptrdiff_t>(field.length);
          if (std::equal(from, to, b.begin() + static_cast<std::ptrdiff_t>(field.offset))) continue;
          std::copy(from, to, f.begin() + static_cast<std::ptrdiff_t>(field.offset));
        }
        return true;
      });
  if (!saved.done()) {
    // Nothing of this run's changes is lost: they are written next time.
    app.settings() = mine;
    return storage::IoStatus::Failed(saved.message());
  }
  // On success settings() holds the merged image that was written, so that image becomes the new
  // base.
  app.settingsOnFile = app.settings();
  return storage::IoStatus::Ok();
}

bool IsStateExpense(const App& app) { return app.settings().programType() == kStateExpense; }
bool IsOutpatient(const App& app) { return app.settings().programType() == kOutpatient; }
bool IsHospitalStore(const App& app) { return app.settings().programType() == kHospitalStore; }
bool IsAdministrationStore(const App& app) {
  return app.settings().programType() == kAdministrationStore;
}

}  // namespace core
