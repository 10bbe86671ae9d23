#include "platform/stream/streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/stream/filer.h"

namespace vstream {
namespace {

namespace fs = std::filesystem;

class StreamFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("vorn_stream_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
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
  EXPECT_EQ(stream.size(), 10u);
  EXPECT_FALSE(reader.endOfList());
  EXPECT_EQ(reader.readInt32(), -7);
  EXPECT_THROW(reader.readUInt8(), StreamError);
}

TEST_F(StreamFiles, AnUncommittedSaveLeavesTheTargetAlone) {
  fs::path path = folder / "target.bin";
  saveAtomically(path, std::vector<std::uint8_t>{1, 2, 3});
  {
    AtomicFile file(path);
    file.stream().write(std::vector<std::uint8_t>{9, 9});
  }
  EXPECT_EQ(loadFile(path), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(filesInFolder(), 1u);

  saveAtomically(path, std::vector<std::uint8_t>{4});
  EXPECT_EQ(loadFile(path), (std::vector<std::uint8_t>{4}));
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(StreamFiles, MissingFilesAndFoldersAreErrors) {
  EXPECT_THROW(FileStream(folder / "missing.bin", FileStream::Mode::Read), StreamError);
  EXPECT_THROW(AtomicFile(folder / "no" / "such.bin"), StreamError);
  EXPECT_THROW(loadFile(folder / "missing.bin"), StreamError);
}

// Each failure names its cause; a failure whose cause is unknown says none, never "Success".
TEST_F(StreamFiles, AFolderIsNeitherReadNorReplacedAndTheReasonSaysWhy) {
  const fs::path sub = folder / "x.VN2";
  fs::create_directory(sub);
  const std::string name = "\"" + sub.string() + "\". ";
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
  EXPECT_EQ(filesInFolder(), 1u);
}

}  // namespace
}  // namespace vstream
