// Hatching entities with the built-in patterns and with the caller's own.

#include "display/hatch/tests/hatch_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>
#include <string>

namespace {

bool horizontal(const line_ent& l) { return std::fabs(l.start.y - l.end.y) < 1e-9; }
bool vertical(const line_ent& l) { return std::fabs(l.start.x - l.end.x) < 1e-9; }

// The number of spacings from the origin to the line, across the lines.
double linesFromOrigin(const line_ent& l, double angle, double spacing) {
  // Projects the start point on the normal of the lines and divides by the spacing. At 45 degrees
  // and spacing 0.25 a line through (0, 0.35355) gives 1. This yields whole numbers only for a
  // pattern line whose base point lies on a line through the origin.
  return (-l.start.x * std::sin(angle * kRadians) + l.start.y * std::cos(angle * kRadians)) /
         spacing;
}

// The tolerance is absolute and applies to line numbers, not to drawing lengths.
bool isWhole(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

TEST_F(HatchTest, SquareGridOnACircle) {
  entity* source = circle(0, 0, 1);
  std::strcpy(source->layer, "WALLS");
  entity* insert = fill(source, 9041);
  ASSERT_NE(insert, nullptr);

  std::set<long> rows, columns;
  const auto lines = hatchLines(insert);
  for (const line_ent& l : lines) {
    ASSERT_TRUE(horizontal(l) || vertical(l));
    const double across = horizontal(l) ? l.start.y : l.start.x;
    EXPECT_TRUE(isWhole(across / 0.125)) << across;
    (horizontal(l) ? rows : columns).insert(std::lround(across / 0.125));
    // The ends lie on chords of the circle, so they may fall short of the radius but not pass it.
    for (const pnt_3d& p : {l.start, l.end}) EXPECT_LE(std::hypot(p.x, p.y), 1.0 + 1e-9);
  }
  // Lines at 7 * 0.125 = 0.875 still cut the circle of radius 1. Number 8 would lie at 1.0, where
  // the outline is at most touched, and a touch is no crossing. That leaves 15 rows and 15
  // columns, 30 lines.
  const std::set<long> expected{-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(columns, expected);
  EXPECT_EQ(lines.size(), 30u);
  // The entities in the block carry the colour of the pattern line, while the insert has colour 1,
  // the fill colour of the context.
  for (const entity* e : hatchEntities(insert)) EXPECT_EQ(e->color, 9008);

  EXPECT_EQ(insert->entity_type, ENTITY_INSERT);
  EXPECT_EQ(insert->color, 1);
  EXPECT_STREQ(insert->layer, "WALLS");
  EXPECT_EQ(kv_get_last_entity(drawing_), insert);
  const block_ent* block = blockOf(drawing_, insert);
  ASSERT_NE(block, nullptr);
  const auto& placed = *static_cast<const insert_ent*>(insert->geometry);
  // With the insertion point equal to the block's base point, the block's entities appear at the
  // coordinates they are stored with.
  EXPECT_EQ(placed.insertpnt.x, block->basepnt.x);
  EXPECT_EQ(placed.insertpnt.y, block->basepnt.y);
  // The base point is the first point of the outline, which for a circle lies at angle 0.
  EXPECT_NEAR(block->basepnt.x, 1.0, 1e-12);
  EXPECT_NEAR(block->basepnt.y, 0.0, 1e-12);
}

TEST_F(HatchTest, NothingIsAddedWhenNothingCanBeFilled) {
  entity* source = circle(0, 0, 1);
  const pnt_3d a{0, 0, 0}, b{1, 1, 0};
  entity* line = keep(kv_construct_line(drawing_, &a, &b));
  // Counted after the sources are made, so that a difference at the end can only come from the
  // fills.
  const int32_t entities = entityCount(), blocks = blockCount();

  // Each condition is put back before the next one is tried, so every refusal has a single cause.
  context_->fill_color = context_->background;
  EXPECT_EQ(fill(source, 9041), nullptr);
  context_->fill_color = 1;
  context_->fill_mode = 0;
  EXPECT_EQ(fill(source, 9041), nullptr);
  context_->fill_mode = 1;
  EXPECT_EQ(fill(source, 9067), nullptr);
  EXPECT_EQ(fill(source, 0), nullptr);
  // A line has no closed outline, so there is no boundary to fill.
  EXPECT_EQ(fill(line, 9041), nullptr);
  EXPECT_EQ(fill(nullptr, 9041), nullptr);
  EXPECT_EQ(kv_fill_entity(nullptr, source), nullptr);

  EXPECT_EQ(entityCount(), entities);
  EXPECT_EQ(blockCount(), blocks);
}

// The line type scale multiplies the spacing by its magnitude, so -2 acts like 2, and the
// drawing's angle is added to that of the pattern: 45 + 30 = 75.
TEST_F(HatchTest, ScaleAndAngleOfTheDrawing) {
  entity* square = polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  const struct {
    double ltscale;
    double actangle;
    double angle;
    double spacing;
  } cases[] = {{1, 0, 45, 0.125}, {2, 0, 45, 0.25}, {-2, 0, 45, 0.25}, {2, 30, 75, 0.25}};
  for (const auto& c : cases) {
    kv_set_sys_ltscale(drawing_, c.ltscale);
    kv_set_sys_actangle(drawing_, c.actangle);
    entity* insert = fill(square, 9001);
    ASSERT_NE(insert, nullptr);
    std::set<long> found;
    for (const line_ent& l : hatchLines(insert)) {
      // The ends of a line may come in either order. A direction of -135 becomes 225 and then 45
      // after the remainder by 180.
      const double direction = std::atan2(l.end.y - l.start.y, l.end.x - l.start.x) / kRadians;
      EXPECT_NEAR(std::fmod(direction + 360.0, 180.0), c.angle, 1e-7);
      const double k = linesFromOrigin(l, c.angle, c.spacing);
      EXPECT_TRUE(isWhole(k)) << k;
      found.insert(std::lround(k));
    }
    // Consecutive line numbers: no line of the spacing is missing.
    ASSERT_FALSE(found.empty());
    // Numbers from -5 to 5 must give 5 + 5 + 1 = 11 different entries; a gap makes the set smaller
    // than its span.
    EXPECT_EQ(static_cast<std::size_t>(*found.rbegin() - *found.begin() + 1), found.size());
    for (const entity* e : hatchEntities(insert)) EXPECT_EQ(e->color, 0);
  }
}

// Dashes and gaps of 0.125 whose lines shift by half a pattern: a chequerboard.
TEST_F(HatchTest, AlternateLinesShiftByTheOffset) {
  // The square stops 0.01 short of the rows at 0 and 1, so no row runs along an edge. Rows 1 to 7
  // remain, each with 1 / 0.25 = 4 dashes.
  entity* insert = fill(polyline({{0, 0.01, 0}, {1, 0.01, 0}, {1, 0.99, 0}, {0, 0.99, 0}}), 9027);
  ASSERT_NE(insert, nullptr);
  const auto lines = hatchLines(insert);
  EXPECT_EQ(lines.size(), 7u * 4u);
  for (const line_ent& l : lines) {
    ASSERT_TRUE(horizontal(l));
    EXPECT_NEAR(l.end.x - l.start.x, 0.125, 1e-12);
    const long row = std::lround(l.start.y / 0.125);
    // Comparing with zero also holds for negative odd rows, whose remainder is -1.
    const double phase = row % 2 != 0 ? 0.125 : 0.0;
    EXPECT_TRUE(isWhole((l.start.x - phase) / 0.25)) << row << " " << l.start.x;
  }
}

TEST_F(HatchTest, EveryHatchTakesTwoNames) {
  entity* source = circle(0, 0, 1);
  entity* first = fill(source, 9001);
  entity* second = fill(source, 9001);
  ASSERT_TRUE(first && second);
  const std::string a = static_cast<const insert_ent*>(first->geometry)->name;
  const std::string b = static_cast<const insert_ent*>(second->geometry)->name;
  ASSERT_EQ(a.rfind("kvFILL", 0), 0u);
  ASSERT_EQ(b.rfind("kvFILL", 0), 0u);
  // The number follows the six characters of the prefix. It rises by 2 from one hatch to the next,
  // although each insert shows only one name.
  EXPECT_EQ(std::stoi(b.substr(6)), std::stoi(a.substr(6)) + 2);
}

// A solid's corners are stored crosswise: the hatch fills the quadrilateral it
// shows, not a bow tie.
TEST_F(HatchTest, SolidIsFilledAsDrawn) {
  const pnt_3d c1{0, 0, 0}, c2{1, 0, 0}, c3{0, 1, 0}, c4{1, 1, 0};
  // The corners are passed in order round the square: (0,0), (1,0), (1,1), (0,1).
  entity* solid = keep(kv_construct_solid(drawing_, &c1, &c2, &c4, &c3));
  ASSERT_NE(solid, nullptr);
  ASSERT_EQ(static_cast<const solid_ent*>(solid->geometry)->corner3.y, 1.0);
  entity* insert = fill(solid, 9039);
  ASSERT_NE(insert, nullptr);
  const auto lines = hatchLines(insert);
  EXPECT_EQ(lines.size(), 7u);
  for (const line_ent& l : lines) {
    // Full width on each line rules out the bow tie, which at y = 0.25 would reach only from 0.25
    // to 0.75.
    EXPECT_NEAR(std::min(l.start.x, l.end.x), 0.0, 1e-12);
    EXPECT_NEAR(std::max(l.start.x, l.end.x), 1.0, 1e-12);
  }
}

TEST_F(HatchTest, TurnedEllipseAroundItsCentre) {
  // The long half axis has length 2 and points at 45 degrees; the short one has length 1.
  const pnt_3d centre{5, 3, 0}, axis{std::sqrt(2.0), std::sqrt(2.0), 0};
  entity* ellipse = keep(kv_construct_ellipse(drawing_, &centre, &axis, 1.0, 0, 360));
  ASSERT_NE(ellipse, nullptr);
  entity* insert = fill(ellipse, 9039);
  ASSERT_NE(insert, nullptr);
  const auto lines = hatchLines(insert);
  EXPECT_GT(lines.size(), 20u);
  for (const line_ent& l : lines)
    for (const pnt_3d& p : {l.start, l.end}) {
      const double dx = p.x - 5, dy = p.y - 3;
      // Turns the offset from the centre by 45 degrees into the axes of the ellipse, where the
      // curve is along² / 4 + across² = 1.
      const double along = (dx + dy) / std::sqrt(2.0), across = (dy - dx) / std::sqrt(2.0);
      // Chords of the outline: inside the ellipse, near its curve.
      const double r = along * along / 4 + across * across;
      EXPECT_LE(r, 1.0 + 1e-9);
      EXPECT_GE(r, 0.95);
    }
}

// Line numbers come from a division: far from the origin the hatch is the same.
TEST_F(HatchTest, FarFromTheOrigin) {
  // The shift runs along the diagonal, the direction of the 45 degree lines of 9001. Both squares
  // therefore meet the same line numbers, and the counts must agree.
  const double far = 1.0e6;
  entity* near_square =
      polyline({{0.05, 0.05, 0}, {1.05, 0.05, 0}, {1.05, 1.05, 0}, {0.05, 1.05, 0}});
  entity* far_square = polyline({{far + 0.05, far + 0.05, 0},
                                 {far + 1.05, far + 0.05, 0},
                                 {far + 1.05, far + 1.05, 0},
                                 {far + 0.05, far + 1.05, 0}});
  entity* near_hatch = fill(near_square, 9001);
  entity* far_hatch = fill(far_square, 9001);
  ASSERT_TRUE(near_hatch && far_hatch);
  EXPECT_EQ(hatchLines(near_hatch).size(), hatchLines(far_hatch).size());
}

TEST_F(HatchTest, CallersPatternLinesArePreparedInPlace) {
  kv_set_sys_ltscale(drawing_, 2);
  kv_set_sys_actangle(drawing_, 10);
  fill_pattern lines[2]{};
  ASSERT_EQ(kv_get_fillpat_line(9041, 0, &lines[0]), 0);
  ASSERT_EQ(kv_get_fillpat_line(9029, 0, &lines[1]), 0);
  // The call writes the scaled and turned values into the caller's array: the angle becomes 10 and
  // the spacing 2 * 0.125 = 0.25. A caller that still needs the plain values has to keep a copy.
  entity* insert = kv_filluser_entity(context_, lines, 2, circle(0, 0, 1));
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(lines[0].angle, 10.0);
  EXPECT_EQ(lines[0].offset_y, 0.25);
  EXPECT_EQ(lines[0].scale, 2.0);
  EXPECT_EQ(lines[1].dash[1], -0.125);
  std::size_t dots = 0;
  // Dots arrive as point entities, dashes as lines.
  for (const entity* e : hatchEntities(insert)) dots += e->entity_type == ENTITY_POINT;
  EXPECT_GT(dots, 0u);
  EXPECT_EQ(kv_filluser_entity(context_, lines, 0, circle(0, 0, 1)), nullptr);
  EXPECT_EQ(kv_filluser_entity(context_, nullptr, 2, circle(0, 0, 1)), nullptr);
}

// A spacing or dash length tiny against the boundary would add countless
// entities: such a hatch adds nothing, at once.
TEST_F(HatchTest, ATinyScaleAddsNothing) {
  entity* source = circle(0, 0, 10);
  const int32_t entities = entityCount(), blocks = blockCount();
  const auto started = std::chrono::steady_clock::now();

  kv_set_sys_ltscale(drawing_, 1e-9);
  // The spacing shrinks to 1.25e-10, which would put about 1.6e11 lines across the circle. The
  // line numbers alone exceed the limit, so this is refused before any scanline is cut.
  EXPECT_EQ(fill(source, 9001), nullptr);
  EXPECT_EQ(fill(source, 9066), nullptr);

  kv_set_sys_ltscale(drawing_, 1);
  fill_pattern dashed{};
  // Here the lines are few but the dashes are not: the chord at y = 5 is about 17.3 long and a
  // pattern 2e-6, so one line would need over 8 million dashes. The limit is reached while
  // cutting.
  dashed.offset_y = 5;
  dashed.ndash = 2;
  dashed.dash[0] = 1e-6;
  dashed.dash[1] = -1e-6;
  EXPECT_EQ(kv_filluser_entity(context_, &dashed, 1, source), nullptr);

  // A wide bound that catches work growing with the number of lines or dashes, not a measure of
  // speed.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  // The pieces gathered before the limit was reached must not end up in the drawing, nor an empty
  // block.
  EXPECT_EQ(entityCount(), entities);
  EXPECT_EQ(blockCount(), blocks);
  // The same circle at a sane scale is hatched.
  EXPECT_NE(fill(source, 9001), nullptr);
}

}  // namespace
