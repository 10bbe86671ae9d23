/*
 * Checks the message boxes and texts that the engine builds from an error key or number and the
 * file KVMSG.DAT. A test writes that file into its own working folder or one named by KVLINK,
 * makes the call, and reads the recorded boxes or the caller's buffer. The working folder, the
 * environment and the recorded boxes belong to the whole process, so the fixture sets them up anew
 * for each test.
 */
#include "kernel/kvlist.h"
#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs each test in a folder of its own, with KVLINK unset and no boxes recorded.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder = fs::current_path();
    folder =
        fs::temp_directory_path() /
        ("kvmsg_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    // The process must leave the folder before it is deleted, or later code would run in a folder
    // that no longer exists.
    fs::current_path(previousFolder);
    fs::remove_all(folder);
  }

  static void write(const fs::path& path, const std::string& content) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // Binary mode keeps the line ends as given, so that the CRLF variant differs from the plain
    // one in just that.
    std::ofstream(path, std::ios::binary) << content;
  }

  // Checks caption and style on the way. The recording is not emptied, so a second call returns
  // the earlier texts again.
  static std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : win::recordedMessageBoxes()) {
      EXPECT_EQ(box.caption, "KV-CAD Message");
      EXPECT_EQ(box.style, MB_OK);
      texts.push_back(box.text);
    }
    return texts;
  }

  const ScopedEnvironment noLink{"KVLINK", std::nullopt};
  fs::path folder, previousFolder;
};

// Holds a tab and blanks as separators, a key without text, a key given twice and the same key in
// lower case.
const std::string kFile =
    "0 Unknown message\n"
    "23\tOut of domain\n"
    "NOKEYLINE\n"
    "BADPARMS  first text\n"
    "BADPARMS second text\n"
    "badparms lower case\n";

std::string crlf(std::string text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST_F(MessagesTest, MemoryErrorTextHoldsAtMost51Characters) {
  const std::string location37(37, 'x');
  EXPECT_EQ(kv_memerr(location37.c_str()), IDOK);
  EXPECT_EQ(kv_memerr("kv_hyperboloid2s - vlist"), IDOK);
  // The prefix takes 14 characters, which leaves 37 of the 51 for the location; of these 40 the
  // last three are dropped.
  EXPECT_EQ(kv_memerr((location37 + "yyy").c_str()), IDOK);
  auto texts = boxTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Memory Error: " + location37);
  EXPECT_EQ(texts[0].size(), 51u);
  EXPECT_EQ(texts[1], "Memory Error: kv_hyperboloid2s - vlist");
  EXPECT_EQ(texts[2], texts[0]);  // a longer location is cut, never overruns the box
}

TEST_F(MessagesTest, DisplaysTheFirstLineWhoseKeyMatchesExactly) {
  for (const std::string& content : {kFile, crlf(kFile)}) {
    win::clearRecordedMessageBoxes();
    write("KVMSG.DAT", content);
    kv_display_msg("BADPARMS", 23, "kv_secant");
    // Neither a mere beginning of a key, nor a key without text, nor an unknown key shows a box,
    // so just the first call is recorded.
    kv_display_msg("BADPARM", 23, "kv_secant");
    kv_display_msg("NOKEYLINE", 1, "x");
    kv_display_msg("UNKNOWN", 1, "x");
    auto texts = boxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "BADPARMSfirst text\n\nLocation: kv_secant Error Nr: 23");
  }
}

TEST_F(MessagesTest, KvlinkNamesTheFolderAndTheCurrentFolderIsThenNotTried) {
  write("KVMSG.DAT", "BADPLANE here\n");
  const ScopedEnvironment link{"KVLINK", folder / "install"};
  fs::create_directories(folder / "install");
  // KVLINK is set but its folder has no message file yet; the one in the current folder is passed
  // over and no box appears.
  kv_display_msg("BADPLANE", 25, "kv_normalizeplane");
  EXPECT_TRUE(boxTexts().empty());

  write(folder / "install" / "MSG" / "KVMSG.DAT", "BADPLANE installed\n");
  kv_display_msg("BADPLANE", 25, "kv_normalizeplane");
  auto texts = boxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "BADPLANEinstalled\n\nLocation: kv_normalizeplane Error Nr: 25");
}

TEST_F(MessagesTest, NumberedMessages) {
  char buffer[200];
  EXPECT_EQ(kv_get_message(5, buffer), -1);
  EXPECT_STREQ(buffer, "(5) Cannot Find Message File");

  for (const std::string& content : {kFile, crlf(kFile)}) {
    write("KVMSG.DAT", content);
    EXPECT_EQ(kv_get_message(23, buffer), 23);
    EXPECT_STREQ(buffer, "(23): Out of domain\n");
    // An unknown number falls back to message 0, and the result is 0 to tell the caller so.
    EXPECT_EQ(kv_get_message(99, buffer), 0);
    EXPECT_STREQ(buffer, "(0): Unknown message\n");
  }

  // Without a message 0 there is nothing to fall back to: the result is -1 and the text names the
  // number asked for.
  write("KVMSG.DAT", "23 Out of domain\n");
  EXPECT_EQ(kv_get_message(99, buffer), -1);
  EXPECT_STREQ(buffer, "(99) Cannot Find Message");
}

TEST_F(MessagesTest, InstalledFileHoldsEveryKeyTheEnginePasses) {
  const ScopedEnvironment link{"KVLINK", VORN_SOURCE_DIR "/data"};
  const char* keys[] = {"BADPARMS",  "BAD90ANG",   "BADPECOEFF", "BADPLANE",  "NOPARB",
                        "BADCNT",    "BADKNOTSEQ", "BADDEG",     "BADFILE",   "BADPNTS",
                        "BADRECT",   "LENGTHZERO", "BADMODE",    "BADTVALUE", "SPHRPHI",
                        "SPHRTHETA", "NOMEMORY",   "NOENTITIES", "UNKENTITY", "NOFILE",
                        "ABEND",     "UNKGROUP",   "UNKTABLE",   "BADNUMBER", "LONGNAMES"};
  for (const char* key : keys) kv_display_msg(key, 0, "test");
  // A key missing from the file shows no box, so an equal count means that each key was found.
  EXPECT_EQ(boxTexts().size(), std::size(keys));

  // Word keys read as number 0, so the file must give message 0 before them.
  char buffer[200];
  EXPECT_EQ(kv_get_message(0, buffer), 0);
  EXPECT_STREQ(buffer, "(0): Unknown error number\n");
  // A missing number would return 0 through the fallback, and so fail the comparison.
  for (int number : {1, 4, 8, 23, 25, 33, 40, 41, 42, 52, 59, 60, 74, 75, 80})
    EXPECT_EQ(kv_get_message(number, buffer), number);
}

}  // namespace
