// The direction dial of the rosette: a sunken ring with a needle pointing in a direction.

#include "app/sketch/dial_panel.h"

#include <QColor>
#include <QPalette>
#include <cmath>

#include "app/sketch/feedback_canvas.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

constexpr int kInset = 5;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
constexpr COLORREF kButtonShadow = RGB(128, 128, 128);
constexpr COLORREF kButtonHighlight = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Truncated to a pixel once the noise of the trigonometry is gone: 25 + 18 cos 270°
// is 24.999999999999996 and belongs to pixel 25.
LONG pixelOf(double value) {
  const double nearest = std::nearbyint(value);
  return static_cast<LONG>(std::fabs(value - nearest) < 1e-9 ? nearest : std::trunc(value));
}

struct Offset {
  double x;
  double y;
};

Offset along(Offset base, double degrees, double length) {
  return {base.x + length * std::cos(degrees * kRadiansPerDegree),
          base.y + length * std::sin(degrees * kRadiansPerDegree)};
}

POINT pixel(Offset p) { return {pixelOf(p.x), pixelOf(p.y)}; }

}  // namespace

DialNeedle NeedleOf(int width, int height, double degrees) {
  DialNeedle needle;
  const int ringWidth = (width - kInset) - kInset;
  needle.Length = 0.45 * ringWidth;
  needle.BarbLength = 0.3 * needle.Length;
  const Offset centre{static_cast<double>(width / 2), static_cast<double>(height / 2)};
  // Screen y grows downwards: a counter-clockwise direction turns the other way.
  const double t = 360 - degrees;
  const Offset tip = along(centre, t, needle.Length);
  needle.Centre = pixel(centre);
  needle.Tip = pixel(tip);
  // 15 and 5 degrees off the reversed needle.
  needle.Barb1 = pixel(along(tip, t + 165, needle.BarbLength));
  needle.Barb2 = pixel(along(tip, t + 185, needle.BarbLength));
  return needle;
}

TDialPanel::TDialPanel(QWidget* owner) : ui::SurfaceWidget(owner) {
  // The panel's own face: on white the ring's white lower half would not show.
  const QColor face = palette().color(QPalette::Window);
  platformWindow().setBackground(RGB(face.red(), face.green(), face.blue()));
  platformWindow().setPaintHandler([this] { Paint(); });
}

void TDialPanel::SetDegrees(double degrees) {
  degrees_ = degrees;
  platformWindow().invalidate(rect(), true);
  platformWindow().paintInvalidPart();
}

void TDialPanel::Paint() {
  PAINTSTRUCT paint{};
  BeginPaint(hwnd(), &paint);
  EndPaint(hwnd(), &paint);
  TFeedbackCanvas canvas(hwnd());
  const RECT r{kInset, kInset, width() - kInset, height() - kInset};
  canvas.SetHollowBrush();
  canvas.SetPen(kButtonShadow, R2_COPYPEN);
  canvas.Arc(r, {r.right, 0}, {0, r.bottom});
  canvas.SetPen(kButtonHighlight, R2_COPYPEN);
  canvas.Arc(r, {0, r.bottom}, {r.right, 0});
  const DialNeedle needle = NeedleOf(width(), height(), degrees_);
  canvas.SetPen(kBlack, R2_NOTXORPEN);
  canvas.MoveTo(needle.Centre);
  canvas.LineTo(needle.Tip);
  canvas.LineTo(needle.Barb1);
  canvas.MoveTo(needle.Tip);
  canvas.LineTo(needle.Barb2);
}

}  // namespace vorn
