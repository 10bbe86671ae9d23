// Malformed bitmap files (fixed seed): kv_drawbitmap either draws or returns 0
// without keeping a buffer, and never reads outside the file (run under
// AddressSanitizer, which watches the loaded buffer's bounds).

#include "display/images/tests/bitmap_writer.h"
#include "display/kvimage.h"
#include "display/tests/drawing_fixture.h"

#include <filesystem>
#include <random>

namespace {

// The size field set to the length, so that the deeper checks are reached.
std::vector<uint8_t> sized(std::vector<uint8_t> bytes) {
  // The field is four bytes from offset 2, lowest byte first: 90 bytes are written as 5A 00 00 00.
  // The second condition keeps the writes inside files shorter than six bytes.
  for (std::size_t i = 0; i < 4 && 2 + i < bytes.size(); ++i)
    bytes[2 + i] = uint8_t(bytes.size() >> (8 * i));
  return bytes;
}

class BitmapFuzzTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    path_ =
        (std::filesystem::temp_directory_path() / ("kvfuzz_" + std::to_string(::getpid()) + ".bmp"))
            .string();
    image_ = kv_create_image_ent();
    kv_set_image_file_name(image_, path_.c_str());
  }
  void TearDown() override {
    kv_purge_image_ent(image_);
    // Removing a file that was never written is not an error, so a test may end before its first
    // save.
    std::filesystem::remove(path_);
    DrawingTest::TearDown();
  }

  // 1 or 0 as kv_drawbitmap answered.
  int32_t tryDrawing(const std::vector<uint8_t>& bytes) {
    bitmaps::save(path_, bytes);
    // Without dropping the previous buffer kv_drawbitmap would reuse it and never read the new
    // bytes.
    kv_purge_bmfileheader(image_->bitmap_file);
    image_->bitmap_file = nullptr;
    // A 30 x 30 square in drawing order. No seed has that size, so unaltered seeds would take the
    // stretching path.
    const POINT corners[4] = {{10, 40}, {40, 40}, {40, 10}, {10, 10}};
    const int32_t drawn = kv_drawbitmap(context_, corners, 4, image_);
    EXPECT_TRUE(drawn == 1 || drawn == 0);
    // A refused file must leave no buffer behind, and an accepted one must stay cached.
    EXPECT_EQ(drawn == 0, image_->bitmap_file == nullptr);
    return drawn;
  }

  std::string path_;
  image_ent* image_ = nullptr;
};

// Together the seeds cover the three header sizes and each accepted bit count except 0, which the
// crafted cases add.
const std::vector<std::vector<uint8_t>>& seeds() {
  static const std::vector<std::vector<uint8_t>> files = {
      bitmaps::bmp(5, 3, 1, 12),  bitmaps::bmp(3, 2, 8, 40),  bitmaps::bmp(4, 2, 4, 108),
      bitmaps::bmp(3, 3, 24, 40), bitmaps::bmp(2, 2, 32, 40), bitmaps::bmp(3, 2, 16, 40)};
  return files;
}

TEST_F(BitmapFuzzTest, EveryTruncationIsRefused) {
  for (const auto& file : seeds())
    for (std::size_t length = 0; length < file.size(); ++length) {
      const std::vector<uint8_t> cut(file.begin(), file.begin() + std::ptrdiff_t(length));
      // Here the size field still states the full length, so the cut file fails at that comparison
      // at the latest.
      EXPECT_EQ(tryDrawing(cut), 0) << length;
      // With the field corrected, the header, table and row checks have to catch the cut. The
      // 90-byte 24-bit seed needs 36 bytes of rows after offset 54; cut to 89 it has 35.
      EXPECT_EQ(tryDrawing(sized(cut)), 0) << length << " with its size";
    }
}

TEST_F(BitmapFuzzTest, CraftedHeadersAreRefusedOrDrawnSafely) {
  // Overwrites width bytes at a file offset, lowest first, in its own copy, so the base files stay
  // intact and calls can be nested.
  const auto with = [](std::vector<uint8_t> file, std::size_t at, uint32_t value, int width = 4) {
    for (int i = 0; i < width; ++i) file[at + i] = uint8_t(value >> (8 * i));
    return file;
  };
  const std::vector<uint8_t> info = bitmaps::bmp(3, 2, 8, 40);
  const std::vector<uint8_t> core = bitmaps::bmp(5, 3, 1, 12);
  const std::vector<uint8_t> rgb = bitmaps::bmp(3, 3, 24, 40);
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    // 1 means accepted, even where there is nothing to paint, as with zero width. Bit count 0 and
    // run-length files are measured by their stated image size: 8 bytes fit the 8-bit file, 5000
    // do not.
    int32_t drawn;
  } cases[] = {
      {"bit offset past the end", with(info, 10, uint32_t(info.size()) + 1), 0},
      {"bit offset inside the colour table", with(info, 10, 60), 0},
      {"colour table past the end", with(info, 46, 100000), 0},
      {"colours used beyond any file", with(info, 46, 0xFFFFFFFF), 0},
      {"huge width", with(rgb, 18, 0x7FFFFFFF), 0},
      {"negative width", with(rgb, 18, uint32_t(-3)), 0},
      {"huge height", with(rgb, 22, 0x7FFFFFFF), 0},
      {"lowest height", with(rgb, 22, 0x80000000), 0},
      {"top-down rows", with(rgb, 22, uint32_t(-3)), 1},
      {"zero width", with(rgb, 18, 0), 1},
      {"zero height", with(rgb, 22, 0), 1},
      {"core width past the rows", with(core, 18, 900, 2), 0},
      {"header of 64 bytes", with(info, 14, 64), 0},
      {"header of 124 bytes", with(info, 14, 124), 0},
      {"bit count 2", with(info, 28, 2, 2), 0},
      {"bit count 3", with(info, 28, 3, 2), 0},
      {"bit count 0", with(rgb, 28, 0, 2), 1},
      {"run-length rows", with(info, 30, 1), 1},
      {"run-length rows stated past the end", with(with(info, 30, 1), 34, 5000), 0},
      {"embedded picture", with(with(rgb, 28, 0, 2), 30, 4), 1},
      {"not a bitmap", with(info, 0, 'X', 1), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(tryDrawing(sized(c.file)), c.drawn) << c.what;
}

TEST_F(BitmapFuzzTest, RandomByteFlipsNeverReadOutsideTheFile) {
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may give other values elsewhere.
  std::mt19937 random(20240607);
  int drawn = 0, refused = 0;
  for (const auto& seed : seeds())
    for (int trial = 0; trial < 150; ++trial) {
      std::vector<uint8_t> file = seed;
      std::uniform_int_distribution<std::size_t> where(0, file.size() - 1);
      std::uniform_int_distribution<int> value(0, 255), flips(1, 4);
      // One to four bytes are replaced, and a position may come up twice or receive the value it
      // had. Odd trials then correct the size field, so damage elsewhere is not hidden behind a
      // wrong length.
      for (int n = flips(random); n > 0; --n) file[where(random)] = uint8_t(value(random));
      (tryDrawing(trial % 2 ? sized(file) : file) ? drawn : refused)++;
    }
  // Both outcomes must occur among the 900 files, or one of the two paths went untested.
  EXPECT_GT(drawn, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
