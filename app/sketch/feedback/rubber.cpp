// The rubber primitives that follow the cursor and erase themselves: the common base, and
// boxes, circles and polygons.

#include "app/sketch/rubber.h"

#include <algorithm>

#include "app/model/bulge_geometry.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/sketch/feedback/device_point.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/grid_snap.h"
#include "app/sketch/sketch_message.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"

namespace vorn {
namespace {

bool isZero(const pnt_2d& p) { return p.x == 0 && p.y == 0; }

void subtract(pnt_2d& p, const pnt_2d& d) {
  p.x -= d.x;
  p.y -= d.y;
}

}  // namespace

void TRubberBase::Initvars() {
  active_ = false;
  NoOrtho = false;
  Erased = true;
}

void TRubberBase::Activate() {
  Traced("Rubber.TRubberBase.Activate", [&] {
    if (active_) Deactivate();
    active_ = true;
    Erased = true;
  });
}

void TRubberBase::Deactivate() {
  Initvars();
  Erased = false;
}

void TRubberPrimative::Deactivate() {
  Traced("Rubber.TRubberPrimative.Deactivate", [&] {
    // Erases with the points and flags of the shown image, before the reset changes them.
    Clear();
    TRubberBase::Deactivate();
  });
}

void TRubberPrimative::Offset(const pnt_2d& d) {
  subtract(Previous, d);
  subtract(Anchor, d);
  subtract(Current, d);
  subtract(Origin, d);
}

void TRubberPrimative::SetAnchor(const pnt_2d& p) {
  Previous = Anchor;
  Anchor = p;
  // (0, 0) counts as not set yet, so the first anchor also becomes the origin and the current
  // point, and later anchors leave both alone.
  if (isZero(Origin)) Origin = p;
  if (isZero(Current)) Current = p;
}

void TRubberPrimative::snapToOrtho(const pnt_2d& base, pnt_2d& point) const {
  if (!panel_ || panel_->Input.KeyboardMoved || NoOrtho ||
      !panel_->State().VornwinRegistry->Boolean(setting::cad::OrthoOn))
    return;
  SnapToPresetAngle(panel_->Input, base, point, *panel_->State().VornwinRegistry);
}

void TRubberPrimative::showGuides(const pnt_2d& point, const pnt_2d& anchor) const {
  if (panel_) panel_->GeoSnap().TrackPointFrom(point, anchor);
}

bool TRubberPrimative::deviceEnds(POINT& anchor, POINT& current) const {
  return !Hidden && HasExtent() && ToDevicePoint(Anchor, anchor) && ToDevicePoint(Current, current);
}

void TRubberPrimative::SizeEx(const pnt_2d& p, const pnt_2d*, bool snap) {
  Traced("Rubber.TRubberPrimative.SizeEx", [&] {
    // Draw and Clear paint the same shape, the second time to take it away, so the old image must
    // go while Current still has the old point. After Activate, Erased is true and there is none
    // to remove.
    if (!Erased) Clear();
    Erased = false;
    Current = p;
    snapToOrtho(Anchor, Current);
    if (snap) showGuides(Current, Anchor);
    Draw();
  });
}

void TRubberPrimative::Rotate(const pnt_2d& p) {
  Traced("Rubber.TRubberPrimative.Rotate", [&] {
    if (!Erased) Clear();
    Erased = false;
    Current = p;
    snapToOrtho(Anchor, Current);
    const double angle = GetLineAngle(Anchor, Current);
    // RotateEntity gets only the turn since the last call: 30 degrees before and 50 now give 20.
    const double delta = angle - LastAngle;
    LastAngle = angle;
    RotateEntity(Anchor, delta);
    Draw();
  });
}

void TRubberPrimative::Move(const pnt_2d& a, const pnt_2d& p) {
  Traced("Rubber.TRubberPrimative.Move", [&] {
    if (Erased) {
      SetAnchor(a);
      Size(p);
      Erased = false;
      return;
    }
    // Clear repeats the image from Anchor and Current, so it runs before the new anchor is set.
    Clear();
    SetAnchor(a);
    Erased = true;  // the image is gone; Size must not erase it again
    Size(p);
  });
}

void TRubberPrimative::SnapMove(const pnt_2d& a, const pnt_2d& p, const pnt_2d& reference) {
  Traced("Rubber.TRubberPrimative.SnapMove", [&] {
    SetAnchor(a);
    SnapSize(p, reference);
  });
}

void TRubberPrimative::Repaint() {
  Traced("Rubber.TRubberPrimative.Inherited", [&] {
    if (!Hidden) Draw();
  });
}

void TRubberPrimative::Clear() {
  Traced("Rubber.TRubberPrimative.Clear", [&] {
    if (!Hidden) Draw();
  });
}

void TDCRubberPrimative::Initvars() {
  TRubberPrimative::Initvars();
  DC = nullptr;
}

void TDCRubberPrimative::Activate(HDC dc) {
  Traced("Rubber.TDCRubberPrimative.Activate", [&] {
    Activate();
    // Stored after Activate, since a running primitive is deactivated there and Initvars would
    // clear the new context.
    DC = dc;
  });
}

TRubberBox::~TRubberBox() {
  // Clearing paints through panel_, so a box that is still shown must not outlive its panel.
  if (Drawn) Handled("Rubber.TRubberBox.Destroy", [&] { Clear(); });
}

void TRubberBox::Draw() {
  Traced("Rubber.TRubberBox.Draw", [&] {
    POINT a{};
    POINT c{};
    if (!deviceEnds(a, c)) return;
    // Sorted corners let the box be dragged either way: (80, 20) and (30, 60) give (30, 20, 80,
    // 60).
    DrawRubberRect(
        panel_, {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)});
    Drawn = !Drawn;
  });
}

void TRubberBox::Clear() {
  Traced("Rubber.TRubberBox.Clear", [&] {
    if (!Hidden && Drawn) Draw();
  });
}

void TRubberBox::Repaint() {
  // The repaint took the image away: drawing it again must count as shown, or the next
  // Clear would leave it on the screen.
  Drawn = false;
  TRubberPrimative::Repaint();
}

void TRubberBox::SetAngle(double angle) {
  Traced("Rubber.TRubberBox.SetAngle", [&] {
    // Both Draw calls toggle: the first takes the old image away, the second shows the turned one.
    // Only the two corners turn and Draw keeps the box level: (0, 0) and (4, 2) after a quarter
    // turn about (2, 1) span (1, -1) to (3, 3).
    Draw();
    const double delta = angle - BoxAngle;
    BoxAngle = angle;
    pnt_2d middle{};
    kv_midpoint(&Anchor, &Current, &middle);
    kv_rotatepnt2d(delta, &middle, &Anchor, &Anchor);
    kv_rotatepnt2d(delta, &middle, &Current, &Current);
    Draw();
  });
}

void TRubberCircle::SetRadius(double radius) {
  Radius = radius;
  Current = {Anchor.x + radius, Anchor.y};
}

void TRubberCircle::RotateEntity(const pnt_2d& centre, double angle) {
  kv_rotatepnt2d(angle, &centre, &Anchor, &Anchor);
  kv_rotatepnt2d(angle, &centre, &Current, &Current);
}

void TRubberCircle::Draw() {
  Traced("Rubber.TRubberCircle.Draw", [&] {
    if (Hidden || !HasExtent()) return;
    pnt_2d first = Anchor;
    pnt_2d second = Current;
    // By radius, Anchor is the centre; otherwise the two points are opposite corners of the
    // circle's box. Anchor (10, 10) and Current (13, 14) give r = 5, the box (5, 5) to (15, 15)
    // and Current moved to (15, 10), at the same distance, so the erasing Draw finds the same
    // radius.
    if (ByRadius) {
      const double r = PointDistance(Anchor, Current);
      SetRadius(r);
      first = {Anchor.x - r, Anchor.y - r};
      second = {Anchor.x + r, Anchor.y + r};
    }
    POINT a{};
    POINT c{};
    if (!ToDevicePoint(first, a) || !ToDevicePoint(second, c)) return;
    DrawRubberCircleEx(panel_, {a.x, a.y, c.x, c.y}, kRubberColor);
  });
}

TRubberPolygon::TRubberPolygon(TSketchPanel* panel) : TRubberPrimative(panel), Vertices(4) {}

void TRubberPolygon::SetSides(std::int32_t sides) {
  Traced("Rubber.TRubberPolygon.SetSides", [&] {
    // A count the vertex array cannot hold would be a negative or oversized allocation.
    if (sides < 0 || sides > kMaxPolygonSides) throw ERangeError();
    // Nothing is erased here, so an image on the screen has to be cleared before the count
    // changes; Draw could no longer repeat it.
    Vertices.assign(static_cast<std::size_t>(sides), pnt_2d{});
  });
}

void TRubberPolygon::SetAngle(double angle) {
  Traced("Rubber.TRubberPolygon.SetAngle", [&] {
    Draw();
    ExtraAngle = angle;
    Draw();
  });
}

void TRubberPolygon::SetLength(const pnt_2d& p) {
  Traced("Rubber.TRubberPolygon.SetLength", [&] {
    if (Erased)
      Erased = false;
    else
      Clear();
    SetAnchor(p);
    Current = {Anchor.x + FixedLength, Anchor.y};
    Draw();
  });
}

void TRubberPolygon::Deactivate() {
  Traced("Rubber.TRubberPolygon.Deactivate", [&] {
    // The base erases through Draw, which uses FixedLength and ExtraAngle, so they are reset only
    // afterwards.
    TRubberPrimative::Deactivate();
    FixedLength = 0;
    ExtraAngle = 0;
  });
}

void TRubberPolygon::Offset(const pnt_2d& d) {
  Traced("Rubber.TRubberPolygon.Offset", [&] {
    TRubberPrimative::Offset(d);
    for (pnt_2d& vertex : Vertices) subtract(vertex, d);
  });
}

void TRubberPolygon::Draw() {
  Traced("Rubber.TRubberPolygon.Draw", [&] {
    if (Hidden || !HasExtent()) return;
    const bool fixed = FixedLength != 0;
    const double side = fixed ? FixedLength : PointDistance(Anchor, Current);
    const double firstDirection = fixed ? 0 : GetLineAngle(Anchor, Current);
    const std::int32_t sides = Sides();
    // Written as a negation so that a side that is not a number is refused as well; the count
    // check also keeps Vertices[0] and Vertices[1] within the array.
    if (!(side > 0) || sides <= 2) return;
    const double step = 360.0 / sides;
    auto wrapped = [](double a) { return a > 360 ? a - 360 : a; };
    // Each side turns by 360 / sides against the one before: four sides from direction 0 run at
    // 90, 180 and 270, and the closing line completes them.
    double direction = wrapped(step + firstDirection);
    Vertices[0] = Anchor;
    Vertices[1] = Current;
    for (std::int32_t i = 1; i < sides; ++i) {
      const pnt_2d& from = Vertices[i - 1];
      const pnt_2d ahead{from.x + side, from.y};
      kv_rotatepnt2d(direction + ExtraAngle, &from, &ahead, &Vertices[i]);
      direction = wrapped(direction + step);
    }
    // The vertices are all converted before the first line is painted: ConvertFromPnt2D can throw
    // for a point out of range, and a half-painted polygon could not be erased by the next Draw.
    std::vector<POINT> device(Vertices.size());
    for (std::size_t i = 0; i < Vertices.size(); ++i)
      ConvertFromPnt2D(CurrentDrawing(), Vertices[i], device[i]);
    for (std::size_t i = 1; i < device.size(); ++i)
      DrawRubberPanLine(panel_, device[i - 1], device[i], kRubberColor);
    DrawRubberPanLine(panel_, device.back(), device.front(), kRubberColor);
  });
}

}  // namespace vorn
