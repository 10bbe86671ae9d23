/*
 * Checks path mapping against a real folder tree. Each test gets its own temporary root holding
 * Sketches/Msg/KVMSG.DAT in mixed case, which the lookups then reach through other spellings.
 * Drive roots, the current drive's root and KVLINK decide where a path starts. TearDown clears
 * only the drive roots and the tree, so a test that sets the current drive's root has to reset it
 * itself.
 */
#include "platform/win/path_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win/tests/scoped_environment.h"

namespace fs = std::filesystem;

namespace {

class PathMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, which keeps the trees of different tests apart.
    root = fs::temp_directory_path() /
           ("path_map_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Sketches" / "Msg");
    std::ofstream(root / "Sketches" / "Msg" / "KVMSG.DAT") << "x";
  }
  void TearDown() override {
    win::clearDriveRoots();
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(PathMapTest, SlashesAndDrives) {
  EXPECT_EQ(win::mapPath("a\\b\\c.vn2"), "a/b/c.vn2");
  // No root is set for C, so the letter and colon are dropped and the rest starts at "/".
  EXPECT_EQ(win::mapPath("C:\\nowhere\\x.vn2"), "/nowhere/x.vn2");
  EXPECT_EQ(win::mapPath(""), "");

  win::setDriveRoot('d', root.string());
  EXPECT_EQ(win::mapPath("D:\\Sketches\\new.vn2"), (root / "Sketches" / "new.vn2").string());
  // Without a backslash after the colon the path still lies under the drive's root. The letter's
  // case does not matter, as roots are stored under the capital.
  EXPECT_EQ(win::mapPath("d:Sketches"), (root / "Sketches").string());
  win::setDriveRoot('D', "");
  EXPECT_EQ(win::mapPath("D:\\x"), "/x");
}

TEST_F(PathMapTest, FindsNamesWithoutRegardToCase) {
  std::string base = root.string();
  EXPECT_EQ(win::mapPath(base + "\\SKETCHES\\MSG\\kvmsg.dat"),
            (root / "Sketches" / "Msg" / "KVMSG.DAT").string());
  // Joining an empty last component makes the expected path end in a slash, as the input does.
  EXPECT_EQ(win::mapPath(base + "/sketches/msg/"), (root / "Sketches" / "Msg" / "").string());
  // Names that exist nowhere stay as given, after the part that was found.
  EXPECT_EQ(win::mapPath(base + "\\sketches\\New Folder\\msg"),
            (root / "Sketches" / "New Folder" / "msg").string());
}

TEST_F(PathMapTest, PathsWithoutDriveLieUnderTheInstallationFolder) {
  {
    const ScopedEnvironment link{"KVLINK", root};
    EXPECT_EQ(win::mapPath("\\sketches\\msg\\kvmsg.dat"),
              (root / "Sketches" / "Msg" / "KVMSG.DAT").string());
    // KVLINK still names the root folder here, so finding Msg directly under Sketches shows that
    // the explicit root takes precedence.
    win::setCurrentDriveRoot((root / "Sketches").string());
    EXPECT_EQ(win::mapPath("\\Msg"), (root / "Sketches" / "Msg").string());
    win::setCurrentDriveRoot("");
  }
  const ScopedEnvironment noLink{"KVLINK", std::nullopt};
  EXPECT_EQ(win::mapPath("\\nowhere\\x"), "/nowhere/x");
  // A path of this machine is not a path on the current drive.
  EXPECT_EQ(win::mapPath(root.string() + "/Sketches"), (root / "Sketches").string());
}

TEST_F(PathMapTest, ExactNameWinsOverOtherCases) {
  // Both spellings now exist side by side, and each must come back as asked for, not as whichever
  // the folder lists first.
  fs::create_directories(root / "sketches");
  EXPECT_EQ(win::mapPath(root.string() + "/sketches"), (root / "sketches").string());
  EXPECT_EQ(win::mapPath(root.string() + "/Sketches"), (root / "Sketches").string());
}

// Spelled without the file system, a path is what mapPath gives when it exists as
// written; one that exists only in another case keeps the case it is written in.
TEST_F(PathMapTest, AsWrittenIsTheMappingOfAnExactName) {
  win::setDriveRoot('d', root.string());
  const ScopedEnvironment link{"KVLINK", root};
  for (const std::string& exact :
       {root.string() + "\\Sketches\\Msg\\KVMSG.DAT", std::string("D:\\Sketches\\Msg"),
        std::string("d:Sketches"), std::string("\\Sketches\\Msg\\KVMSG.DAT"), std::string("")})
    EXPECT_EQ(win::mapPathAsWritten(exact), win::mapPath(exact)) << exact;
  // mapPath would find the existing Sketches/Msg here; the purely textual mapping keeps the
  // capitals as written.
  EXPECT_EQ(win::mapPathAsWritten("D:\\SKETCHES\\msg"), (root / "SKETCHES" / "msg").string());
  EXPECT_EQ(win::mapPathAsWritten("\\nowhere\\x"), (root / "nowhere" / "x").string());
  win::setDriveRoot('D', "");
}

}  // namespace
