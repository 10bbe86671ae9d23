// The draw tool: its frame, typed input through a scripted dialog, the
// viewport a tool keeps and the clip it leaves.

#include "tools/tests/tool_fixture.h"

#include "database/kvdata.h"
#include "display/kvdraw.h"

#include <cstring>
#include <vector>

namespace {

// Drives kv_draw_tool with single events and checks the tool's state, the entities it builds and
// the pixels it leaves. Events follow the order the tool expects: kind 0 starts, kind 2 moves into
// the viewport, kind 1 gives a point and kind 3 asks for typed input. Typed input comes from
// kScript, whose answer returns g_flags, so a test sets the flags and the typed records before it
// sends kind 3.
int32_t g_flags = 0;
int32_t answer(scrn_glb*, int32_t) { return g_flags; }
const kvdialog_script kScript{answer, nullptr};

class DrawToolTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // Blips are off by default here, so point markers do not add ink; the test that looks for the
    // marker turns them on.
    drawing_->header->blipmode = 0;
    kvdialog_set_script(&kScript);
  }
  // Copies the whole area byte by byte, so a comparison notices a change in any tool's state, not
  // just the line's.
  std::vector<char> toolArea() const {
    const char* area = static_cast<const char*>(context_->tool_area);
    return {area, area + KV_TOOL_AREA_SIZE};
  }
  int32_t step(int32_t tool, int32_t kind, double x, double y) {
    const POINT p = device(x, y);
    return kv_draw_tool(context_, tool, kind, p.x, p.y);
  }
  // The line state lies at an offset inside the shared tool area, and the reference shows its
  // current content, not a copy.
  const device_line_state& lineState() const {
    return *reinterpret_cast<const device_line_state*>(static_cast<char*>(context_->tool_area) +
                                                       KV_TOOL_AREA_LINE);
  }
};

TEST_F(DrawToolTest, NullDcIsBorrowedForTheStepAndAHostDcKept) {
  HDC host = context_->hdc;
  EXPECT_EQ(step(KV_TOOL_LINE, 0, 1, 1), 0);
  EXPECT_EQ(context_->hdc, host);
  // The host's context is released before the field is set to null, since afterwards the context
  // no longer holds the handle.
  ReleaseDC(widget_->hwnd(), host);
  kv_set_window_DC(context_, nullptr);
  step(KV_TOOL_LINE, 2, 3, 3);
  EXPECT_EQ(step(KV_TOOL_LINE, 1, 3, 3), 0);
  EXPECT_EQ(context_->hdc, nullptr);
  // One stored point shows that the click was handled although no device context was set.
  EXPECT_EQ(lineState().count, 1);
}

TEST_F(DrawToolTest, ToolCodeZeroAndNullContextChangeNothing) {
  const auto before = toolArea();
  EXPECT_EQ(kv_draw_tool(context_, 0, 1, 10, 10), 0);
  EXPECT_EQ(kv_draw_tool(nullptr, 7, 1, 10, 10), 0);
  EXPECT_EQ(toolArea(), before);
}

// Each case starts the tool, sets the typed records and sends kind 3.
TEST_F(DrawToolTest, TypedInput) {
  struct Case {
    const char* name;
    int32_t tool, flags;
    double act_length, act_angle;
    int32_t result, added;
  };
  // The last two columns are independent: giving up returns 1 but adds nothing, and a missing
  // length returns 0.
  const Case cases[] = {
      {"line, both points", KV_TOOL_LINE, KV_TYPED_FIRST | KV_TYPED_SECOND, 0, 0, 1, 1},
      {"typed length", KV_TOOL_LINE_ACT, KV_TYPED_FIRST, 10, 0, 1, 1},
      {"typed length missing", KV_TOOL_LINE_ACT, KV_TYPED_FIRST, 0, 0, 0, 0},
      {"chain, both points", KV_TOOL_LINE_CHAIN, KV_TYPED_FIRST | KV_TYPED_SECOND, 0, 0, 0, 0},
      {"semicircle", KV_TOOL_ARC_SCA, KV_TYPED_FIRST | KV_TYPED_SECOND, 0, 0, 1, 1},
      {"given up", KV_TOOL_LINE, 0x200 | KV_TYPED_FIRST | KV_TYPED_SECOND, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    step(c.tool, 0, 1, 1);
    step(c.tool, 2, 5, 5);  // enters the viewport
    // The typed records are filled after the tool has started, immediately before the kind 3 event
    // that uses them.
    drawing_->spare_line->start = {1, 1, 0};
    drawing_->spare_line->end = {4, 5, 0};
    // The arc state is read from the very start of the tool area, unlike the line state with its
    // offset.
    auto* arc = reinterpret_cast<device_arc_state*>(context_->tool_area);
    arc->typed_points[0] = {6, 4, 0};
    arc->typed_points[1] = {5, 4, 0};
    kv_set_sys_actlength(drawing_, c.act_length);
    kv_set_sys_actangle(drawing_, c.act_angle);
    g_flags = c.flags;
    const int32_t before = entityCount();
    const auto area = toolArea();
    EXPECT_EQ(step(c.tool, 3, 5, 5), c.result);
    EXPECT_EQ(entityCount() - before, c.added);
    if (c.flags & 0x200) {
      // Giving up must leave the tool area exactly as it was, byte for byte.
      EXPECT_EQ(toolArea(), area);
    }
    if (!c.added) continue;
    const entity* built = newest();
    if (c.tool == KV_TOOL_ARC_SCA) {
      const auto& made = *static_cast<const arc_ent*>(built->geometry);
      // The typed points (6, 4) and (5, 4) lie 1 apart, which is the expected radius.
      EXPECT_NEAR(made.radius, 1.0, 1e-9);
      // Adding 360 before the remainder keeps a sweep through zero positive: from 270 to 90 gives
      // -180 + 360 = 180.
      EXPECT_NEAR(std::fmod(made.end_angle - made.start_angle + 360.0, 360.0), 180.0, 1e-9);
      EXPECT_EQ(kv_get_sys_actangle(drawing_), 0.0);
      continue;
    }
    const auto& line = *static_cast<const line_ent*>(built->geometry);
    EXPECT_EQ(lineState().count, 0);
    EXPECT_NEAR(line.start.x, 1, 1e-9);
    // A length of 10 at angle 0 from (1, 1) ends at (11, 1); the plain line ends at the typed
    // point (4, 5).
    EXPECT_NEAR(line.end.x, c.tool == KV_TOOL_LINE_ACT ? 11 : 4, 1e-9);
    EXPECT_NEAR(line.end.y, c.tool == KV_TOOL_LINE_ACT ? 1 : 5, 1e-9);
  }
}

// The intersection snap takes two kind-1 events: the first only records its
// pick, the second gives the machine the crossing as its point.
TEST_F(DrawToolTest, IntersectionSnapOverTwoEvents) {
  // The two lines cross at (6, 4.5). The clicks are at (3, 4.5) on the first and (6, 6) on the
  // second, so neither is at the expected point.
  addLine({1, 4.5, 0}, {11, 4.5, 0});
  addLine({6, 1, 0}, {6, 8, 0});
  kv_draw_it(context_);
  kv_set_osnap_properties(context_, nullptr, nullptr, 0, KV_OSNAP_INTERSECTION, 0, 0, 0, 0, 0,
                          nullptr);
  step(KV_TOOL_LINE, 0, 3, 4.5);
  step(KV_TOOL_LINE, 2, 3, 4.5);
  EXPECT_EQ(step(KV_TOOL_LINE, 1, 3, 4.5), 0);
  // No point has reached the line yet, while the request still holds its mode and one pick for the
  // next event.
  EXPECT_EQ(lineState().count, 0);
  EXPECT_EQ(context_->osnap_request.pick_count, 1);
  EXPECT_EQ(context_->osnap_request.snap_mode, KV_OSNAP_INTERSECTION);

  EXPECT_EQ(step(KV_TOOL_LINE, 1, 6, 6), 0);
  EXPECT_EQ(context_->osnap_request.snap_mode, 0);
  ASSERT_EQ(lineState().count, 1);
  EXPECT_NEAR(lineState().first.x, 6, 1e-9);
  EXPECT_NEAR(lineState().first.y, 4.5, 1e-9);
  EXPECT_EQ(context_->snap_point_pending, 0);
}

TEST_F(DrawToolTest, EventInAnotherViewportIsIgnored) {
  vport_tbl* viewport = context_->vport_slot[0];
  // The viewport is narrowed to 200 pixels, so the click at x 300 falls outside it.
  viewport->device_right = 200;
  viewport->device_width = 200;
  step(KV_TOOL_LINE, 0, 1, 1);
  step(KV_TOOL_LINE, 2, 1, 1);
  EXPECT_EQ(step(KV_TOOL_LINE, 1, 1, 1), 0);
  EXPECT_EQ(lineState().count, 1);
  // Outside the tool's viewport nothing reaches the machine.
  EXPECT_EQ(kv_draw_tool(context_, KV_TOOL_LINE, 1, 300, 150), 0);
  EXPECT_EQ(lineState().count, 1);
}

TEST_F(DrawToolTest, StepDrawsOnlyInsideItsViewportAndThenEverywhere) {
  vport_tbl* viewport = context_->vport_slot[0];
  viewport->device_right = 200;
  viewport->device_width = 200;
  drawing_->header->blipmode = 1;
  step(KV_TOOL_LINE, 0, 1, 1);
  step(KV_TOOL_LINE, 2, 1, 1);
  kv_draw_tool(context_, KV_TOOL_LINE, 1, 195, 150);
  // The cross at x 195 reaches x 205 but stops at the viewport's edge.
  EXPECT_TRUE(inked(199, 150));
  EXPECT_FALSE(inked(201, 150));
  // Drawn directly on the context at x 300 to 350, beyond the viewport: ink there shows that the
  // step left no clip behind.
  MoveToEx(context_->hdc, 300, 10, nullptr);
  LineTo(context_->hdc, 350, 10);
  EXPECT_TRUE(inked(320, 10));
}

}  // namespace
