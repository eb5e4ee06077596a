#include "store/permit_print.h"

// The layouts are drawn here; until they are, nothing is printed.

namespace store {

bool PrintPermit(core::App&, util::PrintDevice&, std::int32_t, PermitLayout) { return false; }

void PrintPermitFromScreen(core::App&, std::int32_t, PermitLayout) {}

}  // namespace store
