#pragma once
// Outline chains, piece lists and generated floor plans for the breakdown's
// tests and benchmark.

#include "breakdown/areasplit.h"

#include <cstdint>
#include <random>
#include <vector>

namespace areasplit_test {

struct Corner {
  double x;
  double y;
  double bulge = 0.0;
};

// A BreakdownVertex chain of the corners, alive as long as the object.
class Chain {
 public:
  explicit Chain(const std::vector<Corner>& corners);
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;
  const BreakdownVertex* head() const { return vertices_.empty() ? nullptr : vertices_.data(); }

 private:
  std::vector<BreakdownVertex> vertices_;
};

// The same outline run the other way round: each bulge moves to the side's
// new start vertex and changes sign.
std::vector<Corner> reversed(const std::vector<Corner>& corners);

// The signed areas of the circular segments of a counter-clockwise outline,
// each bowed out of it for a positive bulge, from the closed formula.
double exactSegments(const std::vector<Corner>& counterClockwise);

// The pieces of one CalcArea call, freed by DeleteCalcs.
class Pieces {
 public:
  Pieces() = default;
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;
  ~Pieces();

  BreakdownPiece** list() { return &head_; }
  std::vector<const BreakdownPiece*> all() const;
  double sumOfAreas() const;

 private:
  BreakdownPiece* head_ = nullptr;
};

// Sets the options for the life of the object, then the defaults again.
class ScopedOptions {
 public:
  explicit ScopedOptions(const BreakdownOptions& options);
  ~ScopedOptions();
  ScopedOptions(const ScopedOptions&) = delete;
  ScopedOptions& operator=(const ScopedOptions&) = delete;
};

inline constexpr BreakdownOptions kDefaultOptions{0x0A, 50, 1, 1e-5};

// Counter-clockwise outlines of floor plans drawn on a grid of whole units:
// a row of columns, each spanning a floor and a ceiling that differ from its
// neighbours', so that every column adds four corners. With chamfers, some of
// the four outer corners of the end columns are cut off slanting. With
// bulges, some floors and ceilings become arcs, bowed out or, clear of the
// opposite side, in, and some chamfers bow out.
class FloorPlans {
 public:
  explicit FloorPlans(std::uint64_t seed) : random_(seed) {}
  std::vector<Corner> next(int columns, bool withBulges, bool withChamfers = false);

 private:
  struct Column {
    int left, right, floor, ceiling;
  };
  std::vector<Column> nextRow(int columns);
  // Cuts the convex corner off by the distance along both of its sides.
  void chamfer(std::vector<Corner>& corners, std::size_t at, double distance, double bulge);
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::mt19937_64 random_;
};

}  // namespace areasplit_test
