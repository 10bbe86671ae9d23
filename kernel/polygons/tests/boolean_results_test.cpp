// The Boolean operations give bit for bit the results they gave when these
// checksums were taken, over generated pairs that cross, share stretches of
// boundary, meet at many equal x and come within the tolerance of each other:
// the order in which the overlay does its work may change, its results may
// not. The inputs are built from exact sums and products only, so that they
// are the same on every machine.

#include "kernel/kvclip.h"
#include "kernel/polygons/tests/polygon_fixtures.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

using Polygon = std::vector<pnt_2d>;

// FNV-1a over the words fed to it.
class Checksum {
 public:
  void add(uint64_t word) {
    for (int byte = 0; byte < 8; ++byte) {
      value_ = (value_ ^ ((word >> (8 * byte)) & 0xff)) * 0x100000001b3ULL;
    }
  }
  void add(double v) { add(std::bit_cast<uint64_t>(v)); }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ULL;
};

// The result code, outline sizes and every output coordinate of the four
// operations on the pair.
void addResults(const Polygon& subject, const Polygon& clip, Checksum& sum) {
  for (int32_t operation = 0; operation <= 3; ++operation) {
    const VertexList a = vertexList(subject), b = vertexList(clip), out = vertexList({});
    std::vector<int32_t> counts(subject.size() + clip.size() + 8);
    const int32_t result = kv_clippoly_2d(a.get(), b.get(), operation, out.get(), counts.data());
    sum.add(static_cast<uint64_t>(static_cast<int64_t>(result)));
    for (int32_t k = 0; k < result; ++k) sum.add(static_cast<uint64_t>(counts[k]));
    vorn::forEachItem(out.get(), [&](const list_item& item) {
      const auto* v = static_cast<const poly_2d*>(item.data);
      sum.add(v->x);
      sum.add(v->y);
    });
  }
}

// A whole number in [low, high], the same from every standard library.
int draw(std::mt19937& random, int low, int high) {
  return low + static_cast<int>(random() % static_cast<uint32_t>(high - low + 1));
}

// A rectilinear plan of bays along a front, each as deep as its room.
Polygon floorPlan(std::mt19937& random, double x0, double y0) {
  const int bays = draw(random, 3, 40);
  Polygon points{{x0, y0}, {x0 + 2.0 * bays, y0}};
  for (int i = bays; i-- > 0;) {
    const double depth = draw(random, 2, 6);
    points.push_back({x0 + 2.0 * (i + 1), y0 + depth});
    points.push_back({x0 + 2.0 * i, y0 + depth});
  }
  return points;
}

// A star whose vertices lie on sixteen rays of whole steps at whole
// multiples of the step: its edges meet the other star's along shared rays,
// at shared vertices and across.
Polygon compassStar(std::mt19937& random, double cx, double cy) {
  static constexpr double kRays[16][2] = {{1, 0},  {2, 1},  {1, 1},  {1, 2},   {0, 1},   {-1, 2},
                                          {-1, 1}, {-2, 1}, {-1, 0}, {-2, -1}, {-1, -1}, {-1, -2},
                                          {0, -1}, {1, -2}, {1, -1}, {2, -1}};
  Polygon points;
  for (const auto& ray : kRays) {
    const double r = draw(random, 1, 6);
    points.push_back({cx + r * ray[0], cy + r * ray[1]});
  }
  return points;
}

// The polygon with every vertex moved by whole multiples of 4e-8 on each
// axis: within the tolerance of where it was, or just beyond it.
Polygon nudged(std::mt19937& random, Polygon polygon) {
  for (pnt_2d& p : polygon) {
    p.x += 4e-8 * draw(random, -3, 3);
    p.y += 4e-8 * draw(random, -3, 3);
  }
  return polygon;
}

struct Family {
  const char* name;
  std::function<std::pair<Polygon, Polygon>(std::mt19937&)> pair;
  uint64_t checksum;
};

TEST(BooleanResults, StayBitForBitWhatTheyWere) {
  const Family families[] = {
      {"floor plans moved by whole and half bays",
       [](std::mt19937& r) {
         Polygon subject = floorPlan(r, 0, 0);
         const double x = draw(r, -4, 8) / 2.0, y = draw(r, -2, 4) / 2.0;
         return std::pair{subject, floorPlan(r, x, y)};
       },
       2144212217345352486ULL},
      {"compass stars about nearby centres",
       [](std::mt19937& r) {
         Polygon subject = compassStar(r, 0, 0);
         const double x = draw(r, -2, 2), y = draw(r, -2, 2);
         return std::pair{subject, compassStar(r, x, y)};
       },
       3682870956089436276ULL},
      {"compass stars and their nudged copies",
       [](std::mt19937& r) {
         Polygon star = compassStar(r, 0, 0);
         return std::pair{star, nudged(r, star)};
       },
       3928521854210990543ULL},
      {"floor plans and nudged plans",
       [](std::mt19937& r) {
         Polygon plan = floorPlan(r, 0, 0);
         return std::pair{plan, nudged(r, floorPlan(r, 1, 1))};
       },
       745218939192611296ULL},
  };
  for (const Family& family : families) {
    std::mt19937 random(37);
    Checksum sum;
    for (int k = 0; k < 200; ++k) {
      const auto [subject, clip] = family.pair(random);
      addResults(subject, clip, sum);
    }
    EXPECT_EQ(sum.value(), family.checksum) << family.name;
  }
}

}  // namespace
