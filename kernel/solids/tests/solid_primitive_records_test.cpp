/*
 * Pins down how primitive records are created, filled, read back and freed. Setters and getters
 * pass long runs of plain numbers, so distinct values are used to expose a swapped order. The
 * later tests cover ownership of profile lists: a body of revolution takes the nodes out of the
 * caller's header, while an extruded body keeps the caller's list itself. Getters hand out headers
 * that share the record's nodes, and those views must not be purged.
 */
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "solid_fixtures.h"

#include <gtest/gtest.h>

namespace {

// A new ellipsoid or prism has a zero axis, not +z, so code that reads the axis of a fresh record
// cannot assume a usable direction.
TEST(SolidPrimitiveRecords, FreshRecordsPointUpExceptEllipsoidAndPrism) {
  auto* cone = kv_create_cone();
  auto* torus = kv_create_torus();
  auto* bodyrev = kv_create_bodyrev();
  auto* ellipsoid = kv_create_ellipsoid();
  auto* prism = kv_create_prism();
  auto* sphere = kv_create_sphere();
  expectPoint(cone->axis, 0, 0, 1);
  expectPoint(torus->axis, 0, 0, 1);
  expectPoint(bodyrev->axis, 0, 0, 1);
  EXPECT_EQ(bodyrev->profile, nullptr);
  expectPoint(ellipsoid->axis, 0, 0, 0);
  expectPoint(prism->axis, 0, 0, 0);
  EXPECT_EQ(sphere->radius, 0.0);
  EXPECT_EQ(cone->reserved, 0u);
  kv_purge_cone(cone);
  kv_purge_torus(torus);
  kv_purge_bodyrev(bodyrev);
  kv_purge_ellipsoid(ellipsoid);
  kv_purge_prism(prism);
  kv_purge_sphere(sphere);
}

TEST(SolidPrimitiveRecords, SettersTakeTheirValuesInTheirOwnOrder) {
  const pnt_3d axis{1, 0, 0};
  block_rec* block = kv_create_block();
  // Sizes go in as z, x, y: 30 lands in size_z, 10 in size_x and 20 in size_y. The getter returns
  // them in that same order.
  EXPECT_EQ(kv_set_block(1, 2, 3, 30, 10, 20, &axis, block), block);
  EXPECT_EQ(block->size_z, 30.0);
  EXPECT_EQ(block->size_x, 10.0);
  EXPECT_EQ(block->size_y, 20.0);
  double x, y, z, sz, sx, sy;
  pnt_3d out;
  kv_get_block(&x, &y, &z, &sz, &sx, &sy, &out, block);
  EXPECT_EQ(sz, 30.0);
  EXPECT_EQ(sx, 10.0);
  expectPoint(out, 1, 0, 0);
  // With no record to fill, the setter returns null instead of creating one.
  EXPECT_EQ(kv_set_block(1, 2, 3, 4, 5, 6, &axis, nullptr), nullptr);
  kv_purge_block_solid(block);

  prism_rec* prism = kv_create_prism();
  // The first triple goes to second_centre and the second to first_centre, so (1, 1, 1) is the
  // second centre. A null axis leaves the fresh zero axis in place.
  kv_set_prism(1, 1, 1, 2, 2, 2, 5, 7, 8, nullptr, prism);
  expectPoint(prism->second_centre, 1, 1, 1);
  expectPoint(prism->first_centre, 2, 2, 2);
  expectPoint(prism->axis, 0, 0, 0);
  kv_purge_prism(prism);

  hyperboloid_rec* hyperboloid = kv_create_hyperboloid();
  const rect_2d rect{-1, -2, 1, 2};
  // The count along the axis, 6, comes before the count around it, 12. Both are plain integers, so
  // swapping them would still compile.
  kv_set_hyperboloid(9, 0, 0, 0, &rect, 4, 6, 12, nullptr, hyperboloid);
  EXPECT_EQ(hyperboloid->axis_count, 6);
  EXPECT_EQ(hyperboloid->around_count, 12);
  int32_t kind, axis_count, around_count;
  double length;
  rect_2d rect_out;
  kv_get_hyperboloid(&kind, &x, &y, &z, &rect_out, &length, &axis_count, &around_count, nullptr,
                     hyperboloid);
  EXPECT_EQ(axis_count, 6);
  EXPECT_EQ(around_count, 12);
  EXPECT_EQ(rect_out.y2, 2.0);
  kv_purge_hyperboloid(hyperboloid);
}

TEST(SolidPrimitiveRecords, SharedRoutinesServeEveryName) {
  // Cylinders use the cone record, and the polyhedra below share one record type, so a setter or
  // getter named for one shape serves the others.
  cone_rec* cylinder = kv_create_cylinder();
  kv_set_cone(1, 2, 3, 4, 5, 6, 7, nullptr, cylinder);
  double x, y, z, sx, sy, h;
  int32_t n;
  EXPECT_EQ(kv_get_cylinder(&x, &y, &z, &sx, &sy, &h, &n, nullptr, cylinder), cylinder);
  EXPECT_EQ(sx, 4.0);
  EXPECT_EQ(n, 7);
  kv_purge_cylinder(cylinder);

  polyhedron_rec* icosahedron = kv_create_icosahedron();
  kv_set_dodecahedron(1, 2, 3, 9, nullptr, icosahedron);
  double size;
  kv_get_octahedron(&x, &y, &z, &size, nullptr, icosahedron);
  EXPECT_EQ(size, 9.0);
  kv_purge_icosahedron(icosahedron);

  // Purging null is accepted, so callers need no check of their own.
  kv_purge_hcylinder(nullptr);
  kv_purge_hcylinder(kv_create_hcylinder());
  kv_purge_ile_2d(kv_create_ile_2d());
  kv_purge_extbody(nullptr);
}

// The record takes over the caller's profile nodes and empties the caller's
// header, so the caller purging its header and the record purging its profile
// free every node once.
TEST(SolidPrimitiveRecords, BodyOfRevolutionOwnsItsProfileAlone) {
  const pnt_2d points[] = {{0, 0}, {1, 0}, {1, 2}, {0, 2}};
  list_hdr* profile = kv_pnt2d_array_to_list(points, 4, LL_POLY_2D, 0);
  bodyrev_rec* record = kv_create_bodyrev();
  kv_set_bodyrev(0, 0, 0, 8, 360, nullptr, profile, record);
  // The header stays the caller's and is usable again, which the refill further down relies on.
  EXPECT_EQ(profile->count, 0);
  EXPECT_EQ(profile->head, nullptr);
  ASSERT_NE(record->profile, nullptr);
  EXPECT_EQ(record->profile->count, 4);

  // A header a getter filled names the record's own nodes: setting it back
  // changes nothing.
  list_hdr view;
  double x, y, z, sweep;
  int32_t segments;
  kv_get_bodyrev(&x, &y, &z, &segments, &sweep, nullptr, &view, record);
  // The view has the same nodes as the record's profile. When it is set back, the setter must not
  // free the old profile first, because those are the very nodes it is being given.
  EXPECT_EQ(view.head, record->profile->head);
  kv_set_bodyrev(0, 0, 0, 8, 180, nullptr, &view, record);
  EXPECT_EQ(record->profile->count, 4);
  EXPECT_EQ(record->sweep, 180.0);

  // A new profile replaces the old one, which is freed.
  kv_put_xypolyheap(points, 3, profile);
  kv_set_bodyrev(0, 0, 0, 8, 180, nullptr, profile, record);
  EXPECT_EQ(record->profile->count, 3);
  // The header is empty again after the second hand-over, so this frees the header without
  // touching the three nodes the record now holds.
  EXPECT_EQ(kv_purge_polygon(profile), 0);
  kv_purge_bodyrev(record);
}

TEST(SolidPrimitiveRecords, ExtrudedBodyTakesTheListItself) {
  const pnt_2d points[] = {{0, 0}, {1, 0}, {1, 1}};
  extbody_rec* record = kv_create_extbody();
  list_hdr* first = kv_pnt2d_array_to_list(points, 3, LL_POLY_2D, 0);
  EXPECT_EQ(kv_set_extbody(1, 2, 3, 5, nullptr, first, record), record);
  // The pointer itself is kept, so the caller must not purge this list. Once the next call
  // replaces it, first no longer points to a live list.
  EXPECT_EQ(record->profile, first);
  // The list it held before goes with the new one.
  kv_set_extbody(1, 2, 3, 5, nullptr, kv_pnt2d_array_to_list(points, 2, LL_POLY_2D, 0), record);
  list_hdr view;
  double x, y, z, depth;
  kv_get_extbody(&x, &y, &z, &depth, nullptr, &view, record);
  EXPECT_EQ(view.count, 2);
  EXPECT_EQ(depth, 5.0);
  kv_purge_extbody(record);

  // A record that never had a profile still yields a valid empty header, so a caller can walk the
  // view without checking.
  extbody_rec* bare = kv_create_extbody();
  kv_get_extbody(&x, &y, &z, &depth, nullptr, &view, bare);
  EXPECT_EQ(view.head, nullptr);
  EXPECT_EQ(view.count, 0);
  kv_purge_extbody(bare);
}

}  // namespace
