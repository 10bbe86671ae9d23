// The arc and circle machines and builders.

#include "display/constructions/tests/construction_fixture.h"

namespace {

// Checks arcs and circles made by the machines from scripted events, and a tangent arc from a
// builder called directly, against geometry that can be worked out by hand. Points sent as events
// go through device pixels, while placeExactly leaves a pending snap point that is used in place
// of its fixed pixel 200, 150. It relies on run having reset the state and set tool_ before it.
class CurveTest : public ConstructionTest {
 protected:
  // A place at an exact world point, through the object-snap point.
  template <typename State>
  int32_t placeExactly(Machine<State> machine, State& state, pnt_2d at) {
    pendSnap({at.x, at.y, 0});
    return machine(context_, &tool_, kPlace, 200, 150, &state);
  }
  const arc_ent& arc() const { return newestAs<arc_ent>(ENTITY_ARC); }
  const circle_ent& circle() const { return newestAs<circle_ent>(ENTITY_CIRCLE); }

  device_arc_state arc_state_{};
  device_circle_state circle_state_{};
};

TEST_F(CurveTest, AnArcThroughThreePoints) {
  EXPECT_EQ(run(kv_draw_device_arc, arc_state_, KV_TOOL_ARC_3P,
                {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {6, 6}}, {kPlace, {9, 3}}}),
            1);
  EXPECT_EQ(tool_, 0);
  // All three points lie 3 away from 6,3, and the outer two sit at 180 and 0 degrees.
  EXPECT_POINT(arc().centre, 6, 3);
  EXPECT_DOUBLE_EQ(arc().centre.z, 2.0);
  EXPECT_NEAR(arc().radius, 3, 1e-9);
  // Smaller and larger angle are compared, so the test does not depend on which end the arc starts
  // from.
  EXPECT_NEAR(std::fmin(arc().start_angle, arc().end_angle), 0, 1e-6);
  EXPECT_NEAR(std::fmax(arc().start_angle, arc().end_angle), 180, 1e-6);
}

TEST_F(CurveTest, CollinearPointsGiveNoArcAndKeepTheSlot) {
  EXPECT_EQ(run(kv_draw_device_arc, arc_state_, KV_TOOL_ARC_3P,
                {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {6, 3}}, {kPlace, {9, 3}}}),
            0);
  // The tool is cleared only by a completed arc, so here it stays selected.
  EXPECT_EQ(tool_, KV_TOOL_ARC_3P);
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(CurveTest, TheActAngleGivesAQuarterArcWhateverTheThirdPoint) {
  drawing_->header->actangle = 90;
  // The arc starts at 6,3 around 3,3, thus at 0 degrees, and must end at 90 wherever the third
  // point lies.
  for (const pnt_2d third : {pnt_2d{3, 6}, pnt_2d{0, 3}, pnt_2d{9, 9}}) {
    EXPECT_EQ(run(kv_draw_device_arc, arc_state_, KV_TOOL_ARC_SCA,
                  {{kArm, {0, 0}}, {kPlace, {6, 3}}, {kPlace, {3, 3}}, {kPlace, third}}),
              1);
    EXPECT_POINT(arc().centre, 3, 3);
    EXPECT_NEAR(arc().start_angle, 0, 1e-6);
    EXPECT_NEAR(arc().end_angle, 90, 1e-6);
  }
}

TEST_F(CurveTest, TheChordLengthArcTakesTheSideOfTheThirdPoint) {
  drawing_->header->actlength = 3;
  struct Case {
    pnt_2d third;
    double start, end;
  };
  // The radius is 3, from 6,3 to 3,3, so a chord of 3 closes an equilateral triangle and spans 60
  // degrees. The other third point gives the same two ends in swapped order.
  for (const Case c : {Case{{3, 6}, 0, 60}, Case{{9, 6}, 60, 0}}) {
    EXPECT_EQ(run(kv_draw_device_arc, arc_state_, KV_TOOL_ARC_SCL,
                  {{kArm, {0, 0}}, {kPlace, {6, 3}}, {kPlace, {3, 3}}, {kPlace, c.third}}),
              1);
    EXPECT_NEAR(arc().radius, 3, 1e-9);
    EXPECT_NEAR(arc().start_angle, c.start, 1e-6);
    EXPECT_NEAR(arc().end_angle, c.end, 1e-6);
  }
}

TEST_F(CurveTest, TheActRadiusCompletesOnTwoPlaces) {
  drawing_->header->actradius = 5;
  EXPECT_EQ(run(kv_draw_device_arc, arc_state_, KV_TOOL_ARC_SER,
                {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {9, 3}}}),
            1);
  EXPECT_NEAR(arc().radius, 5, 1e-9);
  // Half the chord is 3 and the radius 5, so the centre lies 4 from the chord's middle 6,3, at
  // 6,7.
  EXPECT_POINT(arc().centre, 6, 7);
}

TEST_F(CurveTest, ATypedFirstPointWinsOverTheDevicePoint) {
  arc_state_ = {};
  // The state is filled by hand and the events go through send, because run would pass the state
  // through a reset first.
  arc_state_.typed = KV_TYPED_FIRST;
  arc_state_.typed_points[0] = {1.5, 1.5, 0};
  tool_ = KV_TOOL_ARC_3P;
  send(kv_draw_device_arc, tool_, arc_state_, {{kArm, {0, 0}}, {kPlace, {3, 3}}});
  EXPECT_POINT(arc_state_.points[0], 1.5, 1.5);
  // The typed flag is used up by the first place.
  EXPECT_EQ(arc_state_.typed, 0);
}

TEST_F(CurveTest, TangentArcsLieInTheQuadrantOfThePick) {
  line_2d x_axis{}, y_axis{};
  kv_set_line_2d(-5, 0, 5, 0, &x_axis);
  kv_set_line_2d(0, -5, 0, 5, &y_axis);
  for (const pnt_2d pick : {pnt_2d{2, 3}, pnt_2d{-2, 3}, pnt_2d{-2, -3}, pnt_2d{2, -3}}) {
    entity* made = kv_const_arc_ttr(context_, &pick, &x_axis, &y_axis, 1.0);
    ASSERT_NE(made, nullptr);
    const auto& fillet = *static_cast<const arc_ent*>(made->geometry);
    EXPECT_NEAR(fillet.radius, 1, 1e-9);
    // A circle of radius 1 touching both axes has its centre 1 from each: the pick -2,3 gives
    // -1,1.
    EXPECT_POINT(fillet.centre, std::copysign(1.0, pick.x), std::copysign(1.0, pick.y));
    // The arc was never added to the drawing, so the test has to free it.
    kv_purge_entity(made);
  }
  line_2d parallel{};
  // The line y = 1 never meets the x axis, so there is no corner to fit an arc into and the
  // builder returns null.
  kv_set_line_2d(-5, 1, 5, 1, &parallel);
  const pnt_2d pick{1, 1};
  EXPECT_EQ(kv_const_arc_ttr(context_, &pick, &x_axis, &parallel, 1.0), nullptr);
}

TEST_F(CurveTest, ACircleOnADiameter) {
  EXPECT_EQ(run(kv_draw_device_circle, circle_state_, KV_TOOL_CIRCLE_2P,
                {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {9, 3}}}),
            1);
  // The centre is the middle of 3,3 and 9,3, and the radius is half their distance of 6.
  EXPECT_POINT(circle().centre, 6, 3);
  EXPECT_DOUBLE_EQ(circle().centre.z, 2.0);
  EXPECT_NEAR(circle().radius, 3, 1e-9);
}

TEST_F(CurveTest, ACircleFromItsCentreAndAPointOnIt) {
  run(kv_draw_device_circle, circle_state_, KV_TOOL_CIRCLE_CR, {{kArm, {0, 0}}});
  EXPECT_EQ(placeExactly(kv_draw_device_circle, circle_state_, {1, 1}), 0);
  // From 1,1 to 4,5 is 3 across and 4 up, so the radius is 5. The snap point keeps these values
  // exact, as they need not fall on whole pixels.
  EXPECT_EQ(placeExactly(kv_draw_device_circle, circle_state_, {4, 5}), 1);
  EXPECT_POINT(circle().centre, 1, 1);
  EXPECT_NEAR(circle().radius, 5, 1e-9);
}

TEST_F(CurveTest, TheCircleTangentToTheSidesOfAnEquilateralTriangleIsItsIncircle) {
  run(kv_draw_device_circle, circle_state_, KV_TOOL_CIRCLE_T3L, {{kArm, {0, 0}}});
  placeExactly(kv_draw_device_circle, circle_state_, {0, 0});
  placeExactly(kv_draw_device_circle, circle_state_, {2, 0});
  EXPECT_EQ(placeExactly(kv_draw_device_circle, circle_state_, {1, std::sqrt(3.0)}), 1);
  // The triangle has sides of 2, so its inscribed circle has radius 2 / (2 * sqrt(3)) = sqrt(3) /
  // 3, and its centre lies that far above the base.
  EXPECT_POINT(circle().centre, 1, std::sqrt(3.0) / 3);
  EXPECT_NEAR(circle().radius, std::sqrt(3.0) / 3, 1e-9);
}

TEST_F(CurveTest, APlaceOnTheLastMoveTakesThePointTheMoveStored) {
  run(kv_draw_device_circle, circle_state_, KV_TOOL_CIRCLE_3P,
      {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kPlace, {9, 3}}, {kMove, {6, 6}}});
  // The moved point is compared with itself after the place, not with 6,6, so the check is that it
  // was kept and not converted afresh.
  const pnt_2d moved = circle_state_.points[2];
  EXPECT_EQ(send(kv_draw_device_circle, tool_, circle_state_, {{kPlace, {6, 6}}}), 1);
  EXPECT_POINT(circle_state_.points[2], moved.x, moved.y);
  EXPECT_POINT(circle().centre, 6, 3);
  EXPECT_NEAR(circle().radius, 3, 1e-9);
}

}  // namespace
