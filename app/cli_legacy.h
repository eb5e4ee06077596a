#pragma once
// tormo-cli import-legacy kelo|bru|store FOLDER: the import of the main
// menu's "Import from" entries, from FOLDER, the folder that holds the
// source's files themselves (its ticket file "O99.vlk" or "storeoot.vlk"
// and the files copied with it; on the desktop that is "444/Files/",
// "555/Files/" or "777/Files/"). Nothing ends: the command prints what it
// did.
//
// tormo-cli convert-earlier-tickets: the start-up's conversion of the
// 20-line ticket file "qzd-a-oot.vlk" of the data folder, run on its own.

#include <iosfwd>
#include <string>
#include <vector>

#include "core/app.h"

namespace app {

// The arguments after "import-legacy": the source and the folder.
int ImportLegacy(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);

// Prints the number of tickets converted, or why nothing was done; 1 when
// the conversion failed.
int ConvertEarlierTickets(core::App& app, std::ostream& out, std::ostream& err);

}  // namespace app
