// The tests of the frame run in the program's own application, which shows exceptions
// that escape an event handler, on the offscreen platform.
//
// The printer list never asks the machine's print scheduler: it is shared by every
// program on the machine, other test programs start, change and stop it, and one that
// accepts a request without answering holds the asking program without end. The
// scheduler named here is a socket that does not exist, so the list holds the program's
// own PDF printer alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
    app_ = std::make_unique<vorn::TVornApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "vorn_ui_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<vorn::TVornApplication> app_;
};

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new ProgramApplicationEnvironment);

}  // namespace
