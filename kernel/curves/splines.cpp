// Direct spline generators that need no curve record: the uniform cubic
// B-spline, the cardinal spline and the uniform quadratic B-spline.

#include "kernel/curves/curve_support.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/lists/vertex_appender.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace {

using kv::operator+, kv::operator-, kv::operator*, kv::operator/;

using kv::eps;

double stepOf(int32_t resolution) {
  switch (resolution) {
    case 0: return 0.01;
    case 1: return 0.02;
    case 2: return 0.04;
    case 4: return 0.1;
    case 5: return 0.2;
    case 6: return 0.5;
    default: return 0.05;
  }
}

// The vertices one call makes, numbered from 0, in the caller's list; without
// a list they are only counted. A failed call takes back its own vertices.
class Output {
 public:
  Output(list_hdr* out, int32_t dimension) {
    if (out) vertices_.emplace(out, kv::vertexDatatype(dimension));
  }

  bool add(const pnt_3d& p) { return add(p, made_); }

  bool add(const pnt_3d& p, int32_t seqnr) {
    if (vertices_ && !vertices_->add(seqnr, p.x, p.y, p.z)) return false;
    ++made_;
    return true;
  }

  // 0, or 80 with this call's vertices taken back; the count made goes to *count.
  int32_t finish(bool complete, int32_t* count) {
    if (!complete) {
      if (vertices_) vertices_->takeBack();
      made_ = 0;
    }
    if (count) *count = made_;
    return complete ? 0 : 80;
  }

 private:
  std::optional<kv::VertexAppender> vertices_;
  int32_t made_ = 0;
};

// The requested count rises to a multiple of n - 2 and is shared out as equal
// steps over the n - 3 segments; every segment gets at least one step.
bool bsplinePoints(const std::vector<pnt_3d>& p, int32_t requested, Output& out) {
  const int64_t n = static_cast<int64_t>(p.size());
  int64_t count = std::max<int64_t>(requested, 0);
  if (const int64_t rest = count % (n - 2); rest != 0) count += n - 2 - rest;
  const int64_t steps = std::max<int64_t>(1, count / (n - 3));
  for (int64_t w = 0; w + 3 < n; ++w) {
    const pnt_3d &p0 = p[w], &p1 = p[w + 1], &p2 = p[w + 2], &p3 = p[w + 3];
    const pnt_3d a = ((p1 - p2) * 3.0 - p0 + p3) / 6.0;
    const pnt_3d b = (p0 - p1 * 2.0 + p2) / 2.0;
    const pnt_3d c = (p2 - p0) / 2.0;
    const pnt_3d d = (p1 * 4.0 + p2 + p0) / 6.0;
    for (int64_t j = w == 0 ? 0 : 1; j <= steps; ++j) {
      const double t = static_cast<double>(j) / static_cast<double>(steps);
      if (!out.add(((a * t + b) * t + c) * t + d)) return false;
    }
  }
  return true;
}

// Each window runs up to but without its end, which the next window begins
// with; the last window's end closes the curve.
bool cardinalPoints(const std::vector<pnt_3d>& p, double h, double s, Output& out) {
  for (std::size_t w = 0; w + 3 < p.size(); ++w) {
    for (int64_t q = 0;; ++q) {
      const double t = static_cast<double>(q) * h;
      if (t >= 1.0 - 2.0 * eps) break;
      const double t2 = t * t, t3 = t2 * t;
      const pnt_3d point =
          p[w] * (-s * t3 + 2 * s * t2 - s * t) + p[w + 1] * ((2 - s) * t3 + (s - 3) * t2 + 1) +
          p[w + 2] * ((s - 2) * t3 + (3 - 2 * s) * t2 + s * t) + p[w + 3] * (s * t3 - s * t2);
      if (!out.add(point)) return false;
    }
  }
  return out.add(p[p.size() - 2]);
}

// Every window yields both its ends, so the junctions stand twice.
bool quadraticPoints(const std::vector<pnt_3d>& p, double h, Output& out) {
  for (std::size_t w = 0; w + 2 < p.size(); ++w) {
    for (int64_t q = 0;; ++q) {
      const double t = static_cast<double>(q) * h;
      if (t > 1.0 + 2.0 * eps) break;
      const pnt_3d point =
          p[w] * (0.5 * t * t - t + 0.5) + p[w + 1] * (-t * t + t + 0.5) + p[w + 2] * (0.5 * t * t);
      if (!out.add(point)) return false;
    }
  }
  return true;
}

// The first two control points as vertices; a vertex keeps its own number.
bool firstTwo(const list_hdr* control, Output& out) {
  int32_t index = 0;
  for (const list_item* item = control->head; item && index < 2;
       item = item == control->tail ? nullptr : item->next) {
    if (!item->data || !kv::holdsPoint(item->datatype)) continue;
    const int32_t seqnr =
        kv::holdsVertex(item->datatype) ? kv::seqnrOf(item->data, item->datatype) : index;
    if (!out.add(kv::pointOf(item->data, item->datatype), seqnr)) return false;
    ++index;
  }
  return true;
}

int32_t bsplineInto(int32_t count, const list_hdr* control, int32_t* points, list_hdr* out,
                    int32_t dimension) {
  if (!control || !out || !points) return 1;
  return kv::orMemoryFailure(dimension == 2 ? "kv_bspline_2d" : "kv_bspline_3d", 80, [&] {
    const std::vector<pnt_3d> p = kv::firstPoints(control, count);
    if (p.size() < 4) return 1;
    Output output(out, dimension);
    return output.finish(bsplinePoints(p, *points, output), points);
  });
}

// Makes a new list of the generator's points for a control list of either
// dimension; null when the worker fails.
template <class Worker>
list_hdr* newPointList(const list_hdr* control, Worker worker) {
  const int32_t dimension = kv::controlDimension(control);
  if (dimension == 0) return nullptr;
  list_hdr* list = ll_create_list();
  if (list && worker(dimension, list) != 0) {
    kv_purge_polygon(list);
    return nullptr;
  }
  return list;
}

}  // namespace

extern "C" {

list_hdr* kv_bspline_curve(int32_t count, const list_hdr* control, int32_t* points) {
  if (!control || count < 4) return nullptr;
  return newPointList(control, [&](int32_t dimension, list_hdr* list) {
    return bsplineInto(count, control, points, list, dimension);
  });
}

int32_t kv_bspline_2d(int32_t count, const list_hdr* control, int32_t* points, list_hdr* out) {
  return bsplineInto(count, control, points, out, 2);
}

int32_t kv_bspline_3d(int32_t count, const list_hdr* control, int32_t* points, list_hdr* out) {
  return bsplineInto(count, control, points, out, 3);
}

list_hdr* kv_catrom_curve(int32_t count, const list_hdr* control, int32_t resolution,
                          double tension, int32_t* points) {
  if (!control || count < 4) return nullptr;
  return newPointList(control, [&](int32_t dimension, list_hdr* list) {
    return dimension == 2 ? kv_catrom_curve_2d(count, control, resolution, tension, points, list)
                          : kv_catrom_curve_3d(count, control, resolution, tension, points, list);
  });
}

int32_t kv_catrom_curve_2d(int32_t count, const list_hdr* control, int32_t resolution,
                           double tension, int32_t* points, list_hdr* out) {
  if (points) *points = 0;
  if (!control || !out) return 1;
  return kv::orMemoryFailure("kv_catrom_curve_2d", 80, [&] {
    const std::vector<pnt_3d> p = kv::firstPoints(control, count);
    if (p.size() < 4) return 33;
    Output output(out, 2);
    return output.finish(cardinalPoints(p, stepOf(resolution), tension, output), points);
  });
}

// Without an output list the points are counted only.
int32_t kv_catrom_curve_3d(int32_t count, const list_hdr* control, int32_t resolution,
                           double tension, int32_t* points, list_hdr* out) {
  if (points) *points = 0;
  return kv::orMemoryFailure("kv_catrom_curve_3d", 80, [&] {
    const std::vector<pnt_3d> p = kv::firstPoints(control, count);
    const std::size_t usable = control ? p.size() : static_cast<std::size_t>(std::max(count, 0));
    if (usable < 4 && usable != 2) {
      kv_display_msg("BADCNT", 33, "kv_catrom_curve_3d");
      return 33;
    }
    if (!control) return 1;
    Output output(out, 3);
    const bool complete = usable == 2 ? firstTwo(control, output)
                                      : cardinalPoints(p, stepOf(resolution), tension, output);
    return output.finish(complete, points);
  });
}

list_hdr* kv_quad_bspline(int32_t count, const list_hdr* control, int32_t resolution,
                          int32_t* points) {
  if (!control) return nullptr;
  return newPointList(control, [&](int32_t dimension, list_hdr* list) {
    return dimension == 2 ? kv_quad_bspline_2d(count, control, resolution, points, list)
                          : kv_quad_bspline_3d(count, control, resolution, points, list);
  });
}

int32_t kv_quad_bspline_2d(int32_t count, const list_hdr* control, int32_t resolution,
                           int32_t* points, list_hdr* out) {
  if (points) *points = 0;
  if (!control || !out) return 40;
  return kv::orMemoryFailure("kv_quad_bspline_2d", 80, [&] {
    const std::vector<pnt_3d> p = kv::firstPoints(control, count);
    if (p.size() < 3) return 40;
    Output output(out, 2);
    return output.finish(quadraticPoints(p, stepOf(resolution), output), points);
  });
}

// Without an output list the points are counted only.
int32_t kv_quad_bspline_3d(int32_t count, const list_hdr* control, int32_t resolution,
                           int32_t* points, list_hdr* out) {
  if (points) *points = 0;
  if (!control) return 0;
  return kv::orMemoryFailure("kv_quad_bspline_3d", 80, [&] {
    const std::vector<pnt_3d> p = kv::firstPoints(control, count);
    if (p.size() < 2) return 33;
    Output output(out, 3);
    const bool complete =
        p.size() == 2 ? firstTwo(control, output) : quadraticPoints(p, stepOf(resolution), output);
    return output.finish(complete, points);
  });
}

}  // extern "C"
