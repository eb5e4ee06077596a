/*
 * Ignores the file-size signal, then hands control to the program.
 */
#include "storage/record_file.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  storage::IgnoreFileSizeSignal();
  return ui::RunProgram(argc, argv);
}
