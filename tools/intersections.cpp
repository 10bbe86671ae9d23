// The intersection finder: each entity made kernel geometry, the pair
// classified by its types, each crossing a kernel call.

#include "kernel/support/record_alloc.h"
#include "kernel/support/tolerance.h"
#include "tools/intersections.h"

#include "database/kvconvert.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvrecord.h"

#include <cmath>
#include <variant>
#include <vector>

namespace {

using Segments = std::vector<line_2d>;
// The working geometry of one entity: a line's segment, a circle, an arc, or
// the segments between a polyline's consecutive vertices.
using Shape = std::variant<std::monostate, line_2d, circle_2d, arc_2d, Segments>;

// Finds the points where two entities cross, working in x and y only. find first requires equal
// extrusion directions and types that takesPart accepts; shapeOf then converts each entity into a
// plain value held in a Shape. std::visit picks the PairVisitor overload for the two shapes, which
// calls the kernel through Collector, and Collector appends each point to the result list with z
// 0. The visitor's bool tells find whether to remove duplicate points afterwards.
bool sameExtrusion(const entity& a, const entity& b) {
  const auto same = [](double x, double y) { return vorn::kEngineTolerance.eq(x, y); };
  return same(a.coordsys.x, b.coordsys.x) && same(a.coordsys.y, b.coordsys.y) &&
         same(a.coordsys.z, b.coordsys.z);
}

bool takesPart(const entity& e) {
  switch (e.entity_type) {
    case ENTITY_LINE:
    case ENTITY_CIRCLE:
    case ENTITY_ARC: return true;
    case ENTITY_POLYLINE: {
      // Meshes convert to surfaces, which have no segments.
      const auto* polyline = static_cast<const polyline_ent*>(e.geometry);
      // Either bit is enough to refuse the polyline: flags of 17 contain 16 and are refused, flags
      // of 1 pass. A polyline without geometry is refused as well.
      return polyline && !(polyline->flags & (16 | 64));
    }
    default: return false;
  }
}

// The segments of a converted vertex list, read by its datatype: 2D
// polylines give poly_2d points, 3D polylines poly_3d points. The records and
// the list are freed as they are read.
Segments segmentsOf(list_hdr* vertices) {
  std::vector<pnt_2d> points;
  while (vertices->count > 0) {
    vertices->current = vertices->head;
    // The type has to be read while the item is still in the list and current; it decides which
    // struct the removed record is read as.
    const int32_t datatype = ll_get_datatype(vertices);
    void* record = ll_delete_list_item(vertices, LL_HEAD, 0);
    if (datatype == LL_POLY_2D) {
      const auto* p = static_cast<poly_2d*>(record);
      points.push_back({p->x, p->y});
      kv::freeRecord(record);
    } else if (datatype == LL_POLY_3D) {
      const auto* p = static_cast<poly_3d*>(record);
      points.push_back({p->x, p->y});
      kv::freeRecord(record);
    }
  }
  ll_purge_list(vertices);
  Segments segments;
  // Four points give three segments. Starting at 1 lets an empty list or a single point give none,
  // with no size() - 1 that could wrap around.
  for (std::size_t i = 1; i < points.size(); ++i) segments.push_back({points[i - 1], points[i]});
  return segments;
}

// Copies the converted record into a value and frees it, so a Shape owns no kernel memory. A
// failed conversion gives the empty alternative, which crosses nothing. The default branch takes
// the record for a vertex list, so a new type in takesPart needs its own case here unless it
// converts to one.
Shape shapeOf(const entity& e) {
  void* converted = kv_convert_entity_to_cad(&e);
  if (!converted) return {};
  switch (e.entity_type) {
    case ENTITY_LINE: {
      auto* line = static_cast<line_3d*>(converted);
      const line_2d segment{{line->start.x, line->start.y}, {line->end.x, line->end.y}};
      kv::freeRecord(line);
      return segment;
    }
    case ENTITY_CIRCLE: {
      auto* circle = static_cast<circle_2d*>(converted);
      const circle_2d copy = *circle;
      kv::freeRecord(circle);
      return copy;
    }
    case ENTITY_ARC: {
      auto* arc = static_cast<arc_2d*>(converted);
      const arc_2d copy = *arc;
      kv::freeRecord(arc);
      return copy;
    }
    default: return segmentsOf(static_cast<list_hdr*>(converted));
  }
}

class Collector {
 public:
  explicit Collector(list_hdr* list) : list_(list) {}

  // The list holds the new record from here on, and purgePointList later frees it. If no record
  // can be made, the point is left out and the search goes on.
  void add(const pnt_2d& p) {
    pnt_3d* record = kv_create_pnt_3d();
    if (!record) return;
    *record = {p.x, p.y, 0.0};
    ll_add_list_item(list_, LL_TAIL, record, LL_PNT_3D);
  }
  // The count is cumulative: 1 adds p1, 2 adds p1 and p2, and 0 adds nothing.
  void addFound(int32_t count, const pnt_2d& p1, const pnt_2d& p2) {
    if (count >= 1) add(p1);
    if (count >= 2) add(p2);
  }

  void segments(const line_2d& s, const line_2d& t) {
    pnt_2d p{};
    if (kv_intersect_ls(&s, &t, &p) == 1) add(p);
  }
  void segmentArc(const line_2d& s, const arc_2d& arc) {
    pnt_2d p1{}, p2{};
    int32_t count = 0;
    if (kv_intarcline_ls(&arc, &s, &p1, &p2, &count) == 1) addFound(count, p1, p2);
  }
  void segmentCircle(const line_2d& s, const circle_2d& circle) {
    pnt_2d p1{}, p2{};
    int32_t count = 0;
    if (kv_intcircleln_ls(&circle, &s, &p1, &p2, &count) == 1) addFound(count, p1, p2);
  }
  void arcs(const arc_2d& a, const arc_2d& b) {
    pnt_2d p1{}, p2{};
    int32_t count = 0;
    if (kv_intarcs(&a, &b, &p1, &p2, &count) == 1 && count >= 1) addFound(count, p1, p2);
  }
  // Crosses the arc's full circle with the other circle, then keeps only the points that lie on
  // the arc. If just the second of two crossings does, p2 is added alone. The kernel's return
  // value is not looked at; count starts at 0, so a call that leaves it alone adds nothing.
  void arcCircle(const arc_2d& arc, const circle_2d& circle) {
    const circle_2d full{arc.cx, arc.cy, arc.radius};
    pnt_2d p1{}, p2{};
    int32_t count = 0;
    kv_intcircles(&circle, &full, &p1, &p2, &count);
    if (count >= 1 && kv_pntonarc(&arc, &p1) == 1) add(p1);
    if (count >= 2 && kv_pntonarc(&arc, &p2) == 1) add(p2);
  }
  void circles(const circle_2d& a, const circle_2d& b) {
    pnt_2d p1{}, p2{};
    int32_t count = 0;
    if (kv_intcircles(&a, &b, &p1, &p2, &count) >= 1) addFound(count, p1, p2);
  }

 private:
  list_hdr* list_;
};

// Computes the pair's points; true when consecutive duplicates go.
struct PairVisitor {
  Collector& out;

  bool operator()(const line_2d& s, const line_2d& t) { return out.segments(s, t), true; }
  bool operator()(const line_2d& s, const arc_2d& a) { return out.segmentArc(s, a), false; }
  bool operator()(const line_2d& s, const circle_2d& c) { return out.segmentCircle(s, c), false; }
  bool operator()(const line_2d& s, const Segments& p) {
    for (const line_2d& t : p) out.segments(s, t);
    return false;
  }
  bool operator()(const arc_2d& a, const arc_2d& b) { return out.arcs(a, b), false; }
  bool operator()(const arc_2d& a, const circle_2d& c) { return out.arcCircle(a, c), false; }
  // A crossing at a vertex belongs to both segments that meet there and can be found twice, hence
  // the true.
  bool operator()(const arc_2d& a, const Segments& p) {
    for (const line_2d& s : p) out.segmentArc(s, a);
    return true;
  }
  bool operator()(const circle_2d& a, const circle_2d& b) { return out.circles(a, b), false; }
  bool operator()(const circle_2d& c, const Segments& p) {
    for (const line_2d& s : p) out.segmentCircle(s, c);
    return true;
  }
  // Tries every segment of one against every segment of the other: 3 and 4 segments make 12 kernel
  // calls.
  bool operator()(const Segments& p, const Segments& q) {
    for (const line_2d& s : p)
      for (const line_2d& t : q) out.segments(s, t);
    return true;
  }
  // The pair in the other order is the same pair.
  bool operator()(const arc_2d& a, const line_2d& s) { return (*this)(s, a); }
  bool operator()(const circle_2d& c, const line_2d& s) { return (*this)(s, c); }
  bool operator()(const Segments& p, const line_2d& s) { return (*this)(s, p); }
  bool operator()(const circle_2d& c, const arc_2d& a) { return (*this)(a, c); }
  bool operator()(const Segments& p, const arc_2d& a) { return (*this)(a, p); }
  bool operator()(const Segments& p, const circle_2d& c) { return (*this)(c, p); }
  // A shape that could not be made.
  template <typename A, typename B>
  bool operator()(const A&, const B&) {
    // Takes whatever pair has no overload above. A new Shape alternative therefore needs overloads
    // in both orders; without them it would still compile and quietly find no points.
    return false;
  }
};

}  // namespace

// Null means the pair was refused or no list could be made; an empty list means the pair was
// examined and no point was recorded. The caller owns the list and releases it with
// purgePointList.
list_hdr* kv_intersection_finder::find(const entity* a, const entity* b) const {
  if (!a || !b || !sameExtrusion(*a, *b) || !takesPart(*a) || !takesPart(*b)) return nullptr;
  list_hdr* points = ll_create_list();
  if (!points) return nullptr;
  const Shape first = shapeOf(*a), second = shapeOf(*b);
  Collector out(points);
  // Runs after the whole pair is done, since duplicates can come from different segments.
  if (std::visit(PairVisitor{out}, first, second)) kv_remove_duplicate_pnts(points, 1);
  return points;
}

namespace kvtools {

// Frees the point records first, then resets and purges the emptied list. Null is accepted, so a
// refused pair's result can be passed in directly.
void purgePointList(list_hdr* points) {
  if (!points) return;
  while (points->count > 0) kv::freeRecord(ll_pop_list(points));
  ll_init_list_hdr(points);
  ll_purge_list(points);
}

}  // namespace kvtools
