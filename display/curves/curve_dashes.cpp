// The walk halves the repetitions it is given until a half misses the
// viewport, is shorter than a pixel a repetition, or is one repetition. A
// conic's device image in a parallel view is centre + u cos t + v sin t, so
// each half is bounded by the sinusoids' amplitudes without computing a
// point of it.

#include "display/curves/curve_dashes.h"

#include "display/curves/extrusion_frame.h"
#include "display/render/viewport_walk.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <cmath>

namespace kvview {
namespace {

pnt_3d plus(const pnt_3d& a, const pnt_3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The conic as the viewport shows it, in device units: the raised copy is
// the base shifted by `lift`.
struct DeviceImage {
  pnt_2d centre;
  pnt_2d u;
  pnt_2d v;
  pnt_2d lift;

  pnt_2d at(double t) const {
    return {centre.x + u.x * std::cos(t) + v.x * std::sin(t),
            centre.y + u.y * std::cos(t) + v.y * std::sin(t)};
  }
  // The length of the derivative at t.
  double speed(double t) const {
    return std::hypot(v.x * std::cos(t) - u.x * std::sin(t), v.y * std::cos(t) - u.y * std::sin(t));
  }
  // No speed or second derivative exceeds this.
  double bound() const { return std::sqrt(u.x * u.x + u.y * u.y + v.x * v.x + v.y * v.y); }
  bool finite() const {
    return std::isfinite(centre.x + centre.y + u.x + u.y + v.x + v.y + lift.x + lift.y);
  }
};

DeviceImage deviceImage(scrn_glb* context, vport_tbl& viewport, const Conic& conic) {
  const ExtrusionFrame frame(conic.extrusion);
  const auto device = [&](const pnt_3d& local) {
    const pnt_3d view = unbookedViewPoint(context, viewport, frame.toWorld(local));
    return viewportPoint(viewport, view.x, view.y);
  };
  const pnt_2d c = device(conic.centre);
  const pnt_2d u = device(plus(conic.centre, conic.u));
  const pnt_2d v = device(plus(conic.centre, conic.v));
  const pnt_2d lifted = std::fabs(conic.thickness) > KV_TOLERANCE
                            ? device(plus(conic.centre, {0.0, 0.0, conic.thickness}))
                            : c;
  return {c, {u.x - c.x, u.y - c.y}, {v.x - c.x, v.y - c.y}, {lifted.x - c.x, lifted.y - c.y}};
}

class VisibleWalk {
 public:
  VisibleWalk(scrn_glb* context, vport_tbl& viewport, const Conic& conic,
              const CurvePattern& pattern, const DashWalk& walk,
              const std::function<void(double, double)>& dash,
              const std::function<void(double, double)>& solid)
      : context_(*context),
        pattern_(pattern),
        walk_(walk),
        dash_(dash),
        solid_(solid),
        image_(deviceImage(context, viewport, conic)),
        bounded_(viewport.perspective != 1 && image_.finite()),
        width_(viewport.device_width),
        height_(viewport.device_height),
        margin_(context->pen_width + 1.0) {
    for (const double angle : pattern.angles) repetition_ += angle * walk.units_per_degree;
  }

  void visit(int64_t first, int64_t last) {
    const double from = at(first), to = at(last);
    if (bounded_) {
      const double middle = (from + to) / 2 * walk_.radians_per_unit;
      const double half = (to - from) / 2 * walk_.radians_per_unit;
      if (misses(middle, std::fabs(half))) return;
      const double fastest =
          std::min(image_.bound(), image_.speed(middle) + image_.bound() * std::fabs(half));
      if (fastest * std::fabs(repetition_ * walk_.radians_per_unit) < 1.0) return solid_(from, to);
    }
    if (last - first > 1) {
      const int64_t split = first + (last - first) / 2;
      visit(first, split);
      visit(split, last);
      return;
    }
    double start = from;
    for (std::size_t j = 0; j < pattern_.angles.size(); ++j) {
      const double end = start + pattern_.angles[j] * walk_.units_per_degree;
      if (context_.dash_pen[j] == 1) dash_(start, end);
      start = end;
    }
  }

 private:
  double at(int64_t repetition) const {
    return walk_.start + static_cast<double>(repetition) * repetition_;
  }

  // Whether the curve between middle - half and middle + half (radians), and
  // its raised copy, lie outside the viewport and its margin.
  bool misses(double middle, double half) const {
    const pnt_2d m = image_.at(middle);
    const double reach = std::min(half, 2.0);
    const double dx = std::hypot(image_.u.x, image_.v.x) * reach;
    const double dy = std::hypot(image_.u.y, image_.v.y) * reach;
    const auto outside = [&](double x, double y) {
      return x + dx < -margin_ || x - dx > width_ + margin_ || y + dy < -margin_ ||
             y - dy > height_ + margin_;
    };
    return outside(m.x, m.y) && outside(m.x + image_.lift.x, m.y + image_.lift.y);
  }

  const scrn_glb& context_;
  const CurvePattern& pattern_;
  const DashWalk& walk_;
  const std::function<void(double, double)>& dash_;
  const std::function<void(double, double)>& solid_;
  const DeviceImage image_;
  const bool bounded_;
  const double width_, height_, margin_;
  double repetition_ = 0.0;
};

}  // namespace

void walkVisibleDashes(scrn_glb* context, vport_tbl& viewport, const Conic& conic,
                       const CurvePattern& pattern, const DashWalk& walk,
                       const std::function<void(double, double)>& dash,
                       const std::function<void(double, double)>& solid) {
  VisibleWalk(context, viewport, conic, pattern, walk, dash, solid).visit(0, pattern.repeats);
}

}  // namespace kvview
