// An outline's vertex chain holds its vertices linked one after another wherever they lie:
// a room's few in the chain itself, longer outlines' on the heap, and either after a move,
// as a vector of the same vertices linked in place holds them.

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "app/model/breakdown_chain.h"

namespace vorn {
namespace {

std::vector<BreakdownVertex> verticesOf(std::size_t count, double first) {
  std::vector<BreakdownVertex> vertices;
  for (std::size_t i = 0; i < count; ++i)
    vertices.push_back({first + double(i), -double(i), 0.125 * double(i), nullptr});
  return vertices;
}

BreakdownChain chainOf(const std::vector<BreakdownVertex>& vertices, bool reserved) {
  BreakdownChain chain;
  if (reserved) chain.reserve(vertices.size());
  for (const BreakdownVertex& vertex : vertices) chain.push_back(vertex);
  LinkChain(chain);
  return chain;
}

// The chain holds the vertices in order, the vector linked in place as the chain is:
// each vertex links the next of the chain's own, the last none.
void expectHolds(const BreakdownChain& chain, std::vector<BreakdownVertex> vertices) {
  ASSERT_EQ(chain.size(), vertices.size());
  EXPECT_EQ(chain.empty(), vertices.empty());
  EXPECT_EQ(LinkChain(vertices), vertices.empty() ? nullptr : vertices.data());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    EXPECT_EQ(chain[i].x, vertices[i].x);
    EXPECT_EQ(chain[i].y, vertices[i].y);
    EXPECT_EQ(chain[i].bulge, vertices[i].bulge);
    const bool last = vertices[i].next == nullptr;
    EXPECT_EQ(chain[i].next, last ? nullptr : chain.data() + i + 1) << i;
  }
}

TEST(BreakdownChains, HoldTheirVerticesLinkedWhereverTheyLieAndHoweverTheyMove) {
  for (std::size_t count = 0; count <= 9; ++count) {
    for (const bool reserved : {false, true}) {
      SCOPED_TRACE(::testing::Message() << count << " vertices, reserved " << reserved);
      const std::vector<BreakdownVertex> vertices = verticesOf(count, 1);
      BreakdownChain built = chainOf(vertices, reserved);
      expectHolds(built, vertices);
      BreakdownChain moved(std::move(built));
      expectHolds(moved, vertices);
      expectHolds(built, {});
      // Into chains that hold vertices of their own, in themselves and on the heap.
      for (const std::size_t before : {std::size_t{0}, std::size_t{3}, std::size_t{7}}) {
        BreakdownChain target = chainOf(verticesOf(before, 100), false);
        BreakdownChain source = chainOf(vertices, reserved);
        target = std::move(source);
        expectHolds(target, vertices);
        expectHolds(source, {});
        // A chain moved from takes new vertices as a new one.
        source.push_back(vertices.empty() ? BreakdownVertex{} : vertices.front());
        LinkChain(source);
        EXPECT_EQ(source.size(), 1u);
        EXPECT_EQ(source.front().next, nullptr);
      }
      built.clear();
      expectHolds(moved, vertices);
    }
  }
}

}  // namespace
}  // namespace vorn
