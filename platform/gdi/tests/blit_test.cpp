// Block transfers and their raster codes.

#include "platform/gdi/device.h"
#include "platform/gdi/rop.h"
#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/image_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <random>

namespace {

using namespace gdi::testing;
using gdi::BlitRect;

TEST(GdiBlits, EveryRasterCodeGivesGdisResult) {
  struct Code {
    DWORD rop;
    std::function<DWORD(DWORD pattern, DWORD source, DWORD destination)> result;
  };
  const Code codes[] = {
      {SRCCOPY, [](DWORD, DWORD s, DWORD) { return s; }},
      {SRCPAINT, [](DWORD, DWORD s, DWORD d) { return s | d; }},
      {SRCAND, [](DWORD, DWORD s, DWORD d) { return s & d; }},
      {SRCINVERT, [](DWORD, DWORD s, DWORD d) { return s ^ d; }},
      {NOTSRCCOPY, [](DWORD, DWORD s, DWORD) { return ~s; }},
      {DSTINVERT, [](DWORD, DWORD, DWORD d) { return ~d; }},
      {PATCOPY, [](DWORD p, DWORD, DWORD) { return p; }},
      {PATINVERT, [](DWORD p, DWORD, DWORD d) { return p ^ d; }},
      {BLACKNESS, [](DWORD, DWORD, DWORD) { return DWORD(0); }},
      {WHITENESS, [](DWORD, DWORD, DWORD) { return DWORD(0xFFFFFF); }},
  };
  const COLORREF patterns[] = {RGB(0x55, 0xAA, 0x0F), kWhite};
  const COLORREF sources[] = {RGB(0x3C, 0x8A, 0xE1), kBlack};
  const COLORREF destinations[] = {RGB(0x9A, 0x5B, 0x26), kWhite};
  for (const Code& code : codes) {
    for (COLORREF pattern : patterns) {
      for (COLORREF source : sources) {
        for (COLORREF destination : destinations) {
          MemoryDC from(4, 4, source), to(4, 4, destination);
          Selected brush(to.dc(), CreateSolidBrush(pattern));
          ASSERT_TRUE(BitBlt(to.dc(), 1, 1, 2, 2, from.dc(), 0, 0, code.rop)) << code.rop;
          EXPECT_EQ(to.at(2, 2), code.result(pattern, source, destination) & 0xFFFFFF)
              << std::hex << code.rop << " " << pattern << " " << source << " " << destination;
          EXPECT_EQ(to.at(3, 3), destination) << std::hex << code.rop;
        }
      }
    }
  }
}

// Under a brush the same at every pixel, transfers mix source and destination through a
// table that holds the brush's bits: it gives every one of the 256 codes' results.
TEST(GdiBlits, AUniformPatternMixesAsTheWholeTable) {
  std::mt19937 random(3);
  std::uniform_int_distribution<QRgb> colour;
  for (std::uint32_t table = 0; table < 256; ++table) {
    const gdi::Rop3 rop(table << 16);
    for (int i = 0; i < 64; ++i) {
      const QRgb pattern = colour(random), source = colour(random), destination = colour(random);
      ASSERT_EQ(gdi::SourceMix(rop, pattern)(source, destination),
                rop(pattern, source, destination))
          << std::hex << table << " " << pattern << " " << source << " " << destination;
    }
  }
}

// An unscaled transfer mixes each row's pixels as one run, many to a vector step, with a
// shorter step or single pixels for what is left: every pixel of rows of any length, from
// any column, gives the code's own result for the pixels under it.
TEST(GdiBlits, AWholeRowMixesEveryPixelAsTheCodeDoesOne) {
  constexpr int kWidth = 80;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> channel(0, 255);
  MemoryDC source(kWidth, 1), destination(kWidth, 1);
  for (int x = 0; x < kWidth; ++x) {
    SetPixel(source.dc(), x, 0, RGB(channel(random), channel(random), channel(random)));
    SetPixel(destination.dc(), x, 0, RGB(channel(random), channel(random), channel(random)));
  }
  const QRgb brush = destination.image().pixel(0, 0);
  for (DWORD rop : {SRCINVERT, SRCAND, SRCPAINT, NOTSRCCOPY}) {
    for (int width : {1, 7, 8, 9, 17, 33, 67}) {
      SCOPED_TRACE(::testing::Message() << std::hex << rop << std::dec << " " << width);
      MemoryDC to(kWidth, 1);
      BitBlt(to.dc(), 0, 0, kWidth, 1, destination.dc(), 0, 0, SRCCOPY);
      Selected solid(to.dc(), CreateSolidBrush(colorRef(brush)));
      ASSERT_TRUE(BitBlt(to.dc(), 3, 0, width, 1, source.dc(), 5, 0, rop));
      for (int x = 0; x < kWidth; ++x) {
        const QRgb under = destination.image().pixel(x, 0);
        const QRgb expected = x >= 3 && x < 3 + width
                                  ? gdi::Rop3(rop)(brush, source.image().pixel(x + 2, 0), under)
                                  : under;
        ASSERT_EQ(to.image().pixel(x, 0), expected) << x;
      }
    }
  }
}

TEST(GdiBlits, UnknownCodesAndMissingSourcesAreRefused) {
  MemoryDC from(4, 4, kRed), to(4, 4);
  EXPECT_FALSE(BitBlt(to.dc(), 0, 0, 4, 4, from.dc(), 0, 0, 0x00123456));
  EXPECT_FALSE(BitBlt(to.dc(), 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(PatBlt(to.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_FALSE(PatBlt(to.dc(), 0, 0, 4, 4, 0x00AA0029));
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  EXPECT_FALSE(BitBlt(to.dc(), 0, 0, 4, 4, gone, 0, 0, SRCCOPY));
  EXPECT_TRUE(to.inkBox().isEmpty());
  EXPECT_TRUE(PatBlt(to.dc(), 0, 0, 4, 4, BLACKNESS));
  EXPECT_EQ(to.at(3, 3), kBlack);
}

TEST(GdiBlits, StretchBltScalesAndMirrors) {
  MemoryDC from(2, 1);
  SetPixel(from.dc(), 0, 0, kRed);
  SetPixel(from.dc(), 1, 0, kGreen);
  MemoryDC to(8, 2);
  ASSERT_TRUE(StretchBlt(to.dc(), 0, 0, 4, 1, from.dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(to.row(0, 0, 4, kRed), "##...");
  EXPECT_EQ(to.row(0, 0, 4, kGreen), "..##.");
  // A negative width on one side only mirrors: the picture runs back from x = 7, which
  // it covers.
  ASSERT_TRUE(StretchBlt(to.dc(), 7, 1, -4, 1, from.dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(to.row(1, 2, 7, kGreen), "..##..");
  EXPECT_EQ(to.row(1, 2, 7, kRed), "....##");
}

// Source pixels A B / C D, as the conformance cases of Windows name them.
const COLORREF kA = RGB(10, 0, 0), kB = RGB(20, 0, 0), kC = RGB(30, 0, 0), kD = RGB(40, 0, 0);

TEST(GdiBlits, ShrinkingTakesTheFirstSourcePixelOfEachSpan) {
  struct Case {
    int width, height;  // of the source, shrunk to one pixel
    COLORREF kept;
  };
  for (const Case& c : {Case{2, 1, kA}, Case{1, 2, kA}, Case{2, 2, kA}}) {
    MemoryDC from(2, 2), to(1, 1);
    SetPixel(from.dc(), 0, 0, kA);
    SetPixel(from.dc(), 1, 0, kB);
    SetPixel(from.dc(), 0, 1, kC);
    SetPixel(from.dc(), 1, 1, kD);
    ASSERT_TRUE(StretchBlt(to.dc(), 0, 0, 1, 1, from.dc(), 0, 0, c.width, c.height, SRCCOPY));
    EXPECT_EQ(to.at(0, 0), c.kept) << c.width << " x " << c.height;
  }
}

// The source A B / C D copied onto the destination's pixels (0, 0) to (1, 1), as Windows
// copies it: an axis mirrors where destination and source differ in sign. Where the copy
// turns round on either axis, every negative extent covers its corner's pixel and the one
// before it; where it does not, the two pixels before its corner.
TEST(GdiBlits, NegativeExtentsMirrorWhereDestinationAndSourceDiffer) {
  struct Case {
    BlitRect dest, source;
    std::array<COLORREF, 4> pixels;  // (0, 0), (1, 0), (0, 1), (1, 1)
  };
  const Case cases[] = {
      {{0, 0, 2, 2}, {0, 0, 2, 2}, {kA, kB, kC, kD}},
      {{0, 0, 2, 2}, {0, 1, 2, -2}, {kC, kD, kA, kB}},
      {{0, 0, 2, 2}, {1, 0, -2, 2}, {kB, kA, kD, kC}},
      {{0, 0, 2, 2}, {1, 1, -2, -2}, {kD, kC, kB, kA}},
      {{0, 1, 2, -2}, {0, 0, 2, 2}, {kC, kD, kA, kB}},
      {{0, 2, 2, -2}, {0, 2, 2, -2}, {kA, kB, kC, kD}},
      {{0, 1, 2, -2}, {1, 0, -2, 2}, {kD, kC, kB, kA}},
      {{0, 1, 2, -2}, {1, 1, -2, -2}, {kB, kA, kD, kC}},
      {{1, 0, -2, 2}, {0, 0, 2, 2}, {kB, kA, kD, kC}},
      {{1, 0, -2, 2}, {0, 1, 2, -2}, {kD, kC, kB, kA}},
      {{2, 0, -2, 2}, {2, 0, -2, 2}, {kA, kB, kC, kD}},
      {{1, 0, -2, 2}, {1, 1, -2, -2}, {kC, kD, kA, kB}},
      {{1, 1, -2, -2}, {0, 0, 2, 2}, {kD, kC, kB, kA}},
      {{1, 1, -2, -2}, {0, 1, 2, -2}, {kB, kA, kD, kC}},
      {{1, 1, -2, -2}, {1, 0, -2, 2}, {kC, kD, kA, kB}},
      {{2, 2, -2, -2}, {2, 2, -2, -2}, {kA, kB, kC, kD}},
  };
  for (const Case& c : cases) {
    MemoryDC from(2, 2);
    SetPixel(from.dc(), 0, 0, kA);
    SetPixel(from.dc(), 1, 0, kB);
    SetPixel(from.dc(), 0, 1, kC);
    SetPixel(from.dc(), 1, 1, kD);
    // The viewport origin leaves a margin round the destination's pixels, which shows a
    // pixel covered beside them.
    MemoryDC to(6, 6);
    SetViewportOrgEx(to.dc(), 2, 2, nullptr);
    const BlitRect &d = c.dest, &s = c.source;
    SCOPED_TRACE(::testing::Message()
                 << "to " << d.x << "," << d.y << "," << d.width << "," << d.height << " from "
                 << s.x << "," << s.y << "," << s.width << "," << s.height);
    ASSERT_TRUE(StretchBlt(to.dc(), d.x, d.y, d.width, d.height, from.dc(), s.x, s.y, s.width,
                           s.height, SRCCOPY));
    const std::array<COLORREF, 4> pixels = {to.at(2, 2), to.at(3, 2), to.at(2, 3), to.at(3, 3)};
    EXPECT_EQ(pixels, c.pixels);
    EXPECT_EQ(to.inkBox(), QRect(2, 2, 2, 2));
  }

  // Both rectangles run back the same way, turning nothing round: only pixel (0, 0) is
  // covered, from (0, 0).
  MemoryDC from(16, 16), to(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) SetPixel(from.dc(), x, y, RGB(x, y, 1));
  ASSERT_TRUE(StretchBlt(to.dc(), 1, 1, -2, -2, from.dc(), 1, 1, -2, -2, SRCCOPY));
  EXPECT_EQ(to.inkBox(), QRect(0, 0, 1, 1));
  EXPECT_EQ(to.at(0, 0), RGB(0, 0, 1));
}

TEST(GdiBlits, CopyWithinOneSurfaceReadsThePixelsAsTheyWere) {
  MemoryDC surface(6, 1);
  SetPixel(surface.dc(), 0, 0, kRed);
  SetPixel(surface.dc(), 1, 0, kGreen);
  SetPixel(surface.dc(), 2, 0, kBlue);
  ASSERT_TRUE(BitBlt(surface.dc(), 1, 0, 3, 1, surface.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(surface.at(0, 0), kRed);
  EXPECT_EQ(surface.at(1, 0), kRed);
  EXPECT_EQ(surface.at(2, 0), kGreen);
  EXPECT_EQ(surface.at(3, 0), kBlue);
}

// Destination pixels whose source pixel lies off the source surface keep their colour.
TEST(GdiBlits, UnscaledCopyPastTheSourcesEdgesLeavesThosePixels) {
  struct Case {
    int xSource;
    std::array<COLORREF, 6> row;
  };
  const Case cases[] = {{-3, {kWhite, kWhite, kWhite, kWhite, kRed, kWhite}},
                        {-1, {kWhite, kWhite, kRed, kGreen, kWhite, kWhite}},
                        {0, {kWhite, kRed, kGreen, kWhite, kWhite, kWhite}},
                        {1, {kWhite, kGreen, kWhite, kWhite, kWhite, kWhite}}};
  for (const Case& c : cases) {
    MemoryDC from(2, 1), to(6, 1);
    SetPixel(from.dc(), 0, 0, kRed);
    SetPixel(from.dc(), 1, 0, kGreen);
    ASSERT_TRUE(BitBlt(to.dc(), 1, 0, 4, 1, from.dc(), c.xSource, 0, SRCCOPY));
    for (int x = 0; x < 6; ++x) EXPECT_EQ(to.at(x, 0), c.row[x]) << c.xSource << ", " << x;
  }
}

// An unscaled copy takes its source rows by a shift; a copy that turns round on the y axis
// takes them from the general table of rows. Copying the source upside down, turned round,
// must give the very pixels of the plain copy, wherever the rectangles lie.
TEST(GdiBlits, UnscaledRowsMatchTheGeneralRowTable) {
  constexpr int kSource = 7, kSurface = 12;
  struct Case {
    int x, y, width, height, xSource, ySource;
    DWORD rop;
  };
  const Case cases[] = {
      {2, 3, 4, 3, 1, 2, SRCCOPY},   {0, 0, 7, 7, 0, 0, SRCCOPY},    {5, 1, 4, 6, 2, -3, SRCCOPY},
      {1, 4, 5, 6, 0, 4, SRCCOPY},   {-2, -3, 6, 8, 1, 0, SRCCOPY},  {9, 8, 5, 5, 3, 3, SRCCOPY},
      {3, 2, 5, 4, 1, 1, SRCINVERT}, {4, 5, 3, 9, -1, -4, SRCPAINT}, {2, 2, 6, 6, 0, 0, NOTSRCCOPY},
      {0, 6, 9, 2, -2, 6, SRCCOPY},
  };
  MemoryDC source(kSource, kSource), upsideDown(kSource, kSource);
  for (int y = 0; y < kSource; ++y)
    for (int x = 0; x < kSource; ++x) {
      SetPixel(source.dc(), x, y, RGB(20 * x + 5, 30 * y + 7, x ^ y));
      SetPixel(upsideDown.dc(), x, kSource - 1 - y, RGB(20 * x + 5, 30 * y + 7, x ^ y));
    }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << "," << c.width << "," << c.height
                                      << " from " << c.xSource << "," << c.ySource);
    MemoryDC plain(kSurface, kSurface, kBlue), turned(kSurface, kSurface, kBlue);
    for (const MemoryDC* to : {&plain, &turned}) {
      // A clip that cuts the copy shows the rows are taken for the visible part alone.
      HRGN clip = CreateRectRgn(1, 2, kSurface - 1, kSurface - 2);
      SelectClipRgn(to->dc(), clip);
      DeleteObject(clip);
    }
    ASSERT_TRUE(
        BitBlt(plain.dc(), c.x, c.y, c.width, c.height, source.dc(), c.xSource, c.ySource, c.rop));
    ASSERT_TRUE(StretchBlt(turned.dc(), c.x, c.y, c.width, c.height, upsideDown.dc(), c.xSource,
                           kSource - 1 - c.ySource, c.width, -c.height, c.rop));
    EXPECT_TRUE(imagesMatch(turned.image(), plain.image(), "turned"));
    EXPECT_NE(plain.inkBox(kBlue), QRect());
  }
}

TEST(GdiBlits, HatchedPatternsShowTheBackgroundBetweenTheirLines) {
  MemoryDC surface(8, 8);
  SetBkColor(surface.dc(), kBlue);
  SetBkMode(surface.dc(), TRANSPARENT);  // patterns of blits always show the background
  Selected brush(surface.dc(), CreateHatchBrush(HS_HORIZONTAL, kRed));
  ASSERT_TRUE(PatBlt(surface.dc(), 0, 0, 8, 8, PATCOPY));
  int red = 0, blue = 0;
  for (int y = 0; y < 8; ++y) {
    red += surface.at(0, y) == kRed;
    blue += surface.at(0, y) == kBlue;
  }
  EXPECT_EQ(red, 1);
  EXPECT_EQ(blue, 7);
}

TEST(GdiBlits, ExtremeRectanglesCopyWhatFallsOnTheSurface) {
  const int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  MemoryDC from(4, 4, kRed), to(6, 6);
  EXPECT_TRUE(PatBlt(to.dc(), low, low, high, high, BLACKNESS));
  EXPECT_TRUE(PatBlt(to.dc(), 0, 0, high, high, WHITENESS));
  EXPECT_TRUE(StretchBlt(to.dc(), 2, 2, high, high, from.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(to.at(5, 5), kRed);
  EXPECT_EQ(to.at(1, 1), kWhite);
  EXPECT_TRUE(StretchBlt(to.dc(), high, high, low, low, from.dc(), low, low, high, high, SRCCOPY));
  EXPECT_TRUE(BitBlt(to.dc(), low, low, high, high, from.dc(), high, high, SRCINVERT));
}

}  // namespace
