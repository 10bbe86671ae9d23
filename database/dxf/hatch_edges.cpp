// The edges of a HATCH boundary path: lines, circular and elliptical arcs,
// and splines with their knots, control points and weights. Fit data after a
// spline's control points is read and dropped inside the edge.

#include "database/dxf/hatch_reading.h"
#include "kernel/support/record_alloc.h"

#include <memory>

namespace kv::dxf {

namespace {

// Reads exactly count pairs, each taken by own; a pair own refuses is handed back.
template <class Own>
bool readGroups(PairCursor& pairs, int count, Own own) {
  for (int i = 0; i < count; ++i) {
    if (!pairs.next()) return false;
    if (!own(pairs.code(), pairs.value())) {
      pairs.handBack();
      return false;
    }
  }
  return true;
}

// An edge record freed unless the reader hands it over.
template <class Edge, auto Purge>
struct PurgeEdge {
  void operator()(Edge* edge) const { Purge(edge); }
};
template <class Edge, auto Purge>
using EdgeHolder = std::unique_ptr<Edge, PurgeEdge<Edge, Purge>>;

template <class Edge, auto Purge, class Own>
Edge* readEdge(PairCursor& pairs, Edge* (*create)(), int count, Own own) {
  EdgeHolder<Edge, Purge> edge(create());
  if (!edge ||
      !readGroups(pairs, count, [&](int32_t code, const char* v) { return own(*edge, code, v); }))
    return nullptr;
  return edge.release();
}

bool isFitGroup(int32_t code) {
  switch (code) {
    case 11:
    case 21:
    case 12:
    case 22:
    case 13:
    case 23: return true;
    default: return false;
  }
}

// The fit points and tangents after the control points, with their count when
// it is the spline's own.
void skipFitData(PairCursor& pairs) {
  while (pairs.next()) {
    if (isFitGroup(pairs.code())) continue;
    if (pairs.code() == 97) {
      const std::string count = pairs.value();
      const bool fit = pairs.next() && continuesSplineEdge(pairs.code());
      if (!pairs.fileEnded()) pairs.handBack();
      if (fit) continue;
      pairs.handBack(97, count.c_str());
      return;
    }
    pairs.handBack();
    return;
  }
}

// From the first 40, as many knots as the spline gives; false when a pair of
// another code comes first.
bool readKnots(PairCursor& pairs, spline_path& spline) {
  for (int32_t n = 0;; ++n) {
    double* knot = kv_create_rnumber();
    if (knot) *knot = kv_dxfi_real_value(pairs.value());
    if (knot) appendOwned(&spline.knots, knot, LL_RNUMBER);
    if (n + 1 >= spline.nknots) return true;
    if (!pairs.nextIs(40)) return false;
  }
}

// From the first 10: points of x, y and, when the first has one, a weight.
bool readControlPoints(PairCursor& pairs, spline_path& spline) {
  const int32_t wanted = spline.nctrl > 0 ? spline.nctrl : 1;
  bool weighted = false;
  for (int32_t n = 0; n < wanted; ++n) {
    if (n > 0 && !pairs.nextIs(10)) return false;
    const double x = kv_dxfi_real_value(pairs.value());
    if (!pairs.nextIs(20)) return false;
    auto* point = kv_create_pnt_2d();
    if (point) *point = {x, kv_dxfi_real_value(pairs.value())};
    if (point) appendOwned(&spline.ctrl, point, LL_PNT_2D);
    if (n == 0)
      weighted = pairs.nextIs(42);
    else if (weighted && !pairs.nextIs(42))
      return false;
    if (weighted) {
      double* weight = kv_create_rnumber();
      if (weight) *weight = kv_dxfi_real_value(pairs.value());
      if (weight) appendOwned(&spline.weights, weight, LL_RNUMBER);
    }
  }
  return true;
}

}  // namespace

bool continuesSplineEdge(int32_t code) { return isFitGroup(code) || code == 72 || code == 97; }

line_2d* kv_dxfi_get_hatch_line_edge(PairCursor& pairs) {
  // The record free routine itself: the kernel's line purge is only another
  // name for it, declared with a parameter type the routine does not have.
  return readEdge<line_2d, kv::freeRecord>(pairs, kv_create_line_2d, 4,
                                           [](line_2d& line, int32_t code, const char* value) {
                                             const double v = kv_dxfi_real_value(value);
                                             switch (code) {
                                               case 10: line.start.x = v; return true;
                                               case 20: line.start.y = v; return true;
                                               case 11: line.end.x = v; return true;
                                               case 21: line.end.y = v; return true;
                                               default: return false;
                                             }
                                           });
}

arc_path* kv_dxfi_get_hatch_arc_edge(PairCursor& pairs) {
  return readEdge<arc_path, kv_purge_arc_path>(pairs, kv_create_arc_path, 6,
                                               [](arc_path& arc, int32_t code, const char* value) {
                                                 const double v = kv_dxfi_real_value(value);
                                                 switch (code) {
                                                   case 10: arc.centre.x = v; return true;
                                                   case 20: arc.centre.y = v; return true;
                                                   case 40: arc.radius = v; return true;
                                                   case 50: arc.start_angle = v; return true;
                                                   case 51: arc.end_angle = v; return true;
                                                   case 73:
                                                     arc.ccw = kv_dxfi_int_value(value);
                                                     return true;
                                                   default: return false;
                                                 }
                                               });
}

ellipse_path* kv_dxfi_get_hatch_ellipse_edge(PairCursor& pairs) {
  return readEdge<ellipse_path, kv_purge_ellipse_path>(
      pairs, kv_create_ellipse_path, 8, [](ellipse_path& e, int32_t code, const char* value) {
        const double v = kv_dxfi_real_value(value);
        switch (code) {
          case 10: e.centre.x = v; return true;
          case 20: e.centre.y = v; return true;
          case 11: e.major_axis.x = v; return true;
          case 21: e.major_axis.y = v; return true;
          case 40: e.ratio = v; return true;
          case 50: e.start_angle = v; return true;
          case 51: e.end_angle = v; return true;
          case 73: e.ccw = kv_dxfi_int_value(value); return true;
          default: return false;
        }
      });
}

spline_path* kv_dxfi_get_hatch_spline_edge(PairCursor& pairs) {
  EdgeHolder<spline_path, kv_purge_spline_path> spline(kv_create_spline_path());
  if (!spline) return nullptr;
  while (pairs.next()) {
    const int32_t value = kv_dxfi_int_value(pairs.value());
    switch (pairs.code()) {
      case 94: spline->degree = value; break;
      case 73: spline->rational = value; break;
      case 74: spline->periodic = value; break;
      case 95: spline->nknots = value; break;
      case 96: spline->nctrl = value; break;
      case 40:
        if (!readKnots(pairs, *spline)) return nullptr;
        break;
      case 10:
        if (!readControlPoints(pairs, *spline)) return nullptr;
        skipFitData(pairs);
        return spline.release();
      default: pairs.handBack(); return nullptr;
    }
  }
  return nullptr;
}

}  // namespace kv::dxf
