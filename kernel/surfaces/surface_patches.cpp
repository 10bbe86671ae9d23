// Bicubic Bezier, B-spline and Catmull-Rom patches: definition, evaluation
// into a mesh, and direct evaluation into a caller's point list.

#include <cmath>

#include "kernel/solids/bounding_box.h"
#include "kernel/kvsurface.h"
#include "kernel/surfaces/surface_patch_math.h"
#include "kernel/surfaces/surface_points.h"
#include "kernel/lists/vertex_records.h"

namespace {

using kv::PatchBasis;

void resetBox(surface& patch) { kv::resetBox(patch.box_min, patch.box_max); }

void widenBox(surface& patch, const pnt_3d& point) {
  kv::widenBox(patch.box_min, patch.box_max, point.x, point.y, point.z);
}

// The steps after the first of a definition's parameter run.
int32_t definitionStepCount(double step) {
  if (!(step > 1e-7)) step = 0.1;
  int32_t count = 0;
  // Counts the values strictly between 0 and 1, leaving out both ends: step 0.25 gives 3 and step
  // 0.1 gives 9. The tolerance keeps a sum that lands just below 1 from being counted.
  for (double value = step; value < 1 - 2e-7; value += step) ++count;
  return count;
}

// An existing list is kept with its contents. A new one is stored through the reference, so it
// belongs to the surface at once and is purged with it.
bool ensureList(list_hdr*& list) {
  if (!list) list = ll_create_list();
  return list != nullptr;
}

bool appendVertex(list_hdr* list, const pnt_3d& point, int32_t number) {
  return kv::addRecord(list, LL_TAIL, kv::newPointRecord(LL_POLY_3D, point, number), LL_POLY_3D);
}

// Fills in coefficients, control points and step data but makes no mesh: the vertex and face lists
// stay empty until meshPatch runs on the surface.
surface* definePatch(PatchBasis basis, int32_t type, const double* gx, const double* gy,
                     const double* gz, double stepU, double stepV) {
  if (!gx || !gy || !gz) return nullptr;
  surface* patch = kv_create_surface();
  if (!patch) return nullptr;
  patch->surf_type = type;
  patch->step_u = std::fabs(stepU) <= 1e-7 ? 0.1 : stepU;
  patch->step_v = std::fabs(stepV) <= 1e-7 ? 0.1 : stepV;
  // The fixed 4 for Catmull-Rom holds only until kv_mk_catromsurfpatch records the size of the
  // real grid.
  patch->count_u = basis == PatchBasis::kCatmullRom ? 4 : definitionStepCount(patch->step_u);
  patch->count_v = basis == PatchBasis::kCatmullRom ? 4 : definitionStepCount(patch->step_v);
  // The B-spline coefficients carry their factor so that they evaluate like Bezier ones.
  const double scale = basis == PatchBasis::kBSpline ? kv::patchFactor(basis) : 1;
  const kv::PatchCoefficients c = kv::patchCoefficients(basis, gx, gy, gz, scale);
  for (int k = 0; k < 16; ++k) {
    patch->coef_x[k / 4][k % 4] = c.x[k];
    patch->coef_y[k / 4][k % 4] = c.y[k];
    patch->coef_z[k / 4][k % 4] = c.z[k];
  }
  // The box first spans the control points. meshPatch resets it and makes it span the mesh points
  // instead.
  resetBox(*patch);
  bool made = ensureList(patch->control_points);
  for (int32_t k = 0; made && k < 16; ++k) {
    const pnt_3d point{gx[k], gy[k], gz[k]};
    made = appendVertex(patch->control_points, point, k);
    widenBox(*patch, point);
  }
  // Once something has failed, made stays false and no further list is created; the purge below
  // then releases the partly built surface.
  for (list_hdr* surface::*list : {&surface::vertices, &surface::faces, &surface::weights,
                                   &surface::knots_u, &surface::knots_v})
    made = made && ensureList(patch->*list);
  if (made) return patch;
  kv_purge_surface(patch);
  return nullptr;
}

// Evaluates the surface's coefficients at (inner, outer) over the two runs
// into its vertices, one grid row per outer value, and builds the faces;
// setsCounts records the grid's size in the surface.
int32_t meshPatch(surface* patch, double innerStep, double outerStep, double factor,
                  bool setsCounts) {
  // The result is 1 for a missing patch, 0 when a list or vertex cannot be made, and otherwise
  // what the face builder returns, which is 8 faces for 5 rows of 3 points.
  if (!patch) return 1;
  // Vertices are appended and numbered from 0, so the numbers match the positions only if the
  // vertex list is empty on entry.
  if (!ensureList(patch->vertices) || !ensureList(patch->faces)) return 0;
  const auto inner = kv::parameterRun(innerStep, 0);
  const auto outer = kv::parameterRun(outerStep, 0);
  resetBox(*patch);
  int32_t number = 0;
  for (double o : outer) {
    for (double i : inner) {
      const pnt_3d point = kv::patchPoint(&patch->coef_x[0][0], &patch->coef_y[0][0],
                                          &patch->coef_z[0][0], i, o, factor);
      if (!appendVertex(patch->vertices, point, number++)) return 0;
      widenBox(*patch, point);
    }
  }
  const auto rows = static_cast<int32_t>(outer.size());
  const auto rowLength = static_cast<int32_t>(inner.size());
  // Bezier and B-spline patches keep the counts from their definition, which leave out both ends
  // of the runs.
  if (setsCounts) {
    patch->count_v = rows;
    patch->count_u = rowLength;
  }
  return kv_build_surface_face_list(rows, rowLength, patch->faces, patch->vertices);
}

// Appends the patch points, inner a over stepA and outer b over stepB, to the
// caller's list; a point that cannot be made is skipped.
int32_t evaluateInto(PatchBasis basis, const double* gx, const double* gy, const double* gz,
                     list_hdr* points, double stepA, double stepB) {
  // Here 1 means that an argument is missing, and 0 that the evaluation ran.
  if (!points || !gx || !gy || !gz) return 1;
  const kv::PatchCoefficients c = kv::patchCoefficients(basis, gx, gy, gz, 1);
  const auto runA = kv::parameterRun(stepA, 0);
  int32_t number = 0;
  // One row per b with a running inside it: steps 0.5 and 0.25 for a and b give 5 rows of 3
  // points. The number advances only after a successful append, so the numbering has no gaps when
  // a point is skipped.
  for (double b : kv::parameterRun(stepB, 0))
    for (double a : runA)
      if (appendVertex(
              points,
              kv::patchPoint(c.x.data(), c.y.data(), c.z.data(), a, b, kv::patchFactor(basis)),
              number))
        ++number;
  return 0;
}

}  // namespace

extern "C" {

surface* kv_def_bezsurfpatch(const double* gx, const double* gy, const double* gz, double step_u,
                             double step_v) {
  return definePatch(PatchBasis::kBezier, KV_SURF_BEZIER_PATCH, gx, gy, gz, step_u, step_v);
}

surface* kv_def_bsplsurfpatch(const double* gx, const double* gy, const double* gz, double step_u,
                              double step_v) {
  return definePatch(PatchBasis::kBSpline, KV_SURF_BSPLINE_PATCH, gx, gy, gz, step_u, step_v);
}

surface* kv_def_catromsurfpatch(const double* gx, const double* gy, const double* gz, double step_u,
                                double step_v) {
  return definePatch(PatchBasis::kCatmullRom, KV_SURF_CATROM_PATCH, gx, gy, gz, step_u, step_v);
}

// Running out of memory gives 0, the same value as a vertex that cannot be made.
int32_t kv_mk_bezsurfpatch(surface* patch, double step_a, double step_b) {
  return kv::guarded("kv_mk_bezsurfpatch", 0,
                     [&] { return meshPatch(patch, step_a, step_b, 1, false); });
}

// The factor is 1 because definePatch has already scaled the coefficients by 1/36; applying it
// again would shrink the patch towards the origin.
int32_t kv_mk_bsplsurfpatch(surface* patch, double step_a, double step_b) {
  return kv::guarded("kv_mk_bsplsurfpatch", 0,
                     [&] { return meshPatch(patch, step_a, step_b, 1, false); });
}

int32_t kv_mk_catromsurfpatch(surface* patch, double step_a, double step_b) {
  return kv::guarded("kv_mk_catromsurfpatch", 0, [&] {
    // The steps change places: step_b runs within a row and step_a from row to row, so 0.5 and
    // 0.25 give 3 rows of 5 points. The stored coefficients are unscaled, hence the factor 1/4
    // here.
    return meshPatch(patch, step_b, step_a, kv::patchFactor(PatchBasis::kCatmullRom), true);
  });
}

int32_t kv_bezsurfpatch(const double* gx, const double* gy, const double* gz, list_hdr* points,
                        double step_a, double step_b) {
  return kv::guarded("kv_bezsurfpatch", 0, [&] {
    return evaluateInto(PatchBasis::kBezier, gx, gy, gz, points, step_a, step_b);
  });
}

int32_t kv_bsplinesurfpatch(const double* gx, const double* gy, const double* gz, double step_a,
                            double step_b, list_hdr* points) {
  // Without a list there is nobody to receive the points: nothing to compute.
  if (!points) return 0;
  // The result of the body is dropped, so missing coordinates and exhausted memory also end in 0.
  // The guard still keeps the exception inside the library.
  kv::guarded("kv_bsplinesurfpatch", 0, [&] {
    return evaluateInto(PatchBasis::kBSpline, gx, gy, gz, points, step_a, step_b);
  });
  return 0;
}

}  // extern "C"
