// Where the program finds the engine's data: KVLINK's folder, else the build
// tree's or an installed tree's beside the program; and the one word it says
// when there is none.

#include "app/model/engine_data.h"

#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

class EngineDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* link = std::getenv("KVLINK")) previous_ = link;
    unsetenv("KVLINK");
    root_ = fs::temp_directory_path() /
            (std::string("engine_data_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    if (previous_)
      setenv("KVLINK", previous_->c_str(), 1);
    else
      unsetenv("KVLINK");
    fs::remove_all(root_);
  }

  // A folder under the test's root holding the engine's message file.
  fs::path withData(const std::string& folder) const {
    fs::create_directories(root_ / folder / "MSG");
    std::ofstream(root_ / folder / "MSG" / "KVMSG.DAT") << "KEY text\n";
    return root_ / folder;
  }

  fs::path root_;
  std::optional<std::string> previous_;
};

TEST_F(EngineDataTest, FoundInTheBuildTreeOrAnInstalledTree) {
  const fs::path build = withData("build/data");
  const fs::path installed = withData("usr/share/vornwin2");
  EXPECT_EQ(vorn::FindEngineData(root_ / "build/app"), build);
  EXPECT_EQ(vorn::FindEngineData(root_ / "usr/bin"), installed);
  EXPECT_EQ(vorn::FindEngineData(root_ / "opt/bin"), std::nullopt);
}

// The program as the build makes it finds the build's data folder.
TEST_F(EngineDataTest, TheBuiltProgramFindsTheBuildsData) {
  EXPECT_EQ(vorn::FindEngineData(VORN_BINARY_DIR "/app"), fs::path(VORN_BINARY_DIR "/data"));
}

TEST_F(EngineDataTest, KvlinkIsTakenAsItIs) {
  withData("build/data");
  setenv("KVLINK", withData("mine").c_str(), 1);
  EXPECT_EQ(vorn::FindEngineData(root_ / "build/app"), root_ / "mine");
  fs::create_directories(root_ / "empty");
  setenv("KVLINK", (root_ / "empty").c_str(), 1);
  EXPECT_EQ(vorn::FindEngineData(root_ / "build/app"), std::nullopt);
}

TEST_F(EngineDataTest, LocatingSetsKvlinkOrTellsTheUserOnce) {
  const fs::path build = withData("build/data");
  vorn::LocateEngineData(root_ / "build/app");
  ASSERT_NE(std::getenv("KVLINK"), nullptr);
  EXPECT_EQ(fs::path(std::getenv("KVLINK")), build);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());

  unsetenv("KVLINK");
  vorn::LocateEngineData(root_ / "opt/bin");
  EXPECT_EQ(std::getenv("KVLINK"), nullptr);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_NE(win::recordedMessageBoxes()[0].text.find("KVLINK is not set"), std::string::npos);
}

}  // namespace
