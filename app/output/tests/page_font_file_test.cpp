// The page-font file: the one the build makes, and reading and writing records in files
// that are whole, of another version, cut short or empty.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/output/page_font_file.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as no bytes at all.
Bytes readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Low byte first, with the cast restoring the sign: 00 80 gives -32768.
int int16At(const Bytes& bytes, std::size_t at) {
  return std::int16_t(bytes[at] | bytes[at + 1] << 8);
}

// The points go into lfHeight unscaled. The struct starts zeroed, so a shorter face name ends in a
// zero; strncpy would leave one of 32 characters or more without a terminator.
LOGFONTA font(LONG points, const char* face = "Arial") {
  LOGFONTA f{};
  f.lfHeight = points;
  f.lfWeight = FW_NORMAL;
  std::strncpy(f.lfFaceName, face, LF_FACESIZE);
  return f;
}

// The process id in the folder name keeps runs side by side apart. The file itself is not created,
// so each test starts without one.
class PageFontFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("vfl_" + std::to_string(::getpid()) +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    file = folder / "default.vfl";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder, file;
};

TEST(ShippedPageFonts, HoldEveryElementInArial) {
  const Bytes bytes = readAll(VORN_BINARY_DIR "/data/default.vfl");
  const Bytes header = {0x00, 0x01, 'V', 'o', 'R', 'n', 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), header);
  ASSERT_EQ(bytes.size(), 12u + 8 * 52);
  const int ids[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 2000};
  for (std::size_t i = 0; i < std::size(ids); ++i) {
    // Records of 52 bytes follow the 12-byte header, so the last of the eight, id 2000, starts at
    // 12 + 52 * 7 = 376. Inside a record the id is at 0, the height at 2, the escapement at 6, the
    // weight at 10 and the face at 20.
    const std::size_t at = 12 + 52 * i;
    EXPECT_EQ(int16At(bytes, at), ids[i]);
    // 900 tenths of a degree is a quarter turn, which id 1000 alone has.
    EXPECT_EQ(int16At(bytes, at + 6), ids[i] == 1000 ? 900 : 0) << ids[i];
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[at + 20]), "Arial") << ids[i];
  }
}

TEST_F(PageFontFile, RecordsAreAppendedOnceAndReplacedOnlyWhenAsked) {
  EXPECT_FALSE(ReadPageFont(file, 1000)) << "reading makes no file";
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_TRUE(WritePageFont(file, 1000, font(8), false));
  ASSERT_EQ(readAll(file).size(), 12u + 52);
  ASSERT_TRUE(WritePageFont(file, 2000, font(9, "Courier New"), false));
  const Bytes two = readAll(file);
  ASSERT_EQ(two.size(), 12u + 2 * 52);

  // Without the replace flag an id already present makes the call return false and leaves the
  // bytes as they are. With it the record is overwritten where it stands, so the size stays at
  // 116.
  EXPECT_FALSE(WritePageFont(file, 2000, font(12), false));
  EXPECT_EQ(readAll(file), two) << "a present id is not written again";
  ASSERT_TRUE(WritePageFont(file, 2000, font(12), true));
  EXPECT_EQ(readAll(file).size(), two.size()) << "replaced in place";
  EXPECT_EQ(ReadPageFont(file, 2000)->lfHeight, 12);
  EXPECT_STREQ(ReadPageFont(file, 2000)->lfFaceName, "Arial");
  EXPECT_EQ(ReadPageFont(file, 1000)->lfHeight, 8);
  EXPECT_FALSE(ReadPageFont(file, 1001));
}

TEST_F(PageFontFile, NumbersAreClampedAndFullFaceNamesCut) {
  // LOGFONTA holds 32-bit numbers, the file 16-bit ones. Cutting 70000 down to 16 bits would give
  // 4464, so the nearest limit is stored instead.
  LOGFONTA wide = font(70000);
  wide.lfWeight = -40000;
  wide.lfEscapement = 900;
  wide.lfItalic = 1;
  wide.lfPitchAndFamily = 0x22;
  std::memset(wide.lfFaceName, 'F', LF_FACESIZE);  // no terminator
  ASSERT_TRUE(WritePageFont(file, 1000, wide, false));
  const Bytes bytes = readAll(file);
  EXPECT_EQ(int16At(bytes, 12 + 2), 32767);
  EXPECT_EQ(int16At(bytes, 12 + 10), -32768);
  // The last of the 32 face bytes is written as the terminator, whatever the name held there.
  EXPECT_EQ(bytes[12 + 20 + 31], 0);
  const LOGFONTA read = *ReadPageFont(file, 1000);
  EXPECT_EQ(read.lfHeight, 32767);
  EXPECT_EQ(read.lfEscapement, 900);
  EXPECT_EQ(read.lfItalic, 1);
  EXPECT_EQ(read.lfPitchAndFamily, 0x22);
  EXPECT_EQ(std::string(read.lfFaceName), std::string(31, 'F'));

  // A face name filling its 32 bytes in the file is read as its first 31 characters.
  Bytes full = bytes;
  std::memset(&full[12 + 20], 'G', 32);
  writeAll(file, full);
  EXPECT_EQ(std::string(ReadPageFont(file, 1000)->lfFaceName), std::string(31, 'G'));
}

TEST_F(PageFontFile, AnotherVersionIsNeitherReadNorWritten) {
  ASSERT_TRUE(WritePageFont(file, 1000, font(8), false));
  Bytes bytes = readAll(file);
  // The version is stored low byte first: 00 01 is 256, and this makes it 01 01.
  bytes[0] = 0x01;  // version 257
  writeAll(file, bytes);
  EXPECT_FALSE(ReadPageFont(file, 1000));
  EXPECT_FALSE(WritePageFont(file, 1001, font(8), false));
  EXPECT_EQ(readAll(file), bytes);
}

// Every cut of a file of three records: a font is found only when its record is whole,
// and appending after a cut record puts the new one where the cut one began.
TEST_F(PageFontFile, AFileCutShortIsReadOnlyAsFarAsItsWholeRecords) {
  for (std::int16_t id : {1000, 1001, 1002})
    ASSERT_TRUE(WritePageFont(file, id, font(id - 990), false));
  const Bytes whole = readAll(file);
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
    writeAll(file, cut);
    for (std::int16_t id : {1000, 1001, 1002}) {
      // Where the record ends: 64 for id 1000, 116 for 1001 and 168 for 1002. The loop stops at
      // 167 bytes, so id 1002 is never found; size 0 covers the empty file.
      const std::size_t end = 12 + 52 * std::size_t(id - 999);
      const auto read = ReadPageFont(file, id);
      EXPECT_EQ(read.has_value(), size >= end) << "size " << size << " id " << id;
      if (read) {
        EXPECT_EQ(read->lfHeight, id - 990);
      }
    }
  }
  // This is 94 bytes: the header, one whole record and 30 bytes of a second. The new record starts
  // at 64, over those 30, giving 116 bytes rather than 146.
  writeAll(file, Bytes(whole.begin(), whole.begin() + 12 + 52 + 30));
  ASSERT_TRUE(WritePageFont(file, 2000, font(9), false));
  EXPECT_EQ(readAll(file).size(), 12u + 2 * 52);
  EXPECT_EQ(ReadPageFont(file, 2000)->lfHeight, 9);
  EXPECT_EQ(ReadPageFont(file, 1000)->lfHeight, 10);
}

}  // namespace
}  // namespace vorn
