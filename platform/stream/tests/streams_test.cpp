/*
 * Checks file streams, whole-file reads and atomic saves against real files on disk. Tests share a
 * fixture that gives each one a scratch folder, and they judge a save by two things: the bytes
 * then found at the target, and the number of entries left in the folder, where a forgotten
 * temporary file shows up as one too many. Saves are ended by commit, by destruction without
 * commit, by a killed process and by refusal.
 */
#include "platform/stream/streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/stream/filer.h"

namespace vstream {
namespace {

namespace fs = std::filesystem;

class StreamFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name keeps tests apart when they run in parallel processes.
    folder = fs::temp_directory_path() /
             ("vorn_stream_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that died before TearDown may have left files, which would upset the entry counts.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // Counts direct entries only; a symbolic link or a subfolder counts as one.
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  fs::path folder;
};

TEST_F(StreamFiles, ValuesRoundTripThroughAFile) {
  fs::path path = folder / "values.bin";
  {
    AtomicFile file(path);
    Writer writer(file.stream());
    writer.writeString("file");
    writer.writeInt32(-7);
    file.commit();
  }
  FileStream stream(path, FileStream::Mode::Read);
  Reader reader(stream);
  EXPECT_EQ(reader.readString(), "file");
  // The string takes a kind byte, a length byte and 4 characters, the raw integer 4 more: 6 + 4 =
  // 10.
  EXPECT_EQ(stream.size(), 10u);
  // This looks at the next byte without moving past it. -7 is stored as F9 FF FF FF, so the byte
  // is not the zero that ends a list, and readInt32 still gets all four.
  EXPECT_FALSE(reader.endOfList());
  EXPECT_EQ(reader.readInt32(), -7);
  EXPECT_THROW(reader.readUInt8(), StreamError);
}

TEST_F(StreamFiles, AnUncommittedSaveLeavesTheTargetAlone) {
  fs::path path = folder / "target.bin";
  saveAtomically(path, std::vector<std::uint8_t>{1, 2, 3});
  {
    // The inner scope destroys the file before the checks, with no commit made.
    AtomicFile file(path);
    file.stream().write(std::vector<std::uint8_t>{9, 9});
  }
  EXPECT_EQ(loadFile(path), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(filesInFolder(), 1u);

  saveAtomically(path, std::vector<std::uint8_t>{4});
  EXPECT_EQ(loadFile(path), (std::vector<std::uint8_t>{4}));
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(StreamFiles, TheNextSaveRemovesWhatAKilledSaveLeft) {
  fs::path path = folder / "target.bin";
  saveAtomically(path, std::vector<std::uint8_t>{1, 2, 3});
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFile file(path);
    file.stream().write(std::vector<std::uint8_t>{9, 9});
    // SIGKILL cannot be caught, so no destructor runs in the child and its temporary file stays
    // behind.
    std::raise(SIGKILL);
  }
  int status = 0;
  // The child must have ended before its leftovers are counted.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(filesInFolder(), 2u);

  // A save still under way in a live process keeps its temporary file.
  AtomicFile unfinished(path);
  unfinished.stream().write(std::vector<std::uint8_t>{5});
  saveAtomically(path, std::vector<std::uint8_t>{4});
  // The target and the unfinished save's temporary file; the killed child's is gone.
  EXPECT_EQ(filesInFolder(), 2u);
  unfinished.commit();
  // The later commit wins: 5 replaces the 4 saved in between.
  EXPECT_EQ(loadFile(path), (std::vector<std::uint8_t>{5}));
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(StreamFiles, ASaveKeepsTheModeAndWritesThroughALink) {
  fs::path real = folder / "real.bin";
  fs::path link = folder / "link.bin";
  saveAtomically(real, std::vector<std::uint8_t>{1});
  // The link holds a bare file name, which resolves against the link's own folder.
  fs::create_symlink(real.filename(), link);
  const fs::perms privateMode = fs::perms::owner_read | fs::perms::owner_write;
  // Each save writes a different byte, so content left from the previous round cannot pass.
  const struct {
    fs::path target;
    fs::perms mode;
    std::uint8_t byte;
  } saves[] = {{real, privateMode, 2},
               {link, privateMode, 3},
               {link, privateMode | fs::perms::group_read, 4}};
  for (const auto& save : saves) {
    fs::permissions(real, save.mode);
    saveAtomically(save.target, std::vector<std::uint8_t>{save.byte});
    EXPECT_TRUE(fs::is_symlink(link)) << save.target;
    EXPECT_EQ(fs::status(real).permissions(), save.mode) << save.target;
    EXPECT_EQ(loadFile(real), (std::vector<std::uint8_t>{save.byte})) << save.target;
  }
  EXPECT_EQ(filesInFolder(), 2u);
}

// Whoever runs the tests, root included: a file without write permission is refused.
TEST_F(StreamFiles, ASaveRefusesAFileTheUserMayNotWrite) {
  fs::path path = folder / "read_only.bin";
  saveAtomically(path, std::vector<std::uint8_t>{1});
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    saveAtomically(path, std::vector<std::uint8_t>{2});
    // A non-fatal failure, so the checks of content and leftovers below still run.
    ADD_FAILURE() << "the save replaced a read-only file";
  } catch (const StreamError& error) {
    // rfind from position 0 matches only at the start, which leaves the system's reason after the
    // prefix open.
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + path.string() + "\".", 0),
              0u)
        << error.what();
  }
  EXPECT_EQ(loadFile(path), (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(StreamFiles, MissingFilesAndFoldersAreErrors) {
  EXPECT_THROW(FileStream(folder / "missing.bin", FileStream::Mode::Read), StreamError);
  // The constructor itself must throw, as the temporary file belongs in the target's folder, which
  // does not exist.
  EXPECT_THROW(AtomicFile(folder / "no" / "such.bin"), StreamError);
  EXPECT_THROW(loadFile(folder / "missing.bin"), StreamError);
}

TEST_F(StreamFiles, AFileIsReadWholeWithTheTimeItWasLastWritten) {
  const fs::path path = folder / "dated.bin";
  saveAtomically(path, std::vector<std::uint8_t>{7, 8, 9});
  constexpr std::time_t kWritten = 859118400;  // 23 March 1997
  // The second entry is the modification time; whole seconds let it compare equal exactly.
  const timespec times[2] = {{kWritten, 0}, {kWritten, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  const FileContent content = readFile(path);
  EXPECT_EQ(content.bytes, (std::vector<std::uint8_t>{7, 8, 9}));
  EXPECT_EQ(content.modified, std::chrono::system_clock::from_time_t(kWritten));

  std::ofstream(folder / "empty.bin").close();
  EXPECT_TRUE(readFile(folder / "empty.bin").bytes.empty());
}

// Each failure names its cause; a failure whose cause is unknown says none, never "Success".
TEST_F(StreamFiles, AFolderIsNeitherReadNorReplacedAndTheReasonSaysWhy) {
  const fs::path sub = folder / "x.VN2";
  fs::create_directory(sub);
  const std::string name = "\"" + sub.string() + "\". ";
  // An action that raises nothing yields "no error", which matches neither expected message.
  const auto messageOf = [](const auto& action) {
    try {
      action();
    } catch (const StreamError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(messageOf([&] { loadFile(sub); }), "Cannot open file " + name + "Is a directory");
  EXPECT_EQ(messageOf([&] { saveAtomically(sub, std::vector<std::uint8_t>{1}); }),
            "Cannot create file " + name + "Is a directory");
  EXPECT_TRUE(fs::is_directory(sub));
  // The one entry is the subfolder itself, so the refused save left no temporary file beside it.
  EXPECT_EQ(filesInFolder(), 1u);
}

}  // namespace
}  // namespace vstream
