// The statuses, areas and pieces of generated floor plans, bit for bit as
// recorded in tests/data/generated_results.txt: the breakdown's speed-ups must
// not move a single result. On a difference the lines of this run are written
// to generated_results.actual in the working directory, to compare.

#include "breakdown/areasplit.h"
#include "breakdown/tests/breakdown_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using areasplit_test::Chain;
using areasplit_test::Corner;
using areasplit_test::FloorPlans;
using areasplit_test::Pieces;
using areasplit_test::reversed;

// FNV-1a over the bit patterns of the pieces' fields, in list order.
class Digest {
 public:
  void add(std::uint64_t word) {
    // Bytes are taken from the lowest up by shifting, so the digest does not depend on the byte
    // order of the machine.
    for (int i = 0; i < 8; ++i) {
      value_ = (value_ ^ ((word >> (8 * i)) & 0xFF)) * 0x100000001B3ULL;
    }
  }
  // Hashing the bits tells apart values that compare equal, such as 0.0 and -0.0.
  void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }
  void add(const pnt_2d& p) {
    add(p.x);
    add(p.y);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

// The order of the add calls is part of every recorded digest: moving, adding or dropping one
// changes the results even when the pieces are the same. The kind decides which geometry member is
// read.
void addPiece(Digest& digest, const BreakdownPiece& piece) {
  // The cast picks the integer overload; a plain int would be ambiguous between the integer and
  // the double one.
  digest.add(static_cast<std::uint64_t>(piece.kind));
  digest.add(piece.area);
  switch (piece.kind) {
    case BREAKDOWN_FOUR_CORNER:
      for (const pnt_2d& c : piece.geometry.four_corner.corners) digest.add(c);
      digest.add(piece.geometry.four_corner.longest_side);
      digest.add(piece.geometry.four_corner.adjoining_side);
      break;
    case BREAKDOWN_TRIANGLE:
      for (const pnt_2d& c : piece.geometry.triangle.corners) digest.add(c);
      digest.add(piece.geometry.triangle.base);
      digest.add(piece.geometry.triangle.height);
      break;
    case BREAKDOWN_CIRCULAR_SEGMENT:
      digest.add(piece.geometry.segment.start);
      digest.add(piece.geometry.segment.end);
      digest.add(piece.geometry.segment.bulge);
      digest.add(piece.geometry.segment.chord);
      break;
    case BREAKDOWN_POLYGON:
      for (const BreakdownVertex* v = piece.geometry.polygon.vertices; v; v = v->next) {
        digest.add(v->x);
        digest.add(v->y);
        digest.add(v->bulge);
      }
      break;
  }
}

std::string hexBits(double value) {
  // Sixteen hex digits and the terminating zero; 1.0 becomes 3ff0000000000000.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
  return text;
}

std::string resultLine(const std::string& name, const std::vector<Corner>& corners) {
  const Chain chain(corners);
  // Set beforehand so that the line has a definite area to print whatever the status.
  double area = 0;
  const int32_t simpleStatus = CalcAreaSimple(chain.head(), &area);
  Pieces pieces;
  const int32_t status = CalcArea(chain.head(), pieces.list());
  Digest digest;
  for (const BreakdownPiece* piece : pieces.all()) addPiece(digest, *piece);
  // The digest passes through a double only to reuse hexBits, which turns it back into the same
  // bits. With no pieces it is the starting value, cbf29ce484222325.
  return name + " simple " + std::to_string(simpleStatus) + " " + hexBits(area) + " calc " +
         std::to_string(status) + " pieces " + std::to_string(pieces.all().size()) + " " +
         hexBits(std::bit_cast<double>(digest.value()));
}

// Two neighbouring corners swapped, so that sides cross.
std::vector<Corner> twisted(std::vector<Corner> corners, int seed) {
  // The seed picks the corner, and the last one swaps with the first: seed 3 on 8 corners gives 21
  // % 8 = 5 and swaps 5 with 6. The list must not be empty, or the remainder divides by zero.
  const std::size_t at = static_cast<std::size_t>(seed * 7) % corners.size();
  std::swap(corners[at], corners[(at + 1) % corners.size()]);
  return corners;
}

// The plans of the cross-check, each also run the other way round and
// twisted, then larger ones of 10 to 50 columns.
std::vector<std::string> resultsOfGeneratedPlans() {
  std::vector<std::string> lines;
  FloorPlans plans(20240611);
  for (int i = 0; i < 159; ++i) {
    // Plans 0 to 149 cycle through 1 to 12 columns; 150 to 158 have 10, 15 and so on up to 50.
    const int columns = i < 150 ? 1 + i % 12 : 10 + 5 * (i - 150);
    for (const bool withBulges : {false, true}) {
      // Tied to the parity of i, so among the first 150 plans the chamfered ones have even column
      // counts.
      const bool withChamfers = i % 2 == 1;
      const std::vector<Corner> counterClockwise = plans.next(columns, withBulges, withChamfers);
      const std::string name = "plan " + std::to_string(i) + (withBulges ? " bulged" : "") +
                               (withChamfers ? " chamfered" : "");
      // Lines are compared by position, so a line put in anywhere but at the end shifts all that
      // follow against the recording.
      lines.push_back(resultLine(name, counterClockwise));
      lines.push_back(resultLine(name + " clockwise", reversed(counterClockwise)));
      lines.push_back(resultLine(name + " twisted", twisted(counterClockwise, i)));
    }
  }
  return lines;
}

// A file that cannot be opened gives an empty list, and the test then reports every line as not
// recorded.
std::vector<std::string> recordedResults() {
  std::vector<std::string> lines;
  std::ifstream file(VORN_SOURCE_DIR "/breakdown/tests/data/generated_results.txt");
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(UnchangedResults, GeneratedPlansGiveTheRecordedResults) {
  const std::vector<std::string> recorded = recordedResults();
  const std::vector<std::string> actual = resultsOfGeneratedPlans();
  // 159 plans, with and without bulges, three lines each: 159 * 2 * 3 = 954.
  ASSERT_EQ(actual.size(), 954u);
  int differences = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const std::string expected = i < recorded.size() ? recorded[i] : "(not recorded)";
    // The count goes up for each differing line, but only the first ten are printed.
    if (actual[i] != expected && ++differences <= 10)
      ADD_FAILURE() << actual[i] << "\n  recorded: " << expected;
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(recorded.size(), actual.size());
  // Surplus recorded lines leave differences at 0, so the sizes are checked as well. The
  // expectations above do not end the test, which lets a failing run reach the writing below.
  if (differences == 0 && recorded.size() == actual.size()) return;
  std::ofstream out("generated_results.actual");
  for (const std::string& line : actual) out << line << '\n';
}

}  // namespace
