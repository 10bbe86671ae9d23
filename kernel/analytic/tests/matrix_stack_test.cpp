/*
 * Saves and restores matrices in a linked list that acts as a store keyed by identifier and matrix
 * kind, not as a last-in first-out stack. A store replaces the record with the same key or adds
 * one, a restore copies its values out, and disposing frees the records together with the list.
 */
#include "kernel/kvanalytic.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::array<double, 9> filled2d(double value) {
  std::array<double, 9> m;
  m.fill(value);
  return m;
}

TEST(MatrixStack, StoringUnderAnIdentifierAgainOverwrites) {
  list_hdr* stack = ll_create_list();
  // The array is a temporary that dies with this statement, so the list has to hold its own copy
  // of the nine values.
  EXPECT_EQ(kv_storematrix2d(stack, 1, filled2d(1).data()), 0);
  EXPECT_EQ(kv_storematrix2d(stack, 2, filled2d(2).data()), 0);
  EXPECT_EQ(kv_storematrix2d(stack, 1, filled2d(3).data()), 0);
  EXPECT_EQ(ll_get_list_count(stack), 2);
  EXPECT_EQ(ll_get_datatype(stack), LL_MATRIXREC_2D);

  auto out = filled2d(9);
  EXPECT_EQ(kv_restorematrix2d(stack, 1, out.data()), 0);
  EXPECT_EQ(out, filled2d(3));
  EXPECT_EQ(kv_restorematrix2d(stack, 3, out.data()), 1);
  EXPECT_EQ(out, filled2d(3));  // unchanged
  EXPECT_EQ(kv_disposematrix2d(stack), 0);
}

TEST(MatrixStack, NullAndEmptyStacks) {
  auto m = filled2d(1);
  EXPECT_EQ(kv_storematrix2d(nullptr, 1, m.data()), 1);
  EXPECT_EQ(kv_restorematrix2d(nullptr, 1, m.data()), 1);
  list_hdr empty{};
  EXPECT_EQ(kv_restorematrix2d(&empty, 1, m.data()), 1);
  // This header is a local variable, so the dispose has to return 6 without freeing it.
  EXPECT_EQ(kv_disposematrix2d(&empty), 6);
  EXPECT_EQ(kv_disposematrix3d(nullptr), 6);
}

// The two kinds of saved matrix never stand in for each other, even when they
// share an identifier in one list.
TEST(MatrixStack, KindsAreKeptApart) {
  list_hdr* stack = ll_create_list();
  std::array<double, 16> space;
  space.fill(4);
  EXPECT_EQ(kv_storematrix2d(stack, 7, filled2d(1).data()), 0);
  EXPECT_EQ(kv_storematrix3d(stack, 7, space.data()), 0);
  EXPECT_EQ(ll_get_list_count(stack), 2);

  std::array<double, 16> spaceOut{};
  EXPECT_EQ(kv_restorematrix3d(stack, 7, spaceOut.data()), 0);
  EXPECT_EQ(spaceOut, space);
  auto planeOut = filled2d(0);
  EXPECT_EQ(kv_restorematrix2d(stack, 7, planeOut.data()), 0);
  EXPECT_EQ(planeOut, filled2d(1));
  EXPECT_EQ(kv_restorematrix3d(stack, 8, spaceOut.data()), 1);
  EXPECT_EQ(kv_disposematrix3d(stack), 0);  // frees both kinds and the list
}

TEST(MatrixStack, CreatedRecordsAreFreedByThePurgeNames) {
  matrixrec2d* plane = kv_create_matrixrec2d();
  matrixrec3d* space = kv_create_matrixrec3d();
  ASSERT_NE(plane, nullptr);
  ASSERT_NE(space, nullptr);
  // No list owns these two records, so each is freed by its own call.
  kv_purge_matrixrec2d(plane);
  kv_purge_matrixrec3d(space);
}

}  // namespace
