// Render primitives: extrusion, dash walks, drawing lists and their replay.

#include "display/kvrender.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/draw_items.h"

#include "database/kventplaces.h"

#include <cmath>
#include <vector>

namespace {

// A recorded line item as the display records it.
class RenderTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    record_ = kv_create_entity();
    context_->cur_entity = record_;
    kv_set_current_color(context_, 1);
  }
  void TearDown() override {
    context_->cur_entity = nullptr;
    kv_purge_entity(record_);
    DrawingTest::TearDown();
  }

  std::vector<LineItem> lines() const {
    std::vector<LineItem> found;
    const list_hdr* list = record_->drawing_list[0];
    const list_item* node = list ? list->head : nullptr;
    for (int32_t i = 0; list && i < list->count; ++i, node = node->next)
      if (node->datatype == KV_DRAW_LINE) found.push_back(*static_cast<LineItem*>(node->data));
    return found;
  }

  void line(pnt_3d from, pnt_3d to, bool patterned) {
    (patterned ? kv_draw_line_pat : kv_draw_line_solid)(context_, &from, &to);
  }

  entity* record_ = nullptr;
};

TEST_F(RenderTest, ThicknessExtrudesALineIntoFourSegments) {
  record_->thickness = 0.5;
  line({1, 1, 0}, {5, 1, 0}, false);
  EXPECT_EQ(lines().size(), 4u);
  kv_clear_drawing_list(record_->drawing_list[0]);
  // Equal ends: the vertical alone, one point in the plan view.
  line({2, 2, 0}, {2, 2, 0}, false);
  const auto vertical = lines();
  ASSERT_EQ(vertical.size(), 1u);
  EXPECT_NEAR(worldX(vertical[0].x1), worldX(vertical[0].x2), 1e-5);
}

TEST_F(RenderTest, DashesStretchSoThatWholePatternsCoverTheLine) {
  // Dash, gap: the first dash is split into halves at both ends, so each
  // repetition records two dashes.
  const struct {
    double length, dash, gap;
    size_t dashes;
    double first;
  } cases[] = {
      {10, 2, -1, 8, 10.0 / 12.0},        // n 3, rest 1 > 0.5: n 4
      {10, 3, -1, 6, 1.5 * 10.0 / 12.0},  // n 2, rest 2: n 3
      {9, 2, -1, 6, 1.0},                 // rest 0: f 1
  };
  int name = 0;
  for (const auto& c : cases) {
    const std::string type = "T" + std::to_string(name++);
    addLineType(type.c_str(), {c.dash, c.gap});
    kv_set_current_linestyle(context_, type.c_str());
    kv_clear_drawing_list(record_->drawing_list[0]);
    line({1, 4, 0}, {1 + c.length, 4, 0}, true);
    const auto dashes = lines();
    ASSERT_EQ(dashes.size(), c.dashes) << c.length << " " << c.dash;
    EXPECT_NEAR(worldX(dashes[0].x2) - worldX(dashes[0].x1), c.first, 1e-6);
    EXPECT_NEAR(worldX(dashes.back().x2), 1 + c.length, 1e-6);
  }
}

TEST_F(RenderTest, ShortZeroAndContinuousLinesDrawSolid) {
  addLineType("DASHED", {2, -1});
  const struct {
    pnt_3d to;
    bool continuous;
  } cases[] = {{{3, 4, 0}, false}, {{1, 4, 0}, false}, {{11, 4, 0}, true}};
  for (const auto& c : cases) {
    kv_set_current_linestyle(context_, c.continuous ? "CONTINUOUS" : "DASHED");
    kv_clear_drawing_list(record_->drawing_list[0]);
    line({1, 4, 0}, c.to, true);
    EXPECT_EQ(lines().size(), 1u) << c.to.x;
  }
}

TEST_F(RenderTest, ARayDashedForMillionsOfUnitsWalksOnlyWhatShows) {
  addLineType("DASHED", {0.5, -0.25});
  kv_set_current_linestyle(context_, "DASHED");
  line({0, 4, 0}, {5000000, 4, 0}, true);
  const auto dashes = lines();
  // 12 units show: 16 repetitions of 0.75 and a margin, two dashes each.
  ASSERT_GT(dashes.size(), 30u);
  ASSERT_LT(dashes.size(), 40u);
  // Where the full walk puts them: 6666666 repetitions (the rest, 0.5, is
  // not above 0.5) stretched over the ray, each starting with a dash.
  const double repetition = 5000000.0 / 6666666.0;
  for (size_t i = 0; i + 1 < dashes.size(); i += 2) {
    const double start = worldX(dashes[i].x1) / repetition;
    EXPECT_NEAR(start, std::round(start), 1e-6) << i;
    EXPECT_NEAR(worldX(dashes[i].x2) - worldX(dashes[i].x1), 0.25 * repetition / 0.75, 1e-6);
  }
  EXPECT_TRUE(inked(device(0.1, 4).x, device(0.1, 4).y));
  EXPECT_FALSE(inked(device(0.375, 4).x, device(0.375, 4).y));
}

TEST_F(RenderTest, RepetitionsShorterThanAPixelDrawSolid) {
  addLineType("FINE", {0.01, -0.005});
  kv_set_current_linestyle(context_, "FINE");
  line({0, 4, 0}, {5000000, 4, 0}, true);
  EXPECT_EQ(lines().size(), 1u);
  for (const int x : {5, 100, 399}) EXPECT_TRUE(inked(x, device(0, 4).y)) << x;
}

TEST_F(RenderTest, DashedLinesOfMoreRepetitionsThanCountableDrawTheirVisiblePartSolid) {
  // The pattern repeats more often than an integer counts, or the length
  // overflows to infinity; the part on screen is still drawn.
  addLineType("DASHED", {0.5, -0.25});
  kv_set_current_linestyle(context_, "DASHED");
  const struct {
    pnt_3d from, to;
  } cases[] = {
      {{-1e200, 4, 0}, {1e200, 4, 0}},
      {{-1e308, 4, 0}, {1e308, 4, 0}},
      {{0, 4, 0}, {std::ldexp(0.75, 64), 4, 0}},
  };
  for (const auto& c : cases) {
    kv_clear_drawing_list(record_->drawing_list[0]);
    line(c.from, c.to, true);
    EXPECT_EQ(lines().size(), 1u) << c.to.x;
    for (const int x : {5, 100, 399}) EXPECT_TRUE(inked(x, device(0, 4).y)) << c.to.x << " " << x;
  }
}

TEST_F(RenderTest, AViewportNotOnScreenRecordsNothing) {
  const pnt_2d points[2] = {{0, 0}, {1, 1}};
  EXPECT_EQ(kv_AddDrawList(context_, points, KV_DRAW_LINE, 1, 0), 1);
  context_->current_viewport = 1;
  EXPECT_EQ(kv_AddDrawList(context_, points, KV_DRAW_LINE, 1, 0), 0);
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(RenderTest, ReplayUsesTheViewportsNewScaleAndTheRecordedColours) {
  kv_set_current_color(context_, 3);
  line({1, 1, 0}, {4, 1, 0}, false);
  kv_set_current_color(context_, 7);
  vport_tbl* viewport = context_->vport_slot[0];
  // From (0, 0) at the window's lower-left corner, twice as large.
  viewport->scale *= 2;
  ASSERT_NEAR(viewport->offset_x, 0, 1e-9);
  ASSERT_NEAR(viewport->offset_y, 0, 1e-9);
  EXPECT_EQ(kv_redraw_entity(context_, record_), 0);
  // Recorded at y = 1, now 66.7 pixels up; from x = 66.7 on, not 33.3.
  EXPECT_EQ(pixel(150, 300 - 67), RGB(0, 255, 0));
  EXPECT_FALSE(inked(50, 300 - 67));
  EXPECT_EQ(context_->replaying, 0);
}

TEST_F(RenderTest, PolygonsFillAsTrianglesAndOutlineInTheColour) {
  kv_set_current_color(context_, 1);
  pnt_2d concave[5] = {{100, 100}, {200, 100}, {200, 200}, {150, 150}, {100, 200}};
  EXPECT_EQ(kv_fill_poly(context_, concave, 5, 1), 0);
  EXPECT_EQ(pixel(150, 300 - 120), RGB(255, 0, 0));
  EXPECT_FALSE(inked(150, 300 - 190));
  pnt_2d outline[3] = {{250, 50}, {350, 50}, {350, 150}};
  kv_draw_poly(context_, outline, 3, 0);
  EXPECT_EQ(pixel(300, 300 - 50), RGB(255, 0, 0));
  EXPECT_FALSE(inked(340, 300 - 60));
}

// Polygons cut into triangles near a viewport of 200 x 100 pixels inside the window,
// where those wholly beyond a side are passed over uncut: passing over shows only in
// time, so the cases hold the fill's pixels and pick cells at the sides, where a wrong
// skip would lose them. One beyond a side by a pixel or only touching it sets nothing
// and marks no cell; one that reaches a pixel into it, or crosses it with every corner
// outside, is drawn.
TEST_F(RenderTest, PolygonsBesideTheViewportFillOnlyWhereTheyReachIt) {
  useViewport(50, 50, 200, 100);
  struct Case {
    pnt_2d corners[4];
    bool drawn;
  };
  const Case cases[] = {
      {{{-20, 10}, {-1, 10}, {-1, 90}, {-20, 90}}, false},
      {{{-20, 10}, {0, 10}, {0, 90}, {-20, 90}}, false},
      {{{-20, 10}, {1, 10}, {1, 90}, {-20, 90}}, true},
      {{{201, 10}, {230, 10}, {230, 90}, {201, 90}}, false},
      {{{200, 10}, {230, 10}, {230, 90}, {200, 90}}, false},
      {{{199, 10}, {230, 10}, {230, 90}, {199, 90}}, true},
      {{{10, -30}, {190, -30}, {190, -1}, {10, -1}}, false},
      {{{10, -30}, {190, -30}, {190, 1}, {10, 1}}, true},
      {{{10, 101}, {190, 101}, {190, 130}, {10, 130}}, false},
      {{{10, 99}, {190, 99}, {190, 130}, {10, 130}}, true},
      {{{-20, -20}, {-1, -20}, {-1, -1}, {-20, -1}}, false},
      {{{-20, -20}, {1, -20}, {1, 1}, {-20, 1}}, true},
      {{{-10, 40}, {210, 40}, {210, 60}, {-10, 60}}, true},
      {{{-10, 5}, {-20, -5}, {-5, -20}, {5, -10}}, false},
  };
  QImage& window = ui::Window::fromHandle(widget_->hwnd())->surface()->pixels();
  for (const Case& polygon : cases) {
    window.fill(Qt::white);
    entity* record = kv_create_entity();
    context_->cur_entity = record;
    pnt_2d points[5] = {polygon.corners[0], polygon.corners[1], polygon.corners[2],
                        polygon.corners[3], polygon.corners[0]};
    kv_fill_poly(context_, points, 5, 1);
    bool inked = false;
    for (int y = 0; y < window.height(); ++y)
      for (int x = 0; x < window.width(); ++x) inked |= window.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(inked, polygon.drawn) << polygon.corners[0].x << ", " << polygon.corners[0].y;
    EXPECT_EQ(kv::pickCells(*record, 0) != 0, polygon.drawn);
    context_->cur_entity = record_;
    kv_purge_entity(record);
  }
}

}  // namespace
