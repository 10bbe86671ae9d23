// Arcs from two points and a bulge: their circle and the arc drawn on the screen.

#include "kernel/kvcircle.h"
#include "rubberband/tests/vndraw_fixture.h"

#include <cmath>

namespace vndraw_test {
namespace {

// Has the fixture record the host callbacks, so that each test can read its completed arcs from
// `finished_`.
class Arcs : public VndrawTest {
 protected:
  void SetUp() override {
    VndrawTest::SetUp();
    recordCallbacks();
  }
};

// A level chord 100 long: half of it is 50, so a bulge of 0.5 bows out by 25.
constexpr int32_t kLeft = 60, kRight = 160, kChordY = 130;

TEST_F(Arcs, TheCircleIsTheBulgedSidesAndTheArcRunsBetweenTheEndPoints) {
  // Both signs are tried, for arcs on either side of the chord, and sizes below, at and above the
  // half circle at 1.
  for (double bulge : {0.5, -0.5, 1.0, 2.0, -2.0}) {
    SCOPED_TRACE(bulge);
    finished_.clear();
    clearSurface();
    SetBulge(bulge);
    StartArc();
    click(kLeft, kChordY);
    click(kRight, kChordY);
    ASSERT_EQ(finished_.size(), 1u);
    const DrawArcRecord arc = finished_[0].arc;

    const pnt_2d p1{kLeft, kChordY}, p2{kRight, kChordY};
    arc_2d side;
    ASSERT_NE(kv_arc_seb(&p1, &p2, bulge, &side), 0);
    EXPECT_EQ(arc.left, std::nearbyint(side.cx - side.radius));
    EXPECT_EQ(arc.top, std::nearbyint(side.cy - side.radius));
    EXPECT_EQ(arc.right, std::nearbyint(side.cx + side.radius));
    EXPECT_EQ(arc.bottom, std::nearbyint(side.cy + side.radius));

    // Drawn alone: it meets both end points and bows out by bulge * half chord.
    ObjectList& list = makeList();
    DrawObjectItem item{};
    item.type = DRAW_ARC;
    item.arc = arc;
    list.add(item);
    clearSurface();
    SetList(list.handle());
    const QImage image = surface();
    // With y running down, a positive bulge bows upward: 0.5 puts the top at y = 105, while the
    // mirrored spot at y = 155 must stay blank.
    const double sagitta = bulge * (kRight - kLeft) / 2;
    EXPECT_TRUE(drawnNear(image, kLeft, kChordY));
    EXPECT_TRUE(drawnNear(image, kRight, kChordY));
    EXPECT_TRUE(drawnNear(image, (kLeft + kRight) / 2, int(std::lround(kChordY - sagitta))));
    EXPECT_FALSE(drawnNear(image, (kLeft + kRight) / 2, int(std::lround(kChordY + sagitta))));
    // Detached, so that this list is not drawn along with the next bulge's clicks.
    SetList(nullptr);
  }
}

TEST_F(Arcs, WithoutABulgeTheArcShrinksToTheChordsMiddle) {
  StartArc();
  click(0, 0);
  click(100, 0);
  ASSERT_EQ(finished_.size(), 1u);
  const DrawArcRecord& arc = finished_[0].arc;
  EXPECT_EQ((DrawLineRecord{arc.left, arc.top, arc.right, arc.bottom}),
            (DrawLineRecord{50, 0, 50, 0}));
}

TEST_F(Arcs, ChangingTheBulgeReshapesTheArcBeingEntered) {
  StartArc();
  click(0, 0);
  DrawMouseMove(0, 100, 0);
  // Set after the move has given the arc its second point, so the figure in progress has to be
  // reshaped. A bulge of 1 makes a half circle about (50, 0) with radius 50, hence the box from
  // (0, -50) to (100, 50).
  SetBulge(1);
  DrawMouseDown(1, 0, 100, 0);
  ASSERT_EQ(finished_.size(), 1u);
  const DrawArcRecord& arc = finished_[0].arc;
  EXPECT_EQ((DrawLineRecord{arc.left, arc.top, arc.right, arc.bottom}),
            (DrawLineRecord{0, -50, 100, 50}));
}

}  // namespace
}  // namespace vndraw_test
