/*
 * Keeps a date stamp in the data folder so that any copy of the program can tell whether a network
 * run has written it within the last 15 days.
 */
#include "core/network.h"

#include <string>

#include "storage/data_files.h"
#include "util/dates.h"
#include "util/files.h"
#include "util/numbers.h"

namespace core {

void WriteNetworkStamp(App& app) {
  if (!app.RunningFromNetwork()) return;
  util::WriteTextFile(app.DataFile(storage::kNetworkStampFile),
                      std::to_string(util::DateSerialNumber(app.Now())));
}

bool NetworkActive(const App& app) {
  double stamp = util::LeadingNumber(
      util::ReadTextFile(app.DataFile(storage::kNetworkStampFile), storage::kStampFileMaxBytes));
  // Dates count in days, so a stamp of 45000.5 stays active until Now passes 45015.5.
  return stamp > app.Now() - 15;
}

}  // namespace core
