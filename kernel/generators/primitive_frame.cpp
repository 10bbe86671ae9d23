// The solid builder and the generator frame.

#include "kernel/generators/primitive_frame.h"

#include "kernel/solids/bounding_box.h"
#include "kernel/circles/conic_segments.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"
#include "kernel/lists/vertex_records.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Frees what the solid holds and zeroes its type, counts and box.
void emptySolid(solid* body) {
  kv_clear_solid(body);
  kv_init_solid(body);
}

}  // namespace

std::vector<pnt_3d> listPoints(list_hdr* list) {
  std::vector<pnt_3d> points(static_cast<std::size_t>(ll_get_list_count(list)));
  int32_t count = static_cast<int32_t>(points.size());
  // The count goes in as the size of the buffer, and the vector is then cut to the count that
  // comes back.
  kv_get_xyzpolyheap(list, points.data(), &count);
  points.resize(static_cast<std::size_t>(count));
  return points;
}

// Vertices already in the solid's list are registered first, so numbering goes on behind them.
SolidBuilder::SolidBuilder(solid& body) : body_(body) { registerNewVertices(); }

void SolidBuilder::registerNewVertices() {
  const list_hdr* list = body_.vertex_list;
  // The walk resumes behind the last registered item, or at the head when there is none, so an
  // append costs no second pass over older vertices. The item that registered_ points to must
  // therefore stay in the list while the builder is in use.
  list_item* first = !registered_                ? list->head
                     : registered_ == list->tail ? nullptr
                                                 : registered_->next;
  forEachItemFrom(list, first, [&](const list_item& item) {
    table_.add(static_cast<const poly_3d*>(item.data));
    ++next_;
  });
  registered_ = list->tail;
}

bool SolidBuilder::addVertex(const pnt_3d& point) {
  // The new vertex takes next_ as its number, which equals its place in the list as long as the
  // vertices are added through the builder. Registering it at once lets the next face find it.
  const bool made =
      addRecord(body_.vertex_list, LL_TAIL, newPointRecord(LL_POLY_3D, point, next_), LL_POLY_3D);
  registerNewVertices();
  return made;
}

bool SolidBuilder::addCircle(const pnt_3d& centre, double radius, int32_t n, double start_angle) {
  if (kv_parmzero(radius, KV_TOLERANCE)) return false;
  const int32_t before = next_;
  // The call is given the last number in use, not the next free one: behind a single tip numbered
  // 0 it gets 0, and a ring of 4 becomes 1 to 4.
  int32_t seqnr = next_ - 1;
  kv_regpolyxyzpnts(&centre, radius, n, &seqnr, start_angle, body_.vertex_list);
  registerNewVertices();
  // Success is judged by how far the list grew, so a ring cut short is reported while its points
  // stay in the list.
  return next_ - before == n;
}

bool SolidBuilder::addEllipse(const pnt_3d& centre, double rx, double ry, int32_t n) {
  const OwnedPolygon ring{ll_create_list()};
  const rect_2d rect{centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry};
  int32_t segments = n, points = 0;
  // The segment count is passed by pointer and compared afterwards: a ring with another count than
  // n would not match the vertex numbers the faces use.
  if (!ring || kv_ellipsepnts(&rect, &segments, &points, ring.get()) != 0 || segments != n)
    return false;
  // The list closes with its first point again, which a ring leaves out.
  const std::vector<pnt_3d> flat = listPoints(ring.get());
  for (int32_t i = 0; i < n; ++i) {
    const pnt_3d& p = flat[static_cast<std::size_t>(i)];
    if (!addVertex({p.x, p.y, centre.z})) return false;
  }
  return true;
}

void SolidBuilder::placeAt(const pnt_3d& base) {
  if (kv_parmzero(base.x, KV_TOLERANCE) && kv_parmzero(base.y, KV_TOLERANCE) &&
      kv_parmzero(base.z, KV_TOLERANCE))
    return;
  // The table points at these same records, so normals worked out later use the moved coordinates.
  // The box is not moved along.
  vorn::forEachItem(body_.vertex_list, [&](const list_item& item) {
    auto& vertex = *static_cast<poly_3d*>(item.data);
    vertex.x += base.x;
    vertex.y += base.y;
    vertex.z += base.z;
  });
}

bool SolidBuilder::addFace(int32_t number, std::initializer_list<int32_t> indices,
                           std::initializer_list<int32_t> flags) {
  // The spans refer to the arrays behind the initializer lists, which live until the call has
  // returned.
  return addFace(number, std::span<const int32_t>(indices.begin(), indices.size()),
                 std::span<const int32_t>(flags.begin(), flags.size()));
}

bool SolidBuilder::addFace(int32_t number, std::span<const int32_t> indices,
                           std::span<const int32_t> flags) {
  const vector_3d normal =
      indices.size() < 3 ? vector_3d{} : table_.normal(indices[0], indices[1], indices[2]);
  return addFace(number, indices, flags, normal);
}

bool SolidBuilder::addFace(int32_t number, std::span<const int32_t> indices,
                           std::span<const int32_t> flags, const vector_3d& normal) {
  return appendFace(body_.face_list, number, indices, flags, normal);
}

bool SolidBuilder::addFan(int32_t& number, int32_t n, int32_t centre, bool reverse) {
  return appendFan(body_.face_list, table_, number, n, centre, reverse);
}

void SolidBuilder::fitBoxToVertices() {
  pnt_3d& low = body_.box_min;
  pnt_3d& high = body_.box_max;
  resetBox(low, high);
  vorn::forEachItem(body_.vertex_list, [&](const list_item& item) {
    const auto& vertex = *static_cast<const poly_3d*>(item.data);
    widenBox(low, high, vertex.x, vertex.y, vertex.z);
  });
}

void SolidBuilder::setBox(const pnt_3d& low, const pnt_3d& high) {
  body_.box_min = low;
  body_.box_max = high;
}

int32_t ringPoints(int32_t n, bool elliptic) {
  // A circle asked for with 2 points gets 3, while 64 stays 64.
  return elliptic ? segmentsInMultiples(n, 4) : std::max(n, 3);
}

solid* prepareSolid(const char* location, solid* given) {
  solid* body = given;
  if (given)
    emptySolid(given);
  else if (!(body = location ? createRecord<solid>(location) : newRecord<solid>()))
    return nullptr;
  body->face_list = ll_create_list();
  body->vertex_list = ll_create_list();
  if (body->face_list && body->vertex_list) return body;
  // One of the two lists may have been made; discarding the solid releases it too.
  discardSolid(body, given);
  return nullptr;
}

void discardSolid(solid* body, solid* given) {
  // A solid handed in by the caller remains the caller's, so it is emptied but its record is not
  // freed.
  if (body == given)
    emptySolid(body);
  else
    kv_purge_solid(body);
}

solid* orientSolid(solid* body, const pnt_3d* axis, solid* given) {
  // The sign of z is not looked at: an axis of (0, 0, -1) also returns the solid unturned.
  if (!axis || (std::fabs(axis->x) <= KV_TOLERANCE && std::fabs(axis->y) <= KV_TOLERANCE))
    return body;
  solid* turned = kv_transform_solid_vector(body, axis);
  // When the turn returns another pointer, a solid made here has no other owner and is freed; a
  // given one stays with its caller.
  if (turned != body && body != given) kv_purge_solid(body);
  return turned;
}

}  // namespace kv
