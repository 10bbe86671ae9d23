// The page edits of drawing commands: polylines, closing vertices, bulges, free-form circles
// and ellipses, side labels and the neutral pen.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/model/program_state.h"
#include "app/sketch/area_pen.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Calls the polyline command's drawing methods directly, without mouse messages, and checks what
// they leave in the current data area. A test either adds an area first, so that the vertices go
// to that area's outline, or draws free entities and looks at the newest record. Entities come
// back through untyped list data and are cast to the kind the test expects, so the entity type has
// to be known before the geometry is read. Recorded message boxes and the message presenter
// outlive a single test: the record is emptied before each one and the presenter is removed after
// it.
class PageEdits : public SketchFixture {
 protected:
  void SetUp() override {
    SketchFixture::SetUp();
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    win::setMessagePresenter({});
    SketchFixture::TearDown();
  }
  TDCCommandProcessor& command() { return *commands().PolylineCommand; }
  // Needs at least one stored entity, since the list and its tail are followed without a check.
  // Use entityCount() first where the data area may be empty.
  entity* newest() const { return static_cast<entity*>(CurrentDataArea()->entities->tail->data); }
  static polyline_ent* polylineOf(entity* record) {
    return static_cast<polyline_ent*>(record->geometry);
  }
  static vertex_ent* vertexAt(list_item* node) {
    return static_cast<vertex_ent*>(static_cast<entity*>(node->data)->geometry);
  }
  // A data area may have no entity list at all, which counts as zero entities here.
  std::int32_t entityCount() const {
    return CurrentDataArea()->entities ? CurrentDataArea()->entities->count : 0;
  }
};

TEST_F(PageEdits, BeginPolylineAddsAnOpenPolylineWithThePenWidth) {
  kv_set_sys_tracewid(CurrentDataArea(), 0.25);
  // With no palette definition set, the expected width is the data area's own trace width of 0.25.
  frame.paletteDefinition = nullptr;
  command().BeginPolyline();
  ASSERT_EQ(newest()->entity_type, ENTITY_POLYLINE);
  polyline_ent* polyline = polylineOf(newest());
  EXPECT_EQ(polyline->vertices_follow, 1);
  // The lowest flag bit marks a closed polyline. It stays clear here and is set in the circle
  // test, where the outline is closed.
  EXPECT_EQ(polyline->flags & 1, 0);
  EXPECT_EQ(polyline->start_width, 0.25);
  EXPECT_EQ(polyline->end_width, 0.25);
  command().AppendVertex({1, 2});
  ASSERT_NE(command().LastVertex, nullptr);
  EXPECT_EQ(vertexAt(command().LastVertex)->start_width, 0.25);
}

TEST_F(PageEdits, OnlyThePolylineCommandTakesBackAnOutlineOfFewerThanTwoVertices) {
  // Both commands are held as the base type, so the same call differs only by the object it is
  // made on: the line command leaves the one-vertex polyline and the polyline command removes it.
  TCommandProcessor& line = *commands().LineCommand;
  TCommandProcessor& polyline = command();
  command().BeginPolyline();
  command().AppendVertex({1, 2});
  line.DiscardEmptyPolyline();
  EXPECT_EQ(entityCount(), 1);
  polyline.DiscardEmptyPolyline();
  EXPECT_EQ(entityCount(), 0);
  command().BeginPolyline();
  command().AppendVertex({1, 2});
  command().AppendVertex({3, 4});
  // Two vertices are enough to be kept, so this call must leave the polyline in place.
  polyline.DiscardEmptyPolyline();
  EXPECT_EQ(entityCount(), 1);
}

TEST_F(PageEdits, AppendOrCloseVertexClosesWithinTheToleranceOfTheFirstVertex) {
  addArea("House", "GLA1");
  EXPECT_FALSE(command().AppendOrCloseVertex({10, 10}));
  EXPECT_FALSE(command().AppendOrCloseVertex({20, 10}));
  // This point is 0.00005 off in x and in y, which counts as the first vertex. The call returns
  // true and stores nothing, so the count stays at 2.
  EXPECT_TRUE(command().AppendOrCloseVertex({10.00005, 9.99995}));
  EXPECT_EQ(polylineOf(page->AreaList.CurrentArea->Outline)->vertices->count, 2);
  // A hundredth off is outside the tolerance, so the point becomes a third vertex. The area is
  // still the current one after the closing call, which is why its outline can go on growing here.
  EXPECT_FALSE(command().AppendOrCloseVertex({10.01, 10}));
  EXPECT_EQ(polylineOf(page->AreaList.CurrentArea->Outline)->vertices->count, 3);
}

// Corners traced over a survey drawing, whose coordinates lie far from the origin, close
// on the first corner as the same corners at the origin do, and on no other.
TEST_F(PageEdits, AppendOrCloseVertexClosesOnTheFirstVertexWhereverTheOutlineLies) {
  const struct {
    const char* name;
    std::vector<pnt_2d> corners;  // from the first, which closes them
  } outlines[] = {{"lot", {{0, 0}, {0, 150}, {100, 150}, {100, 0}}},
                  {"house", {{0, 0}, {30, 0}, {30, 40}, {0, 40}}},
                  {"short sides", {{0, 0}, {1.5, 0}, {1.5, 0.25}, {0, 0.25}}}};
  // The tolerance must not grow with the coordinates. One part in a million, for example, would
  // reach 100 at 1e8, wider than the whole house. Doubles near 1e8 are still about 1.5e-8 apart,
  // so the 5e-6 step used below survives the addition.
  const pnt_2d offsets[] = {{0, 0}, {1e5, 1e5}, {2e6, 5e5}, {-2e6, 5e5}, {1e8, 1e8}};
  for (const auto& outline : outlines) {
    for (const pnt_2d& offset : offsets) {
      SCOPED_TRACE(testing::Message() << outline.name << " at " << offset.x << ", " << offset.y);
      TDrawableArea* area = addArea("Lot", "GLA1");
      const auto at = [&](const pnt_2d& corner, double dx = 0) {
        return pnt_2d{offset.x + corner.x + dx, offset.y + corner.y};
      };
      // None of the corners may close the outline, not even the one 0.25 from the first in the
      // shape with short sides.
      for (const pnt_2d& corner : outline.corners)
        EXPECT_FALSE(command().AppendOrCloseVertex(at(corner)));
      EXPECT_FALSE(command().AppendOrCloseVertex(at(outline.corners[0], 0.1)))
          << "a tenth of a foot off the first corner";
      EXPECT_TRUE(command().AppendOrCloseVertex(at(outline.corners[0], 5e-6)));
      // The corners plus the point a tenth off make 4 + 1 = 5 vertices; the closing point adds
      // none.
      EXPECT_EQ(polylineOf(area->Outline)->vertices->count,
                std::int32_t(outline.corners.size()) + 1);
    }
  }
}

TEST_F(PageEdits, SetLastVertexBulgeFollowsTheIncludedAngle) {
  command().BeginPolyline();
  command().AppendVertex({0, 0});
  // A bulge is the tangent of a quarter of the included angle: 180 / 4 = 45 degrees gives 1. The
  // flag sets the direction of the arc and so the sign.
  command().SetLastVertexBulge(true, 180);
  list_item* last = polylineOf(newest())->vertices->tail;
  EXPECT_NEAR(vertexAt(last)->bulge, 1, 1e-9);  // the model takes pi as 3.1415926536
  command().SetLastVertexBulge(false, 180);
  EXPECT_NEAR(vertexAt(last)->bulge, -1, 1e-9);
}

TEST_F(PageEdits, AFreeFormCircleDuringAnOutlineClosesItAsTwoHalfCircles) {
  TDrawableArea* area = addArea("Silo", "OTH");
  // The two vertices are the ends of the horizontal diameter, 5 - 2 = 3 and 5 + 2 = 7. A bulge of
  // 1 is a half circle, and the closed flag lets the second vertex's arc run back to the first.
  command().AddFreeFormCircle({5, 5}, 2);
  polyline_ent* outline = polylineOf(area->Outline);
  ASSERT_EQ(outline->vertices->count, 2);
  EXPECT_EQ(outline->flags & 1, 1);
  vertex_ent* first = vertexAt(outline->vertices->head);
  vertex_ent* second = vertexAt(outline->vertices->tail);
  EXPECT_EQ(first->pnt.x, 3);
  EXPECT_EQ(first->pnt.y, 5);
  EXPECT_EQ(second->pnt.x, 7);
  EXPECT_NEAR(first->bulge, 1, 1e-9);
  EXPECT_NEAR(second->bulge, 1, 1e-9);
}

TEST_F(PageEdits, AFreeFormCircleWithoutAnAreaAsksAndAddsACircle) {
  // The presenter answers the question in place of a user. Answering No leaves a plain circle
  // entity instead of an outline.
  win::setMessagePresenter([](const win::MessageBoxRequest& box) {
    EXPECT_EQ(box.text, "Do you wish to make this an area?");
    return IDNO;
  });
  command().AddFreeFormCircle({5, 5}, 2);
  ASSERT_EQ(entityCount(), 1);
  ASSERT_EQ(newest()->entity_type, ENTITY_CIRCLE);
  EXPECT_EQ(static_cast<circle_ent*>(newest()->geometry)->radius, 2);
}

TEST_F(PageEdits, AZeroSizeCircleIsRefused) {
  command().AddFreeFormCircle({5, 5}, 0);
  EXPECT_EQ(entityCount(), 0);
  auto boxes = win::recordedMessageBoxes();
  // The one box is the refusal, so the question about making an area does not come up for a circle
  // of size zero.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot add a zero-size circle.");
  EXPECT_EQ(boxes[0].caption, "Error");
}

TEST_F(PageEdits, AnEllipseKeepsItsParametersInDegrees) {
  // The size of 8 by 4 is measured from the corner at the origin, so the centre lies at half of
  // it, (4, 2).
  command().AddFreeFormEllipse({0, 0}, {}, {}, {8, 4});
  ASSERT_EQ(newest()->entity_type, ENTITY_ELLIPSE);
  auto* ellipse = static_cast<ellipse_ent*>(newest()->geometry);
  EXPECT_EQ(ellipse->centre.x, 4);
  EXPECT_EQ(ellipse->centre.y, 2);
  EXPECT_EQ(ellipse->start_param, 0);
  EXPECT_EQ(ellipse->end_param, 360);
}

TEST_F(PageEdits, ASideLabelDrawnRightToLeftReadsUpright) {
  struct Case {
    bool autoRotate;
    pnt_2d start, end;
    double rotation;
  } cases[] = {
      {true, {40, 10}, {10, 10}, 0},   // right to left
      {true, {10, 10}, {40, 10}, 0},   // left to right
      {true, {10, 10}, {10, 40}, 90},  // upwards
      {true, {10, 40}, {10, 10}, 90},  // downwards
      {true, {10, 10}, {40, 40}, 45}, {false, {10, 10}, {40, 40}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y);
    state.VornwinRegistry->SetBoolean(setting::cad::AutoRotate, c.autoRotate);
    addArea("House", "GLA1");
    command().AppendVertex(c.start);
    command().AppendVertex(c.end);
    list_hdr* vertices = polylineOf(page->AreaList.CurrentArea->Outline)->vertices;
    auto* start = static_cast<entity*>(vertices->head->data);
    auto* end = static_cast<entity*>(vertices->tail->data);
    auto* label = new TWindowsDimension();
    auto* node = page->TextList.Append(label);
    // The label and the end vertex are linked both ways before the update: the label's owner is
    // the vertex's list item, and the vertex holds the label's node. The update is given just the
    // two vertices, so it depends on these links to find the label.
    label->SetOwner(vertices->tail);
    SetVertexLabelNode(end, node);
    command().UpdateLineDimFromEnd(start, end);
    EXPECT_NEAR(label->Rot_Ang, c.rotation, 1e-9);
    // This shows only that the label was moved off the origin, not that it reached an exact spot.
    EXPECT_FALSE(label->TextPosition.x == 0 && label->TextPosition.y == 0);
  }
}

TEST_F(PageEdits, ResetPenLeavesTheNeutralPen) {
  // All three settings start away from the neutral values, so one that ResetPen() left alone would
  // fail below.
  kv_set_sys_color(CurrentDataArea(), 5);
  kv_set_sys_ltype(CurrentDataArea(), "DASHED");
  kv_set_sys_tracewid(CurrentDataArea(), 0.5);
  ResetPen();
  char name[33] = {};
  kv_get_sys_ltype(CurrentDataArea(), name);
  EXPECT_STREQ(name, "CONTINUOUS");
  EXPECT_EQ(kv_get_sys_color(CurrentDataArea()), 0);
  EXPECT_EQ(kv_get_sys_tracewid(CurrentDataArea()), 0);
}

}  // namespace
}  // namespace vorn
