// Entity coordinate systems: the axes of an extrusion direction by the
// arbitrary-axis rule, the matrices between entity and world coordinates, and
// the matrices that lay a plane onto the XY plane.

#include "database/kvconvert.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/angles.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Axis and reflection codes of the kernel's matrix builders.
enum { kAxisX = 0, kAxisZ = 2 };
enum { kNegateX = 0, kNegateY = 1, kNegateZ = 2 };

// The matrices come from the spherical angles of the unit extrusion: a turn
// about Z and a tilt about X with the two reflections that keep the systems
// right-handed. They agree with the arbitrary-axis rule only for upright and
// horizontal extrusions; callers rely on each as it is.
void coordsysMatrices(const pnt_3d& unit_z, double to_world[16], double to_ecs[16]) {
  kv_getidmatrix3d(to_world);
  kv_getidmatrix3d(to_ecs);
  sphercoord angles;
  kv_recttospher(&unit_z, &angles);
  if (std::fabs(angles.theta) <= KV_TOLERANCE) {
    if (std::fabs(angles.phi) <= KV_TOLERANCE) return;
    if (vorn::kEngineTolerance.eq(angles.phi, kPi)) {
      for (double* matrix : {to_world, to_ecs}) {
        kv_reflectmatrix3d(kNegateY, matrix);
        kv_reflectmatrix3d(kNegateZ, matrix);
      }
      return;
    }
  }
  const double turn = (kPi / 2 - angles.theta) * vorn::kDegreesPerRadian;
  const double tilt = (kPi - angles.phi) * vorn::kDegreesPerRadian;
  kv_rotationmatrix3d(kAxisZ, turn, nullptr, to_ecs);
  kv_rotationmatrix3d(kAxisX, tilt, nullptr, to_ecs);
  kv_reflectmatrix3d(kNegateX, to_ecs);
  kv_reflectmatrix3d(kNegateY, to_ecs);
  kv_reflectmatrix3d(kNegateY, to_world);
  kv_reflectmatrix3d(kNegateX, to_world);
  kv_rotationmatrix3d(kAxisX, -tilt, nullptr, to_world);
  kv_rotationmatrix3d(kAxisZ, -turn, nullptr, to_world);
}

// The coordinate kv_plane_pnt solves for: z unless the plane stands upright,
// then y unless it has an x component, else x.
enum { kSolveX = 0, kSolveY = 1, kSolveZ = 2 };

int solvedCoordinate(const planeeq& plane) {
  if (std::fabs(plane.c) > KV_TOLERANCE) return kSolveZ;
  if (std::fabs(plane.a) <= KV_TOLERANCE && std::fabs(plane.b) > KV_TOLERANCE) return kSolveY;
  return kSolveX;
}

}  // namespace

extern "C" {

// Near the world Z axis the X axis is taken square to world Y, elsewhere
// square to world Z.
void kv_def_entity_coordsys(const pnt_3d* origin, const pnt_3d* extrusion, ecs_def* record) {
  constexpr double kNearZ = 1.0 / 64 - (1.0 / 64 + 1) * KV_TOLERANCE;
  pnt_3d unit_z;
  kv_unitvector_3d(extrusion, &unit_z);
  const pnt_3d reference = std::fabs(unit_z.x) < kNearZ && std::fabs(unit_z.y) < kNearZ
                               ? pnt_3d{0.0, 1.0, 0.0}
                               : pnt_3d{0.0, 0.0, 1.0};
  pnt_3d axis;
  kv_crossproduct_3d(&reference, &unit_z, &axis);
  kv_unitvector_3d(&axis, &record->x_axis);
  kv_crossproduct_3d(&unit_z, &record->x_axis, &axis);
  kv_unitvector_3d(&axis, &record->y_axis);
  record->z_axis = unit_z;
  record->origin = *origin;
  record->extrusion = *extrusion;
  coordsysMatrices(unit_z, record->to_world, record->to_ecs);
}

// Three points of the plane that never lie on one line: the two free
// coordinates take (0, 0), (6, 0) and (3, 4), the third is solved for.
void kv_def_entity_transform(const pnt_3d* normal, const pnt_3d* point, double to_plane[16],
                             double back[16]) {
  const ple_3d through_origin{0.0, 0.0, 0.0, normal->x, normal->y, normal->z};
  planeeq plane;
  kv_planeeq_pnl(&through_origin, point, &plane);
  const int solved = solvedCoordinate(plane);
  constexpr double kFree[3][2] = {{0.0, 0.0}, {6.0, 0.0}, {3.0, 4.0}};
  pnt_3d points[3];
  for (int k = 0; k < 3; ++k) {
    const double u = kFree[k][0];
    const double v = kFree[k][1];
    pnt_3d& p = points[k];
    if (solved == kSolveZ)
      p = {u, v, 0.0};
    else if (solved == kSolveY)
      p = {u, 0.0, v};
    else
      p = {0.0, u, v};
    kv_plane_pnt(&plane, solved, &p.x, &p.y, &p.z);
  }
  kv_plane_to_xy(points, 3, to_plane, back);
}

}  // extern "C"
