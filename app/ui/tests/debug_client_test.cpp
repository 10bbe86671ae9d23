// The program started with "-debug" and a debug server registered: the sketch window's
// creation reaches the server's log, which closes when the program ends.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include <sys/syscall.h>
#include <unistd.h>

#include "app/model/debug_server_interfaces.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/com/server_registration.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

// Runs the program with a debug server double registered and reads back the calls it was sent.
// SetUp must name the log file and register the class before startWith launches the program. Each
// test then destroys the program before calling recorded(), so that entries written at the end are
// in the file too.
class DebugClientTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    calls = root / "calls.txt";
    // The optional delays this object until the base SetUp has run and the path under root is
    // known.
    callLog.emplace("VORN_DEBUG_DOUBLE_LOG", calls);
    com::registerClass(
        {CLSID_DebugServer, "DebugServer", "Debug.Server.1", "Debug.Server", "", CLSID_DebugServer},
        DEBUG_SERVER_DOUBLE);
  }
  void TearDown() override {
    callLog.reset();
    FileCommandTest::TearDown();
  }
  std::vector<std::string> recorded() const {
    std::vector<std::string> lines;
    // A log that was never created fails to open and gives an empty list.
    std::ifstream file(calls);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path calls;
  std::optional<ScopedEnvironment> callLog;
};

TEST_F(DebugClientTest, TheSketchWindowsCreationIsLogged) {
  startWith({"house", "-debug"});
  ASSERT_NE(active(), nullptr);
  // The last expected entry, "close", is written only as the program ends.
  program.reset();
  // The open entry ends in the process id, the others carry the kernel's id of this thread.
  const std::string me = std::to_string(syscall(SYS_gettid));
  const std::vector<std::string> lines = recorded();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "open vorn_ui_tests|vorn_ui_tests|||" + std::to_string(getpid()));
  EXPECT_EQ(lines[1], "enter " + me + " TSketchForm.FormCreate");
  EXPECT_EQ(lines[2], "leave " + me + " TSketchForm.FormCreate");
  EXPECT_EQ(lines[3], "close " + me);
}

TEST_F(DebugClientTest, WithoutTheSwitchNothingIsLogged) {
  startWith({"house"});
  ASSERT_NE(active(), nullptr);
  program.reset();
  EXPECT_TRUE(recorded().empty());
}

}  // namespace
}  // namespace vorn
