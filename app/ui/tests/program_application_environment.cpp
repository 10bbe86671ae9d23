// The tests of the frame run in the program's own application, which shows exceptions
// that escape an event handler, on the offscreen platform.

#include <gtest/gtest.h>

#include <memory>

#include "app/ui/program_start.h"

namespace {

class ProgramApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<vorn::TVornApplication>(argc_, argv_); }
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
