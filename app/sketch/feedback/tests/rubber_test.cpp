// Rubber primitives erase themselves exactly, across repaints, changed angles, unconvertible
// points, far arcs, polygons, ortho and live length labels.

#include "app/sketch/rubber.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>

#include "app/model/bulge_geometry.h"
#include "app/model/exceptions.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/sketch/rubber_text.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Draws rubber primitives on a shown sketch panel and compares snapshots of the panel's surface
// taken before, during and after. The fixture paints a pattern first and takes the device context
// that some primitives are activated with. A table of makers builds each kind anchored at a given
// point, a helper drags its free end, and the tests that loop over the table run its cases one
// after another on the same surface, so each case has to leave the surface as it found it. The
// other tests set up primitives of their own for single edge cases, some of which check angles,
// counts or label text instead of pixels.
class Rubber : public SketchFixture {
 protected:
  // The pattern is painted before a test takes its first snapshot, so it belongs to the background
  // that an erasure has to bring back.
  void SetUp() override {
    SketchFixture::SetUp();
    panel->show();
    paintPattern();
    dc = GetDC(panel->hwnd());
  }
  // The context goes back first, while the panel and its window handle still exist; the base
  // tear-down comes last.
  void TearDown() override {
    ReleaseDC(panel->hwnd(), dc);
    SketchFixture::TearDown();
  }
  // The deep copy cuts the snapshot loose from the surface, so later drawing cannot change an
  // image already taken.
  QImage pixels() const { return panel->platformWindow().surface()->pixels().copy(); }

  HDC dc = nullptr;
};

// The name marks failures in the trace and starts the labels of the image comparisons, so each
// case needs a different one.
struct Case {
  const char* name;
  // Makes the primitive, activated, with its anchor at the first point.
  std::function<std::unique_ptr<TRubberPrimative>(TSketchPanel*, HDC, const pnt_2d&)> make;
};

// For the kinds whose Activate takes no device context. Ownership passes in and back out to the
// caller.
std::unique_ptr<TRubberPrimative> activated(std::unique_ptr<TRubberPrimative> rubber,
                                            const pnt_2d& anchor) {
  rubber->Activate();
  rubber->SetAnchor(anchor);
  return rubber;
}

const Case kCases[] = {
    {"box", [](TSketchPanel* p, HDC,
               const pnt_2d& a) { return activated(std::make_unique<TRubberBox>(p), a); }},
    {"line",
     [](TSketchPanel* p, HDC dc, const pnt_2d& a) {
       // A line is activated with the device context, so it cannot go through activated(), which
       // calls Activate without one.
       auto line = std::make_unique<TRubberLine>(p);
       line->Activate(dc);
       line->SetAnchor(a);
       return std::unique_ptr<TRubberPrimative>(std::move(line));
     }},
    {"arc",
     [](TSketchPanel* p, HDC dc, const pnt_2d& a) {
       auto line = std::make_unique<TRubberLine>(p);
       line->Activate(dc);
       // The bulge is set before the anchor and before any sizing, so this case is an arc from its
       // first drawing on.
       line->SetBulge(120);
       line->SetAnchor(a);
       return std::unique_ptr<TRubberPrimative>(std::move(line));
     }},
    {"circle",
     [](TSketchPanel* p, HDC, const pnt_2d& a) {
       auto circle = std::make_unique<TRubberCircle>(p);
       circle->ByRadius = true;
       return activated(std::move(circle), a);
     }},
    {"polygon", [](TSketchPanel* p, HDC,
                   const pnt_2d& a) { return activated(std::make_unique<TRubberPolygon>(p), a); }},
    {"polyline pair",
     [](TSketchPanel* p, HDC dc, const pnt_2d& a) {
       auto pair = std::make_unique<TRubberPolyLine>(p);
       // Switched on before activation, so the length label is part of what this case draws and
       // has to erase.
       pair->DrawingLine.ShowLength = true;
       pair->Activate(dc);
       // The two anchors differ by one unit on each axis, so the segments meet at the free end at
       // an angle; segments on one line are a case of their own, tested further down.
       pair->DrawingLine.SetAnchor({a.x + 1, a.y - 1});
       pair->ClosingLine.SetAnchor(a);
       pair->SetPolyLineMode(true);
       return std::unique_ptr<TRubberPrimative>(std::move(pair));
     }},
    {"text",
     [](TSketchPanel* p, HDC dc, const pnt_2d& a) {
       auto text = std::make_unique<TRubberText>(p);
       text->Activate(dc, "12.5'", 30.0, 0,
                      p->State().EnvironmentObject->DefaultDimensionFont.Handle());
       // Current is kept off the placing point, because a primitive whose Anchor and Current
       // coincide draws nothing.
       text->Current = {a.x + 1, a.y + 1};
       text->Place(a);
       // Place has already drawn the text. Clearing it hands the primitive over with nothing on
       // the screen, as the test of coinciding points needs.
       text->Clear();
       return std::unique_ptr<TRubberPrimative>(std::move(text));
     }},
};

// Moves a primitive's free end the way the mouse does.
void follow(TRubberPrimative& rubber, const pnt_2d& point) {
  // The text and the pair are moved through calls of their own, so they are picked out by type
  // before the general Size. A new kind that is not driven by Size needs a branch here.
  if (auto* text = dynamic_cast<TRubberText*>(&rubber)) {
    text->Place(point);
  } else if (auto* pair = dynamic_cast<TRubberPolyLine*>(&rubber)) {
    pair->SizeEx(point, nullptr, false);
  } else {
    rubber.Size(point);
  }
}

// Each primitive is dragged to two points in turn, so both the erasure during a move and the final
// one count: an image left at (150, 70) would still show in the last comparison.
TEST_F(Rubber, EveryPrimitiveErasesItselfExactly) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QImage before = pixels();
    auto rubber = c.make(panel.get(), dc, worldOf(40, 30));
    follow(*rubber, worldOf(150, 70));
    const QImage once = pixels();
    // Without this check a primitive that draws nothing would pass the erasure test.
    EXPECT_NE(once, before);
    follow(*rubber, worldOf(120, 20));
    EXPECT_NE(pixels(), once);
    rubber->Deactivate();
    EXPECT_TRUE(imagesMatch(before, pixels(), std::string(c.name) + "_erased"));
  }
}

// The background is taken once for all cases, so anything a maker or an earlier case leaves behind
// fails here too.
TEST_F(Rubber, AnchorEqualToCurrentDrawsNothing) {
  const QImage before = pixels();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto rubber = c.make(panel.get(), dc, worldOf(40, 30));
    rubber->Current = rubber->Anchor;
    rubber->Draw();
    EXPECT_TRUE(imagesMatch(before, pixels(), c.name));
    rubber->Hidden = true;  // nothing on the screen to erase
    rubber->Deactivate();
  }
}

// The arc is drawn at 60, then the bulge becomes 150 and the direction is turned before Clear. An
// erasure worked out from the new values alone would miss the arc on the screen.
TEST_F(Rubber, ALineWhoseArcAngleChangedIsStillErasedExactly) {
  const QImage before = pixels();
  TRubberLine line(panel.get());
  line.Activate(dc);
  line.SetBulge(60);
  line.SetAnchor(worldOf(30, 50));
  line.Size(worldOf(170, 50));
  line.SetBulge(150);
  line.Direction = false;
  line.Clear();
  EXPECT_TRUE(imagesMatch(before, pixels(), "cleared"));
}

// Each turn moves the text's box: the image is erased where it was drawn.
TEST_F(Rubber, ATextTurnedAgainAndAgainIsStillErasedExactly) {
  const QImage before = pixels();
  TRubberText text(panel.get());
  text.Activate(dc, "Kitchen", 0.0, 0, state.EnvironmentObject->DefaultDimensionFont.Handle());
  text.Current = worldOf(41, 31);
  text.Place(worldOf(100, 50));
  // The last angle lies past a full turn and wraps: 405 - 360 = 45.
  for (const double angle : {32.0, 48.5, 90.0, 405.0}) text.SetAngle(angle);
  EXPECT_NE(pixels(), before);
  text.Deactivate();
  EXPECT_TRUE(imagesMatch(before, pixels(), "text_turned_erased"));
}

TEST_F(Rubber, AfterARepaintEveryPrimitiveIsDrawnAgainAndStillErasesExactly) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QImage before = pixels();
    auto rubber = c.make(panel.get(), dc, worldOf(40, 30));
    follow(*rubber, worldOf(150, 70));
    const QImage shown = pixels();
    // The pixels are replaced behind the primitive's back, so it still counts itself as drawn.
    // Repainting must draw without erasing first, or the result would differ from the image shown
    // before.
    panel->platformWindow().surface()->pixels() = before;  // what a repaint of the page leaves
    if (auto* pair = dynamic_cast<TRubberPolyLine*>(rubber.get()))
      pair->RepaintSegments();
    else
      rubber->Repaint();
    EXPECT_TRUE(imagesMatch(shown, pixels(), std::string(c.name) + "_repainted"));
    rubber->Deactivate();
    EXPECT_TRUE(imagesMatch(before, pixels(), std::string(c.name) + "_erased"));
  }
}

TEST_F(Rubber, APointThatCannotBeConvertedDrawsNoPhantom) {
  const QImage before = pixels();
  TRubberBox box(panel.get());
  TRubberLine line(panel.get());
  {
    // While this scope lasts there is no current drawing, which is what keeps the points from
    // being converted.
    const CurrentPageScope noDrawing(CurrentDataArea(), nullptr, CurrentTextList());
    box.Activate();
    box.SetAnchor(worldOf(10, 10));
    box.Size(worldOf(90, 60));
    line.Activate(dc);
    line.SetAnchor(worldOf(10, 10));
    line.Size(worldOf(90, 60));
    EXPECT_TRUE(imagesMatch(before, pixels(), "unconverted"));
    line.Clear();
  }
  // The line was cleared inside the scope, the box only now, when points convert again. Clearing
  // must go by what was really drawn, or it would leave a box that was never there.
  box.Clear();
  EXPECT_TRUE(imagesMatch(before, pixels(), "cleared"));
}

// Over a chord of 160 pixels an arc angle of 0.001 degrees gives a radius of about 80 /
// sin(0.0005°), some 9 million pixels, so the arc cannot be told from the straight line drawn for
// comparison.
TEST_F(Rubber, AnArcBeyondTheDeviceRangeIsDrawnAsItsChord) {
  TRubberLine line(panel.get());
  line.Activate(dc);
  line.SetBulge(0.001);
  line.SetAnchor(worldOf(20, 50));
  line.Size(worldOf(180, 50));
  const QImage arc = pixels();
  line.Clear();
  DrawRubberPanLine(panel.get(), {20, 50}, {180, 50}, kRubberColor);
  EXPECT_TRUE(imagesMatch(arc, pixels(), "chord"));
}

TEST_F(Rubber, APolygonOfTwoSidesOrNoSideDrawsNothing) {
  const QImage before = pixels();
  TRubberPolygon polygon(panel.get());
  polygon.Activate();
  polygon.SetSides(2);
  polygon.SetAnchor(worldOf(50, 50));
  polygon.Size(worldOf(90, 50));
  EXPECT_TRUE(imagesMatch(before, pixels(), "two_sides"));
  // Five sides are a valid count, so from here on only the vanishing size can keep the polygon
  // from being drawn.
  polygon.SetSides(5);
  polygon.Current = polygon.Anchor;
  polygon.Current.y += 1e-12;  // an extent, but no side length
  polygon.Draw();
  EXPECT_TRUE(imagesMatch(before, pixels(), "no_side_length"));
}

// Six sides make a step of 360 / 6 = 60 degrees, so the first side must run at 60 degrees and be 2
// long, however far away the mouse point is.
TEST_F(Rubber, AFixedLengthPolygonStartsItsFirstSideAtOneStepFromEast) {
  TRubberPolygon polygon(panel.get());
  polygon.Activate();
  polygon.SetSides(6);
  polygon.SetFixedLength(2);
  polygon.SetLength(worldOf(80, 50));
  ASSERT_EQ(polygon.Sides(), 6);
  EXPECT_NEAR(GetLineAngle(polygon.Vertices[0], polygon.Vertices[1]), 60, 1e-9);
  EXPECT_NEAR(PointDistance(polygon.Vertices[0], polygon.Vertices[1]), 2, 1e-9);
  polygon.Deactivate();
}

// Tries the counts just outside the range and then the largest one allowed. A refused count must
// leave the former one, here the initial 4, in force.
TEST_F(Rubber, SetSidesRefusesACountTheVertexArrayCannotHold) {
  TRubberPolygon polygon(panel.get());
  for (std::int32_t sides : {-1, kMaxPolygonSides + 1})
    EXPECT_THROW(polygon.SetSides(sides), ERangeError) << sides;
  EXPECT_EQ(polygon.Sides(), 4);
  polygon.SetSides(kMaxPolygonSides);
  EXPECT_EQ(polygon.Sides(), kMaxPolygonSides);
}

TEST_F(Rubber, OfTwoCollinearSegmentsOnlyOneIsDrawnAndErased) {
  const QImage before = pixels();
  DrawRubberPanLine(panel.get(), {20, 50}, {150, 50}, kSecondaryRubberColor);
  const QImage closingAlone = pixels();
  // Drawing the same line a second time takes it off again, so the pair starts on the untouched
  // background.
  DrawRubberPanLine(panel.get(), {20, 50}, {150, 50}, kSecondaryRubberColor);
  TRubberPolyLine pair(panel.get());
  pair.Activate(dc);
  // The side from 60 to 150 lies wholly on the closing line from 20 to 150. If both were drawn,
  // the shared stretch would be drawn twice and no longer look like the closing line alone.
  pair.DrawingLine.SetAnchor(worldOf(60, 50));
  pair.ClosingLine.SetAnchor(worldOf(20, 50));
  pair.SetPolyLineMode(true);
  pair.SizeEx(worldOf(150, 50), nullptr, false);
  EXPECT_TRUE(imagesMatch(closingAlone, pixels(), "sized"));
  // Sizing to the same point again must erase and redraw in step, leaving the same single line.
  pair.SizeEx(worldOf(150, 50), nullptr, false);
  EXPECT_TRUE(imagesMatch(closingAlone, pixels(), "sized_again"));
  pair.Deactivate();
  EXPECT_TRUE(imagesMatch(before, pixels(), "erased"));
}

// The point (10, 3) runs further than it rises, so ortho brings it to y = 0; flagged as a keyboard
// move, it keeps y = 3.
TEST_F(Rubber, OrthoTurnsMousePointsButNotKeyboardSteps) {
  registry->SetBoolean(setting::cad::OrthoOn, true);
  TRubberLine line(panel.get());
  line.Activate(dc);
  line.SetAnchor({0, 0});
  panel->Input.KeyboardMoved = true;
  line.Size({10, 3});
  EXPECT_EQ(line.Current.y, 3);
  panel->Input.KeyboardMoved = false;
  line.Size({10, 3});
  EXPECT_EQ(line.Current.y, 0);
  line.Deactivate();
}

TEST_F(Rubber, TheLiveLengthLabelShowsTheSideBeingDrawn) {
  TRubberPolyLine pair(panel.get());
  pair.DrawingLine.ShowLength = true;
  pair.Activate(dc);
  pair.DrawingLine.SetAnchor({0, 0});
  pair.SizeEx({3, 4}, nullptr, false);
  ASSERT_NE(pair.DrawingLine.LengthLabel(), nullptr);
  // A side from (0, 0) to (3, 4) is 5 long. Only the first character is compared, so the format of
  // the rest does not matter.
  EXPECT_EQ(pair.DrawingLine.LengthLabel()->Text().substr(0, 1), "5");
  EXPECT_TRUE(pair.DrawingLine.LengthLabel()->Shown());
  pair.Deactivate();
  EXPECT_EQ(pair.DrawingLine.LengthLabel(), nullptr);
}

// 725 loses two full turns and becomes 5, while exactly 360 stays 360 and does not become 0.
TEST_F(Rubber, TextAnglesWrapAboveAFullTurn) {
  TRubberText text(panel.get());
  text.Activate(dc, "Garage", 0.0, 0, state.EnvironmentObject->DefaultDimensionFont.Handle());
  text.SetAngle(725);
  EXPECT_EQ(text.TextAngle(), 5);
  text.SetAngle(360);
  EXPECT_EQ(text.TextAngle(), 360);
  text.Deactivate();
}

}  // namespace
}  // namespace vorn
