// The zoom handlers: the view each gives, refused small windows, and a repeated zoom over a
// suspended polyline.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "database/kventtypes.h"
#include "display/kvzoom.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Drives the panel's zoom handlers on a page holding one square outline and reads the result back
// from the drawing's first viewport slot as a centre and a height. Handlers that only change the
// view are called alone; picking zooms are started by their handler and then fed mouse messages
// straight through the command set. Expected views are worked out from the limits view and aspect
// ratio that the set-up recorded. Cases that expect a refusal catch the message box text in a
// local list, which the presenter refers to until the teardown replaces it.
struct View {
  pnt_2d centre;
  double height;
};

// A page with a 10 by 10 outline; every case starts from the view of the page's limits.
class ZoomHandlers : public SketchFixture {
 protected:
  // The limits zoom comes after the outline is closed, and the view is read only after that zoom,
  // so limits and aspect hold what the viewport really has and no expected height depends on a
  // typed-in panel shape.
  void SetUp() override {
    SketchFixture::SetUp();
    TDrawableArea* area = addArea("House", "GLA1");
    for (pnt_2d point : {pnt_2d{0, 0}, pnt_2d{10, 0}, pnt_2d{10, 10}, pnt_2d{0, 10}})
      area->AddVertex(point);
    area->CloseArea(*page);
    kv_zoom_vport_limits(CurrentDrawing(), 0);
    limits = view();
    const vport_tbl* viewport = CurrentDrawing()->vport_slot[0];
    aspect = viewport->aspect_ratio;
  }
  // A zoom window is shown by its width when it is at least as wide as high, else by
  // its height.
  static double shownHeight(double width, double height) {
    // A window 4 wide and 8 high gives 8; one 10 wide and 3 high gives 10.
    return width >= height ? width : height;
  }
  void TearDown() override {
    // The presenters set by the tests capture a vector on the test's stack, so they are dropped
    // here before anything later could call one.
    win::setMessagePresenter({});
    SketchFixture::TearDown();
  }
  static View view() {
    const vport_tbl* viewport = CurrentDrawing()->vport_slot[0];
    return {viewport->view_center, viewport->view_height};
  }
  // The raw and the snapped point are the same, so a case does not depend on which of the two a
  // command reads. The message goes directly to the command set, and the left button counts as
  // held only during a move.
  void send(UINT code, const pnt_2d& world) {
    SketchMessage record{};
    record.message = code;
    record.wParam = code == WM_MOUSEMOVE ? MK_LBUTTON : 0;
    SketchCursor cursor{};
    cursor.WorldRaw = cursor.World = world;
    commands().ProcessMessage(record, cursor);
  }
  // A left drag from one point to another, as a picking zoom takes it.
  void drag(const pnt_2d& from, const pnt_2d& to) {
    send(WM_LBUTTONDOWN, from);
    send(WM_MOUSEMOVE, to);
    send(WM_LBUTTONUP, to);
  }
  View limits{};
  double aspect = 1;
};

TEST_F(ZoomHandlers, EachHandlerChangesTheViewAsItsOperationSays) {
  // Both steps are functions so that nothing runs while the table is built: each act runs after
  // the view has been reset, and each expectation is worked out after its act.
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<View()> expected;
  };
  const Case cases[] = {
      {"extents", [this] { panel->mnuZoomExtentsClick(); },
       [] {
         // The outline runs from 0 to 10 both ways; one unit added on each side makes it 12 by 12
         // around (5, 5).
         return View{{5, 5}, 12};
       }},
      {"limits",
       [this] {
         // The view is first moved elsewhere, since a limits handler that did nothing would
         // otherwise pass.
         kv_zoom_vport_center(CurrentDrawing(), 0, {3, 3}, 7);
         panel->mnuZoomLimitsClick();
       },
       [this] { return limits; }},
      {"200 %", [this] { panel->mnuZoom200Click(); },
       [this] {
         // The window's sides are halved and the larger one is expected. With an aspect of 0.5 and
         // a limits height of 12, the halved window is 3 by 6, so the height is 6.
         return View{limits.centre, shownHeight(aspect * limits.height / 2, limits.height / 2)};
       }},
      {"50 %", [this] { panel->mnuZoom50Click(); },
       [this] {
         return View{limits.centre, shownHeight(aspect * limits.height * 2, limits.height * 2)};
       }},
      {"previous after 200 %",
       [this] {
         panel->mnuZoom200Click();
         panel->mnuZoomPreviousClick();
       },
       [this] { return limits; }},
      {"previous twice after 200 %",
       [this] {
         // The second step back must not swing forward to the enlarged view; it has to end at the
         // limits view too.
         panel->mnuZoom200Click();
         panel->mnuZoomPreviousClick();
         panel->mnuZoomPreviousClick();
       },
       [this] { return limits; }},
      {"window, picked upper right to lower left",
       [this] {
         panel->mnuZoomWindowClick();
         // The drag runs against both axes, so its raw differences are -4 and -8. The same window
         // as from the lower left is expected: centre (2, 4), and height 8 because it is higher
         // than wide.
         drag({4, 8}, {0, 0});
       },
       [] {
         return View{{2, 4}, 8};
       }},
      {"centre",
       [this] {
         panel->mnuZoomCenterClick();
         // A single press completes this zoom; only the centre moves and the height stays.
         send(WM_LBUTTONDOWN, {30, 40});
       },
       [this] {
         return View{{30, 40}, limits.height};
       }},
      {"pan",
       [this] {
         panel->mnuZoomPanClick();
         // The sketch follows the pointer by (3, 4), so the centre of the view moves by the same
         // amount the other way.
         drag({1, 1}, {4, 5});
       },
       [this] {
         return View{{limits.centre.x - 3, limits.centre.y - 4}, limits.height};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one viewport, so each begins by undoing what the one before left.
    kv_zoom_vport_limits(CurrentDrawing(), 0);
    c.act();
    const View got = view();
    const View want = c.expected();
    EXPECT_NEAR(got.centre.x, want.centre.x, 1e-9);
    EXPECT_NEAR(got.centre.y, want.centre.y, 1e-9);
    EXPECT_NEAR(got.height, want.height, 1e-9 * want.height + 1e-9);
    // A picking zoom has to end by itself after its last point, without a Terminate from the test.
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
  }
}

// All: every entity is in view, and the box of them, widened by one unit, fills the view
// across or up, whichever way the sketch is longer for the panel.
TEST_F(ZoomHandlers, AllShowsEverySketchWhole) {
  struct Case {
    const char* name;
    pnt_2d far;  // the corner of a line from the outline's corner (0, 0)
  };
  for (const Case& c : {Case{"wide", {90, 4}}, Case{"tall", {3, 70}}, Case{"square", {10, 10}},
                        Case{"left and down", {-80, -6}}}) {
    SCOPED_TRACE(c.name);
    const pnt_3d start{0, 0, 0};
    const pnt_3d end{c.far.x, c.far.y, 0};
    entity* line = kv_construct_line(CurrentDataArea(), &start, &end);
    kv_update_entity_list(CurrentDataArea(), 0, line);
    kv_zoom_vport_limits(CurrentDrawing(), 0);
    panel->mnuZoomExtentsClick();
    // The box joins the outline with the line and adds one unit per side. For "left and down" it
    // runs from -81 to 11 and from -7 to 11, which is 92 by 18.
    const double left = std::min(0.0, c.far.x) - 1, right = std::max(10.0, c.far.x) + 1;
    const double bottom = std::min(0.0, c.far.y) - 1, top = std::max(10.0, c.far.y) + 1;
    POINT lowerLeft{}, upperRight{};
    ConvertFromPnt2D(CurrentDrawing(), {left, bottom}, lowerLeft);
    ConvertFromPnt2D(CurrentDrawing(), {right, top}, upperRight);
    // Device y grows downwards, so the top of the box has the smaller y. The panel is taken as 200
    // by 100 pixels.
    EXPECT_GE(lowerLeft.x, 0);
    EXPECT_LE(upperRight.x, 200);
    EXPECT_GE(upperRight.y, 0);
    EXPECT_LE(lowerLeft.y, 100);
    // The limit of 2 is the panel's own 200 to 100. "Wide" is 92 by 12 and fills the width;
    // "square" is 12 by 12 and fills the height.
    const bool across = (right - left) / (top - bottom) >= 2;
    if (across) {
      // Both ends are rounded to whole pixels, hence the slack of two.
      EXPECT_NEAR(upperRight.x - lowerLeft.x, 200, 2);
    } else {
      EXPECT_NEAR(lowerLeft.y - upperRight.y, 100, 2);
    }
    // The line must be gone before the next case, whose expected box counts only the outline and
    // its own line.
    kv_update_entity_list(CurrentDataArea(), 2, line);
  }
}

TEST_F(ZoomHandlers, PreviousBeforeAnyZoomSaysSoAndKeepsTheView) {
  panel->mnuZoomPreviousClick();
  EXPECT_EQ(frame.prompt.toStdString(), "No previous view to return to.");
  EXPECT_NEAR(view().centre.x, limits.centre.x, 1e-9);
  EXPECT_NEAR(view().height, limits.height, 1e-9);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

TEST_F(ZoomHandlers, SmallWindowsAreRefusedAndLeaveTheView) {
  std::vector<std::string> messages;
  // Answering IDOK here keeps the test from waiting on a real message box.
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
    messages.push_back(request.text);
    return IDOK;
  });
  panel->mnuZoomWindowClick();
  // This window is half a unit wide, while the next has no width at all; each has its own message,
  // and the order of the list shows which was given first.
  drag({1, 1}, {1.5, 3});
  panel->mnuZoomWindowClick();
  drag({1, 1}, {1, 3});
  EXPECT_EQ(messages, (std::vector<std::string>{"Cannot zoom to less than one foot.",
                                                "Zoom window too small to display."}));
  EXPECT_NEAR(view().height, limits.height, 1e-9);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

// A window of a few feet over a survey drawing far from the origin zooms as one near it
// does, and one without width is refused there as well.
TEST_F(ZoomHandlers, WindowsFarFromTheOriginZoomAsNearIt) {
  std::vector<std::string> messages;
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
    messages.push_back(request.text);
    return IDOK;
  });
  double nearHeight = 0;
  // Doubles near 1e8 lie about 1.5e-8 apart, so the tolerance of 1e-6 can still be met at the
  // farthest place.
  for (const pnt_2d& at : {pnt_2d{0, 0}, pnt_2d{1e5, 1e5}, pnt_2d{2e6, 5e5}, pnt_2d{1e8, 1e8}}) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
    messages.clear();
    panel->mnuZoomWindowClick();
    // The window is 10 by 3 with its middle at (6, 2.5) from the place under test.
    drag({at.x + 1, at.y + 1}, {at.x + 11, at.y + 4});
    // The streamed text is evaluated only when the assertion fails, so front() is not reached on
    // an empty list.
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_NEAR(view().centre.x, at.x + 6, 1e-6);
    EXPECT_NEAR(view().centre.y, at.y + 2.5, 1e-6);
    // Zero stands for "not measured yet"; the first place, at the origin, sets the height the
    // others must match.
    if (nearHeight == 0) nearHeight = view().height;
    EXPECT_LT(nearHeight, limits.height);
    EXPECT_NEAR(view().height, nearHeight, 1e-6);
    panel->mnuZoomWindowClick();
    drag({at.x + 1, at.y + 1}, {at.x + 1, at.y + 4});
    EXPECT_EQ(messages, std::vector<std::string>{"Zoom window too small to display."});
  }
}

TEST_F(ZoomHandlers, ARepeatedZoomHandlerLeavesOneZoomOverTheSuspendedPolyline) {
  // The second handler has to replace the first zoom and not stack on it: one Terminate must lead
  // straight back to the polyline.
  commands().GetPolyline();
  panel->mnuZoomWindowClick();
  panel->mnuZoomCenterClick();
  EXPECT_EQ(commands().ActiveCommand(), commands().ZoomCommand.get());
  commands().Terminate();
  EXPECT_EQ(commands().ActiveCommand(), commands().PolylineCommand.get());
}

}  // namespace
}  // namespace vorn
