// A ring answers as a plain vector of its vertices would, whether it keeps its
// vertices itself or on the heap: each edit is made to both, on rings of every
// length up to past what a ring keeps itself, and the ring is copied and moved
// on the way.

#include "breakdown/ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using areasplit::Ring;
using areasplit::RingVertex;

// Each k gives different coordinates and a different bulge, so a misplaced vertex shows. Eighths
// of small integers are exact in binary, which lets the checks compare with plain equality.
RingVertex vertexOf(std::size_t k) {
  const double x = static_cast<double>(k);
  return {{x, -x}, x / 8};
}

void expectSame(const Ring& ring, const std::vector<RingVertex>& expected, std::size_t length,
                const char* after) {
  // Stops this helper before the loop could index past the shorter side; the calling test itself
  // carries on.
  ASSERT_EQ(ring.size(), expected.size()) << after << ", ring of " << length;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ring.point(i).x, expected[i].point.x)
        << after << ", ring of " << length << " at " << i;
    EXPECT_EQ(ring.point(i).y, expected[i].point.y)
        << after << ", ring of " << length << " at " << i;
    EXPECT_EQ(ring[i].bulge, expected[i].bulge) << after << ", ring of " << length << " at " << i;
  }
  // The span and the index operator must reach the same storage. Taking ring[0] needs a ring that
  // is not empty, which every step below keeps.
  EXPECT_EQ(ring.vertices().data(), &ring[0]) << after << ", ring of " << length;
}

TEST(BreakdownRing, EditsAsAVectorOfItsVertices) {
  constexpr std::size_t kLongest = 30;
  for (std::size_t length = 1; length <= kLongest; ++length) {
    std::vector<RingVertex> expected;
    Ring appended;
    for (std::size_t k = 0; k < length; ++k) {
      appended.append(vertexOf(k));
      expected.push_back(vertexOf(k));
    }
    expectSame(appended, expected, length, "appending");
    expectSame(Ring(expected), expected, length, "made from the vertices");

    Ring copied(appended);
    // The new vertex lands one past the given index: for length 5 it goes after index 2, to index
    // 3. For length 1 that is the end.
    copied.insertAfter(length / 2, vertexOf(100));
    expected.insert(std::next(expected.begin(), static_cast<std::ptrdiff_t>(length / 2) + 1),
                    vertexOf(100));
    expectSame(copied, expected, length, "inserting into a copy");

    Ring moved(std::move(copied));
    expectSame(moved, expected, length, "moving");
    EXPECT_TRUE(copied.empty()) << length;  // NOLINT: a moved ring is left empty

    // The argument refers into the ring's own storage, so its value must survive if appending
    // moves the vertices elsewhere.
    moved.append(moved[0]);
    expected.push_back(expected[0]);
    expectSame(moved, expected, length, "appending its own head");

    // The cyclic order stays and only the start shifts: for length 10 the vertex at 3 becomes the
    // head and the old 0 to 2 go to the end.
    moved.makeHead(length / 3);
    std::rotate(expected.begin(),
                std::next(expected.begin(), static_cast<std::ptrdiff_t>(length / 3)),
                expected.end());
    expectSame(moved, expected, length, "making a new head");

    moved.remove(length / 4);
    expected.erase(std::next(expected.begin(), static_cast<std::ptrdiff_t>(length / 4)));
    expectSame(moved, expected, length, "removing a vertex");

    // The bound is inclusive and the head stays. For length 5 the ring holds 6 vertices here, 1 to
    // 3 go and 3 remain; for length 1 it holds 2 and keeps 1.
    const std::size_t through = (length + 1) / 2;
    moved.removeAfterHeadThrough(through);
    expected.erase(std::next(expected.begin()),
                   std::next(expected.begin(), static_cast<std::ptrdiff_t>(through) + 1));
    expectSame(moved, expected, length, "removing after the head");

    Ring assigned;
    assigned = moved;
    expectSame(assigned, expected, length, "assigning a copy");
    // The target still holds its original vertices, so the move has to replace them, not add to
    // them.
    appended = std::move(assigned);
    expectSame(appended, expected, length, "assigning by a move");
    for (std::size_t k = 0; k < kLongest; ++k) {
      appended.append(vertexOf(200 + k));
      expected.push_back(vertexOf(200 + k));
    }
    expectSame(appended, expected, length, "growing past what a ring keeps itself");
  }
}

}  // namespace
