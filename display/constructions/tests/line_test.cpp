// The line machine and the two line builders.

#include "display/constructions/tests/construction_fixture.h"

namespace {

// The record state_ lives across send() calls, so a test can split one line over several batches
// of events and look at the drawing in between. SetUp() runs a reset because a merely zeroed
// record holds device points (0, 0), while a reset marks them unset with (-1, -1).
class LineTest : public ConstructionTest {
 protected:
  void SetUp() override {
    ConstructionTest::SetUp();
    reset();
  }
  void reset() {
    tool_ = KV_TOOL_RESET;
    kv_draw_device_line(context_, &tool_, 0, 0, 0, &state_);
  }
  // The tool code is written anew before each batch, since a finished line leaves 0 in tool_.
  int32_t send(int32_t tool, std::initializer_list<std::pair<int32_t, pnt_2d>> events) {
    tool_ = tool;
    return ConstructionTest::send(kv_draw_device_line, tool_, state_, events);
  }
  const line_ent& line() const { return newestAs<line_ent>(ENTITY_LINE); }

  device_line_state state_{};
};

TEST_F(LineTest, ASegmentFromAPlaceAMoveAndAPlace) {
  EXPECT_EQ(send(KV_TOOL_LINE, {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kMove, {9, 6}}}), 0);
  EXPECT_EQ(entityCount(), 0);
  EXPECT_EQ(send(KV_TOOL_LINE, {{kPlace, {9, 6}}}), 1);
  EXPECT_EQ(tool_, 0);
  EXPECT_EQ(entityCount(), 1);
  EXPECT_EQ(kv_draw_last_entity_status(drawing_), 1);
  EXPECT_POINT(line().start, 3, 3);
  EXPECT_POINT(line().end, 9, 6);
  EXPECT_DOUBLE_EQ(line().start.z, 2.0);
  EXPECT_DOUBLE_EQ(line().end.z, 2.0);
}

// The repeated place is dropped before it fills the second point, so the record still waits with
// count 1 and a negative second_device.
TEST_F(LineTest, ASecondPlaceOnTheFirstPointIsIgnored) {
  EXPECT_EQ(send(KV_TOOL_LINE, {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {3, 3}}}), 0);
  EXPECT_EQ(entityCount(), 0);
  EXPECT_EQ(state_.count, 1);
  EXPECT_LT(state_.second_device.x, 0);
}

// The end is turned about the start, not projected. At 150 degrees the place is near (3.40, 6) and
// the line ends near (3, 4.5), still 3 long, where a projection would leave 2.6. The axis 180 wins
// because it is 30 degrees away and 90 is 60 away.
TEST_F(LineTest, TheOrthogonalToolTurnsTheEndOntoTheNearestAxis) {
  struct Case {
    double degrees;
    double axis;
  };
  for (const Case c : {Case{30, 0}, Case{60, 90}, Case{150, 180}, Case{-100, 270}}) {
    SCOPED_TRACE(c.degrees);
    reset();
    const double radians = c.degrees * M_PI / 180.0;
    const pnt_2d end{6 + 3 * std::cos(radians), 4.5 + 3 * std::sin(radians)};
    EXPECT_EQ(send(KV_TOOL_LINE_ORTHO, {{kArm, {0, 0}}, {kPlace, {6, 4.5}}, {kPlace, end}}), 1);
    const line_ent& made = line();
    const double dx = made.end.x - made.start.x, dy = made.end.y - made.start.y;
    const double length = std::hypot(dx, dy);
    // The end went through a pixel: a thirtieth of a unit.
    EXPECT_NEAR(length, 3.0, 0.03);
    EXPECT_NEAR(dx / length, std::cos(c.axis * M_PI / 180.0), 1e-9);
    EXPECT_NEAR(dy / length, std::sin(c.axis * M_PI / 180.0), 1e-9);
  }
}

TEST_F(LineTest, TheOrthogonalBuilderChangesTheCallersPoint) {
  const pnt_3d first{0, 0, 0};
  pnt_3d second{10, 1, 0};
  entity* made = kv_const_line_ortho(context_, &first, &second);
  ASSERT_NE(made, nullptr);
  // The point (10, 1) lies 5.7 degrees off the x axis, so it is turned onto that axis at its full
  // distance, about 10.05.
  EXPECT_NEAR(second.x, std::sqrt(101.0), 1e-9);
  EXPECT_NEAR(second.y, 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(static_cast<line_ent*>(made->geometry)->end.z, 2.0);
  // The entity was built without being added to the drawing, so the test has to release it.
  kv_purge_entity(made);
  EXPECT_EQ(kv_const_line_ortho(nullptr, &first, &second), nullptr);
  EXPECT_EQ(kv_const_line_seg(nullptr, &first, &second), nullptr);
}

TEST_F(LineTest, ActLengthAndAngleBuildOnTheFirstPlace) {
  drawing_->header->actlength = 3;
  drawing_->header->actangle = 90;
  // One place is enough: the end is (3 + 3 cos 90, 3 + 3 sin 90) = (3, 6).
  EXPECT_EQ(send(KV_TOOL_LINE_ACT, {{kArm, {0, 0}}, {kPlace, {3, 3}}}), 1);
  EXPECT_EQ(entityCount(), 1);
  EXPECT_POINT(line().start, 3, 3);
  EXPECT_POINT(line().end, 3, 6);
}

TEST_F(LineTest, AChainAddsASegmentPerPlaceFromTheLastEnd) {
  EXPECT_EQ(send(KV_TOOL_LINE_CHAIN, {{kArm, {0, 0}}, {kPlace, {3, 3}}}), 0);
  EXPECT_EQ(send(KV_TOOL_LINE_CHAIN, {{kMove, {6, 3}}, {kPlace, {6, 3}}}), 1);
  EXPECT_POINT(line().start, 3, 3);
  EXPECT_POINT(line().end, 6, 3);
  EXPECT_EQ(send(KV_TOOL_LINE_CHAIN, {{kMove, {6, 6}}, {kPlace, {6, 6}}}), 1);
  EXPECT_EQ(entityCount(), 2);
  EXPECT_POINT(line().start, 6, 3);
  EXPECT_POINT(line().end, 6, 6);
}

TEST_F(LineTest, TypedPointsOfThePendingLineWinAndThePendingPropertiesApplyOnce) {
  drawing_->spare_line->start = {1, 1, 5};
  drawing_->spare_line->end = {4, 2, 6};
  state_.typed = KV_TYPED_FIRST | KV_TYPED_SECOND;
  drawing_->action_flags = 0x2 | 0x1000;
  drawing_->spare_entity->color = 5;
  drawing_->spare_entity->thickness = 0.5;
  const int32_t colour = kv_get_sys_color(drawing_);
  // The two places only drive the steps; the coordinates come from the spare line, including its z
  // of 5.
  EXPECT_EQ(send(KV_TOOL_LINE, {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {9, 3}}}), 1);
  EXPECT_DOUBLE_EQ(line().start.z, 5);
  EXPECT_POINT(line().start, 1, 1);
  EXPECT_POINT(line().end, 4, 2);
  EXPECT_EQ(newest()->color, 5);
  EXPECT_DOUBLE_EQ(newest()->thickness, 0.5);
  // The pending colour must reach the new line without staying behind as the system colour.
  EXPECT_EQ(kv_get_sys_color(drawing_), colour);
  EXPECT_EQ(drawing_->action_flags, 0);
  EXPECT_EQ(state_.typed, 0);
}

}  // namespace
