#pragma once
// tormo-cli tafqit AMOUNT [UNIT FRACTION]: the amount in Arabic words, as
// the printed forms write it, on one line. It reads no data folder.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// The arguments after "tafqit": the amount (a decimal number such as 1236,
// 12.5 or -3), then either nothing or both unit words. 2 and the usage on
// err for anything else.
int RunTafqit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
