// Where the program finds the engine's data: KVLINK's folder, else the build
// tree's or an installed tree's beside the program; and the one word it says
// when there is none.

#include "app/model/engine_data.h"

#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class EngineDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            (std::string("engine_data_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override { fs::remove_all(root_); }

  // A folder under the test's root holding the engine's message file.
  fs::path withData(const std::string& folder) const {
    fs::create_directories(root_ / folder / "MSG");
    std::ofstream(root_ / folder / "MSG" / "KVMSG.DAT") << "KEY text\n";
    return root_ / folder;
  }

  const ScopedEnvironment noLink_{"KVLINK", std::nullopt};
  fs::path root_;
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
  {
    const ScopedEnvironment link{"KVLINK", withData("mine")};
    EXPECT_EQ(vorn::FindEngineData(root_ / "build/app"), root_ / "mine");
  }
  fs::create_directories(root_ / "empty");
  const ScopedEnvironment link{"KVLINK", root_ / "empty"};
  EXPECT_EQ(vorn::FindEngineData(root_ / "build/app"), std::nullopt);
}

TEST_F(EngineDataTest, LocatingSetsKvlinkOrTellsTheUserOnce) {
  const fs::path build = withData("build/data");
  vorn::LocateEngineData(root_ / "build/app");
  ASSERT_NE(std::getenv("KVLINK"), nullptr);
  EXPECT_EQ(fs::path(std::getenv("KVLINK")), build);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());

  const ScopedEnvironment noLink{"KVLINK", std::nullopt};
  vorn::LocateEngineData(root_ / "opt/bin");
  EXPECT_EQ(std::getenv("KVLINK"), nullptr);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_NE(win::recordedMessageBoxes()[0].text.find("KVLINK is not set"), std::string::npos);
}

}  // namespace
