// Golden images of the curve, insert, face and spline renderers, drawn by
// kv_draw_it and compared pixel for pixel with display/tests/data; a few
// pixels are checked against device points worked out by hand, so that a
// golden cannot bless a wrong transform. VORN_WRITE_GOLDENS=1 rewrites them.

#include "display/inserts/tests/insert_fixture.h"
#include "display/kvbox.h"
#include "display/kvdraw.h"
#include "display/tests/golden_image.h"

#include <numbers>

namespace {

// Fills a drawing with entities, draws it into the fixture's window, probes a few pixels and then
// compares the window with a stored image. Probe points are given in drawing units and turned into
// pixels by device, so they follow from the coordinates of the entities above them. Boxes are also
// kept in a list of their own, since the test frees their geometry itself and passes them to a
// separate drawing call. FILLMODE has to be set before the entities that depend on it are drawn.
class RendererGoldens : public InsertTest {
 protected:
  void TearDown() override {
    // Swaps the geometry for null and frees the old record, which addBox took from calloc. This
    // comes before the base teardown, while the entities still exist.
    for (entity* box : boxes_) std::free(kv_set_entity_geometry(box, ENTITY_BOX, nullptr));
    InsertTest::TearDown();
  }

  void expectGolden(const char* name) { expectMatchesGolden(widget_->hwnd(), name); }

  // All four corners get the same style and size.
  entity* addBox(pnt_3d p1, pnt_3d p2, int32_t style, double size) {
    auto* box = static_cast<box_ent*>(std::calloc(1, sizeof(box_ent)));
    *box = {p1, p2, {style, style, style, style}, {size, size, size, size}};
    boxes_.push_back(addEntity(ENTITY_BOX, box));
    return boxes_.back();
  }

  std::vector<entity*> boxes_;
};

TEST_F(RendererGoldens, ArcsCirclesAndEllipses) {
  planAndOblique();
  addLineType("DASHED", {0.5, -0.25});
  kv_set_sys_fillmode(drawing_, 1);
  addArc({1.5, 7, 0}, 1, 0, 180);
  kv_set_entity_line_style(addArc({4, 7, 0}, 1, 0, 270), "DASHED");
  addCircle({1.5, 4.5, 0}, 1);
  kv_set_entity_line_style(addCircle({4, 4.5, 0}, 1), "DASHED");
  // The last two arguments are angles in radians: a full turn here, half a turn for the next
  // ellipse.
  addEllipse({1.5, 2, 0}, {1, 0.5, 0}, 0.5, 0, 6.2831853072);
  addEllipse({4, 1.5, 0}, {1.2, 0, 0}, 0.6, 0, std::numbers::pi);
  entity* filled = addCircle({5.3, 8.2, 0}, 0.5);
  // The flag and the fill style together ask for a filled circle; the other circles stay outlines
  // although FILLMODE is on.
  filled->flag = 1;
  filled->fillstyle = 1;
  entity* thick = addCircle({5.2, 3, 0}, 0.6);
  thick->thickness = 1.5;
  thick->color = 5;
  ASSERT_EQ(kv_draw_it(context_), 0);
  EXPECT_EQ(pixel(device(5.3, 8.2).x, device(5.3, 8.2).y), RGB(255, 0, 0));
  // The arc has its centre at (1.5, 7) and radius 1, so its top is at y = 8. A full circle would
  // also ink (1.5, 6); the circle below reaches only 4.5 + 1 = 5.5.
  EXPECT_TRUE(inked(device(1.5, 8).x, device(1.5, 8).y));   // the solid arc's top
  EXPECT_FALSE(inked(device(1.5, 6).x, device(1.5, 6).y));  // below its chord
  expectGolden("curves");
}

TEST_F(RendererGoldens, AnIconInsertedInEveryWay) {
  addLayer("WALLS", 0);
  addLayer("LOCKED", 4);
  solid_ent* mark = kv_create_solid_ent();
  *mark = {{0.1, 0.1, 0}, {0.4, 0.1, 0}, {0.1, 0.4, 0}, {0.1, 0.4, 0}};
  arc_ent* roof = kv_create_arc_ent();
  *roof = {{0.5, 1, 0}, 0.5, 0, 180};
  circle_ent* knob = kv_create_circle_ent();
  *knob = {{0.7, 0.5, 0}, 0.15};
  addBlock("ICON",
           {line({0, 0, 0}, {1, 0, 0}), line({1, 0, 0}, {1, 1, 0}), line({1, 1, 0}, {0, 1, 0}),
            line({0, 1, 0}, {0, 0, 0}), member(ENTITY_ARC, roof, 4),
            member(ENTITY_CIRCLE, knob, KV_BYBLOCK), member(ENTITY_SOLID, mark, 1)});
  // The second icon lies 1.2 along in the block. With the insert's scale of 1.2 it starts at x = 1
  // + 1.2 * 1.2 = 2.44, so the scale has to reach the nested insertion point too.
  addBlock("NEST", {reference("ICON", {0, 0, 0}), line({0, -0.2, 0}, {2, -0.2, 0}, 6),
                    reference("ICON", {1.2, 0, 0})});
  kv_set_sys_fillmode(drawing_, 1);
  addInsert(reference("ICON", {0.5, 5.5, 0}, 3, 2, 1.5, 1.8), "0", 1);
  entity* turned = addInsert(reference("ICON", {7, 6, 0}), "WALLS", 2);
  of(turned).rotangle = 30;
  of(turned).xscale = of(turned).yscale = 1.5;
  entity* mirrored = addInsert(reference("ICON", {10, 7, 0}), "0", 5);
  of(mirrored).yscale = -1;
  entity* nested = addInsert(reference("NEST", {1, 1.5, 0}), "0", 6);
  of(nested).xscale = of(nested).yscale = 1.2;
  addInsert(reference("ICON", {9, 1.5, 0}), "LOCKED", 1);
  ASSERT_EQ(kv_draw_it(context_), 0);
  EXPECT_TRUE(inked(device(1, 5.5).x, device(1, 5.5).y));    // the first cell's bottom
  // The last cell starts at x = 0.5 + 2 * 1.5 = 3.5 and y = 5.5 + 1.8 = 7.3; the probe is the
  // middle of its bottom line.
  EXPECT_TRUE(inked(device(4, 7.3).x, device(4, 7.3).y));    // the last cell's bottom
  EXPECT_TRUE(inked(device(10.5, 7).x, device(10.5, 7).y));  // mirrored: its top at 7
  // The middle of the left side: mirrored, the unit square runs from y = 7 down to 6, where an
  // unmirrored one would run up to 8.
  EXPECT_TRUE(inked(device(10, 6.5).x, device(10, 6.5).y));
  expectGolden("inserts");
}

TEST_F(RendererGoldens, TracesSolidsAndFaces) {
  planAndOblique();
  kv_set_sys_fillmode(drawing_, 1);
  // The third and fourth corners run left to right like the first two, so the outline has to visit
  // them in the order 1, 2, 4, 3.
  addQuad(ENTITY_TRACE, kv_create_trace_ent(),
          {{0.5, 6.5, 0}, {2, 6.5, 0}, {0.5, 8, 0}, {2, 8, 0}});
  entity* filled = addQuad(ENTITY_SOLID, kv_create_solid_ent(),
                           {{3, 6.5, 0}, {5, 6.5, 0}, {3, 8, 0}, {5.5, 8.3, 0}});
  filled->flag = 1;
  filled->fillstyle = 1;
  entity* thick = addQuad(ENTITY_SOLID, kv_create_solid_ent(),
                          {{0.5, 3.5, 0}, {2, 3.5, 0}, {0.5, 5, 0}, {2, 5, 0}});
  thick->flag = 1;
  thick->fillstyle = 1;
  thick->thickness = 1.2;
  thick->color = 3;
  addQuad(ENTITY_3DFACE, kv_create_3dface_ent(),
          {{3, 3.5, 0}, {5, 3.5, 0.5}, {5, 5, 1}, {3, 5.2, 0}});
  ASSERT_EQ(kv_draw_it(context_), 0);
  // FILLMODE 0 outlines a solid that asks for a fill.
  kv_set_sys_fillmode(drawing_, 0);
  entity* outlined = addQuad(ENTITY_SOLID, kv_create_solid_ent(),
                             {{1, 0.5, 0}, {4, 0.5, 0}, {1, 2.5, 0}, {4, 2.5, 0}});
  outlined->flag = 1;
  outlined->fillstyle = 1;
  // Drawn alone, so that the solids already filled are not redrawn under FILLMODE 0.
  kv_draw_entity(context_, outlined);
  EXPECT_TRUE(inked(device(1.25, 6.5).x, device(1.25, 6.5).y));     // the trace's bottom edge
  // The centre of the square from (0.5, 6.5) to (2, 8), where the diagonals would cross if the
  // corners were joined in stored order.
  EXPECT_FALSE(inked(device(1.25, 7.25).x, device(1.25, 7.25).y));  // not a bow tie
  EXPECT_EQ(pixel(device(4, 7.2).x, device(4, 7.2).y), RGB(255, 0, 0));
  // The centre of the last solid, empty because only its outline is drawn.
  EXPECT_FALSE(inked(device(2.5, 1.5).x, device(2.5, 1.5).y));
  expectGolden("faces");
}

TEST_F(RendererGoldens, SplinesAndBoxes) {
  spline_ent* spline = kv_create_spline_ent();
  for (const pnt_3d& p :
       {pnt_3d{0.5, 7, 0}, pnt_3d{2, 8.5, 0}, pnt_3d{3.5, 7, 0}, pnt_3d{5, 8.5, 0}}) {
    // The list keeps the pointer, so each control point needs storage that outlives the loop.
    auto* stored = static_cast<pnt_3d*>(std::malloc(sizeof(pnt_3d)));
    *stored = p;
    ll_add_list_item(&spline->ctrl, LL_TAIL, stored, LL_PNT_3D);
  }
  addEntity(ENTITY_SPLINE, spline);
  addBox({0.5, 1, 0}, {3.5, 5, 0}, 0, 0);
  addBox({4.5, 1, 0}, {7.5, 5, 0}, KV_BOX_CHAMFER, 0.8);
  addBox({8.5, 1, 0}, {11.5, 5, 0}, KV_BOX_ROUND, 0.8);
  list_hdr* boxes = ll_create_list();
  for (entity* box : boxes_) ll_add_list_item(boxes, LL_TAIL, box, ENTITY_BOX);
  ASSERT_EQ(kv_draw_it(context_), 0);
  // The whole-drawing walk leaves boxes to the entity-list call.
  EXPECT_EQ(kv_draw_entity_list(context_, boxes), 3);
  while (boxes->head) ll_pop_list(boxes);
  // The entities are popped first, not purged, because they belong to the drawing; only the empty
  // list goes.
  ll_purge_list(boxes);
  EXPECT_TRUE(inked(device(0.5, 1).x, device(0.5, 1).y));   // square corner
  EXPECT_FALSE(inked(device(4.5, 1).x, device(4.5, 1).y));  // chamfered away
  // The chamfers take 0.8 from each end of the bottom edge, which leaves x from 5.3 to 6.7, so its
  // middle at 6 is still drawn.
  EXPECT_TRUE(inked(device(6, 1).x, device(6, 1).y));
  EXPECT_FALSE(inked(device(11.5, 5).x, device(11.5, 5).y));  // rounded away
  expectGolden("splines_boxes");
}

}  // namespace
