#pragma once
// Corners of 3DFACE records as clipping and capping read and turn them.

#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvsolid.h"

#include <utility>

namespace kv {

// A face whose third and fourth corners are one point is a triangle.
inline bool isTriangle(const face_3d_ent& face) {
  return kv_samepnt3d(&face.corner3, &face.corner4) != 0;
}

// kv_backface moves the points it is given, so it is handed copies.
inline int32_t orientation(pnt_3d a, pnt_3d b, pnt_3d c) { return kv_backface(&a, &b, &c); }

inline int32_t orientation(const face_3d_ent& face) {
  return orientation(face.corner1, face.corner2, face.corner3);
}

// Turns the face round unless it already faces as the reference does.
inline void orientLike(int32_t reference, bool triangle, face_3d_ent& face) {
  if (orientation(face) == reference) return;
  if (triangle)
    std::swap(face.corner1, face.corner2);
  else
    std::swap(face.corner1, face.corner3);
}

// The matrices that lay the plane of the face's first three corners onto the
// XY plane, its first corner at the origin, and back.
struct PlaneFrame {
  explicit PlaneFrame(const face_3d_ent& face) {
    const pnt_3d corners[3] = {face.corner1, face.corner2, face.corner3};
    kv_plane_to_xy(corners, 3, to_plane, back);
  }
  pnt_3d flat(const pnt_3d& p) const {
    pnt_3d out;
    kv_transformpnt3d(to_plane, &p, &out);
    return out;
  }
  pnt_3d raised(double x, double y) const {
    const pnt_3d flat{x, y, 0.0};
    pnt_3d out;
    kv_transformpnt3d(back, &flat, &out);
    return out;
  }
  double to_plane[16];
  double back[16];
};

}  // namespace kv
