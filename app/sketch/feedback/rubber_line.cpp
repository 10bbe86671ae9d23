// The rubber line with its live length label, and the rubber polyline of segments drawn so far.

#include <cmath>
#include <utility>

#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_geometry.h"
#include "app/model/environment.h"
#include "app/model/label_helpers.h"
#include "app/model/number_text.h"
#include "app/model/call_template.h"
#include "app/model/program_state.h"
#include "app/sketch/sketch_panel.h"
#include "app/model/settings.h"
#include "app/sketch/feedback/device_point.h"
#include "app/sketch/rubber.h"
#include "app/sketch/rubber_text.h"
#include "app/sketch/traced.h"

namespace vorn {
namespace {

// Near zero an arc's radius grows without bound, so such an angle is treated as a straight line.
constexpr double kStraight = 1e-6;

// The bound is absolute and holds for either sign: 0.0000005 counts as straight, 0.00001 as an
// arc.
bool isStraight(double angle) { return std::fabs(angle - 0) <= (0 + 1) * kStraight; }

void clearLabel(const TRubberLine& line) {
  if (line.LengthLabel()) line.LengthLabel()->Clear();
}

// A segment left out of the picture has no image for its deactivation to erase.
void deactivateSegment(TRubberLine& line, bool shown) {
  // An inactive segment is left alone, so the polyline may call this for a closing line that was
  // not switched on.
  if (!line.Active()) return;
  // Hidden is raised just for the deactivation and then put back, so a line that was already
  // hidden stays so and a visible one does not come out hidden.
  const bool hidden = std::exchange(line.Hidden, line.Hidden || !shown);
  line.Deactivate();
  line.Hidden = hidden;
}

}  // namespace

TRubberLine::TRubberLine(TSketchPanel* panel) : TDCRubberPrimative(panel) {}

TRubberLine::~TRubberLine() = default;

void TRubberLine::Initvars() {
  TDCRubberPrimative::Initvars();
  Angle = 0;
  Direction = true;
  ShowLength = false;
}

// Creates the label on first use and afterwards only activates it again with new text. Without an
// environment object there is no font to take, so no label is made; that is why other methods test
// lengthLabel_ even when ShowLength is on.
void TRubberLine::makeLabel(const std::string& text) {
  if (!panel_->State().EnvironmentObject) return;
  if (!lengthLabel_) {
    lengthLabel_ = std::make_unique<TRubberText>(panel_);
    lengthLabel_->IsLengthLabel = true;
  }
  lengthLabel_->Activate(DC, text, 0,
                         panel_->State().EnvironmentObject->DefaultDimensionFont.Handle());
}

// An active label is deactivated before it is destroyed. A line without a label passes through
// unchanged.
void TRubberLine::freeLabel() {
  if (lengthLabel_ && lengthLabel_->Active()) lengthLabel_->Deactivate();
  lengthLabel_.reset();
}

void TRubberLine::Activate(HDC dc) {
  Traced("Rubber.TRubberLine.Activate", [&] {
    TDCRubberPrimative::Activate(dc);
    // Comes after the base class's activation because makeLabel passes DC to the label. The text
    // is a placeholder until UpdateLengthLabel measures the line.
    if (ShowLength) makeLabel("0.0");
  });
}

void TRubberLine::Deactivate() {
  Traced("Rubber.TRubberLine.Deactivate", [&] {
    if (ShowLength && lengthLabel_ && lengthLabel_->Active()) freeLabel();
    TDCRubberPrimative::Deactivate();
  });
}

// Switching off removes the label at once. Switching on makes one only if the line has a DC and a
// drawing is open; otherwise the flag alone is set, and Activate makes the label later.
void TRubberLine::SetShowLength(bool on) {
  Traced("Rubber.TRubberLine.SetShowLength", [&] {
    if (!on)
      freeLabel();
    else if (!lengthLabel_ && DC && CurrentDrawing())
      makeLabel("0000.0000");
    ShowLength = on;
  });
}

void TRubberLine::Offset(const pnt_2d& d) {
  Traced("Rubber.TRubberLine.Offset", [&] {
    TDCRubberPrimative::Offset(d);
    if (lengthLabel_) lengthLabel_->Offset(d);
  });
}

// The label is cleared before the ends move and placed again afterwards, since both its text and
// its position follow from the ends.
void TRubberLine::SizeEx(const pnt_2d& p, const pnt_2d* reference, bool snap) {
  Traced("Rubber.TRubberLine.SizeEx", [&] {
    if (ShowLength) clearLabel(*this);
    TDCRubberPrimative::SizeEx(p, reference, snap);
    UpdateLengthLabel();
  });
}

// Moves the two ends only. Turning does not change the bend, so Angle and Direction stand; nothing
// is redrawn, and the caller must clear the old image beforehand.
void TRubberLine::RotateEntity(const pnt_2d& centre, double angle) {
  kv_rotatepnt2d(angle, &centre, &Anchor, &Anchor);
  kv_rotatepnt2d(angle, &centre, &Current, &Current);
}

void TRubberLine::Repaint() {
  Traced("Rubber.TRubberLine.Inherited", [&] {
    TDCRubberPrimative::Repaint();
    if (ShowLength && lengthLabel_) lengthLabel_->Repaint();
  });
}

// Inverts the line's pixels, so a second call with the same values takes the image away again.
// Clear depends on this.
void TRubberLine::Draw() {
  Traced("Rubber.TRubberLine.Draw", [&] {
    POINT a{};
    POINT c{};
    // Without device points nothing is drawn, and the drawn angle and direction keep describing
    // the last image.
    if (!deviceEnds(a, c)) return;
    if (isStraight(Angle))
      DrawRubberPanLine(panel_, a, c, Color);
    else
      DrawRubberArcEx(panel_, a, c, Color, Direction, Angle);
    DrawnAngle = Angle;
    DrawnDirection = Direction;
  });
}

// Erases by drawing the same image once more. Anchor and Current must therefore still be those of
// the last Draw, so clear before moving them; only the angle and direction are remembered
// separately.
void TRubberLine::Clear() {
  Traced("Rubber.TRubberLine.Clear", [&] {
    if (Hidden) return;
    clearLabel(*this);
    // The image on the screen is the one drawn with the drawn angle and direction.
    const double angle = std::exchange(Angle, DrawnAngle);
    const bool direction = std::exchange(Direction, DrawnDirection);
    Draw();
    // The bend set since the last Draw comes back here, ready for the next one.
    Angle = angle;
    Direction = direction;
  });
}

// Measures along the arc for a bent line and between the ends for a straight one. fromOrigin
// matters only for the straight case, where Origin takes the place of Current.
void TRubberLine::UpdateLengthText(bool fromOrigin, std::string& text) const {
  Traced("Rubber.TRubberLine.UpdateLengthText", [&] {
    double length = 0;
    if (Angle > 0) {
      arc_ent arc{};
      if (Direction)
        ArcFromChord(Anchor, Current, Angle, arc);
      else
        ArcFromChord(Current, Anchor, Angle, arc);
      double sweep = arc.end_angle - arc.start_angle;
      // An arc that passes through zero has an end angle below its start: from 350 to 20 the
      // difference is -330, and adding 360 gives 30. With a radius of 10 the length is then about
      // 5.24.
      if (arc.start_angle > arc.end_angle) sweep += 360;
      length = arc.radius * DegreesToRadians(sweep);
    } else {
      length = PointDistance(Anchor, fromOrigin ? Origin : Current);
    }
    const TVornwinRegistry& settings = *panel_->State().VornwinRegistry;
    std::string number;
    // The number is first written with the digits from the settings and only then stripped of
    // zeros, as the settings ask.
    StripDimensionZeros(
        FormatFixed(length, settings.Integer(setting::survey::SurveyUnitOfPrecision)), number,
        settings);
    text = number + LengthSuffix(ActiveSketchTerms(panel_->State()));
  });
}

// Needs an active line with ShowLength on and a label made; otherwise it does nothing.
void TRubberLine::UpdateLengthLabel() {
  Traced("Rubber.TRubberLine.UpdateLengthLabel", [&] {
    if (!active_ || !ShowLength || !lengthLabel_) return;
    std::string text;
    // Ends that practically coincide leave the text empty, so no zero length is shown.
    if (std::fabs(PointDistance(Anchor, Current)) > 1e-5) UpdateLengthText(false, text);
    lengthLabel_->SetText(text);
    // Angle carries the size of the bend and Direction its side, so the sign is joined on here: a
    // half circle gives 1 or -1.
    const double bulge = isStraight(Angle) ? 0 : (Direction ? 1 : -1) * AngleToBulge(Angle);
    pnt_2d point{};
    LineLengthLabelPoint(Anchor, Current, point, bulge, false, panel_->State());
    lengthLabel_->Place(point);
  });
}

TRubberPolyLine::TRubberPolyLine(TSketchPanel* panel)
    : TDCRubberPrimative(panel), DrawingLine(panel), ClosingLine(panel) {
  // Two lines share one moving end: DrawingLine is the segment being drawn and ClosingLine the
  // side that would close the shape, set apart by this colour.
  ClosingLine.Color = kSecondaryRubberColor;
}

void TRubberPolyLine::SetPolyLineMode(bool on) {
  Traced("Rubber.TRubberPolyLine.SetPolyLineMode", [&] {
    PolyLineMode = on;
    // Activate starts only DrawingLine; the closing line gets its DC here, and not twice if it is
    // already active.
    if (on && !ClosingLine.Active()) ClosingLine.Activate(DC);
    if (!on) {
      deactivateSegment(ClosingLine, closingShown_);
      closingShown_ = false;
    }
  });
}

void TRubberPolyLine::Activate(HDC dc) {
  Traced("Rubber.TRubberPolyLine.Activate", [&] {
    TDCRubberPrimative::Activate(dc);
    DrawingLine.Activate(dc);
  });
}

void TRubberPolyLine::Deactivate() {
  Traced("Rubber.TRubberPolyLine.Deactivate", [&] {
    // The shown flags are read here before they are reset, as they decide whether a segment has an
    // image to erase.
    deactivateSegment(DrawingLine, drawingShown_);
    deactivateSegment(ClosingLine, closingShown_);
    drawingShown_ = closingShown_ = false;
    TDCRubberPrimative::Deactivate();
  });
}

// Sets the Erased state of both lines. Marking them erased also drops the shown flags; marking
// them drawn leaves the flags to DrawSegments.
void TRubberPolyLine::SetActive(bool erased) {
  DrawingLine.Erased = erased;
  ClosingLine.Erased = erased;
  if (erased) drawingShown_ = closingShown_ = false;
}

// Only segments on the screen are drawn again. With an inverting pen, clearing one that
// DrawSegments left out would make it appear. Labels are cleared either way, and the argument has
// no effect.
void TRubberPolyLine::Clear(Segments) {
  Traced("Rubber.TRubberPolyLine.Clear", [&] {
    if (Hidden) return;
    if (closingShown_)
      ClosingLine.Clear();
    else
      clearLabel(ClosingLine);
    if (drawingShown_)
      DrawingLine.Clear();
    else
      clearLabel(DrawingLine);
    closingShown_ = drawingShown_ = false;
  });
}

// Labels and lines are erased while the points still match the image; only then does the end move.
// The reference point is ignored.
void TRubberPolyLine::SizeEx(const pnt_2d& p, const pnt_2d*, bool snap) {
  Traced("Rubber.TRubberPolyline.SizeEx", [&] {
    if (DrawingLine.Active()) clearLabel(DrawingLine);
    if (ClosingLine.Active()) clearLabel(ClosingLine);
    if (!IsErased()) Clear();
    SetActive(false);
    DrawingLine.Current = p;
    snapToOrtho(DrawingLine.Anchor, DrawingLine.Current);
    if (snap) showGuides(DrawingLine.Current, DrawingLine.Anchor);
    // Copied after the ortho snap, so that both segments meet in the same point.
    ClosingLine.Current = DrawingLine.Current;
    DrawSegments();
    ClosingLine.UpdateLengthLabel();
    DrawingLine.UpdateLengthLabel();
  });
}

// Draws the segments and notes which ones were drawn, for Clear and RepaintSegments. Two straight
// segments lying over each other would cancel under the inverting pen, so one of them may be left
// out.
void TRubberPolyLine::DrawSegments() {
  Traced("Rubber.TRubberPolyLine.DrawSegments", [&] {
    if (Hidden || !DrawingLine.Active()) return;
    bool closing = PolyLineMode;
    bool drawing = true;
    const bool bothStraight = isStraight(DrawingLine.Angle) && isStraight(ClosingLine.Angle) &&
                              DrawingLine.Direction == ClosingLine.Direction;
    if (closing && bothStraight) {
      // Whether strokes cancel is decided by pixels, so the comparison uses device points. If one
      // cannot be had, neither segment is left out.
      POINT closingAnchor{};
      POINT drawingAnchor{};
      POINT current{};
      if (ToDevicePoint(ClosingLine.Anchor, closingAnchor) &&
          ToDevicePoint(DrawingLine.Anchor, drawingAnchor) &&
          ToDevicePoint(DrawingLine.Current, current)) {
        auto segment = [](POINT a, POINT b) {
          return line_2d{{static_cast<double>(a.x), static_cast<double>(a.y)},
                         {static_cast<double>(b.x), static_cast<double>(b.y)}};
        };
        const line_2d c = segment(closingAnchor, current);
        const line_2d d = segment(drawingAnchor, current);
        if (kv_lineloc(&c, &d) == 3)
          closing = false;
        else if (kv_lineloc(&d, &c) == 3)
          drawing = false;
      }
    }
    if (closing) ClosingLine.Draw();
    if (drawing) DrawingLine.Draw();
    closingShown_ = closing;
    drawingShown_ = drawing;
  });
}

void TRubberPolyLine::RepaintSegments() {
  Traced("Rubber.TRubberPolyLine.Inherited", [&] {
    if (Hidden) return;
    if (closingShown_) ClosingLine.Repaint();
    if (drawingShown_) DrawingLine.Repaint();
  });
}

void TRubberPolyLine::Rotate(const pnt_2d& p) {
  Traced("Rubber.TRubberLine.Rotate", [&] {
    DrawingLine.Rotate(p);
    ClosingLine.Rotate(p);
  });
}

void TRubberPolyLine::Offset(const pnt_2d& d) {
  Traced("Rubber.TRubberPolyLine.Offset", [&] {
    TDCRubberPrimative::Offset(d);
    DrawingLine.Offset(d);
    ClosingLine.Offset(d);
  });
}

}  // namespace vorn
