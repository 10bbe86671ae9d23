// Damaged and hostile files under the sanitizers: every one must load or be refused
// without a crash, a read past the data held, an allocation out of proportion to the
// file, or a hang.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the address sanitizer's runtime: the bytes the program holds right now.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "handheld/file/pvn_file.h"
#include "handheld/file/tests/pvn_test_support.h"
#include "handheld/lists/counted_string.h"
#include "handheld/records/pvn_item.h"
#include "handheld/shapes/shape_records.h"

namespace pvfiles {
namespace {

using testing::Ints;
using testing::PvnFile;
using testing::ReadBytes;
using testing::WideName;
using testing::WriteBytes;

class HostileFileTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSaveClock(testing::FixedDate); }
  void TearDown() override { SetSaveClock({}); }

  std::vector<uint8_t> EveryShapeFile() {
    CursorList shapes;
    testing::AddEveryShape(shapes);
    EXPECT_EQ(SavePvnItems(shapes, WideName(path_).c_str(), nullptr), 1);
    ReleaseShapes(shapes);
    return ReadBytes(path_);
  }

  // Loads the bytes as a file; the shapes it gives are checked for what they hold.
  int32_t LoadBytes(const std::vector<uint8_t>& bytes) {
    WriteBytes(path_, bytes);
    CursorList shapes;
    const int32_t result = LoadPvnItems(shapes, WideName(path_).c_str(), nullptr);
    lastShapes_ = shapes.Count();
    lastTextUnits_ = 0;
    for (void* d = shapes.First(); d; d = shapes.Next()) {
      if (shapes.CurrentNumber() == COM_OBJECT_TEXT_DIMENSION_OBJECT)
        lastTextUnits_ += WideLength(static_cast<_COM_DIMENSIONOBJECT*>(d)->TextObj.Text.Text);
      if (shapes.CurrentNumber() == COM_OBJECT_CLIENT_OTHER_OBJECT) {
        EXPECT_LE(static_cast<ClientOtherRecord*>(d)->OtherSize, bytes.size());
      }
    }
    ReleaseShapes(shapes);
    return result;
  }

  testing::ScratchFolder folder_;
  std::filesystem::path path_ = folder_.File("hostile.pvn");
  std::size_t lastShapes_ = 0;
  std::size_t lastTextUnits_ = 0;
};

TEST_F(HostileFileTest, TruncatedAtEveryOffset) {
  const auto whole = EveryShapeFile();
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    const int32_t result = LoadBytes(std::vector<uint8_t>(whole.begin(), whole.begin() + size));
    // The header's size 256 is whole once its low two bytes are there.
    ASSERT_EQ(result, size >= 6 ? 1 : 0) << size;
  }
}

TEST_F(HostileFileTest, RandomFlipsAndGarbage) {
  const auto whole = EveryShapeFile();
  std::mt19937 random(20261215);
  for (int round = 0; round < 500; ++round) {
    auto bytes = whole;
    const int flips = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < flips; ++i)
      bytes[8 + random() % (bytes.size() - 8)] ^= static_cast<uint8_t>(1 + random() % 255);
    LoadBytes(bytes);
  }
  for (int round = 0; round < 300; ++round) {
    auto bytes = PvnFile(1, 256, {});
    const std::size_t length = random() % 4000;
    for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<uint8_t>(random()));
    // Small record types and sizes now and then, so the garbage reaches the walks.
    for (std::size_t at = 264; at + 8 < bytes.size(); at += 4 + random() % 40) {
      if (random() % 2)
        std::memcpy(bytes.data() + at, Ints({static_cast<int32_t>(random() % 25)}).data(), 4);
      if (random() % 2)
        std::memcpy(bytes.data() + at + 4, Ints({static_cast<int32_t>(random() % 64)}).data(), 4);
    }
    EXPECT_EQ(LoadBytes(bytes), 1);
  }
}

TEST_F(HostileFileTest, RecordsShorterThanTheirLayoutsReadAsZero) {
  for (int32_t kind : {3, 4, 5, 6, 7, 9, 14, 15}) {
    for (int32_t type = 0; type <= kLastRecordType; ++type) {
      SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(type));
      const auto bytes = PvnFile(1, 256,
                                 {{0, Ints({kind})},
                                  {type, {0x7F}},
                                  {19, {0}},
                                  {type, {0x7F}},
                                  {5, Ints({1})},
                                  {type, {}},
                                  {23, Ints({7})},
                                  {24, {1}}});
      EXPECT_EQ(LoadBytes(bytes), 1);
    }
  }
  CursorList shapes;
  WriteBytes(path_, PvnFile(1, 256, {{0, Ints({3})}, {21, {5}}, {6, {1, 2, 3, 4, 5}}}));
  ASSERT_EQ(LoadPvnItems(shapes, WideName(path_).c_str(), nullptr), 1);
  const auto* line = static_cast<_COM_LINEOBJECT*>(shapes.First());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(+line->Data.PageNumber, 5);
  EXPECT_EQ(+line->Pen.Width, 5);
  EXPECT_EQ(+line->Pen.Style, 0);
  EXPECT_EQ(+line->Line.Second.x, 0.0);
  ReleaseShapes(shapes);
}

TEST_F(HostileFileTest, HugeCountsBuildNoMoreThanTheFileHolds) {
  // Areas claiming 2^31 - 1 segments, over markers that open segments without end.
  std::vector<uint8_t> area(480, 0);
  std::memcpy(area.data() + 24, Ints({0x7FFFFFFF}).data(), 4);
  auto bytes = PvnFile(1, 256, {});
  const auto object =
      PvnFile(1, 256, {{0, Ints({7})}, {19, Ints({0})}, {16, area}, {19, Ints({1})}});
  for (int i = 0; i < 200; ++i) bytes.insert(bytes.end(), object.begin() + 264, object.end());
  const auto segment =
      PvnFile(1, 256, {{19, Ints({4})}, {17, std::vector<uint8_t>(16, 0)}, {20, Ints({0, 0})}});
  for (int i = 0; i < 2000; ++i) bytes.insert(bytes.end(), segment.begin() + 264, segment.end());
  EXPECT_EQ(LoadBytes(bytes), 1);
  const std::size_t items = 200 * 4 + 2000 * 3;
  EXPECT_LE(lastShapes_, items);

  // Many dimensions without a closing marker, all finding one long text.
  bytes = PvnFile(1, 256, {{0, Ints({3})}});
  for (int i = 0; i < 3000; ++i) {
    const auto header = PvnFile(1, 256, {{20, Ints({0, 0})}});
    bytes.insert(bytes.end(), header.begin() + 264, header.end());
  }
  std::vector<uint8_t> placement(56, 0);
  std::memcpy(placement.data() + 48, Ints({10000, 30000}).data(), 8);
  const auto text = PvnFile(1, 256, {{5, placement}, {3, std::vector<uint8_t>(30000, 'a')}});
  bytes.insert(bytes.end(), text.begin() + 264, text.end());
  for (int i = 0; i < 100; ++i) {
    const auto line = PvnFile(1, 256, {{0, Ints({3})}});
    bytes.insert(bytes.end(), line.begin() + 264, line.end());
  }
  EXPECT_EQ(LoadBytes(bytes), 1);
  EXPECT_LE(2 * lastTextUnits_, bytes.size());
  EXPECT_GT(lastTextUnits_, 0u);

  // A client block claiming 2 GB holds the three bytes that are there.
  EXPECT_EQ(
      LoadBytes(PvnFile(1, 256, {{0, Ints({15})}, {23, Ints({1, 0x7FFFFFFF})}, {24, {1, 2, 3}}})),
      1);
  EXPECT_EQ(lastShapes_, 1u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(HostileFileTest, ShapesKeptStayInProportionToTheFile) {
  // The worst case per byte: bare area objects, each a 526-byte shape from a
  // 12-byte record.
  auto bytes = PvnFile(1, 256, {});
  const auto object = PvnFile(1, 256, {{0, Ints({7})}});
  for (int i = 0; i < 20000; ++i) bytes.insert(bytes.end(), object.begin() + 264, object.end());
  WriteBytes(path_, bytes);
  CursorList shapes;
  const std::size_t before = __sanitizer_get_current_allocated_bytes();
  ASSERT_EQ(LoadPvnItems(shapes, WideName(path_).c_str(), nullptr), 1);
  const std::size_t kept = __sanitizer_get_current_allocated_bytes() - before;
  EXPECT_EQ(shapes.Count(), 20000u);
  EXPECT_LE(kept, 50 * bytes.size());
  ReleaseShapes(shapes);
}
#endif

}  // namespace
}  // namespace pvfiles
