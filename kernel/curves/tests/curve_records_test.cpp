/*
 * Follows curve records through creation, copying, clearing and purging, and checks who owns the
 * lists on them. filledCurve puts something in each list and field so that a copy or a clear that
 * misses one is noticed. Clearing has two forms: one empties the lists and keeps their headers,
 * the other frees the headers too, after which the record needs kv_init_curve before its lists can
 * be used again. The last test does the same for the separate curv record, which holds plain
 * arrays.
 */
#include "curve_fixtures.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Compares each entry and prints its index, so a failure names the element that differs.
void expectIdentity(const curve* c) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(c->basis[i], identity[i]) << i;
}

// A curve with items on every list, statistics of both kinds and one stray item.
curve* filledCurve() {
  curve* c = kv_create_curve();
  c->curve_type = KV_NURBS_2D;
  c->degree = 3;
  c->mode = 4;
  c->step = 0.25;
  // Entry 5 lies on the diagonal and is 1 in the identity, so a 7 here tells a copied basis from a
  // fresh one.
  c->basis[5] = 7.0;
  kv_put_xypolyheap(std::vector<pnt_2d>{{1, 2}, {3, 4}}.data(), 2, c->ctrl_pnts);
  kv_put_xypolyheap(std::vector<pnt_2d>{{5, 6}}.data(), 1, c->curve_pnts);
  // The weights become 0.5 and 1.5 and the knots 1.0 and 3.0; different values reveal lists that
  // were swapped.
  for (double value : {0.5, 1.5}) {
    double* w = kv_create_rnumber();
    *w = value;
    ll_add_list_item(c->weights, LL_TAIL, w, LL_RNUMBER);
    double* k = kv_create_rnumber();
    *k = value * 2;
    ll_add_list_item(c->knots, LL_TAIL, k, LL_RNUMBER);
  }
  curve_stats_2d* flat = kv_create_curve_stats_2d();
  flat->t = 0.125;
  flat->tangent.dx = 1.0;
  ll_add_list_item(c->curve_stats, LL_TAIL, flat, LL_CURVE_STATS_2D);
  curve_stats_3d* space = kv_create_curve_stats_3d();
  space->normal.dz = -1.0;
  ll_add_list_item(c->curve_stats, LL_TAIL, space, LL_CURVE_STATS_3D);
  // A plain number is neither kind of statistics. A copy is expected to leave it out, so three
  // items here become two there.
  ll_add_list_item(c->curve_stats, LL_TAIL, kv_create_rnumber(), LL_RNUMBER);
  return c;
}

TEST(CurveRecords, CreateGivesEmptyListsAndIdentityBasis) {
  curve* c = kv_create_curve();
  ASSERT_NE(c, nullptr);
  for (list_hdr* list : {c->ctrl_pnts, c->curve_pnts, c->curve_stats, c->knots, c->weights}) {
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(curves::isEmptyHeader(list));
  }
  EXPECT_EQ(c->curve_type, 0u);
  EXPECT_EQ(c->degree, 0);
  EXPECT_EQ(c->mode, 0u);
  EXPECT_EQ(c->step, 0.0);
  expectIdentity(c);
  EXPECT_EQ(kv_purge_curve(c), 0);

  curve_stats_3d* stats = kv_create_curve_stats_3d();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->t, 0.0);
  EXPECT_EQ(stats->normal.dz, 0.0);
  kv_purge_curve_stats_3d(stats);
}

TEST(CurveRecords, CopyIsDeepAndKeepsOnlyStatistics) {
  curve* c = filledCurve();
  curve* copy = kv_copy_curve(c);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->curve_type, c->curve_type);
  EXPECT_EQ(copy->degree, 3);
  EXPECT_EQ(copy->mode, 4u);
  EXPECT_EQ(copy->step, 0.25);
  EXPECT_EQ(copy->basis[5], 7.0);
  // Differing data pointers show that the vertices themselves were duplicated, so both records can
  // be purged independently.
  EXPECT_NE(copy->ctrl_pnts->head->data, c->ctrl_pnts->head->data);
  EXPECT_EQ(curves::seqnrs(copy->ctrl_pnts), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(curves::points(copy->curve_pnts).size(), 1u);
  EXPECT_EQ(curves::values(copy->weights), (std::vector<double>{0.5, 1.5}));
  EXPECT_EQ(curves::values(copy->knots), (std::vector<double>{1.0, 3.0}));
  ASSERT_EQ(copy->curve_stats->count, 2);
  EXPECT_EQ(copy->curve_stats->head->datatype, LL_CURVE_STATS_2D);
  EXPECT_EQ(static_cast<curve_stats_2d*>(copy->curve_stats->head->data)->t, 0.125);
  EXPECT_EQ(static_cast<curve_stats_3d*>(copy->curve_stats->tail->data)->normal.dz, -1.0);
  EXPECT_EQ(kv_copy_curve(nullptr), nullptr);
  EXPECT_EQ(kv_purge_curve(copy), 0);
  EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(CurveRecords, ClearEmptiesOrFreesTheLists) {
  curve* c = filledCurve();
  // With 0 the five headers survive and can be filled again; with 1, further down, they are freed
  // and the fields set to null.
  kv_clear_curve(c, 0);
  for (list_hdr* list : {c->ctrl_pnts, c->curve_pnts, c->curve_stats, c->knots, c->weights}) {
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(curves::isEmptyHeader(list));
  }
  EXPECT_EQ(c->curve_type, 0u);
  EXPECT_EQ(c->degree, 0);
  expectIdentity(c);

  kv_clear_curve(c, 1);
  for (list_hdr* list : {c->ctrl_pnts, c->curve_pnts, c->curve_stats, c->knots, c->weights})
    EXPECT_EQ(list, nullptr);
  kv_init_curve(c);
  EXPECT_NE(c->ctrl_pnts, nullptr);
  // Purging afterwards checks that a record whose list pointers are null can still be freed.
  kv_clear_curve(c, 1);
  EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(CurveRecords, PurgeKeepsARecordWhoseListItCannotFree) {
  curve* c = kv_create_curve();
  int32_t foreign = 5;
  // The item points at a local variable under a datatype the purge cannot free. The purge returns
  // 9 and must leave the record intact, because the test goes on using it.
  ll_add_list_item(c->ctrl_pnts, LL_TAIL, &foreign, LL_POLYFACE_3D);
  EXPECT_EQ(kv_purge_curve(c), 9);
  // The item is taken off the list without freeing its data, which lives on the stack. After that
  // the record can be purged normally.
  ll_delete_list_item(c->ctrl_pnts, LL_HEAD, LL_HEAD);
  EXPECT_EQ(kv_purge_curve(c), 0);
  EXPECT_EQ(kv_purge_curve(nullptr), 0);
}

TEST(CurveRecords, InterpolatedCurveDefaults) {
  curv* c = kv_create_curv();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->polynomial, 1);
  EXPECT_EQ(c->open, 1);
  EXPECT_EQ(c->planar, 1);
  EXPECT_EQ(c->dim, 0);
  EXPECT_EQ(c->ctrl_coords, nullptr);
  // The record owns this block from here on, while ctrl_coords stays null, so the purge meets one
  // array that is set and one that is not.
  c->knot_vec = static_cast<double*>(std::calloc(4, sizeof(double)));
  kv_purge_curv(c);
  kv_purge_curv(nullptr);
}

}  // namespace
