// Entity coordinate systems: the axes by the arbitrary-axis rule and the
// matrices from the extrusion's spherical angles, which agree with the axes
// only for upright and horizontal extrusions.

#include "database/kvconvert.h"
#include "kernel/kvanalytic.h"

#include <gtest/gtest.h>

namespace {

struct Vec {
  double x, y, z;
};

void expectNear(const pnt_3d& p, Vec want, const char* what) {
  EXPECT_NEAR(p.x, want.x, 1e-4) << what;
  EXPECT_NEAR(p.y, want.y, 1e-4) << what;
  EXPECT_NEAR(p.z, want.z, 1e-4) << what;
}

pnt_3d mapped(const double matrix[16], pnt_3d p) {
  pnt_3d out;
  kv_transformpnt3d(matrix, &p, &out);
  return out;
}

struct Case {
  pnt_3d extrusion;
  Vec x_axis, y_axis, z_axis;
  // The images of (1,0,0), (0,1,0) and (0,0,1) under to_world.
  Vec world_x, world_y, world_z;
};

const Case kCases[] = {
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0, 0, 2}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{1, 1, 1},
     {-0.7071, 0.7071, 0},
     {-0.4082, -0.4082, 0.8165},
     {0.5774, 0.5774, 0.5774},
     {-0.7071, 0.7071, 0},
     {0.4082, 0.4082, 0.8165},
     {0.5774, 0.5774, -0.5774}},
    // Near the Z axis the X axis is square to world Y.
    {{0.01, 0, 1}, {1, 0, -0.01}, {0, 1, 0}, {0.01, 0, 1}, {0, 1, 0}, {1, 0, 0.01}, {0.01, 0, -1}},
    // Without a direction there are no axes, and the matrices stay the identity.
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
};

TEST(EntityCoordinateSystem, AxesAndMatricesOfExtrusions) {
  const pnt_3d origin{5, 6, 7};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << "extrusion " << c.extrusion.x << "," << c.extrusion.y << "," << c.extrusion.z);
    ecs_def system;
    kv_def_entity_coordsys(&origin, &c.extrusion, &system);
    expectNear(system.origin, {5, 6, 7}, "origin");
    expectNear(system.extrusion, {c.extrusion.x, c.extrusion.y, c.extrusion.z}, "extrusion");
    expectNear(system.x_axis, c.x_axis, "x axis");
    expectNear(system.y_axis, c.y_axis, "y axis");
    expectNear(system.z_axis, c.z_axis, "z axis");
    expectNear(mapped(system.to_world, {1, 0, 0}), c.world_x, "to_world x");
    expectNear(mapped(system.to_world, {0, 1, 0}), c.world_y, "to_world y");
    expectNear(mapped(system.to_world, {0, 0, 1}), c.world_z, "to_world z");
    // The two matrices are inverse to each other, and neither moves the origin.
    expectNear(mapped(system.to_ecs, mapped(system.to_world, {2, -3, 4})), {2, -3, 4},
               "round trip");
    expectNear(mapped(system.to_world, {0, 0, 0}), {0, 0, 0}, "no translation");
  }
}

// The display library maps with the axes; they match the matrices only where
// the extrusion is upright or horizontal.
TEST(EntityCoordinateSystem, KernelMappingUsesTheAxes) {
  const pnt_3d extrusion{1, 0, 0};
  const pnt_3d origin{0, 0, 0};
  ecs_def system;
  kv_def_entity_coordsys(&origin, &extrusion, &system);
  const pnt_3d p{1, 2, 3};
  pnt_3d by_axes;
  kv_ecs_to_wcs(&system, &p, &by_axes);
  expectNear(by_axes, {3, 1, 2}, "by axes");
  expectNear(mapped(system.to_world, p), {3, 1, 2}, "by matrix");
}

TEST(EntityCoordinateSystem, PlaneTransformLaysThePlaneOnXY) {
  const pnt_3d normal{0, 0, 1};
  const pnt_3d point{5, 5, 2};
  double to_plane[16];
  double back[16];
  kv_def_entity_transform(&normal, &point, to_plane, back);
  expectNear(mapped(to_plane, {0, 0, 2}), {0, 0, 0}, "first point");
  EXPECT_NEAR(mapped(to_plane, {3, 4, 2}).z, 0.0, 1e-9);
  expectNear(mapped(back, mapped(to_plane, {7, 1, 2})), {7, 1, 2}, "back");

  // A vertical plane x = 4 is solved for x.
  const pnt_3d east{1, 0, 0};
  const pnt_3d on_plane{4, 0, 0};
  kv_def_entity_transform(&east, &on_plane, to_plane, back);
  EXPECT_NEAR(mapped(to_plane, {4, 9, -3}).z, 0.0, 1e-9);
  expectNear(mapped(back, mapped(to_plane, {4, 9, -3})), {4, 9, -3}, "back from x = 4");
}

}  // namespace
