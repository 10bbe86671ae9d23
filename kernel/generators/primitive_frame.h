#pragma once
// What every solid primitive generator shares: the building of vertices and
// faces into a solid, and the frame that prepares the solid, hangs the
// parameter record on it, runs the primitive's own build and turns the result
// onto the caller's axis.

#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/generators/primitive_faces.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace kv {

// A scratch vertex or point list freed with its items.
struct PolygonPurge {
  void operator()(list_hdr* list) const { kv_purge_polygon(list); }
};
using OwnedPolygon = std::unique_ptr<list_hdr, PolygonPurge>;

// The points of a point or vertex list from its head.
std::vector<pnt_3d> listPoints(list_hdr* list);

// Vertices numbered by their place in the solid's vertex list, and faces
// appended to its face list. The solid has both lists. The counts and the box
// are the generator's to set.
class SolidBuilder {
 public:
  explicit SolidBuilder(solid& body);

  solid& body() { return body_; }
  // The number the next vertex gets.
  int32_t vertexCount() const { return next_; }
  int32_t facesMade() const { return body_.face_list->count; }

  // False when the vertex cannot be made.
  bool addVertex(const pnt_3d& point);
  // n points at equal angles about the centre, counter-clockwise from the
  // start angle in degrees (a negative radius starts half a turn on). False
  // unless all n were made, also for a radius within the tolerance of 0.
  bool addCircle(const pnt_3d& centre, double radius, int32_t n, double start_angle = 0.0);
  // n points (a multiple of 4) of the ellipse of semi-axes rx and ry about
  // the centre, counter-clockwise from (cx + rx, cy) at equal steps of x.
  // False unless all n were made, also for a semi-axis within the tolerance
  // of 0 or below.
  bool addEllipse(const pnt_3d& centre, double rx, double ry, int32_t n);
  // The ellipse, or the circle of radius rx when not elliptic.
  bool addRing(const pnt_3d& centre, double rx, double ry, bool elliptic, int32_t n) {
    return elliptic ? addEllipse(centre, rx, ry, n) : addCircle(centre, rx, n);
  }
  // Moves the vertices, built about the origin, by the base point unless it
  // lies within the tolerance of the origin on every axis.
  void placeAt(const pnt_3d& base);

  // Faces whose normal follows kv_get_face_normal; no flags: all visible.
  bool addFace(int32_t number, std::initializer_list<int32_t> indices,
               std::initializer_list<int32_t> flags = {});
  bool addFace(int32_t number, std::span<const int32_t> indices,
               std::span<const int32_t> flags = {});
  // A face that keeps the normal it is given.
  bool addFace(int32_t number, std::span<const int32_t> indices, std::span<const int32_t> flags,
               const vector_3d& normal);
  // kv_arc_faces on the solid's lists.
  bool addFan(int32_t& number, int32_t n, int32_t centre, bool reverse);

  // The box from +-1.7e200, widened by every vertex lying beyond it by more
  // than the tolerance.
  void fitBoxToVertices();
  void setBox(const pnt_3d& low, const pnt_3d& high);

 private:
  // Registers the vertices appended to the list since the last call.
  void registerNewVertices();

  solid& body_;
  VertexTable table_;
  list_item* registered_ = nullptr;
  int32_t next_ = 0;
};

// How a primitive's build ended: complete, early with the solid kept as far
// as it got, or failed so that the generator makes nothing and returns 0.
enum class Build { kComplete, kEnded, kFailed };

// Empties the given solid or creates one (a null location: without the
// memory-error box) and gives it new lists; null when one cannot be made,
// after which a given solid is left empty and a new one freed.
solid* prepareSolid(const char* location, solid* given);
// The failed build's solid: a given one is left empty, a new one freed.
void discardSolid(solid* body, solid* given);
// The solid turned onto the axis when the axis leaves the z direction; a new
// solid that the turn emptied is freed.
solid* orientSolid(solid* body, const pnt_3d* axis, solid* given);

// The frame: prepareSolid, the record of the type hung on the solid, the
// build, orientSolid. The build takes the builder and the record and returns
// a Build; memory that runs out inside it ends it early after the
// memory-error box. Null when the solid or the record cannot be made or the
// build failed.
template <class Record, class BuildPrimitive>
solid* generateSolid(int32_t type, const char* location, Record* (*createRecord)(),
                     const pnt_3d* axis, solid* given, BuildPrimitive build) {
  solid* body = prepareSolid(location, given);
  if (!body) return nullptr;
  Record* record = createRecord();
  if (!record) {
    discardSolid(body, given);
    return nullptr;
  }
  body->solid_type = type;
  body->prim_data = record;
  const Build result = orMemoryFailure(location, Build::kEnded, [&] {
    SolidBuilder builder(*body);
    return build(builder, *record);
  });
  if (result == Build::kFailed) {
    discardSolid(body, given);
    return nullptr;
  }
  return orientSolid(body, axis, given);
}

inline Build completeIf(bool made) { return made ? Build::kComplete : Build::kEnded; }

// The points of a ring: at least 3, and for an ellipse a multiple of 4.
int32_t ringPoints(int32_t n, bool elliptic);

}  // namespace kv
