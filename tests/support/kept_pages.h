#pragma once
// Test stand-ins for what tormo-cli prints through and where it keeps its
// settings: a recording device that also writes a file for every page, as
// the PDF device does, and $XDG_DATA_HOME pointed at a folder of the test
// for as long as it runs.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/recording_print_device.h"

namespace testing_support {

// Keeps every page it is given and writes `content` to the file for it;
// with no content it writes nothing, as a writer that fails without a word.
class KeptPages : public util::RecordingPrintDevice {
 public:
  KeptPages(std::filesystem::path file, std::vector<util::PrintedPage>& pages,
            std::optional<std::string> content = std::string("%PDF"))
      : util::RecordingPrintDevice({"PDF"}),
        file_(std::move(file)),
        pages_(pages),
        content_(std::move(content)) {}

 protected:
  bool SubmitPage(const util::PrintedPage& page) override {
    pages_.push_back(page);
    if (content_) std::ofstream(file_) << *content_;
    return true;
  }

 private:
  std::filesystem::path file_;
  std::vector<util::PrintedPage>& pages_;
  std::optional<std::string> content_;
};

class DataHome {
 public:
  explicit DataHome(const std::filesystem::path& folder) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  ~DataHome() {
    if (old_) {
      ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  DataHome(const DataHome&) = delete;
  DataHome& operator=(const DataHome&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace testing_support
