// The tests of the frame run in the program's own application, which shows exceptions
// that escape an event handler, on the offscreen platform.
//
// The printer list never asks the machine's print scheduler: it is shared by every
// program on the machine, other test programs start, change and stop it, and one that
// accepts a request without answering holds the asking program without end. The
// scheduler named here is a socket that does not exist, so the list holds the program's
// own PDF printer alone.
//
// With VORN_SCREEN set to a size ("1024x768") the platform has one screen of that size,
// and windows no frames of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/ui/program_start.h"

namespace {

class ProgramApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::filesystem::path absent = std::filesystem::temp_directory_path() /
                                         ("vorn-no-print-scheduler-" + std::to_string(::getpid()));
    setenv("CUPS_SERVER", absent.c_str(), 1);
    if (const char* size = std::getenv("VORN_SCREEN")) useScreen(size);
    app_ = std::make_unique<vorn::TVornApplication>(argc_, argv_);
  }
  void TearDown() override {
    app_.reset();
    if (!screenFile_.empty()) std::filesystem::remove(screenFile_);
  }

 private:
  void useScreen(const std::string& size) {
    const std::size_t by = size.find('x');
    screenFile_ = std::filesystem::temp_directory_path() /
                  ("vorn-screen-" + std::to_string(::getpid()) + ".json");
    std::ofstream(screenFile_) << R"({"windowFrameMargins": false, "screens": [{"name": "screen",)"
                               << R"( "x": 0, "y": 0, "width": )" << size.substr(0, by)
                               << R"(, "height": )" << size.substr(by + 1) << "}]}";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenFile_.string()).c_str(), 1);
  }
  std::filesystem::path screenFile_;
  int argc_ = 1;
  char name_[16] = "vorn_ui_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<vorn::TVornApplication> app_;
};

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new ProgramApplicationEnvironment);

}  // namespace
