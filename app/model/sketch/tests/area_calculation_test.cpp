// What an area computes from its outline: size, perimeter, sense, net size, breakdown pieces,
// fill, and subtracted areas computed first.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/model/bulge_geometry.h"
#include "app/model/tests/page_fixture.h"
#include "database/kvscreen.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

// Draws outlines on the fixture's page and compares what each area computes with values worked out
// by hand or from closed formulas. Tables of cases run the same checks over several outlines.
// Where an area is cut into pieces, the pieces must add up to the size taken from the whole
// outline. The last test also writes its outlines and sizes to a file when an environment variable
// names one.
constexpr double kExactPi = 3.14159265358979323846;

using AreaSizes = PageTest;

TEST_F(AreaSizes, RectangleGivesSizePerimeterAndSense) {
  // Both cases are the same 10 by 20 rectangle, so size and perimeter agree; with y upwards the
  // first runs anticlockwise and the second clockwise, which only the sense shows.
  struct Case {
    std::vector<pnt_2d> points;
    std::int32_t orientation;
  } cases[] = {
      {{{0, 0}, {10, 0}, {10, 20}, {0, 20}}, 1},
      {{{0, 0}, {0, 20}, {10, 20}, {10, 0}}, -1},
  };
  for (const Case& c : cases) {
    TDrawableArea* area = drawArea(c.points, true);
    EXPECT_EQ(area->CalcStatus, 1);
    EXPECT_DOUBLE_EQ(area->SqFt, 200);
    EXPECT_DOUBLE_EQ(area->Perimeter, 60);
    EXPECT_EQ(area->Orientation, c.orientation);
  }
}

TEST_F(AreaSizes, OpenOutlineLeavesTheClosingSideOutOfThePerimeter) {
  // A 3-4-5 triangle: the size is 4 * 3 / 2 = 6 as if closed, but the side of 3 back to the start
  // is not drawn, so the perimeter is 9 and not 12.
  TDrawableArea* area = drawArea({{0, 0}, {4, 0}, {0, 3}}, false);
  EXPECT_EQ(area->CalcSize(), 1);
  EXPECT_DOUBLE_EQ(area->SqFt, 6);
  EXPECT_DOUBLE_EQ(area->Perimeter, 4 + 5);
}

// A bulge too small to bend its side (a damaged file's -6.95e-310, a flipped byte, among
// them) measures the side as its chord; one that bends it measures its arc.
TEST_F(AreaSizes, ABulgeTooSmallToBendASideMeasuresItsChord) {
  // The straight sides give 30 + 40 + 30 + 40 = 140. Bulge 0.5 turns the first side into an arc of
  // angle 4 * atan(0.5), about 1.855, and radius 18.75, so about 34.77 replaces 30 and the
  // perimeter is about 144.77.
  const struct {
    double bulge;
    double perimeter;
  } cases[] = {{-6.95e-310, 140},
               {6.95e-310, 140},
               {1e-200, 140},
               {-1e-9, 140},
               {0.5, 110 + 4 * std::atan(0.5) * 30 * (1 + 0.25) / (4 * 0.5)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bulge);
    TDrawableArea* area = drawArea({{0, 0}, {30, 0}, {30, 40}, {0, 40}}, true, {c.bulge});
    area->CalcSize();
    EXPECT_NEAR(area->Perimeter, c.perimeter, 1e-6);
    // The arc adds a segment to the rectangle, so 1200 holds for the chord cases only.
    if (c.perimeter == 140) {
      EXPECT_NEAR(area->SqFt, 1200, 1e-6);
    }
  }
}

TEST_F(AreaSizes, TwoVerticesMakeCircularSegments) {
  // A bulge of 1 over a chord of 2 is half a circle of radius 1, so this is about 1.571.
  const double halfCircle = SegmentArea({0, 0}, {2, 0}, 1);
  struct Case {
    double first, second;
    std::int32_t status, orientation;
    std::vector<std::int32_t> numbers;
    double total;
  } cases[] = {
      {1, -1, -1, 1, {}, 0},
      {1, 1, 1, 1, {1, 2}, kExactPi},
      {0.5, -1, 1, -1, {1, 2}, halfCircle - SegmentArea({0, 0}, {2, 0}, 0.5)},
      {0, 1, 1, -1, {2}, halfCircle},
  };
  // The second side runs back along the same chord, so opposite signs put both arcs on one side of
  // it. Bulges 1 and -1 trace the same half circle and leave no size, hence status -1; 0.5 and -1
  // leave the difference, about 1.571 - 0.699 = 0.872; 1 and 1 make the full circle. A straight
  // side gives no piece, which is why the last case has number 2 alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    TDrawableArea* area = drawArea({{0, 0}, {2, 0}}, false, {c.first, c.second});
    EXPECT_EQ(area->CalcSize(), c.status);
    EXPECT_EQ(area->Orientation, c.orientation);
    std::vector<std::int32_t> numbers;
    double sum = 0;
    for (const BreakdownRecord& record : area->BreakdownRecords) {
      numbers.push_back(record.Number);
      sum += record.Piece.area;
      EXPECT_EQ(record.Piece.kind, BREAKDOWN_CIRCULAR_SEGMENT);
    }
    EXPECT_EQ(numbers, c.numbers);
    // Pieces carry a sign: in the case of 0.5 and -1 the sum matches only if one is subtracted.
    EXPECT_NEAR(sum, c.total, 1e-9);
    EXPECT_NEAR(area->SqFt, c.total, 1e-9);
  }
}

TEST_F(AreaSizes, NetSizeAndClosure) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, false);
  // The size is set by hand to show that NetSize uses the stored value, not the triangle's own 50:
  // 500 * 0.5 = 250, negative because PosNeg is 0.
  area->SqFt = 500;
  area->Multiplier = 0.5;
  area->PosNeg = 0;
  EXPECT_DOUBLE_EQ(area->NetSize(), -250);
  // The outline ends on its starting point, and a gap of zero gives ratio 0 instead of a division
  // by it.
  EXPECT_EQ(area->ClosureRatio(), 0);
  // The end lies 1 from the start after 10 + 10 + 13.45 = 33.45 of drawn sides, so the ratio is
  // the whole number 33 and the error about 2.99 percent.
  TDrawableArea* gap = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 1}}, false);
  EXPECT_DOUBLE_EQ(gap->ClosureDistance(), 1);
  EXPECT_EQ(gap->ClosureRatio(), 33);
  EXPECT_NEAR(gap->ClosureErrorPercent(), 100.0 / (20 + std::hypot(10, 9)), 1e-12);
}

TEST_F(AreaSizes, BreakdownPiecesAddUpAndSummariseByKind) {
  TDrawableArea* area =
      drawArea({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, true, {0, 0.4});
  EXPECT_EQ(area->CalcBreakdown(), 1);
  const double size = area->SqFt;
  double sum = 0;
  for (const BreakdownRecord& record : area->BreakdownRecords) sum += record.Piece.area;
  EXPECT_NEAR(sum, size, 1e-9 * size);
  EXPECT_EQ(area->BreakdownCount, static_cast<std::int32_t>(area->BreakdownRecords.size()));
  std::vector<BreakdownSummary> summaries = area->BreakdownSummaryList();
  ASSERT_EQ(summaries.size(), area->BreakdownRecords.size());
  // Without this flag the loop would pass even if no summary were a segment.
  bool segmentSeen = false;
  for (const BreakdownSummary& summary : summaries) {
    if (summary.Kind != BREAKDOWN_CIRCULAR_SEGMENT) continue;
    segmentSeen = true;
    // For a segment the two dimensions are the bulge and the chord, here the side from (20, 0) to
    // (20, 10).
    EXPECT_DOUBLE_EQ(summary.FirstDimension, 0.4);
    EXPECT_DOUBLE_EQ(summary.SecondDimension, 10);
  }
  EXPECT_TRUE(segmentSeen);

  vstream::MemoryStream stream;
  vstream::Writer writer(stream);
  const std::int32_t written = area->WriteBreakdownSummary(writer);
  const std::vector<std::uint8_t>& bytes = stream.bytes();
  // An item takes 4 + 2 + 24 = 30 bytes. The size is asserted before the fixed offsets below are
  // read.
  ASSERT_EQ(written, static_cast<std::int32_t>(summaries.size()) * 30);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(written));
  // Each item: the value 3, the kind in 16 bits, three doubles.
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[3], 0);
  EXPECT_EQ(bytes[4], static_cast<std::uint8_t>(summaries[0].Kind));
  EXPECT_EQ(bytes[5], 0);
  double area0 = 0;
  // The kind ends at byte 6 and two dimensions of 8 bytes follow, so the area is the third double.
  std::memcpy(&area0, bytes.data() + 6 + 16, 8);
  EXPECT_EQ(area0, summaries[0].Area);
}

TEST_F(AreaSizes, FillInsertAndColour) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  area->SetFill(9001, RGB(255, 0, 0), 1);
  EXPECT_EQ(area->FillPattern, 9001);
  EXPECT_EQ(area->FillColor, 1u);
  ASSERT_NE(area->FillEntity, nullptr);
  EXPECT_TRUE(InEntityList(page->DataArea, area->FillEntity));
  EXPECT_EQ(std::string(static_cast<insert_ent*>(area->FillEntity->geometry)->name).substr(0, 6),
            "kvFILL");
  EXPECT_EQ(page->ScreenContext->fill_style, 9001);
  EXPECT_EQ(page->ScreenContext->fill_color, 1);
  // Changing from 9001 to 100 must take the insert out of the drawing again, leaving the outline
  // as its one entity; the colour is now kept as RGB, where 9001 stored 1 for red.
  area->SetFill(100, RGB(0, 0, 255), 1);
  EXPECT_EQ(area->FillEntity, nullptr);
  EXPECT_EQ(area->FillPattern, 100);
  EXPECT_EQ(area->FillColor, RGB(0, 0, 255));
  EXPECT_EQ(page->DataArea->entities->count, 1);
}

TEST_F(AreaSizes, SubtractedAreaIsComputedFirstWhenItsSizeIsZero) {
  TDrawableArea* whole = drawArea({{0, 0}, {10, 0}, {10, 20}, {0, 20}}, true);
  TDrawableArea* part = drawArea({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, true);
  // Zero makes the whole's CalcSize compute the part first: 200 - 25 = 175. Using the zero as it
  // stands would give 200.
  part->SqFt = 0;
  whole->SubtractFromPtr = part;
  EXPECT_EQ(whole->CalcSize(), 1);
  EXPECT_DOUBLE_EQ(part->SqFt, 25);
  EXPECT_DOUBLE_EQ(whole->SqFt, 175);
  // Deleting the part must also clear the pointer to it, or the whole would go on to read a freed
  // area.
  page->AreaList.DeleteArea(part);
  EXPECT_EQ(whole->SubtractFromPtr, nullptr);
}

// Outlines for the independent check: written with their sizes when the file is
// named, and checked by the script that names it.
TEST_F(AreaSizes, OutlinesForTheIndependentCheck) {
  struct Case {
    const char* name;
    std::vector<pnt_2d> points;
    std::vector<double> bulges;
  } cases[] = {
      {"L-shape", {{0, 0}, {30, 0}, {30, 12}, {12, 12}, {12, 25}, {0, 25}}, {}},
      {"bulged side", {{0, 0}, {20, 0}, {20, 15}, {0, 15}}, {0, 0.35}},
      {"notch bulging inwards", {{0, 0}, {24, 0}, {24, 16}, {0, 16}}, {0, 0, -0.5}},
  };
  const char* path = std::getenv("VORN_AREA_ORACLE_FILE");
  std::ofstream out;
  // With no path the stream stays closed and the writes below do nothing, while the checks still
  // run.
  if (path) out.open(path);
  // Seventeen digits let a double be read back exactly.
  out.precision(17);
  for (const Case& c : cases) {
    TDrawableArea* area = drawArea(c.points, true, c.bulges);
    ASSERT_EQ(area->CalcStatus, 1) << c.name;
    // The size is read before CalcBreakdown runs, so that the sum of the pieces is held against
    // the earlier result.
    const double size = area->SqFt;
    ASSERT_EQ(area->CalcBreakdown(), 1) << c.name;
    double pieces = 0;
    for (const BreakdownRecord& record : area->BreakdownRecords) pieces += record.Piece.area;
    EXPECT_NEAR(pieces, size, 1e-9 * size) << c.name;
    out << c.name << ';' << size << ';';
    // Bulges may be fewer than points; the sides left over are written as straight, with 0.
    for (std::size_t i = 0; i < c.points.size(); ++i)
      out << c.points[i].x << ' ' << c.points[i].y << ' ' << (i < c.bulges.size() ? c.bulges[i] : 0)
          << ';';
    out << '\n';
  }
}

}  // namespace
}  // namespace vorn
