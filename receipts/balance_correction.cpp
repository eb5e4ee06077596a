#include "receipts/balance_correction.h"

#include "core/tables.h"
#include "drugs/balance_recompute.h"

namespace receipts {

void RunBalanceCorrection(core::App& app) {
  // The recomputation writes every drug whose balance it changed, one record
  // each; the rest of the drug file is left as the other workstations have it.
  const drugs::RecomputeResult recomputed = drugs::RecomputeBalances(app);
  if (app.Report(recomputed.status)) {
    app.interaction().ShowMessage(kBalancesCorrected);
  }
  app.RequestExit();
}

}  // namespace receipts
