// The raw inverting strokes of the rubber bands on a panel: rectangles, pan lines, arcs and
// circles.

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/model/bulge_geometry.h"
#include "app/sketch/feedback_canvas.h"
#include "app/sketch/rubber.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"

namespace vorn {
namespace {

// GDI's coordinate space ends near 32767; the margin keeps an arc's box well inside.
constexpr LONG kArcLimit = 32700;

// Clamped before rounding, so that a radius far beyond the device (or none at all, for
// an angle of nothing) lands on the limit.
LONG clampedArcCoordinate(double value) {
  if (!(value > -kArcLimit)) return -kArcLimit;
  if (!(value < kArcLimit)) return kArcLimit;
  return static_cast<LONG>(std::lround(value));
}

HWND windowOf(TSketchPanel* panel) { return panel ? panel->hwnd() : nullptr; }

// Feedback is drawn on the interface's thread alone.
TRubberStrokes* innermostStrokes = nullptr;

// Runs `strokes` on the shared canvas of the panel's window, or on one of their own.
template <class Strokes>
void onCanvas(TSketchPanel* panel, Strokes strokes) {
  const HWND window = windowOf(panel);
  if (TFeedbackCanvas* shared = TRubberStrokes::Shared(window)) return strokes(*shared);
  TFeedbackCanvas canvas(window);
  strokes(canvas);
}

}  // namespace

TRubberStrokes::TRubberStrokes(TSketchPanel* panel)
    : window_(windowOf(panel)),
      canvas_(window_),
      enclosing_(std::exchange(innermostStrokes, this)) {}

TRubberStrokes::~TRubberStrokes() { innermostStrokes = enclosing_; }

TFeedbackCanvas* TRubberStrokes::Shared(HWND window) {
  return innermostStrokes && innermostStrokes->window_ == window ? &innermostStrokes->canvas_
                                                                 : nullptr;
}

void DrawRubberRect(TSketchPanel* panel, const RECT& r) {
  Traced("Rubber.DrawRubberRect", [&] {
    onCanvas(panel, [&](TFeedbackCanvas& canvas) {
      canvas.SetPen(kRubberColor, R2_NOTXORPEN);
      canvas.MoveTo({r.left, r.top});
      canvas.LineTo({r.right, r.top});
      canvas.LineTo({r.right, r.bottom});
      canvas.LineTo({r.left, r.bottom});
      canvas.LineTo({r.left, r.top});
    });
  });
}

void DrawRubberPanLine(TSketchPanel* panel, POINT p1, POINT p2, COLORREF colour) {
  Traced("Rubber.DrawRubberPanLine", [&] {
    onCanvas(panel, [&](TFeedbackCanvas& canvas) {
      canvas.SetPen(colour, R2_NOTXORPEN);
      canvas.Line(p1, p2);
    });
  });
}

void DrawRubberArcEx(TSketchPanel* panel, POINT p1, POINT p2, COLORREF colour, bool direction,
                     double angle) {
  Traced("Rubber.DrawRubberArcEx", [&] {
    const pnt_2d start{static_cast<double>(p1.x), static_cast<double>(p1.y)};
    const pnt_2d end{static_cast<double>(p2.x), static_cast<double>(p2.y)};
    arc_ent arc{};
    if (direction)
      ArcFromChord(end, start, angle, arc);
    else
      ArcFromChord(start, end, angle, arc);
    const double cx = arc.centre.x;
    const double cy = arc.centre.y;
    const double r = arc.radius;
    const RECT box{clampedArcCoordinate(cx - r), clampedArcCoordinate(cy - r),
                   clampedArcCoordinate(cx + r), clampedArcCoordinate(cy + r)};
    const bool clamped = std::max({std::abs(box.left), std::abs(box.top), std::abs(box.right),
                                   std::abs(box.bottom)}) == kArcLimit;
    onCanvas(panel, [&](TFeedbackCanvas& canvas) {
      canvas.SetPen(colour, R2_NOTXORPEN);
      if (clamped)
        canvas.Line(p1, p2);
      else if (direction)
        canvas.Arc(box, p1, p2);
      else
        canvas.Arc(box, p2, p1);
    });
  });
}

void DrawRubberCircleEx(TSketchPanel* panel, const RECT& r, COLORREF colour) {
  Traced("Rubber.DrawRubberCircleEx", [&] {
    onCanvas(panel, [&](TFeedbackCanvas& canvas) {
      canvas.SetHollowBrush();
      canvas.SetPen(colour, R2_NOTXORPEN);
      canvas.Ellipse(r);
    });
  });
}

}  // namespace vorn
