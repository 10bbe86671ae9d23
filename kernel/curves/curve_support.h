#pragma once
// What the curve functions share: reading control, knot and weight lists,
// taking over a caller's nodes, and appending produced points.

#include "kernel/kvcurve.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

// 2 for a list whose current item is a pnt_2d or poly_2d, 3 for pnt_3d or
// poly_3d, 0 for anything else (an empty list included).
int32_t controlDimension(const list_hdr* list);

// Moves the node chain of `from` to the tail of `into` and leaves `from` an
// empty header. A null `from` moves nothing.
void moveItems(list_hdr* from, list_hdr* into);

// The record's list, made when it is missing; null after the memory-error box.
list_hdr* ensureList(list_hdr*& list);

// Moves the nodes of the caller's control, knot and weight lists (any may be
// null) into the record's own lists; false, with nothing moved, when a list
// of the record cannot be made.
bool takeOverLists(curve* c, list_hdr* control, list_hdr* knots, list_hdr* weights);

// Frees everything the record holds and gives it the caller's control, knot
// and weight headers themselves with new point and statistics lists; false,
// with the record untouched, when those cannot be made.
bool adoptLists(curve* c, list_hdr* control, list_hdr* knots, list_hdr* weights);

// The point and vertex items from the head (2D items with z = 0); items of
// other kinds are left out. May throw std::bad_alloc.
std::vector<pnt_3d> pointsOf(const list_hdr* list);
// The first `count` of those points; all of them when there are fewer.
std::vector<pnt_3d> firstPoints(const list_hdr* list, int32_t count);
// Removes the first `count` items (all of them when there are fewer).
template <class T>
void dropFront(std::vector<T>& items, int32_t count) {
  items.erase(items.begin(),
              items.begin() + std::clamp<std::ptrdiff_t>(count, 0, std::ssize(items)));
}

// The rnumber items from the head. May throw std::bad_alloc.
std::vector<double> numbersOf(const list_hdr* list);
// The first `count` weights of the record; a missing weight counts as 1.
std::vector<double> weightsOf(const curve* c, std::size_t count);

// LL_POLY_2D or LL_POLY_3D for 2 or 3 dimensions.
int32_t vertexDatatype(int32_t dimension);

// A new rnumber record holding the value; null after the memory-error box.
double* newNumber(double value);

// The unit first and second derivative and the unit normal at a curve point.
struct CurveFrame {
  pnt_3d tangent{};
  pnt_3d curvature{};
  pnt_3d normal{};
};

// The length of a vector's x and y.
double planarLength(const pnt_3d& v);

// The vector at unit length; one too short to have a direction stays as it is.
pnt_3d unit(const pnt_3d& v);

// Writes the direction part of a vector record (z is dropped in 2D).
void setDirection(vector_2d& v, const pnt_3d& direction);
void setDirection(vector_3d& v, const pnt_3d& direction);

// Appends a produced point (poly_2d or poly_3d) to curve_pnts and its
// statistics record to curve_stats; false when either could not be made, and
// then neither stays. Both lists must exist.
bool appendCurvePoint(curve* c, int32_t dimension, int32_t seqnr, const pnt_3d& point, double t,
                      const CurveFrame& frame = {});

// Makes the curve's point and statistics lists when they are missing.
bool ensureOutputLists(curve* c);

// Vector sums of points, for the evaluations. A source brings them into
// scope with `using kv::operator+, kv::operator-, kv::operator*, kv::operator/;`.
inline pnt_3d operator+(const pnt_3d& a, const pnt_3d& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline pnt_3d operator-(const pnt_3d& a, const pnt_3d& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline pnt_3d operator*(const pnt_3d& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline pnt_3d operator*(double s, const pnt_3d& a) { return a * s; }
inline pnt_3d operator/(const pnt_3d& a, double s) { return {a.x / s, a.y / s, a.z / s}; }

}  // namespace kv
