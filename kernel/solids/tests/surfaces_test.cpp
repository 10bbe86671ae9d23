/*
 * Checks copying, clearing and resetting of surfaces, using a small mesh in which some lists are
 * filled and others are absent. The absent lists matter as much as the filled ones, because
 * copying must cope with both. Each surface owns its lists, so the copies have to remain usable
 * after their source is purged.
 */
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "solid_fixtures.h"

#include <gtest/gtest.h>

namespace {

// A two-triangle mesh over four vertices with one weight.
surface* mesh() {
  // The two triangles are (0, 1, 2) and (0, 2, 3). The knot lists are left unset on purpose, and
  // there are fewer control points than vertices, so mixed-up lists would show in the counts.
  surface* patch = kv_create_surface();
  patch->surf_type = 315;
  patch->count_u = 2;
  patch->count_v = 3;
  patch->step_u = 0.5;
  patch->coef_y[3][2] = 7;
  const pnt_3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
  patch->vertices = kv_pnt3d_array_to_list(points, 4, LL_POLY_3D);
  patch->control_points = kv_pnt3d_array_to_list(points, 2, LL_PNT_3D);
  patch->weights = ll_create_list();
  double* weight = kv_create_rnumber();
  *weight = 0.25;
  ll_add_list_item(patch->weights, LL_TAIL, weight, LL_RNUMBER);
  patch->faces = ll_create_list();
  for (int32_t k = 0; k < 2; ++k) {
    polyface_3d* face = kv_create_polyface_3d();
    const int32_t indices[] = {0, k + 1, k + 2};
    kv_set_polyface_3d(k, 3, indices, nullptr, nullptr, face);
    ll_add_list_item(patch->faces, LL_TAIL, face, LL_POLYFACE_3D);
  }
  return patch;
}

TEST(Surfaces, CopyMakesSeparateListsAndFaces) {
  surface* source = mesh();
  surface* copy = kv_copy_surface(source, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->surf_type, 315);
  EXPECT_EQ(copy->count_u, 2);
  EXPECT_EQ(copy->count_v, 3);
  EXPECT_EQ(copy->step_u, 0.5);
  EXPECT_EQ(copy->coef_y[3][2], 7.0);
  ASSERT_NE(copy->faces, source->faces);
  ASSERT_EQ(copy->faces->count, 2);
  EXPECT_NE(copy->faces->head->data, source->faces->head->data);
  EXPECT_EQ(itemsOf<polyface_3d>(copy->faces)[1]->vertex_index[2], 3);
  EXPECT_EQ(copy->vertices->count, 4);
  // A list the source lacks stays null in the new surface.
  EXPECT_EQ(copy->knots_u, nullptr);
  EXPECT_EQ(ll_get_rnumber(copy->weights, LL_HEAD), 0.25);

  // Into a given surface: lists it lacks are made, the ones it has grow.
  surface* target = kv_create_surface();
  target->vertices = ll_create_list();
  EXPECT_EQ(kv_copy_surface(source, target), target);
  EXPECT_EQ(target->vertices->count, 4);
  EXPECT_EQ(target->faces->count, 2);
  // A null source returns null, not the target that was passed in.
  EXPECT_EQ(kv_copy_surface(nullptr, target), nullptr);

  kv_purge_surface(source);
  // The source is already purged, so this read works only if the faces were copied in full.
  EXPECT_EQ(itemsOf<polyface_3d>(copy->faces)[0]->vertex_index[1], 1);
  kv_purge_surface(copy);
  kv_purge_surface(target);
  kv_purge_surface(nullptr);
}

TEST(Surfaces, ClearKeepsTheHeadersAndInitForgetsThem) {
  surface* patch = mesh();
  list_hdr* faces = patch->faces;
  kv_clear_surface(patch);
  // Clearing empties the lists but keeps the same headers and the scalar fields, whereas clearing
  // a solid sets its list pointers to null.
  EXPECT_EQ(patch->faces, faces);
  EXPECT_EQ(patch->faces->count, 0);
  EXPECT_EQ(patch->vertices->count, 0);
  EXPECT_EQ(patch->weights->count, 0);
  EXPECT_EQ(patch->surf_type, 315);
  kv_clear_surface(nullptr);
  kv_purge_surface(patch);

  surface loose{};
  loose.count_u = 4;
  EXPECT_EQ(kv_init_surface(&loose), 0);
  EXPECT_EQ(loose.count_u, 0);
  // Here 1 means failure, while purging or clearing a null surface is simply accepted.
  EXPECT_EQ(kv_init_surface(nullptr), 1);
}

}  // namespace
