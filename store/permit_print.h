#pragma once
// The dispensing permit 111 of the administration store: an order printed
// in one of four layouts.

#include <cstdint>

#include "core/app.h"
#include "util/print_device.h"

namespace store {

enum class PermitLayout {
  Full = 1,                // button "1": every text and rule on plain paper
  WithoutRequirement = 2,  // button "2": without the requirement column
  DataOnly = 3,            // button "3": the order's data on a printed blank form
  BlankForm = 4,           // menu "اطبع نموذج 3 فارغ": the empty form 3
};

// Whether the settings hold a governorate (trimmed); the permits print
// nothing without it.
bool HasGovernorate(const core::App& app);

// Draws the permit of order `order` in the layout as one page on the
// device (the blank form uses no order), shifted by the printer choice's
// left and top offsets. Without a governorate nothing is drawn and the
// pharmacy data form opens instead, modally. False when nothing was printed.
bool PrintPermit(core::App& app, util::PrintDevice& device, std::int32_t order,
                 PermitLayout layout);

// The screen's print command: the printer choice (its Cancel prints
// nothing), then the permit through the print preview, one page (one job)
// for each of the copies chosen.
void PrintPermitFromScreen(core::App& app, std::int32_t order, PermitLayout layout);

}  // namespace store
