/*
 * Turns corner lists into linked vertex chains, works out arc areas by formula and generates
 * random floor plans for the tests. A plan starts as a row of touching columns, becomes one
 * counterclockwise outline, and may then have its end corners chamfered. Piece lists and options
 * are cleared up when their holders go out of scope.
 */
#include "breakdown/tests/breakdown_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace areasplit_test {

Chain::Chain(const std::vector<Corner>& corners) {
  vertices_.reserve(corners.size());
  for (const Corner& c : corners) vertices_.push_back({c.x, c.y, c.bulge, nullptr});
  // Linked only once the vertices are all in place, since a growing vector could move them; the
  // last keeps its null next.
  for (std::size_t i = 1; i < vertices_.size(); ++i) vertices_[i - 1].next = &vertices_[i];
}

std::vector<Corner> reversed(const std::vector<Corner>& corners) {
  const std::size_t n = corners.size();
  std::vector<Corner> result;
  result.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Corner& at = corners[n - 1 - k];
    // The side that now starts here is the old side that ended here.
    const Corner& oldStart = corners[(2 * n - 2 - k) % n];
    // With 4 corners, k = 0 takes corner 3 and the bulge of corner 2; the sign flips because the
    // arc is now run the other way.
    result.push_back({at.x, at.y, -oldStart.bulge});
  }
  return result;
}

namespace {

// Needs a bulge other than 0, or the radius divides by zero. For bulge 1 and chord 2, theta is pi
// and the radius 1, so the area is pi / 2.
double exactSegment(const Corner& from, const Corner& to) {
  const double theta = 4 * std::atan(std::fabs(from.bulge));
  const double chord = std::hypot(to.x - from.x, to.y - from.y);
  const double radius = chord / (2 * std::sin(theta / 2));
  return std::copysign(radius * radius / 2 * (theta - std::sin(theta)), from.bulge);
}

}  // namespace

double exactSegments(const std::vector<Corner>& counterClockwise) {
  double sum = 0;
  for (std::size_t i = 0; i < counterClockwise.size(); ++i) {
    if (counterClockwise[i].bulge == 0) continue;
    sum += exactSegment(counterClockwise[i], counterClockwise[(i + 1) % counterClockwise.size()]);
  }
  return sum;
}

Pieces::~Pieces() { DeleteCalcs(&head_); }

std::vector<const BreakdownPiece*> Pieces::all() const {
  std::vector<const BreakdownPiece*> pieces;
  for (const BreakdownPiece* p = head_; p; p = p->next) pieces.push_back(p);
  return pieces;
}

double Pieces::sumOfAreas() const {
  double sum = 0.0;
  for (const BreakdownPiece* p = head_; p; p = p->next) sum += p->area;
  return sum;
}

ScopedOptions::ScopedOptions(const BreakdownOptions& options) { SetOptions(&options); }

// Sets the defaults, not the options held before, so an inner scope does not bring back an outer
// one's.
ScopedOptions::~ScopedOptions() { SetOptions(&kDefaultOptions); }

std::vector<FloorPlans::Column> FloorPlans::nextRow(int columns) {
  std::vector<Column> row;
  int x = 0;
  for (int i = 0; i < columns; ++i) {
    const int width = between(2, 6);
    Column column{x, x + width, 0, between(3, 8)};
    if (i > 0) {
      const Column& before = row.back();
      // Floor and ceiling change at every column, and the spans overlap.
      do {
        // Neighbours share at least 2 units of height: beside a column from 0 to 5, a floor of 3
        // can pass, one of 4 is drawn again.
        column.floor = before.floor + between(-3, 3);
        column.ceiling = before.ceiling + between(-3, 3);
      } while (column.floor == before.floor || column.ceiling == before.ceiling ||
               column.ceiling - column.floor < 2 || column.floor >= before.ceiling - 1 ||
               before.floor >= column.ceiling - 1);
    }
    row.push_back(column);
    x += width;
  }
  return row;
}

void FloorPlans::chamfer(std::vector<Corner>& corners, std::size_t at, double distance,
                         double bulge) {
  const std::size_t n = corners.size();
  const Corner corner = corners[at];
  const auto toward = [&](const Corner& other) {
    const double length = std::hypot(other.x - corner.x, other.y - corner.y);
    return Corner{corner.x + distance * (other.x - corner.x) / length,
                  corner.y + distance * (other.y - corner.y) / length};
  };
  Corner before = toward(corners[(at + n - 1) % n]);
  Corner after = toward(corners[(at + 1) % n]);
  before.bulge = bulge;
  after.bulge = corner.bulge;
  // The second point takes the corner's slot and its bulge, as the side after the corner now
  // starts there; the first goes in before it with the chamfer's bulge.
  corners[at] = after;
  corners.insert(corners.begin() + static_cast<std::ptrdiff_t>(at), before);
}

std::vector<Corner> FloorPlans::next(int columns, bool withBulges, bool withChamfers) {
  const std::vector<Column> row = nextRow(columns);

  // A bulge bows a floor or ceiling out, or in by less than half the column's
  // height, so that facing arcs stay apart.
  const auto bulgeFor = [&](const Column& c) {
    if (!withBulges || between(0, 2) == 0) return 0.0;
    if (between(0, 1) == 0) return 0.1 * between(1, 9);
    const double width = c.right - c.left, height = c.ceiling - c.floor;
    // An arc rises by half its chord times its bulge: for width 6 and height 3, at most 0.45 * 0.9
    // * 3 = 1.215, under half the height.
    return -std::min(0.9, 0.9 * height / width) * 0.1 * between(1, 9);
  };
  std::vector<Corner> corners;
  for (const Column& c : row) {
    corners.push_back({double(c.left), double(c.floor), bulgeFor(c)});
    corners.push_back({double(c.right), double(c.floor)});
  }
  for (auto c = row.rbegin(); c != row.rend(); ++c) {
    corners.push_back({double(c->right), double(c->ceiling), bulgeFor(*c)});
    corners.push_back({double(c->left), double(c->ceiling)});
  }
  if (!withChamfers) return corners;

  // The outer corners of the end columns, from the last in the chain, each
  // with its column. Two chamfers on one side of a column leave part of it;
  // a bowed chamfer stays within the corner it cut off.
  const std::size_t k = row.size();
  const std::pair<std::size_t, const Column*> ends[] = {
      {4 * k - 1, &row.front()}, {2 * k, &row.back()}, {2 * k - 1, &row.back()}, {0, &row.front()}};
  // An insertion shifts only later corners, so going down from the highest index keeps the
  // remaining positions valid: three columns give 11, 6, 5 and 0.
  for (const auto& [at, column] : ends) {
    if (between(0, 1) == 0) continue;
    // A side of 2 gives 0.75, so two chamfers leave 0.5 of it.
    const double room =
        std::min(column->right - column->left, column->ceiling - column->floor) / 2.0 - 0.25;
    const double bulge = withBulges && between(0, 1) == 0 ? 0.1 * between(1, 4) : 0.0;
    chamfer(corners, at, std::min(room, 0.5 * between(1, 3)), bulge);
  }
  return corners;
}

}  // namespace areasplit_test
