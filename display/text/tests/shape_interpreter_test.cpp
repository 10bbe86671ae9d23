// The shape interpreter, run in explode mode so that every stroke it makes is
// collected with its world points.

#include "display/kvtext.h"
#include "display/text/tests/glyph_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr int16_t kCode = 65;

class ShapeInterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = kv_create_scrn_glb();
    context_->exploding = 1;
    context_->glyph_scale = 1.0;
    context_->x_scale = 1.0;
    context_->pen_down = 1;
    context_->curve_segments = 8;
  }
  void TearDown() override {
    takeStrokes(context_);
    kv_purge_scrn_glb(context_);
  }

  // Runs the glyph from the pen; the pen as the glyph leaves it.
  pnt_3d run(const std::vector<Record>& records, pnt_3d pen = {0, 0, 0}) {
    table_.add(kCode, records);
    kv_draw_shape(context_, table_.lists, kCode, &pen);
    return pen;
  }

  scrn_glb* context_ = nullptr;
  GlyphTable table_;
};

void expectPoint(const pnt_3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(ShapeInterpreterTest, PenUpMovesAndPenDownDraws) {
  context_->glyph_scale = 0.5;
  context_->x_scale = 0.5;
  const pnt_3d pen = run({{5, {0}}, {2, {0, 8}}, {5, {1}}, {2, {2, 4}}});
  const auto strokes = takeStrokes(context_);
  ASSERT_EQ(strokes.size(), 1u);
  expectPoint(strokes[0].from, 2, 0);
  expectPoint(strokes[0].to, 3, 1);
  expectPoint(pen, 3, 1);
}

TEST_F(ShapeInterpreterTest, DirectionCodesStepHalfUnits) {
  expectPoint(run({{2, {1, 2}}}), 2, 1);
  expectPoint(run({{2, {15, 2}}}), 2, -1);
  expectPoint(run({{2, {11, 2}}}), -1, -2);
  // Codes above 15 are refused.
  expectPoint(run({{2, {16, 2}}}), 0, 0);
}

TEST_F(ShapeInterpreterTest, OctantArcs) {
  // Radius 1, octant 0, two octants counterclockwise from (1, 0).
  pnt_3d pen = run({{1, {1, 0, 2, 0}}}, {1, 0, 0});
  auto strokes = takeStrokes(context_);
  ASSERT_EQ(strokes.size(), 8u);
  expectPoint(strokes.front().from, 1, 0);
  expectPoint(strokes.back().to, 0, 1);
  for (const Stroke& s : strokes) EXPECT_NEAR(std::hypot(s.to.x, s.to.y), 1.0, 1e-9);
  expectPoint(pen, 0, 1);

  // Clockwise: drawn from 270 degrees to 0, the pen at (0, -1).
  pen = run({{1, {1, 0, 2, 1}}}, {1, 0, 0});
  strokes = takeStrokes(context_);
  expectPoint(strokes.front().from, 0, -1);
  expectPoint(strokes.back().to, 1, 0);
  expectPoint(pen, 0, -1);

  // Count 0: the whole circle, back where it started.
  pen = run({{1, {2, 2, 0, 0}}}, {5, 5, 0});
  strokes = takeStrokes(context_);
  ASSERT_EQ(strokes.size(), 8u);
  expectPoint(strokes[3].to, 5, 1);
  expectPoint(pen, 5, 5);
}

TEST_F(ShapeInterpreterTest, BulgeAndFractionalArcs) {
  // Bulge 0 is a straight segment.
  run({{9, {4, 0, 0}}});
  auto strokes = takeStrokes(context_);
  ASSERT_EQ(strokes.size(), 1u);
  expectPoint(strokes[0].to, 4, 0);

  // A bulge of half the chord is the semicircle, to the right of the chord.
  pnt_3d pen = run({{9, {4, 0, 2}}});
  strokes = takeStrokes(context_);
  ASSERT_EQ(strokes.size(), 8u);
  expectPoint(strokes[3].to, 2, -2);
  expectPoint(pen, 4, 0);

  // A flatter bulge passes through its crown, to the left for a negative one.
  run({{14, {4, 0, static_cast<uint8_t>(-1)}}});
  strokes = takeStrokes(context_);
  double top = 0;
  for (const Stroke& s : strokes) top = std::max(top, s.to.y);
  EXPECT_NEAR(top, 1.0, 0.05);

  // Radius 256 * high + low; octant 2 plus a quarter: from 90 + 11.25 degrees.
  pen = run({{13, {64, 0, 0, 1, 2, 1, 0}}});
  expectPoint(pen, std::cos(146.25 * M_PI / 180) - std::cos(101.25 * M_PI / 180),
              std::sin(146.25 * M_PI / 180) - std::sin(101.25 * M_PI / 180));
}

TEST_F(ShapeInterpreterTest, StackScaleAndVerticalRecords) {
  // Push, move, pop: back at the pushed point; pops past the pushes give (0, 0).
  expectPoint(run({{3, {3, 4}}, {4, {0}}, {3, {1, 1}}, {4, {1}}}), 3, 4);
  expectPoint(run({{3, {3, 4}}, {4, {1}}}), 0, 0);

  // Dividing by 2 and multiplying by 2 restores the length; a factor 0 does nothing.
  expectPoint(run({{6, {3, 2}}, {6, {1, 2}}, {6, {3, 0}}, {2, {0, 4}}}), 4, 0);
  EXPECT_DOUBLE_EQ(context_->x_scale, 1.0);
  // A factor scales the steps after it, those of the glyph that called a sub-glyph
  // scaling included.
  expectPoint(run({{3, {1, 0}}, {6, {1, 3}}, {3, {1, 0}}, {6, {2, 3}}}), 4, 0);
  context_->x_scale = 1.0;
  table_.add(66, {{6, {1, 2}}});
  expectPoint(run({{11, {66}}, {2, {0, 4}}}), 8, 0);
  context_->x_scale = 1.0;

  // Opcode 15 skips the next record unless the font has vertical forms and
  // the text is vertical.
  context_->vertical_text = 1;
  expectPoint(run({{15, {}}, {2, {0, 4}}, {2, {4, 1}}}), 0, 1);
  context_->font_modes = 2;
  expectPoint(run({{15, {}}, {2, {0, 4}}}), 4, 0);
}

TEST_F(ShapeInterpreterTest, SubGlyphsRunOnceEach) {
  table_.add(66, {{3, {1, 0}}, {11, {kCode}}});
  // The glyph calls 66, which calls the glyph again: that call is not run.
  const pnt_3d pen = run({{3, {0, 2}}, {11, {66}}, {11, {99}}});
  expectPoint(pen, 1, 2);
  EXPECT_EQ(takeStrokes(context_).size(), 2u);
}

// Nine glyphs each calling the next ten times ask for a hundred million
// strokes; the glyph stops after 65,536 records.
TEST_F(ShapeInterpreterTest, SubGlyphsCalledOverAndOverStopAtTheRecordBound) {
  table_.add(100, {{2, {0, 1}}});
  for (int16_t code = 101; code <= 108; ++code)
    table_.add(code, std::vector<Record>(10, Record{11, {static_cast<uint8_t>(code - 1)}}));
  pnt_3d pen{0, 0, 0};
  kv_draw_shape(context_, table_.lists, 108, &pen);
  const size_t strokes = takeStrokes(context_).size();
  EXPECT_GT(strokes, 10000u);
  EXPECT_LE(strokes, 65536u);
  EXPECT_NEAR(pen.x, double(strokes), 1e-6);
}

TEST_F(ShapeInterpreterTest, RandomProgramsReturn) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> opcode(0, 17), byte(0, 255), length(0, 40);
  for (int glyph = 0; glyph < 300; ++glyph) {
    context_->glyph_scale = glyph % 7 == 0 ? 0.0 : 0.25;
    context_->x_scale = 1.0;
    for (int16_t code : {kCode, int16_t(66), int16_t(67)}) {
      std::vector<Record> records;
      for (int n = length(random); n > 0; --n) {
        const int16_t op = static_cast<int16_t>(opcode(random));
        std::vector<uint8_t> operands;
        const int sizes[] = {0, 4, 2, 2, 1, 1, 2, 0, 2, 3, 0, 1, 0, 7, 3, 0, 0, 0};
        for (int k = 0; k < sizes[op]; ++k) operands.push_back(static_cast<uint8_t>(byte(random)));
        if (op == 11) operands[0] = static_cast<uint8_t>(65 + byte(random) % 3);
        if (sizes[op] > 0 || op == 12 || op == 15) records.push_back({op, operands});
      }
      table_.add(code, records);
    }
    pnt_3d pen{0, 0, 0};
    kv_draw_shape(context_, table_.lists, kCode, &pen);
    EXPECT_TRUE(std::isfinite(pen.x) || context_->x_scale == 0.0);
    takeStrokes(context_);
  }
}

}  // namespace
