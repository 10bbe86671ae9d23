// Which pixels lines and figures set.

#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/image_match.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace gdi::testing;

// Two 32 x 24 surfaces readied alike, for lines drawn two ways that must set the same
// pixels: each with the mix; when `window` is not 0, a mapping of `window` logical units
// onto `viewport` pixels from (3, 2); a clip when given; and a black pen of its own.
struct TwinSurfaces {
  TwinSurfaces(int rop2, int window, int viewport, std::optional<RECT> clip, int style, int width) {
    for (const MemoryDC* surface : {&first, &second}) {
      SetROP2(surface->dc(), rop2);
      if (window != 0) {
        SetMapMode(surface->dc(), MM_ANISOTROPIC);
        SetWindowExtEx(surface->dc(), window, window, nullptr);
        SetViewportExtEx(surface->dc(), viewport, viewport, nullptr);
        SetViewportOrgEx(surface->dc(), 3, 2, nullptr);
      }
      if (clip) IntersectClipRect(surface->dc(), clip->left, clip->top, clip->right, clip->bottom);
    }
    firstPen.emplace(first.dc(), CreatePen(style, width, kBlack));
    secondPen.emplace(second.dc(), CreatePen(style, width, kBlack));
  }
  MemoryDC first{32, 24}, second{32, 24};
  std::optional<Selected> firstPen, secondPen;
};

TEST(GdiPixelRules, HorizontalLineSetsItsFirstPixelButNotItsLast) {
  MemoryDC surface(32, 16);
  MoveToEx(surface.dc(), 10, 10, nullptr);
  ASSERT_TRUE(LineTo(surface.dc(), 20, 10));
  EXPECT_EQ(surface.row(10, 8, 21), "..##########..");
}

TEST(GdiPixelRules, EveryDirectionLeavesOutTheEndPoint) {
  struct Case {
    POINT from, to;
  };
  const Case cases[] = {
      {{5, 5}, {15, 5}}, {{15, 5}, {5, 5}}, {{5, 5}, {5, 15}}, {{5, 15}, {5, 5}},
      {{5, 5}, {15, 9}}, {{15, 9}, {5, 5}}, {{5, 5}, {9, 15}}, {{9, 15}, {5, 5}},
  };
  for (const Case& c : cases) {
    MemoryDC surface(20, 20);
    MoveToEx(surface.dc(), c.from.x, c.from.y, nullptr);
    LineTo(surface.dc(), c.to.x, c.to.y);
    EXPECT_EQ(surface.at(c.from.x, c.from.y), kBlack) << c.from.x << "," << c.from.y;
    EXPECT_EQ(surface.at(c.to.x, c.to.y), kWhite) << c.to.x << "," << c.to.y;
    QRect ink = surface.inkBox();
    EXPECT_EQ(std::max(ink.width(), ink.height()), 10) << c.from.x << "," << c.from.y;
  }
}

// LineTo keeps its two device points in a buffer of its own rather than going through
// the polyline: it must set the very pixels a two-point polyline sets, under every pen,
// mix, mapping and clip.
TEST(GdiPixelRules, LineToSetsThePixelsOfATwoPointPolyline) {
  struct Case {
    POINT from, to;
    int style, width, rop2;
    bool mapped, clipped;
  };
  const Case cases[] = {
      {{3, 4}, {27, 9}, PS_SOLID, 0, R2_COPYPEN, false, false},
      {{27, 9}, {3, 4}, PS_SOLID, 1, R2_COPYPEN, false, false},
      {{5, 2}, {7, 20}, PS_SOLID, 0, R2_XORPEN, false, false},
      {{4, 4}, {5, 5}, PS_SOLID, 0, R2_COPYPEN, false, false},
      {{6, 6}, {6, 6}, PS_SOLID, 0, R2_COPYPEN, false, false},
      {{-10, 3}, {40, 17}, PS_SOLID, 0, R2_COPYPEN, false, true},
      {{2, 18}, {29, 1}, PS_DASH, 0, R2_COPYPEN, false, false},
      {{2, 10}, {28, 12}, PS_SOLID, 3, R2_COPYPEN, false, false},
      {{1, 1}, {12, 7}, PS_SOLID, 0, R2_NOT, true, false},
      {{1, 1}, {12, 7}, PS_DOT, 0, R2_COPYPEN, true, true},
  };
  for (const Case& c : cases) {
    TwinSurfaces surfaces(c.rop2, c.mapped ? 10 : 0, 20,
                          c.clipped ? std::optional<RECT>({4, 5, 25, 14}) : std::nullopt, c.style,
                          c.width);
    const MemoryDC& lines = surfaces.first;
    const MemoryDC& polylines = surfaces.second;
    const POINT ends[] = {c.from, c.to};
    MoveToEx(lines.dc(), c.from.x, c.from.y, nullptr);
    ASSERT_TRUE(LineTo(lines.dc(), c.to.x, c.to.y));
    ASSERT_TRUE(Polyline(polylines.dc(), ends, 2));
    EXPECT_TRUE(imagesMatch(polylines.image(), lines.image(), "polylines"))
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
  }
}

// LineSegments draws the chords of a curve in one call: it must set the very pixels, and
// leave the pen where, its calls one by one set and leave them, under every pen, mix,
// mapping and clip: single pixels between the lines, repeated, at the end, and two points
// that the mapping puts on one pixel, and a pixel set again after a line over it; and
// with moves of the pen among them (as a text's
// strokes have), before and after lines and pixels and last. A line drawn on afterwards
// shows where the pen rests and how far its style pattern has run.
const POINT kChords[] = {{2, 3},   {9, 5},   {9, 5},   {9, 5},   {9, 5},   {9, 5},   {9, 5},
                         {15, 12}, {15, 12}, {16, 12}, {16, 12}, {16, 12}, {10, 10}, {11, 10},
                         {3, 20},  {28, 2},  {28, 2},  {28, 2},  {30, 20}, {30, 20}, {20, 5},
                         {20, 5},  {17, 5},  {24, 5},  {20, 5},  {20, 5}};
constexpr std::size_t kPairs = std::size(kChords) / 2;

// Pixels set more than once: the second of three set again three times, the last twice.
constexpr uint16_t kRepeats[kPairs] = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};

// Lines one step long from the pixel set just before, from the pixel such a line set, and
// from a pixel a longer line went over; and pixels set after such lines on their pixel:
// under a mix or a style that reads the pixel, or in a colour of their own, each changes
// it again.
const POINT kSteps[] = {{6, 8}, {6, 8},  {6, 8}, {7, 9}, {6, 8}, {5, 8}, {6, 8}, {6, 8},
                        {2, 8}, {12, 8}, {6, 8}, {6, 8}, {6, 8}, {6, 9}, {6, 9}, {6, 9}};

// The calls LineSegments stands for, one by one.
void drawPairsAlone(HDC dc, std::span<const POINT> chords, const bool* moves,
                    const uint16_t* repeats, COLORREF point) {
  for (std::size_t i = 0; i < chords.size(); i += 2) {
    const POINT from = chords[i], to = chords[i + 1];
    if (moves && moves[i / 2]) {
      MoveToEx(dc, from.x, from.y, nullptr);
    } else if (from.x == to.x && from.y == to.y) {
      for (int times = repeats ? repeats[i / 2] : 0; times >= 0; --times)
        SetPixel(dc, from.x, from.y, point);
    } else {
      MoveToEx(dc, from.x, from.y, nullptr);
      LineTo(dc, to.x, to.y);
    }
  }
}

TEST(GdiPixelRules, LineSegmentsSetThePixelsOfTheirCallsOneByOne) {
  struct Case {
    int style, width, rop2;
    bool shrunk, clipped;
  };
  const Case cases[] = {
      {PS_SOLID, 0, R2_COPYPEN, false, false}, {PS_SOLID, 1, R2_XORPEN, false, false},
      {PS_SOLID, 0, R2_NOT, false, true},      {PS_DASH, 0, R2_COPYPEN, false, false},
      {PS_DOT, 0, R2_XORPEN, true, false},     {PS_SOLID, 3, R2_COPYPEN, false, false},
      {PS_NULL, 0, R2_COPYPEN, false, false},  {PS_SOLID, 0, R2_COPYPEN, true, true},
  };
  // No moves; moves before a line and among pixels; a move in place of the last line,
  // with a pixel after it.
  const bool moves[][kPairs] = {
      {},
      {true, false, false, true, false, false, true, false, false, true},
      {false, false, false, false, false, false, false, true, true, false, false, true, false}};
  struct Pairs {
    std::span<const POINT> chords;
    const bool* moves;
  };
  const Pairs pairs[] = {{kChords, nullptr},
                         {kChords, moves[0]},
                         {kChords, moves[1]},
                         {kChords, moves[2]},
                         {kSteps, nullptr}};
  // Pixels in a colour of their own, and in the pen's.
  for (const COLORREF point : {RGB(200, 30, 40), kBlack})
    for (const Case& c : cases)
      for (const Pairs& drawn : pairs) {
        TwinSurfaces surfaces(c.rop2, c.shrunk ? 20 : 0, 10,
                              c.clipped ? std::optional<RECT>({4, 4, 25, 14}) : std::nullopt,
                              c.style, c.width);
        const MemoryDC& together = surfaces.first;
        const MemoryDC& alone = surfaces.second;
        const uint16_t* repeats = drawn.moves == moves[0] ? kRepeats : nullptr;
        ASSERT_TRUE(LineSegments(together.dc(), drawn.chords.data(), int(drawn.chords.size()),
                                 point, drawn.moves, repeats));
        drawPairsAlone(alone.dc(), drawn.chords, drawn.moves, repeats, point);
        for (const MemoryDC* surface : {&together, &alone}) LineTo(surface->dc(), 5, 22);
        EXPECT_TRUE(imagesMatch(alone.image(), together.image(), "alone"))
            << "style " << c.style << " width " << c.width << " mix " << c.rop2 << " pairs "
            << &drawn - pairs << " point " << std::hex << point;
      }
  MemoryDC surface(8, 8);
  EXPECT_FALSE(LineSegments(surface.dc(), kChords, 3, kBlack));
  EXPECT_FALSE(LineSegments(nullptr, kChords, 2, kBlack));
}

// A recording gets from LineSegments, moves and pixels set again and all, the records of
// its calls one by one.
TEST(GdiPixelRules, LineSegmentsRecordTheirCallsOneByOne) {
  const bool moves[kPairs] = {true, false, false, true, false, false, true, false, false, true};
  const COLORREF point = RGB(200, 30, 40);
  const auto recorded = [](const auto& draw) {
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    draw(recorder);
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(metafile);
    return bytes;
  };
  const auto together = recorded([&](HDC dc) {
    ASSERT_TRUE(LineSegments(dc, kChords, std::size(kChords), point, moves, kRepeats));
  });
  const auto alone = recorded([&](HDC dc) { drawPairsAlone(dc, kChords, moves, kRepeats, point); });
  EXPECT_GT(together.size(), 200u);
  EXPECT_EQ(together, alone);
}

TEST(GdiPixelRules, ClosedPolylineSetsEachCornerOnceUnderXor) {
  MemoryDC surface(16, 16);
  SetROP2(surface.dc(), R2_XORPEN);
  Selected pen(surface.dc(), CreatePen(PS_SOLID, 0, kWhite));
  const POINT square[] = {{2, 2}, {10, 2}, {10, 8}, {2, 8}, {2, 2}};
  ASSERT_TRUE(Polyline(surface.dc(), square, 5));
  // White XOR white is black: a pixel drawn twice would be white again.
  EXPECT_EQ(surface.row(2, 1, 11), ".#########.");
  EXPECT_EQ(surface.row(5, 1, 11), ".#.......#.");
  EXPECT_EQ(surface.row(8, 1, 11), ".#########.");
}

TEST(GdiPixelRules, RectangleLeavesOutItsRightAndBottomEdge) {
  MemoryDC surface(16, 16);
  Selected brush(surface.dc(), CreateSolidBrush(RGB(255, 0, 0)));
  ASSERT_TRUE(Rectangle(surface.dc(), 0, 0, 10, 10));
  EXPECT_EQ(surface.row(0, 0, 11), "##########..");
  EXPECT_EQ(surface.row(5, 0, 11), "#........#..");
  EXPECT_EQ(surface.row(9, 0, 11), "##########..");
  EXPECT_EQ(surface.row(10, 0, 11), "............");
  EXPECT_EQ(surface.row(5, 0, 11, RGB(255, 0, 0)), ".########...");

  // Without a pen the figure is one pixel smaller.
  surface.fill(kWhite);
  SelectObject(surface.dc(), GetStockObject(NULL_PEN));
  Rectangle(surface.dc(), 0, 0, 10, 10);
  EXPECT_EQ(surface.inkBox(), QRect(0, 0, 9, 9));
  SelectObject(surface.dc(), GetStockObject(BLACK_PEN));
}

TEST(GdiPixelRules, FillRectLeavesOutItsRightAndBottomEdge) {
  MemoryDC surface(16, 16);
  const RECT rect{2, 3, 6, 8};
  ASSERT_TRUE(FillRect(surface.dc(), &rect, HBRUSH(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(surface.inkBox(), QRect(2, 3, 4, 5));
}

TEST(GdiPixelRules, AlternateAndWindingDifferOnASelfOverlappingStar) {
  const POINT star[] = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
  MemoryDC alternate(41, 41), winding(41, 41);
  for (MemoryDC* surface : {&alternate, &winding}) {
    SetPolyFillMode(surface->dc(), surface == &winding ? WINDING : ALTERNATE);
    SelectObject(surface->dc(), GetStockObject(NULL_PEN));
    SelectObject(surface->dc(), GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(Polygon(surface->dc(), star, 5));
    SelectObject(surface->dc(), GetStockObject(BLACK_PEN));
    SelectObject(surface->dc(), GetStockObject(WHITE_BRUSH));
  }
  EXPECT_EQ(alternate.at(20, 20), kWhite);  // the pentagon in the middle
  EXPECT_EQ(winding.at(20, 20), kBlack);
  EXPECT_EQ(alternate.at(20, 8), kBlack);  // a point of the star
  EXPECT_EQ(winding.at(20, 8), kBlack);
}

TEST(GdiPixelRules, PolyPolygonCombinesItsPolygonsUnderTheFillMode) {
  // An outer square clockwise, then an inner one the same way round and one the other way.
  const POINT sameWay[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {15, 5}, {15, 15}, {5, 15}};
  const POINT otherWay[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {5, 15}, {15, 15}, {15, 5}};
  const int counts[] = {4, 4};
  struct Case {
    const POINT* points;
    int mode;
    bool holeFilled;
  };
  const Case cases[] = {
      {sameWay, ALTERNATE, false}, {sameWay, WINDING, true}, {otherWay, WINDING, false}};
  for (const Case& c : cases) {
    MemoryDC surface(24, 24);
    SetPolyFillMode(surface.dc(), c.mode);
    Selected pen(surface.dc(), CreatePen(PS_NULL, 0, 0));
    SelectObject(surface.dc(), GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(PolyPolygon(surface.dc(), c.points, counts, 2));
    SelectObject(surface.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(surface.at(2, 10), kBlack);
    EXPECT_EQ(surface.at(10, 10), c.holeFilled ? kBlack : kWhite) << c.mode;
    EXPECT_EQ(surface.inkBox(), QRect(0, 0, 20, 20));
  }
  MemoryDC surface(4, 4);
  const int bad[] = {4, 1};
  EXPECT_FALSE(PolyPolygon(surface.dc(), sameWay, bad, 2));
}

// A context fills polygon after polygon: each sets the pixels it sets on a fresh one,
// whatever came before. Under the XOR pen a corner or a figure left over from the one
// before would show.
TEST(GdiPixelRules, PolygonsFilledInTurnSetOnlyTheirOwnPixels) {
  const POINT before[] = {{1, 1}, {30, 2}, {28, 12}, {15, 18}, {2, 14}, {5, 20}, {12, 21}, {8, 28}};
  const int counts[] = {5, 3};
  const POINT after[] = {{20, 16}, {31, 30}, {17, 29}};
  const auto prepared = [](MemoryDC& surface) {
    SetROP2(surface.dc(), R2_XORPEN);
    SelectObject(surface.dc(), GetStockObject(WHITE_PEN));
    SelectObject(surface.dc(), GetStockObject(GRAY_BRUSH));
  };
  MemoryDC inTurn(32, 32);
  prepared(inTurn);
  ASSERT_TRUE(PolyPolygon(inTurn.dc(), before, counts, 2));
  ASSERT_TRUE(Polygon(inTurn.dc(), after, 3));
  MemoryDC first(32, 32), fresh(32, 32);
  prepared(first);
  ASSERT_TRUE(PolyPolygon(first.dc(), before, counts, 2));
  ASSERT_TRUE(BitBlt(fresh.dc(), 0, 0, 32, 32, first.dc(), 0, 0, SRCCOPY));
  prepared(fresh);
  ASSERT_TRUE(Polygon(fresh.dc(), after, 3));
  EXPECT_NE(fresh.image(), first.image());
  EXPECT_TRUE(imagesMatch(fresh.image(), inTurn.image(), "fresh"));
}

// Under the XOR pen a side drawn twice takes its pixels off again, and a side left out
// leaves them white: a triangle given with a repeated corner, or closed by its own first
// corner, shows the same pixels as the three corners alone.
TEST(GdiPixelRules, PolygonRepeatedOrClosingCornerChangesNoPixel) {
  const POINT corners[] = {{2, 2}, {17, 5}, {6, 14}};
  const POINT repeated[] = {{2, 2}, {17, 5}, {17, 5}, {6, 14}};
  const POINT closed[] = {{2, 2}, {17, 5}, {6, 14}, {2, 2}};
  const auto drawn = [](const POINT* points, int count) {
    auto surface = std::make_unique<MemoryDC>(20, 20);
    SetROP2(surface->dc(), R2_XORPEN);
    Selected pen(surface->dc(), CreatePen(PS_SOLID, 0, kWhite));
    Selected brush(surface->dc(), CreateSolidBrush(RGB(255, 0, 0)));
    EXPECT_TRUE(Polygon(surface->dc(), points, count));
    return surface;
  };
  const auto alone = drawn(corners, 3);
  EXPECT_NE(alone->image(), MemoryDC(20, 20).image());
  for (const auto& [points, count] : {std::pair{repeated, 4}, std::pair{closed, 4}})
    EXPECT_TRUE(imagesMatch(alone->image(), drawn(points, count)->image(), "alone"))
        << points[count - 1].x;
}

TEST(GdiPixelRules, StyledPenGapsTakeTheBackgroundOnlyWhenOpaque) {
  const COLORREF red = RGB(255, 0, 0);
  for (int mode : {OPAQUE, TRANSPARENT}) {
    MemoryDC surface(20, 4);
    SetBkMode(surface.dc(), mode);
    SetBkColor(surface.dc(), red);
    Selected pen(surface.dc(), CreatePen(PS_DOT, 1, kBlack));
    MoveToEx(surface.dc(), 0, 1, nullptr);
    LineTo(surface.dc(), 13, 1);
    EXPECT_EQ(surface.row(1, 0, 13), "###...###...#.");
    EXPECT_EQ(surface.row(1, 0, 13, red), mode == OPAQUE ? "...###...###.." : "..............");
  }
}

TEST(GdiPixelRules, StyledPenWiderThanOnePixelDrawsSolid) {
  MemoryDC surface(30, 10);
  Selected pen(surface.dc(), CreatePen(PS_DASH, 3, kBlack));
  MoveToEx(surface.dc(), 2, 5, nullptr);
  LineTo(surface.dc(), 27, 5);
  EXPECT_EQ(surface.row(4, 2, 27), std::string(26, '#'));
  EXPECT_EQ(surface.row(5, 2, 27), std::string(26, '#'));
  EXPECT_EQ(surface.row(6, 2, 27), std::string(26, '#'));
}

TEST(GdiPixelRules, HatchRepeatsOnEightPixelCellsAndFillsGapsOnlyWhenOpaque) {
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  const int hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL,
                         HS_BDIAGONAL,  HS_CROSS,    HS_DIAGCROSS};
  for (int hatch : hatches) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
      MemoryDC surface(40, 40);
      SetBkMode(surface.dc(), mode);
      SetBkColor(surface.dc(), blue);
      Selected brush(surface.dc(), CreateHatchBrush(hatch, red));
      SelectObject(surface.dc(), GetStockObject(NULL_PEN));
      Rectangle(surface.dc(), 0, 0, 33, 33);
      SelectObject(surface.dc(), GetStockObject(BLACK_PEN));
      int hatched = 0;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          COLORREF cell = surface.at(x, y);
          hatched += cell == red;
          EXPECT_TRUE(cell == red || cell == (mode == OPAQUE ? blue : kWhite));
          for (auto [dx, dy] : {std::pair{8, 0}, {0, 8}, {16, 24}})
            EXPECT_EQ(surface.at(x + dx, y + dy), cell) << hatch << " " << x << "," << y;
        }
      }
      EXPECT_GE(hatched, 8) << hatch;
      EXPECT_LE(hatched, 16) << hatch;
    }
  }
}

TEST(GdiPixelRules, PieRunsCounterClockwiseFromTheStartRadial) {
  MemoryDC surface(101, 101);
  SelectObject(surface.dc(), GetStockObject(BLACK_BRUSH));
  // From the radial through the right edge's middle round to the one through the top's.
  ASSERT_TRUE(Pie(surface.dc(), 0, 0, 101, 101, 100, 50, 50, 0));
  EXPECT_EQ(surface.at(75, 25), kBlack);
  EXPECT_EQ(surface.at(25, 25), kWhite);
  EXPECT_EQ(surface.at(25, 75), kWhite);
  EXPECT_EQ(surface.at(75, 75), kWhite);
  EXPECT_EQ(surface.inkBox(), QRect(50, 0, 51, 51));

  // The other way round the same radials give three quarters.
  surface.fill(kWhite);
  Pie(surface.dc(), 0, 0, 101, 101, 50, 0, 100, 50);
  EXPECT_EQ(surface.at(75, 25), kWhite);
  EXPECT_EQ(surface.at(25, 25), kBlack);
  EXPECT_EQ(surface.at(25, 75), kBlack);
  EXPECT_EQ(surface.at(75, 75), kBlack);
  SelectObject(surface.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(GdiPixelRules, EllipseAndArcStayInsideTheirBox) {
  MemoryDC surface(40, 40);
  SelectObject(surface.dc(), GetStockObject(NULL_BRUSH));
  ASSERT_TRUE(Ellipse(surface.dc(), 5, 5, 25, 15));
  EXPECT_EQ(surface.inkBox(), QRect(5, 5, 20, 10));
  EXPECT_EQ(surface.at(15, 10), kWhite);  // hollow

  surface.fill(kWhite);
  // The upper half, from the right end round to the left end.
  ASSERT_TRUE(Arc(surface.dc(), 5, 5, 26, 26, 30, 15, 0, 15));
  QRect ink = surface.inkBox();
  EXPECT_EQ(ink.top(), 5);
  EXPECT_LE(ink.bottom(), 15);
  EXPECT_EQ(ink.left(), 5);
  EXPECT_EQ(ink.right(), 25);
  SelectObject(surface.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(GdiPixelRules, ClipRectangleBoundsDrawingUntilTheClipIsRemoved) {
  MemoryDC surface(20, 20);
  SelectObject(surface.dc(), GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(IntersectClipRect(surface.dc(), 5, 5, 10, 10), SIMPLEREGION);
  Rectangle(surface.dc(), 0, 0, 20, 20);
  EXPECT_EQ(surface.inkBox(), QRect(5, 5, 5, 5));

  SelectClipRgn(surface.dc(), nullptr);
  surface.fill(kWhite);
  Rectangle(surface.dc(), 0, 0, 20, 20);
  EXPECT_EQ(surface.inkBox(), QRect(0, 0, 20, 20));
  SelectObject(surface.dc(), GetStockObject(WHITE_BRUSH));
}

// A rectangle is visible exactly when inverting it changes a pixel: under a clip,
// outside it, touching it only at an edge or a corner, empty, and on and off the surface
// without the clip.
TEST(GdiPixelRules, RectVisibleWhenABlitThereSetsAPixel) {
  MemoryDC surface(20, 20);
  HRGN clip = CreateRectRgn(4, 4, 12, 12);
  const RECT rects[] = {{0, 0, 4, 4},     {11, 11, 13, 13}, {12, 0, 20, 20}, {6, 6, 8, 8},
                        {0, 12, 20, 20},  {-5, -5, 5, 5},   {6, 6, 6, 9},    {20, 0, 25, 5},
                        {19, 19, 25, 25}, {0, -4, 20, 0},   {0, 0, 20, 20}};
  for (const bool clipped : {true, false}) {
    SelectClipRgn(surface.dc(), clipped ? clip : nullptr);
    for (const RECT& rect : rects) {
      surface.fill(kWhite);
      PatBlt(surface.dc(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
             DSTINVERT);
      EXPECT_EQ(RectVisible(surface.dc(), &rect) == TRUE, !surface.inkBox().isEmpty())
          << (clipped ? "clipped " : "") << rect.left << ", " << rect.top << ", " << rect.right
          << ", " << rect.bottom;
    }
  }
  EXPECT_EQ(RectVisible(surface.dc(), nullptr), FALSE);
  DeleteObject(clip);
  // A recording keeps whatever is drawn, wherever.
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  const RECT far{-9000, -9000, -8999, -8999};
  EXPECT_EQ(RectVisible(recorder, &far), TRUE);
  DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
}

TEST(GdiPixelRules, SetPixelIgnoresTheMixAndAnswersOutsideTheClip) {
  MemoryDC surface(8, 8);
  SetROP2(surface.dc(), R2_NOP);
  EXPECT_EQ(SetPixel(surface.dc(), 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(surface.at(3, 4), RGB(1, 2, 3));
  EXPECT_EQ(SetPixel(surface.dc(), 8, 0, kBlack), CLR_INVALID);
  EXPECT_EQ(SetPixel(surface.dc(), -1, 0, kBlack), CLR_INVALID);
}

// A pixel is set, and its colour answered, exactly where the surface and the clip both
// hold it: every point of the surface and of a border around it, under clips inside it,
// across its edges, on no pixel of it, and without one.
TEST(GdiPixelRules, SetPixelSetsExactlyThePixelsTheClipHolds) {
  const QRect surfaceBox(0, 0, 12, 10);
  const QRect clips[] = {{3, 2, 5, 4}, {-4, -4, 7, 6}, {8, 6, 10, 10}, {20, 20, 4, 4}, {}};
  for (const QRect& clip : clips) {
    MemoryDC surface(surfaceBox.width(), surfaceBox.height());
    if (!clip.isNull())
      IntersectClipRect(surface.dc(), clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
    const QRect held = clip.isNull() ? surfaceBox : surfaceBox & clip;
    for (int y = -2; y < surfaceBox.height() + 2; ++y)
      for (int x = -2; x < surfaceBox.width() + 2; ++x) {
        const bool inside = held.contains(x, y);
        EXPECT_EQ(SetPixel(surface.dc(), x, y, kBlack), inside ? kBlack : CLR_INVALID)
            << clip.x() << "," << clip.y() << " at " << x << "," << y;
        if (surfaceBox.contains(x, y)) {
          EXPECT_EQ(surface.at(x, y), inside ? kBlack : kWhite) << x << "," << y;
        }
      }
  }
}

TEST(GdiPixelRules, ExtremeCoordinatesDrawWhatFallsOnTheSurface) {
  const int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  MemoryDC surface(10, 10);
  SelectObject(surface.dc(), GetStockObject(BLACK_BRUSH));
  MoveToEx(surface.dc(), low, 5, nullptr);
  EXPECT_TRUE(LineTo(surface.dc(), high, 5));
  EXPECT_EQ(surface.row(5, 0, 9), "##########");
  EXPECT_TRUE(Rectangle(surface.dc(), low, low, high, high));
  EXPECT_TRUE(Ellipse(surface.dc(), low, low, high, high));
  EXPECT_TRUE(Pie(surface.dc(), low, low, high, high, high, 0, 0, low));
  SetMapMode(surface.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(surface.dc(), 1, 1, nullptr);
  SetViewportExtEx(surface.dc(), high, high, nullptr);
  EXPECT_TRUE(Rectangle(surface.dc(), -3, -3, 3, 3));
  EXPECT_EQ(surface.at(9, 9), kBlack);
  SelectObject(surface.dc(), GetStockObject(WHITE_BRUSH));
}

}  // namespace
