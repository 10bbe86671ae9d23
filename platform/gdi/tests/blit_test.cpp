// Block transfers and their raster codes.

#include "platform/gdi/tests/gdi_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace gdi::testing;

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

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
  // A negative width on one side only mirrors: the picture runs back from x = 7.
  ASSERT_TRUE(StretchBlt(to.dc(), 7, 1, -4, 1, from.dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(to.row(1, 3, 7, kGreen), ".##..");
  EXPECT_EQ(to.row(1, 3, 7, kRed), "...##");
  // Shrinking keeps whole pixels.
  ASSERT_TRUE(StretchBlt(to.dc(), 0, 1, 1, 1, from.dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_TRUE(to.at(0, 1) == kRed || to.at(0, 1) == kGreen);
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
