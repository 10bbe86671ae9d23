// Traces, solids and 3D faces: drawing order, fill rules, thick boxes in plan
// and oblique views, the face codes, shading collection and back faces.

#include "display/curves/tests/curve_fixture.h"
#include "display/kvdraw.h"
#include "display/kvface.h"

#include <algorithm>

namespace {

// Draws hand-made quadrilaterals through the face renderers and checks the returned codes, the
// items recorded for the entity and, in one place, a pixel. The add helpers fill a fresh record
// with four corners and attach it to a new entity, and recorded() reads back what was drawn for
// that entity. Where a second drawing of the same entity is counted, drawing_list[0] is cleared
// first so that only the newer items are seen.
class FaceTest : public CurveTest {
 protected:
  template <typename Record>
  entity* addQuad(int32_t type, Record* quad, std::initializer_list<pnt_3d> corners) {
    // The copy starts at corner1 and runs on into the members behind it, so the record must hold
    // its four corners side by side, and the list may not be longer than four.
    std::copy(corners.begin(), corners.end(), &quad->corner1);
    return addEntity(type, quad);
  }
  entity* addSolid(std::initializer_list<pnt_3d> corners) {
    return addQuad(ENTITY_SOLID, kv_create_solid_ent(), corners);
  }
  entity* addFace(std::initializer_list<pnt_3d> corners) {
    return addQuad(ENTITY_3DFACE, kv_create_3dface_ent(), corners);
  }

  void obliqueView() {
    vport_tbl* viewport = context_->vport_slot[0];
    // Each component is 1/sqrt(3) in size, which gives the vector length 1 and leaves none near
    // zero, so the view is neither plan nor side.
    viewport->view_direction = {0.5773502691896258, -0.5773502691896258, 0.5773502691896258};
    viewport->target = {6, 4.5, 0};
    viewport->zoom_factor = 1.0;
    kv_reset_vport(context_, 0);
  }
};

TEST_F(FaceTest, ATraceRunsFirstSecondFourthThird) {
  entity* trace =
      addQuad(ENTITY_TRACE, kv_create_trace_ent(), {{2, 2, 0}, {4, 2, 0}, {2, 4, 0}, {4, 4, 0}});
  EXPECT_EQ(kv_draw_trace_entity(context_, trace), 0);
  const auto items = recorded(trace);
  ASSERT_EQ(items.size(), 1u);
  // The corners are stored as (2,2), (4,2), (2,4), (4,4). Taken in that order the second edge
  // would be a diagonal and the outline a bow tie; swapping the last two gives the square, and the
  // fifth point closes it.
  const pnt_2d square[5] = {{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
  ASSERT_EQ(items[0].points.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(items[0].points[i].x, square[i].x, 1e-9) << i;
    EXPECT_NEAR(items[0].points[i].y, square[i].y, 1e-9) << i;
  }
  EXPECT_EQ(items[0].fill, 0);
}

TEST_F(FaceTest, ASolidFillsInItsStyleOnlyWhileFillModeIsOn) {
  entity* solid = addSolid({{2, 2, 0}, {4, 2, 0}, {2, 4, 0}, {4, 4, 0}});
  solid->flag = 1;
  solid->fillstyle = 4;
  for (const int32_t mode : {0, 1}) {
    kv_set_sys_fillmode(drawing_, mode);
    kv_clear_drawing_list(solid->drawing_list[0]);
    kv_draw_solid_entity(context_, solid);
    const auto items = recorded(solid);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].fill, mode == 1 ? 4 : 0);
    // A filled polygon is recorded with its four corners, an outline with the first corner
    // repeated as a fifth point.
    EXPECT_EQ(items[0].points.size(), mode == 1 ? 4u : 5u);
  }
}

TEST_F(FaceTest, AThickSolidFillsItsSixFacesOnlyInPlan) {
  kv_set_sys_fillmode(drawing_, 1);
  entity* solid = addSolid({{2, 2, 0}, {4, 2, 0}, {2, 4, 0}, {4, 4, 0}});
  solid->flag = 1;
  solid->fillstyle = 1;
  solid->thickness = 2;
  kv_draw_solid_entity(context_, solid);
  auto items = recorded(solid);
  // Bottom, top and four sides, each recorded as a polygon of its own.
  ASSERT_EQ(items.size(), 6u);
  for (const auto& item : items) EXPECT_EQ(item.fill, 1);

  obliqueView();
  // Without this the six filled items of the plan view would still be counted, twelve in all.
  kv_clear_drawing_list(solid->drawing_list[0]);
  kv_draw_solid_entity(context_, solid);
  items = recorded(solid);
  ASSERT_EQ(items.size(), 6u);
  for (const auto& item : items) EXPECT_EQ(item.fill, 0);
}

TEST_F(FaceTest, FaceCodesForFrozenHiddenAndDrawnFaces) {
  addLayer("ICE", 1);
  entity* face = addFace({{1, 1, 0}, {3, 1, 0}, {3, 3, 1}, {1, 3, 1}});
  EXPECT_EQ(kv_draw_3dface_entity(context_, face), 0);
  // One line for each of the four edges.
  EXPECT_EQ(count(face, KV_DRAW_LINE), 4u);
  kv_set_entity_layer(face, "ICE");
  EXPECT_EQ(kv_draw_3dface_entity(context_, face), 1);
  kv_set_entity_layer(face, "0");
  face->space = 1;
  // An entity in space 1 with tile mode on still gives 0, unlike the frozen layer above and the
  // switched-off viewport below, which give 1.
  kv_set_sys_tilemode(drawing_, 1);
  EXPECT_EQ(kv_draw_3dface_entity(context_, face), 0);
  face->space = 0;
  kv_set_vport_status(context_, 0, 0);
  EXPECT_EQ(kv_draw_3dface_entity(context_, face), 1);
  EXPECT_EQ(kv_draw_3dface_entity(nullptr, face), 2);
  // The entity has no geometry, which gives 3. It was not added through addEntity, so the test
  // purges it itself.
  entity* bare = kv_create_entity();
  EXPECT_EQ(kv_draw_3dface_entity(context_, bare), 3);
  kv_purge_entity(bare);
}

TEST_F(FaceTest, AFilledFaceFillsAndTheBackFaceTestKeepsOneSide) {
  entity* face = addFace({{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}});
  kv_set_fillmode(context_, 1);
  EXPECT_EQ(kv_draw_filled_3dface(context_, face, 0), 0);
  auto items = recorded(face);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].fill, 1);
  EXPECT_EQ(pixel(device(2, 2).x, device(2, 2).y), RGB(255, 0, 0));
  // First three corners in a line: their view points span no volume.
  entity* line = addFace({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {2, 3, 0}});
  EXPECT_EQ(kv_draw_filled_3dface(context_, line, 1), 0);
  EXPECT_TRUE(recorded(line).empty());
  // Of a face and its reverse, one faces the viewer.
  entity* reverse = addFace({{1, 3, 0}, {3, 3, 0}, {3, 1, 0}, {1, 1, 0}});
  // The face still holds the item of its first drawing, which would make the sum below too large.
  kv_clear_drawing_list(face->drawing_list[0]);
  kv_draw_filled_3dface(context_, face, 1);
  kv_draw_filled_3dface(context_, reverse, 1);
  // The sum leaves open which winding counts as the front; it only demands that one of the two is
  // dropped.
  EXPECT_EQ(recorded(face).size() + recorded(reverse).size(), 1u);
  EXPECT_EQ(kv_draw_filled_3dface(context_, nullptr, 0), 3);
}

TEST_F(FaceTest, RandomQuadsDrawWithoutHarm) {
  // A fixed seed repeats the same quadrilaterals on each run with the same C library, so a failure
  // can be reproduced.
  srand(40);
  // rand() % 2001 is 0 to 2000, so the values run from -10.00 to 10.00 in steps of 0.01.
  const auto any = [] { return (rand() % 2001 - 1000) / 100.0; };
  kv_set_sys_fillmode(drawing_, 1);
  for (int i = 0; i < 200; ++i) {
    const pnt_3d a{any(), any(), any()};
    // Corners that coincide, lie on one line or anywhere.
    const pnt_3d b = i % 3 == 0 ? a : pnt_3d{any(), any(), 0};
    // When i is a multiple of 15 all three points coincide and the quadrilaterals shrink to a
    // single point.
    const pnt_3d c = i % 5 == 0 ? b : pnt_3d{any(), any(), any()};
    for (entity* quad : {addSolid({a, b, c, a}), addFace({a, b, c, c}),
                         addQuad(ENTITY_TRACE, kv_create_trace_ent(), {a, a, b, c})}) {
      quad->flag = i % 2;
      // Runs from -1 to 7, so a negative style is tried as well.
      quad->fillstyle = i % 9 - 1;
      quad->thickness = i % 4 == 0 ? 1e12 : any();
      // Every seventh round passes a zero vector, which has no direction to build a coordinate
      // system from.
      quad->coordsys = i % 7 == 0 ? pnt_3d{0, 0, 0} : pnt_3d{any(), any(), any()};
      EXPECT_LE(kv_draw_entity(context_, quad), 0);
      EXPECT_LE(kv_draw_filled_3dface(context_, quad, i % 2), 0);
    }
  }
}

}  // namespace
