#pragma once
// Two images compared pixel for pixel, in a way a failure can be looked at: on a
// mismatch the drawn image and a map of the differing pixels are written under the
// build tree's test-failures/ folder and the message names both files.

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <string>

// The images match when they have the same size and every pixel the same colour,
// both read as RGB32. On a mismatch writes <test>.<label>.actual.png, `actual` itself,
// and <test>.<label>.diff.png, which spans both images: pure red where they differ or
// only one has a pixel, elsewhere `expected` faded three quarters towards white.
// `label` tells apart the comparisons of one test.
::testing::AssertionResult imagesMatch(const QImage& expected, const QImage& actual,
                                       const std::string& label);

// The part of the image within `part`, its pixels of a grey below `level` black and the
// rest white: for comparing drawings whose lines are alike but whose grey edges may not be.
QImage darkPixelsOf(const QImage& image, int level, const QRect& part);
