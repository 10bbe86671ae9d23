#pragma once
// Compares a point coordinate by coordinate, so that a failure names the one that is off.

#include "kernel/kvlist.h"

#include <gtest/gtest.h>

inline void expectNear(const pnt_3d& actual, const pnt_3d& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
