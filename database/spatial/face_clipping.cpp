// A set of 3D faces cut by a plane: the faces and pieces on the keep point's
// side, and cap faces that close the section in the plane.

#include "database/kvspatial.h"
#include "database/spatial/face_corners.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"

namespace {

face4_3d clipFaceOf(const face_3d_ent& face) {
  return {{face.corner1, face.corner2, face.corner3, face.corner4}, face.edge_flags};
}

face_3d_ent* newFace(const face4_3d& piece) {
  face_3d_ent* face = kv_create_3dface_ent();
  if (!face) return nullptr;
  face->corner1 = piece.corner[0];
  face->corner2 = piece.corner[1];
  face->corner3 = piece.corner[2];
  face->corner4 = piece.corner[3];
  face->edge_flags = piece.invisible_edges;
  return face;
}

void append(list_hdr& result, face_3d_ent* face) {
  if (face && !ll_add_list_item(&result, LL_TAIL, face, ENTITY_3DFACE)) kv_purge_3dface_ent(face);
}

// Keeps what lies on the keep point's side; a single piece faces as the
// face did.
void clipInto(const face_3d_ent& face, const pnt_3d plane[3], const pnt_3d& keep, list_hdr& section,
              list_hdr& result) {
  const int32_t facing = kv::orientation(face);
  face4_3d pieces[2];
  const face4_3d whole = clipFaceOf(face);
  switch (kv_clip_3dface(&whole, plane, &keep, pieces, &section)) {
    case 0: append(result, newFace(whole)); break;
    case 1: {
      face_3d_ent* piece = newFace(pieces[0]);
      if (piece) kv::orientLike(facing, kv::isTriangle(*piece), *piece);
      append(result, piece);
      break;
    }
    case 2:
      append(result, newFace(pieces[0]));
      append(result, newFace(pieces[1]));
      break;
    default: break;
  }
}

// Each point once, in the order first met; the repeated ones are freed.
void moveDistinct(list_hdr& from, list_hdr& to) {
  while (from.head) {
    auto* point = static_cast<pnt_3d*>(ll_pop_list(&from));
    const bool seen = vorn::findItem(&to, [point](const list_item& item) {
      return kv_samepnt3d(static_cast<const pnt_3d*>(item.data), point) != 0;
    });
    if (seen || !ll_add_list_item(&to, LL_TAIL, point, LL_PNT_3D)) kv::freeRecord(point);
  }
}

}  // namespace

extern "C" {

list_hdr* kv_clipblock(const list_hdr* faces, const face_3d_ent* plane, const pnt_3d* keep) {
  if (!faces || !plane || !keep) return nullptr;
  list_hdr* result = ll_create_list();
  list_hdr* section = ll_create_list();
  list_hdr* distinct = ll_create_list();
  if (!result || !section || !distinct) {
    ll_purge_list(result);
    ll_purge_list(section);
    ll_purge_list(distinct);
    return nullptr;
  }
  const pnt_3d plane_points[3] = {plane->corner1, plane->corner2, plane->corner3};
  vorn::forEachItem(faces, [&](const list_item& item) {
    if (item.datatype == ENTITY_3DFACE && item.data)
      clipInto(*static_cast<const face_3d_ent*>(item.data), plane_points, *keep, *section, *result);
  });
  moveDistinct(*section, *distinct);
  kv_order_pntlist(distinct, plane);
  kv_build_3dface_list(distinct, plane, result);
  kv_purge_polygon(distinct);
  ll_purge_list(section);
  return result;
}

}  // extern "C"
