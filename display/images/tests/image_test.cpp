// Image entities drawn into the fixture's window (100 / 3 pixels a unit):
// bitmap files of every header and bit count, checked against ImageMagick's
// reading of the same files, the image's placement, its cut to the viewport
// and when its file is read.

#include "display/images/direction_angle.h"
#include "display/images/tests/bitmap_writer.h"
#include "display/kvdraw.h"
#include "display/kvimage.h"
#include "display/tests/drawing_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using bitmaps::Rgb;

// The file's pixels as ImageMagick decodes them, top row first.
std::vector<Rgb> decodedByImageMagick(const std::string& bmp, int& width, int& height) {
  const std::string ppm = bmp + ".ppm";
  const std::string command = "convert '" + bmp + "' -depth 8 'ppm:" + ppm + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  std::vector<Rgb> pixels(std::size_t(width) * height);
  in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size() * 3));
  return in ? pixels : std::vector<Rgb>{};
}

class ImageTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("kvimage_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    image_ = kv_create_image_ent();
  }
  void TearDown() override {
    kv_purge_image_ent(image_);
    std::filesystem::remove_all(folder_);
    DrawingTest::TearDown();
  }

  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (folder_ / name).string();
    bitmaps::save(path, bytes);
    kv_set_image_file_name(image_, path.c_str());
    return path;
  }

  // Draws the image's bitmap into the rectangle at (left, top).
  int32_t drawAt(int left, int top, int width, int height) {
    const POINT corners[4] = {
        {left, top + height}, {left + width, top + height}, {left + width, top}, {left, top}};
    return kv_drawbitmap(context_, corners, 4, image_);
  }

  Rgb at(int x, int y) const {
    const COLORREF c = pixel(x, y);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
  }

  std::filesystem::path folder_;
  image_ent* image_ = nullptr;
};

TEST(ImageDirections, AnglesOfTheUAndVVectors) {
  const struct {
    pnt_3d v;
    double degrees;
  } cases[] = {{{-1, 1, 0}, 135}, {{1, -1, 0}, 315},  {{1, 0, 0}, 0},
               {{-1, 0, 0}, 180}, {{0, 1, 0}, 90},    {{0, -2, 0}, 270},
               {{1, 1, 9}, 45},   {{-1, -1, 0}, 225}, {{0, 0, 0}, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(kvview::directionAngle(c.v), c.degrees, 1e-6) << c.v.x << ", " << c.v.y;
}

TEST_F(ImageTest, EveryHeaderAndBitCountDrawsAsImageMagickReadsIt) {
  const struct {
    uint32_t header;
    int bits;
  } kinds[] = {{12, 1},  {12, 4},  {12, 8},  {12, 24}, {40, 1},   {40, 4}, {40, 8},
               {40, 16}, {40, 24}, {40, 32}, {108, 8}, {108, 24}, {108, 1}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(std::to_string(kind.header) + " / " + std::to_string(kind.bits));
    kv_purge_bmfileheader(image_->bitmap_file);
    image_->bitmap_file = nullptr;
    const std::string path = write("picture.bmp", bitmaps::bmp(13, 6, kind.bits, kind.header));
    int width = 0, height = 0;
    const std::vector<Rgb> expected = decodedByImageMagick(path, width, height);
    ASSERT_EQ(width, 13);
    ASSERT_EQ(height, 6);
    // Five-bit channels widen to eight bits by more than one convention.
    const int slack = kind.bits == 16 ? 7 : 0;
    const auto same = [slack](Rgb a, Rgb b) {
      return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack &&
             std::abs(a.b - b.b) <= slack;
    };
    // At its pixel size the file is copied as it is.
    EXPECT_EQ(drawAt(20, 30, 13, 6), 1);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_TRUE(same(at(20 + x, 30 + y), expected[std::size_t(y) * width + x]))
            << x << ", " << y;
    // Any other size stretches it: twice as large, each pixel twice over.
    EXPECT_EQ(drawAt(100, 100, 26, 12), 1);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 26; ++x)
        ASSERT_TRUE(same(at(100 + x, 100 + y), expected[std::size_t(y / 2) * width + x / 2]))
            << x << ", " << y;
  }
}

TEST_F(ImageTest, AFileThatDoesNotLoadIsTriedAgainAndALoadedOneIsNotReadAgain) {
  std::vector<uint8_t> bytes = bitmaps::bmp(4, 4, 24);
  bytes[2] += 1;  // the size field no longer agrees with the length
  const std::string path = write("late.bmp", bytes);
  EXPECT_EQ(drawAt(0, 0, 4, 4), 0);
  EXPECT_EQ(image_->bitmap_file, nullptr);
  kv_set_image_file_name(image_, (folder_ / "missing.bmp").c_str());
  EXPECT_EQ(drawAt(0, 0, 4, 4), 0);
  write("late.bmp", bitmaps::bmp(4, 4, 24));
  EXPECT_EQ(drawAt(0, 0, 4, 4), 1);
  ASSERT_NE(image_->bitmap_file, nullptr);
  std::filesystem::remove(path);
  EXPECT_EQ(drawAt(0, 0, 4, 4), 1);
  EXPECT_EQ(at(0, 0), bitmaps::colourAt(0, 0, 24));
}

class ImageEntityTest : public ImageTest {
 protected:
  // An upright image of a 4 x 2 bitmap inserted at the point.
  entity* addImage(pnt_3d at, double width, double height) {
    write("entity.bmp", bitmaps::bmp(4, 2, 24));
    image_->insert_pnt = at;
    image_->uvec = {1, 0, 0};
    image_->vvec = {0, 1, 0};
    image_->width = width;
    image_->height = height;
    entity* record = addEntity(ENTITY_IMAGE, image_);
    image_ = nullptr;  // the drawing owns it now
    return record;
  }
  static Rgb source(int x, int y) { return bitmaps::colourAt(x, y, 24); }
};

TEST_F(ImageEntityTest, AnUprightImageHangsFromItsInsertionPoint) {
  // (3, 6) is device (100, 100); 3 x 1.5 units are 100 x 50 pixels.
  entity* record = addImage({3, 6, 0}, 3, 1.5);
  EXPECT_EQ(kv_draw_image_entity(context_, record), 0);
  EXPECT_EQ(at(101, 101), source(0, 0));
  EXPECT_EQ(at(198, 148), source(3, 1));
  EXPECT_EQ(at(101, 148), source(0, 1));
  EXPECT_EQ(at(99, 101), (Rgb{255, 255, 255}));
  EXPECT_EQ(at(101, 151), (Rgb{255, 255, 255}));
  EXPECT_EQ(kv_draw_image_entity(nullptr, record), 3);
  EXPECT_EQ(kv_draw_image_entity(context_, nullptr), 3);
}

TEST_F(ImageEntityTest, AnImageHalfOutsideIsScaledIntoItsVisibleHalf) {
  // From device x 300 to 500: the visible half 300 to 400 takes the whole bitmap.
  entity* record = addImage({9, 6, 0}, 6, 1.5);
  kv_draw_it(context_);
  EXPECT_EQ(at(301, 101), source(0, 0));
  EXPECT_EQ(at(326, 101), source(1, 0));
  EXPECT_EQ(at(398, 148), source(3, 1));
  EXPECT_EQ(at(299, 101), (Rgb{255, 255, 255}));
  // Wholly outside: nothing is drawn and the file is not even read.
  image_ent* image = static_cast<image_ent*>(record->geometry);
  image->insert_pnt = {20, 6, 0};
  kv_purge_bmfileheader(image->bitmap_file);
  image->bitmap_file = nullptr;
  kv_draw_image_entity(context_, record);
  EXPECT_EQ(image->bitmap_file, nullptr);
}

}  // namespace
