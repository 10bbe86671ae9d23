// The point, text and polyline machines.

#include "display/constructions/tests/construction_fixture.h"

#include "kernel/kvrecord.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each machine has its own record here, while tool_ comes from the fixture and carries the running
// tool from one call to the next. The polyline record holds an array slot for every possible
// vertex and is kept on the heap, so it is passed as *pline_ or pline_.get().
class PlineTextTest : public ConstructionTest {
 protected:
  // Copies the vertices in list order; each list item holds an entity whose geometry is the
  // vertex. The newest entity must be a polyline.
  std::vector<vertex_ent> vertices() const {
    const auto& polyline = newestAs<polyline_ent>(ENTITY_POLYLINE);
    std::vector<vertex_ent> out;
    for (const list_item* item = polyline.vertices->head; item; item = item->next)
      out.push_back(*static_cast<const vertex_ent*>(static_cast<entity*>(item->data)->geometry));
    return out;
  }
  bool closed() const { return newestAs<polyline_ent>(ENTITY_POLYLINE).flags & POLYLINE_CLOSED; }

  device_pnt_state point_{};
  device_text_state text_{};
  std::unique_ptr<device_pline_state> pline_ = std::make_unique<device_pline_state>();
};

TEST_F(PlineTextTest, ThePointToolAddsAndDrawsOnePointKeepingTheDrawLastStatus) {
  EXPECT_EQ(run(kv_draw_device_pnt, point_, KV_TOOL_POINT, {{kArm, {0, 0}}, {kPlace, {6, 3}}}), 1);
  EXPECT_EQ(tool_, 0);
  EXPECT_EQ(entityCount(), 1);
  const auto& made = newestAs<pnt_ent>(ENTITY_POINT);
  EXPECT_POINT(made.pnt, 6, 3);
  EXPECT_DOUBLE_EQ(made.pnt.z, 2.0);
  // A line leaves this status at 1, but a point must leave it at 0.
  EXPECT_EQ(kv_draw_last_entity_status(drawing_), 0);
  const POINT at = device(6, 3);
  EXPECT_TRUE(inked(at.x, at.y));
}

TEST_F(PlineTextTest, ThePendingDisplayModeReplacesTheTools) {
  drawing_->action_flags = 0x2000;
  drawing_->spare_point->symbol = 3;
  run(kv_draw_device_pnt, point_, KV_TOOL_POINT, {{kArm, {0, 0}}, {kPlace, {6, 3}}});
  EXPECT_EQ(newestAs<pnt_ent>(ENTITY_POINT).symbol, 3);
}

TEST_F(PlineTextTest, TextRunsAlongItsTwoPointsPlusThePendingRotation) {
  text_ent& pending = *drawing_->spare_text;
  // Five letters and the terminating null.
  pending.text = kv_create_char_array(6);
  std::strcpy(pending.text, "Porch");
  pending.height = 1.0;
  pending.rotangle = 10;
  EXPECT_EQ(run(kv_draw_device_text, text_, KV_TOOL_TEXT,
                {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kMove, {3, 6}}, {kPlace, {3, 6}}}),
            1);
  const auto& made = newestAs<text_ent>(ENTITY_TEXT);
  EXPECT_STREQ(made.text, "Porch");
  // The direction from (3, 3) to (3, 6) is 90 degrees, and the pending rotation adds 10.
  EXPECT_NEAR(made.rotangle, 100, 1e-9);
  EXPECT_POINT(made.insertpnt, 3, 3);
  // The string has passed on to the new entity, so the pending text must no longer point to it.
  EXPECT_EQ(pending.text, nullptr);
}

TEST_F(PlineTextTest, WithOrthoOnTheTextLiesAlongTheNearestAxis) {
  drawing_->header->orthomode = 1;
  EXPECT_EQ(run(kv_draw_device_text, text_, KV_TOOL_TEXT,
                {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kMove, {9, 4.5}}, {kPlace, {9, 4.5}}}),
            1);
  // The direction (6, 1.5) is about 14 degrees from the x axis, which is therefore the nearest
  // one.
  EXPECT_NEAR(newestAs<text_ent>(ENTITY_TEXT).rotangle, 0, 1e-9);
}

TEST_F(PlineTextTest, APolylineOfThePlacedVertices) {
  EXPECT_EQ(run(kv_draw_device_pline, *pline_, KV_TOOL_PLINE,
                {{kArm, {0, 0}},
                 {kPlace, {3, 3}},
                 {kMove, {6, 3}},
                 {kPlace, {6, 3}},
                 {kMove, {6, 6}},
                 {kPlace, {6, 6}},
                 {kMove, {9, 6}},
                 {kFinish, {9, 6}}}),
            1);
  EXPECT_EQ(tool_, 0);
  const auto made = vertices();
  // The last move and the finish at (9, 6) add no vertex; only places do.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_POINT(made[0].pnt, 3, 3);
  EXPECT_POINT(made[1].pnt, 6, 3);
  EXPECT_POINT(made[2].pnt, 6, 6);
  EXPECT_DOUBLE_EQ(made[2].pnt.z, 2.0);
  EXPECT_FALSE(closed());
}

TEST_F(PlineTextTest, OneVertexFinishesIntoNothing) {
  EXPECT_EQ(run(kv_draw_device_pline, *pline_, KV_TOOL_PLINE,
                {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kFinish, {3, 3}}}),
            0);
  // Nothing was built, so the tool stays active instead of going to 0.
  EXPECT_EQ(tool_, KV_TOOL_PLINE);
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(PlineTextTest, TheCloseBitClosesPolylinesAndLineChainsOfFourVertices) {
  const std::initializer_list<std::pair<int32_t, pnt_2d>> three = {
      {kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {9, 3}}, {kPlace, {9, 6}}, {kFinish, {9, 6}}};
  drawing_->spare_polyline->flags = POLYLINE_CLOSED;
  EXPECT_EQ(run(kv_draw_device_pline, *pline_, KV_TOOL_PLINE, three), 1);
  EXPECT_TRUE(closed());
  EXPECT_EQ(drawing_->spare_polyline->flags, 0);

  // Building the polyline cleared the close bit, so it has to be set again for the next run.
  drawing_->spare_polyline->flags = POLYLINE_CLOSED;
  EXPECT_EQ(run(kv_draw_device_pline, *pline_, KV_TOOL_LINE_ENTITIES, three), 1);
  // Three vertices give two lines and no closing one, although the bit is set.
  EXPECT_EQ(entityCount(), 1 + 2);

  drawing_->spare_polyline->flags = POLYLINE_CLOSED;
  EXPECT_EQ(run(kv_draw_device_pline, *pline_, KV_TOOL_LINE_ENTITIES,
                {{kArm, {0, 0}},
                 {kPlace, {3, 3}},
                 {kPlace, {9, 3}},
                 {kPlace, {9, 6}},
                 {kPlace, {3, 6}},
                 {kFinish, {3, 6}}}),
            1);
  // Four vertices give three sides and a closing line, which runs from the last vertex back to the
  // first.
  EXPECT_EQ(entityCount(), 3 + 4);
  const auto& closing = newestAs<line_ent>(ENTITY_LINE);
  EXPECT_POINT(closing.start, 3, 6);
  EXPECT_POINT(closing.end, 3, 3);
}

TEST_F(PlineTextTest, TheThinToolKeepsTheDrawingsTraceWidth) {
  drawing_->header->tracewid = 0.25;
  EXPECT_EQ(run(kv_draw_device_pline, *pline_, KV_TOOL_PLINE_THIN,
                {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {9, 3}}, {kFinish, {9, 3}}}),
            1);
  EXPECT_DOUBLE_EQ(drawing_->header->tracewid, 0.25);
}

TEST_F(PlineTextTest, TheOrthogonalToolStoresAVertexOnTheAxis) {
  // The place is 20 degrees up at distance 6, near (8.64, 5.05); turned onto the x axis it is
  // stored near (9, 3).
  const pnt_2d at20{3 + 6 * std::cos(M_PI / 9), 3 + 6 * std::sin(M_PI / 9)};
  run(kv_draw_device_pline, *pline_, KV_TOOL_PLINE_ORTHO,
      {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, at20}});
  // The vertex is read from the record, since the polyline is not finished.
  EXPECT_NEAR(pline_->vertices[1].y, 3, 1e-9);
  EXPECT_NEAR(pline_->vertices[1].x - 3, std::hypot(at20.x - 3, at20.y - 3), 0.05);
}

TEST_F(PlineTextTest, TheFinishFlagFinishesAtTheNextCallWhateverTheEvent) {
  run(kv_draw_device_pline, *pline_, KV_TOOL_PLINE,
      {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {9, 3}}});
  pline_->flags |= KV_PLINE_FINISH;
  // Event 7 does nothing by itself, so the result can only come from the flag.
  EXPECT_EQ(send(kv_draw_device_pline, tool_, *pline_, {{7, {0, 0}}}), 1);
  EXPECT_EQ(vertices().size(), 2u);
}

TEST_F(PlineTextTest, The600thPlaceIsRefused) {
  run(kv_draw_device_pline, *pline_, KV_TOOL_PLINE, {{kArm, {0, 0}}});
  for (int i = 0; i < 600; ++i) {
    // Every call uses the same pixel, so the snap point is what makes the vertices distinct: x
    // runs 0, 0.01, 0.02 and so on.
    pendSnap({0.01 * i, 1, 0});
    kv_draw_device_pline(context_, &tool_, kPlace, 200, 150, pline_.get());
  }
  EXPECT_EQ(pline_->count, 599);
  // The refused place must not use up its snap point, so the last one is still pending.
  EXPECT_EQ(context_->snap_point_pending, 1);
}

// An arc side drawn with slot 6 keeps its bulge in the built polyline, on the
// vertex that starts it.
TEST_F(PlineTextTest, AnArcSideKeepsItsBulge) {
  // The chord from (3, 3) to (9, 3) is 6 long, twice this radius, so the side is a half circle and
  // its bulge is tan(180 / 4) = 1.
  drawing_->header->actradius = 3;
  run(kv_draw_device_pline, *pline_, KV_TOOL_PLINE, {{kArm, {0, 0}}, {kPlace, {3, 3}}});
  // The arc tool goes on with the same record, so its side joins the polyline begun before it.
  tool_ = KV_TOOL_ARC_SER;
  send(kv_draw_device_pline, tool_, *pline_, {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {9, 3}}});
  // The arc starts on the existing vertex (3, 3), so only its end is added.
  ASSERT_EQ(pline_->count, 2);
  // The record keeps the bulge at the vertex that ends the side; the built polyline has it at the
  // one that starts it, hence bulges[1] here and made[0] below.
  EXPECT_NEAR(pline_->bulges[1], 1.0, 1e-9);
  tool_ = KV_TOOL_PLINE;
  EXPECT_EQ(send(kv_draw_device_pline, tool_, *pline_, {{kPlace, {9, 6}}, {kFinish, {9, 6}}}), 1);
  const auto made = vertices();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NEAR(made[0].bulge, 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(made[1].bulge, 0.0);
  EXPECT_DOUBLE_EQ(made[2].bulge, 0.0);
}

}  // namespace
