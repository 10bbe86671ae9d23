// Advise messages to a message box or a bound DDE client, and the small program services.

#include "app/model/advise.h"
#include "app/model/program_state.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/model/dde_status.h"
#include "app/model/environment.h"
#include "app/model/my_version_info.h"
#include "app/model/tests/bound_window.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Checks where an advise message ends up, in a recorded message box or in the DDE status text, and
// tries a few small services on their own. The routing tests build a window on the fixture's
// program state, make it the active one and then send a message. Recorded boxes and the status
// text outlive a test, so the set-up clears both. Each window is local to its test, and its end
// also unsets the active window, so the next test starts without one.
class Advise : public ::testing::Test {
 protected:
  void SetUp() override {
    win::clearRecordedMessageBoxes();
    SetDdeStatusText("");
  }

  ProgramState state;
};

TEST_F(Advise, WithoutABoundClientAMessageBoxShows) {
  BoundWindow window{state};
  window.instance.Block = std::make_unique<InstanceBlock>();
  SetActiveSketchWindow(&window);
  AdviseMessage("Unable to execute CalcArea.");
  state.DdeInstanceId = 7;  // the server runs, but the window is not bound to the client
  AdviseMessage("second");
  auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Unable to execute CalcArea.");
  EXPECT_EQ(boxes[0].caption, "Vornay Windows");
  EXPECT_EQ(boxes[0].style, MB_OK);
  EXPECT_EQ(DdeStatusText(), "");
}

TEST_F(Advise, AConnectedBoundClientGetsTheFirst150Characters) {
  state.DdeInstanceId = 7;
  state.IntegrationActive = true;
  BoundWindow window{state};
  window.instance.Block = std::make_unique<InstanceBlock>();
  window.instance.Block->IntegrationFlags = kBoundToDdeClient;
  SetActiveSketchWindow(&window);
  std::string text(300, 'x');
  AdviseMessage(text);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  // The prefix "ADVISE:15001 " takes 13 of the 150 characters, which leaves 137 for the message.
  EXPECT_EQ(DdeStatusText(), ("ADVISE:15001 " + text).substr(0, 150));
}

// The status item holds 150 characters: a longer message keeps its whole sentences that
// fit, else its whole words, and a text without a blank its first characters.
TEST_F(Advise, AClientGetsTheWholeSentencesOrWordsThatFit) {
  const auto repeated = [](const std::string& piece, int times) {
    std::string text;
    for (int time = 0; time < times; ++time) text += piece;
    return text;
  };
  const std::string sentence = "The converter is not registered.";
  // With 137 characters for the message, the second text (32 + 6 + 120 and more) is cut back to
  // its first sentence. In the fourth, the 27th "word" ends at character 134 and the 28th would
  // end at 139, so 26 pieces and a last "word" without its blank remain.
  const struct {
    std::string text;
    std::string advised;
  } cases[] = {
      {sentence, sentence},
      {sentence + "  Run " + std::string(120, 'x') + " here.", sentence},
      {sentence + "  Then? " + repeated("word ", 30), sentence + "  Then?"},
      {repeated("word ", 40), repeated("word ", 26) + "word"},
      {std::string(300, 'x'), std::string(137, 'x')},
  };
  for (const auto& [text, advised] : cases) {
    SCOPED_TRACE(text);
    AdviseClient(text);
    EXPECT_EQ(DdeStatusText(), "ADVISE:15001 " + advised);
    EXPECT_LE(DdeStatusText().size(), 150u);
  }
}

// The inner scope destroys the window while it is active; its destructor must clear the pointer,
// or later calls would reach a dead window.
TEST_F(Advise, NoActiveFormAfterItsEnd) {
  {
    BoundWindow window{state};
    SetActiveSketchWindow(&window);
    EXPECT_EQ(ActiveSketchWindow(), &window);
  }
  EXPECT_EQ(ActiveSketchWindow(), nullptr);
}

TEST(SmallServices, StringListsAndVersionInfo) {
  EXPECT_TRUE(StringListContains("GLA", {"BSMT", "GLA"}));
  // The comparison respects case.
  EXPECT_FALSE(StringListContains("gla", {"BSMT", "GLA"}));
  EXPECT_FALSE(StringListContains("", {}));
  // A file without version information gives empty strings.
  TMyVersionInfo other(VORN_SOURCE_DIR "/CMakeLists.txt");
  EXPECT_EQ(other.FileVersion, "");
  EXPECT_EQ(other.ProductName, "");
  TMyVersionInfo own("/proc/self/exe");
  EXPECT_EQ(own.ProductName, "Vornay Windows");
  EXPECT_EQ(own.FileVersion, "2.0.0.1");
  const std::string prefix = "\\StringFileInfo\\040904E4";
  const std::tuple<std::string, std::string, std::string> queries[] = {
      {prefix, "CompanyName", "Vornay Software"},
      {prefix, "Comments", ""},
      {prefix, "Publisher", ""},
      {"\\StringFileInfo\\040704B0", "CompanyName", ""}};
  // The streamed path and key tell which query failed.
  for (const auto& [at, key, value] : queries)
    EXPECT_EQ(TMyVersionInfo::QueryValue(ProgramVersionStrings(), at, key), value) << at << key;
}

TEST(SmallServices, VendorName) {
  TEnvironment environment;
  EXPECT_EQ(environment.VendorName, "");
  environment.SetVendorName("Forms Partner");
  EXPECT_EQ(environment.VendorName, "Forms Partner");
}

}  // namespace
}  // namespace vorn
