#pragma once
// The program's run: start-up window, loading, main window, closing window.

namespace ui {

// Runs the program with its command line ("--program-folder DIR" chooses the
// program folder; without it the executable's folder is used). Returns the
// exit status.
int RunProgram(int argc, char** argv);

// Ends the run from wherever it stands: every event loop returns, the one of
// a modal window that refuses to close (the program-type choice) included,
// and a modal window opened after it returns at once. Asking the windows to
// close instead would leave the program running behind such a window.
void EndEventLoops();

}  // namespace ui
