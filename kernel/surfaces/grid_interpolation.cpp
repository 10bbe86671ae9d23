/*
 * Estimates a height for every node of a regular grid from scattered points. The points are first
 * sorted into three bands along x; each node then scans the bands that its radius touches and
 * offers every point in range to one of eight direction sectors. Each sector keeps its nearest
 * few, so a dense cluster on one side cannot drown out the points on the others. The kept points
 * are blended into the height, and no state outlives the call.
 */
#include "kernel/surfaces/grid_interpolation.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv {
namespace {

constexpr double kEps = 1e-7;
constexpr double kNoHeight = 1.7e200;
constexpr double kTanHalfSector = 0.414213562;
constexpr int kBands = 3;
constexpr int kKept = 3;

// a <= b within the relative tolerance.
bool atMost(double a, double b) { return vorn::Tolerance{kEps}.le(a, b); }

// The 45-degree sector of the direction, counted counter-clockwise from +x.
int sectorOf(double dx, double dy) {
  const bool right = dx >= -kEps;
  const bool up = dy >= -kEps;
  const int quadrant = up ? (right ? 0 : 1) : (right ? 3 : 2);
  // The direction turned back into the first quadrant.
  static constexpr int kTurn[4][4] = {{1, 0, 0, 1}, {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0}};
  const int* t = kTurn[quadrant];
  const double u = t[0] * dx + t[1] * dy;
  const double v = t[2] * dx + t[3] * dy;
  const double length = std::hypot(u, v);
  // The tangent of half the angle, v / (length + u), grows from 0 to 1 over the quadrant, so
  // comparing it with tan 22.5 degrees halves the quadrant without an arctangent. For (-1, 2) the
  // quadrant is 1, u = 2, v = 1 and the tangent 0.236, which gives sector 2. A point on the node
  // itself has length 0 and falls into sector 0.
  const double tanHalf = length + u > 0 ? v / (length + u) : 0;
  const bool firstHalf = atMost(quadrant + tanHalf, quadrant + kTanHalfSector);
  return 2 * quadrant + (firstHalf ? 0 : 1);
}

struct Candidate {
  double d2;
  double z;
};

// The nearest candidates of one sector, nearest first.
struct Sector {
  std::array<Candidate, kKept> kept{};
  int count = 0;

  void offer(const Candidate& c) {
    // Passes every kept entry that is not farther by more than the tolerance, so among equals the
    // first offered stays ahead. With squared distances 1, 4, 9 kept, an offer of 4 lands at index
    // 2 and replaces the 9.
    int at = 0;
    while (at < count && !(kept[at].d2 - c.d2 > vorn::Tolerance{kEps}.allowance(c.d2))) ++at;
    if (at == kKept) return;
    for (int k = std::min(count, kKept - 1); k > at; --k) kept[k] = kept[k - 1];
    kept[at] = c;
    if (count < kKept) ++count;
  }
};

double nodeHeight(const std::array<Sector, 8>& sectors) {
  double weighted = 0;
  double weights = 0;
  const Candidate* hit = nullptr;
  for (const Sector& sector : sectors)
    for (int k = 0; k < sector.count; ++k) {
      const Candidate& c = sector.kept[k];
      // d2 is already squared, so this is the fourth power of the distance: a point 2 away has
      // weight 1/16.
      const double w = c.d2 * c.d2;
      // A point this close, within about 0.018, gives the node its own height and is never divided
      // by. If there are several, the last one met counts.
      if (w <= kEps) {
        hit = &c;
        continue;
      }
      weighted += c.z / w;
      weights += 1 / w;
    }
  if (hit) return hit->z;
  return weights > 0 ? weighted / weights : kNoHeight;
}

}  // namespace

std::vector<pnt_3d> interpolateGrid(const std::vector<pnt_3d>& points, const GridFrame& frame) {
  // Points sorted into three bands along x, so that a node looks only at the
  // bands its reach overlaps.
  const double low = frame.x0 - frame.margin;
  const double high = frame.x0 + (frame.rowLength - 1) * frame.dx + frame.margin;
  const double width = (high - low) / kBands;
  std::array<std::vector<pnt_3d>, kBands> bands;
  for (const pnt_3d& p : points) {
    if (!atMost(low, p.x) || !atMost(p.x, high)) continue;
    // Every point goes into exactly one band, so none is weighted twice; one on an edge goes to
    // the lower band.
    int band = 0;
    while (band + 1 < kBands && !atMost(p.x, low + (band + 1) * width)) ++band;
    bands[band].push_back(p);
  }

  const double r = frame.radius;
  std::vector<pnt_3d> nodes;
  nodes.reserve(static_cast<std::size_t>(frame.rows) * frame.rowLength);
  for (int32_t row = 0; row < frame.rows; ++row) {
    for (int32_t column = 0; column < frame.rowLength; ++column) {
      const double x = frame.x0 + column * frame.dx;
      const double y = frame.y0 + row * frame.dy;
      std::array<Sector, 8> sectors{};
      for (int band = 0; band < kBands; ++band) {
        const double bandLow = low + band * width;
        // The edges carry the same kind of tolerance as the sorting, so a point placed slightly
        // past its band's edge is still found.
        if (!atMost(bandLow, x + r) || !atMost(x - r, bandLow + width)) continue;
        for (const pnt_3d& p : bands[band]) {
          // The square around the circle is a cheap first test. With r = 5 an offset of (4, 4)
          // passes it, but its d2 of 32 exceeds 25 and fails the next.
          if (std::fabs(p.x - x) > r || std::fabs(p.y - y) > r) continue;
          const double d2 = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
          if (!atMost(d2, r * r)) continue;
          sectors[sectorOf(p.x - x, p.y - y)].offer({d2, p.z});
        }
      }
      nodes.push_back({x, y, nodeHeight(sectors)});
    }
  }
  return nodes;
}

}  // namespace kv
