/*
 * Builds the faces, inserts and entities that the 3D tests work on, reads lists back and compares
 * points within 1e-9. Records come first and are then handed to an entity or a list, which holds
 * them from there on. Clipped face lists are kept in a FaceList, which purges them when it goes
 * out of scope.
 */
#pragma once
// Entities, blocks and face lists for the 3D services' tests.

#include "database/kvdata.h"
#include "database/kvscreen.h"
#include "database/kventtypes.h"
#include "database/spatial/face_lists.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

inline void expectPoint(const pnt_3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

inline void expectSameFace(const face_3d_ent& a, const face_3d_ent& b) {
  for (const auto corner :
       {&face_3d_ent::corner1, &face_3d_ent::corner2, &face_3d_ent::corner3, &face_3d_ent::corner4})
    expectPoint(a.*corner, (b.*corner).x, (b.*corner).y, (b.*corner).z);
  // The corners may differ by rounding, but the flags must match exactly.
  EXPECT_EQ(a.edge_flags, b.edge_flags);
}

// The geometry must be a record of the kind that type names, since it arrives as an untyped
// pointer.
inline entity* entityOf(int32_t type, void* geometry) {
  entity* e = kv_create_entity();
  kv_set_entity_geometry(e, type, geometry);
  e->coordsys = {0, 0, 1};
  return e;
}

inline entity* faceEntity(const pnt_3d& a, const pnt_3d& b, const pnt_3d& c, const pnt_3d& d) {
  face_3d_ent* face = kv_create_3dface_ent();
  face->corner1 = a;
  face->corner2 = b;
  face->corner3 = c;
  face->corner4 = d;
  return entityOf(ENTITY_3DFACE, face);
}

// Returns a bare record with no entity around it. The caller has to put it in a list, wrap it or
// purge it.
inline face_3d_ent* faceRecord(const pnt_3d& a, const pnt_3d& b, const pnt_3d& c, const pnt_3d& d) {
  face_3d_ent* face = kv_create_3dface_ent();
  *face = {a, b, c, d, 0};
  return face;
}

inline entity* insertOf(const char* block, const pnt_3d& at, double rotation = 0.0) {
  insert_ent* record = kv_create_insert_ent();
  kv_strcpy(record->name, sizeof record->name, block);
  record->insertpnt = at;
  record->xscale = record->yscale = record->zscale = 1.0;
  record->rotangle = rotation;
  return entityOf(ENTITY_INSERT, record);
}

// The items of a list in order.
inline std::vector<list_item*> itemsOf(const list_hdr* list) {
  std::vector<list_item*> items;
  for (list_item* item : vorn::items(list)) items.push_back(item);
  return items;
}

// Walks the whole list on every call and throws when k is past the end. The reference is valid
// only while the list keeps the record.
inline face_3d_ent& faceAt(const list_hdr* list, std::size_t k) {
  return *static_cast<face_3d_ent*>(itemsOf(list).at(k)->data);
}

// unique_ptr does not call this for a null list, so a clip that returns null can be held and
// tested.
struct FaceListFree {
  void operator()(list_hdr* list) const { kv::purgeFaceList(list); }
};
using FaceList = std::unique_ptr<list_hdr, FaceListFree>;
