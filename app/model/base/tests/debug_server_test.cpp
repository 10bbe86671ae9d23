// The debug-server client: silent without the switch, a message without a server, and
// with a registered double the log's calls in order.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

#include <sys/syscall.h>
#include <unistd.h>

#include "app/model/debug_server.h"
#include "app/model/debug_server_interfaces.h"
#include "app/model/exceptions.h"
#include "platform/com/server_registration.h"
#include "platform/settings/tests/settings_folder.h"
#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

// Checks the client from its switch to the lines a server receives. The fixture points
// VORN_DEBUG_DOUBLE_LOG at a calls file under the settings folder's root, and the double appends
// to that file. A test that wants a server calls registerDouble before it constructs a client,
// since connecting happens in the constructor. It then lets the client go out of scope and
// compares the recorded lines, while failures to connect are looked for among the recorded message
// boxes.
class DebugServerTest : public SettingsFolder {
 protected:
  // The base comes first because the calls file lies under its root. Boxes left by earlier tests
  // are cleared so that the counts cover this test alone.
  void SetUp() override {
    SettingsFolder::SetUp();
    calls = root / "calls.txt";
    callLog.emplace("VORN_DEBUG_DOUBLE_LOG", calls);
    win::clearRecordedMessageBoxes();
  }
  // Undoes SetUp in reverse, so the variable is restored before the folder it points into is dealt
  // with.
  void TearDown() override {
    callLog.reset();
    SettingsFolder::TearDown();
  }
  static void registerDouble() {
    com::registerClass(
        {CLSID_DebugServer, "DebugServer", "Debug.Server.1", "Debug.Server", "", CLSID_DebugServer},
        DEBUG_SERVER_DOUBLE);
  }
  // A file that was never made reads as no lines, which is what the silent case expects.
  std::vector<std::string> recorded() const {
    std::vector<std::string> lines;
    std::ifstream file(calls);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
  // The kernel's id for the calling thread, so it must be called on the thread whose calls are
  // being checked.
  static std::string thread() { return std::to_string(syscall(SYS_gettid)); }
  std::filesystem::path calls;
  std::optional<ScopedEnvironment> callLog;
};

TEST_F(DebugServerTest, TheSwitchIsDebugWithADashOrSlash) {
  // The switch may stand anywhere and in any letter case, but must be the whole argument after
  // exactly one dash or slash.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"-debug"}, true},   {{"house", "/DEBUG"}, true}, {{"-Debug"}, true}, {{"debug"}, false},
      {{"--debug"}, false}, {{"-debugger"}, false},      {{}, false}};
  // The failure text guards against the empty list, on which back() would be undefined.
  for (const auto& [arguments, on] : cases)
    EXPECT_EQ(HasDebugSwitch(arguments), on) << (arguments.empty() ? "" : arguments.back());
}

// The double is registered on purpose: the silence must come from the missing switch and not from
// a missing server.
TEST_F(DebugServerTest, WithoutTheSwitchNothingIsLogged) {
  registerDouble();
  {
    // The inner scope destroys the client before the file is read, so a line written on closing
    // would be caught too.
    TDebugServer client({"house"}, "");
    EXPECT_FALSE(client.Connected());
    client.EnterMethod("TSketchForm.FormCreate");
    client.Log("text", {}, 1);
    client.LogFmt("%d", std::tuple{1}, 1);
    client.Post(
        {{}, "sides", 2, 4242, TDebugMessage::Numbers, std::array<std::int32_t, 4>{1, 2, 3, 4}});
    client.DeliverPosted();
  }
  EXPECT_TRUE(recorded().empty());
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
}

// No double is registered here, so connecting fails with one message box, and later calls must do
// nothing.
TEST_F(DebugServerTest, WithoutAServerTheProgramGoesOn) {
  TDebugServer client({"-debug"}, "");
  EXPECT_FALSE(client.Connected());
  const std::vector<win::MessageBoxRequest> boxes = win::recordedMessageBoxes();
  // Stops the test here if the count is wrong, because the next check reads the first box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Error connecting to DebugServer: Class not registered");
  client.EnterMethod("TSketchForm.FormCreate");
}

// Covers each kind of log line in one session; the expected list at the end fixes both wording and
// order.
TEST_F(DebugServerTest, CallsReachTheLogInOrder) {
  registerDouble();
  {
    TDebugServer client({"/DEBUG"}, "");
    ASSERT_TRUE(client.Connected());
    client.EnterMethod("TSketchForm.FormCreate");
    client.ExitMethod("TSketchForm.FormCreate");
    // Leaving a method while an exception is being handled logs the exception's type and text at
    // level 2 before the leave line.
    try {
      throw EComponentError("Duplicate name");
    } catch (...) {
      client.ExitMethod("TSketchForm.FormCreate");
    }
    client.Log("drawn", "areas", 3);
    client.LogFmt("%s has %d sides of %.2f ft", std::tuple{std::string("Kitchen"), 4, 12.5}, 1);
    // The doubled percent sign becomes one, and the resulting 305 characters must arrive uncut.
    client.LogFmt("100%% %s", std::tuple{std::string(300, 'x')}, 2);
    client.LogFmt("plain", std::tuple{}, 0);

    // Records from another thread wait in the queue until the client's thread forwards them.
    TDebugMessage value{{}, "scale", 1, 4242, TDebugMessage::Value, std::string("48")};
    // Joining before the next Post fixes the queue order, so "scale" comes before "sides". Both
    // records carry thread 4242, which must appear in the log instead of the forwarding thread's
    // id.
    std::thread([&] { client.Post(value); }).join();
    client.Post(
        {{}, "sides", 2, 4242, TDebugMessage::Numbers, std::array<std::int32_t, 4>{1, 2, 3, 4}});
    client.DeliverPosted();
    client.DeliverPosted();  // nothing left: nothing sent
  }
  // Taken on the test's own thread, the one that made the direct calls and destroyed the client.
  const std::string me = thread();
  // The open line is expected to carry the executable's file name as both program and module.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  EXPECT_EQ(
      recorded(),
      (std::vector<std::string>{
          "open " + program + "|" + program + "||" + "|" + std::to_string(getpid()),
          "enter " + me + " TSketchForm.FormCreate", "leave " + me + " TSketchForm.FormCreate",
          "message " + me + " 2 Exception vorn::EComponentError: Duplicate name",
          "leave " + me + " TSketchForm.FormCreate", "category " + me + " areas 3 drawn",
          "message " + me + " 1 Kitchen has 4 sides of 12.50 ft",
          "message " + me + " 2 100% " + std::string(300, 'x'), "message " + me + " 0 plain",
          "value 4242 1 scale=48", "numbers 4242 2 sides 1,2,3,4", "close " + me}));
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
}

}  // namespace
}  // namespace vorn
