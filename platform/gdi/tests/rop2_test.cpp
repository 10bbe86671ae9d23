// The sixteen ROP2 mixes, for pens and for brush fills.

#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/image_match.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace gdi::testing;

// GDI's definition of each mix, bit by bit on 0x00bbggrr colours.
struct Mix {
  int code;
  // The complementing mixes also set the unused top byte: ~(p | d) for black over black is
  // 0xFFFFFFFF, so the caller masks the result to 24 bits.
  std::function<DWORD(DWORD pen, DWORD destination)> result;
};

const Mix kMixes[] = {
    {R2_BLACK, [](DWORD, DWORD) { return DWORD(0); }},
    {R2_NOTMERGEPEN, [](DWORD p, DWORD d) { return ~(p | d); }},
    {R2_MASKNOTPEN, [](DWORD p, DWORD d) { return ~p & d; }},
    {R2_NOTCOPYPEN, [](DWORD p, DWORD) { return ~p; }},
    {R2_MASKPENNOT, [](DWORD p, DWORD d) { return p & ~d; }},
    {R2_NOT, [](DWORD, DWORD d) { return ~d; }},
    {R2_XORPEN, [](DWORD p, DWORD d) { return p ^ d; }},
    {R2_NOTMASKPEN, [](DWORD p, DWORD d) { return ~(p & d); }},
    {R2_MASKPEN, [](DWORD p, DWORD d) { return p & d; }},
    {R2_NOTXORPEN, [](DWORD p, DWORD d) { return ~(p ^ d); }},
    {R2_NOP, [](DWORD, DWORD d) { return d; }},
    {R2_MERGENOTPEN, [](DWORD p, DWORD d) { return ~p | d; }},
    {R2_COPYPEN, [](DWORD p, DWORD) { return p; }},
    {R2_MERGEPENNOT, [](DWORD p, DWORD d) { return p | ~d; }},
    {R2_MERGEPEN, [](DWORD p, DWORD d) { return p | d; }},
    {R2_WHITE, [](DWORD, DWORD) { return DWORD(0xFFFFFF); }},
};

// Black and white give whole channels of 0s or 1s. The third colour and background mix bits within
// a channel: red 0x3C over 0x9A meets all four pen and destination bit pairs, and R2_XORPEN makes
// it 0xA6.
const COLORREF kColors[] = {kBlack, kWhite, RGB(0x3C, 0x8A, 0xE1)};
const COLORREF kBackgrounds[] = {kBlack, kWhite, RGB(0x9A, 0x5B, 0x26)};

TEST(GdiRop2, EveryMixOfPenAndBrushGivesGdisResult) {
  for (const Mix& mix : kMixes) {
    for (COLORREF color : kColors) {
      for (COLORREF background : kBackgrounds) {
        // A new surface for each combination, since a mix reads the destination and would
        // otherwise work on the previous result.
        MemoryDC surface(16, 8, background);
        SetROP2(surface.dc(), mix.code);
        const COLORREF expected = mix.result(color, background) & 0xFFFFFF;
        {
          Selected pen(surface.dc(), CreatePen(PS_SOLID, 1, color));
          MoveToEx(surface.dc(), 0, 1, nullptr);
          // LineTo leaves out its end point, so this sets x 0 to 3 and pixel 4 must keep the
          // background.
          LineTo(surface.dc(), 4, 1);
        }
        {
          Selected brush(surface.dc(), CreateSolidBrush(color));
          // Without an outline, only the brush is mixed into the rectangle.
          Selected pen(surface.dc(), CreatePen(PS_NULL, 0, 0));
          Rectangle(surface.dc(), 8, 0, 12, 4);
        }
        EXPECT_EQ(surface.at(2, 1), expected)
            << "pen, mix " << mix.code << " colour " << color << " over " << background;
        EXPECT_EQ(surface.at(9, 1), expected)
            << "brush, mix " << mix.code << " colour " << color << " over " << background;
        EXPECT_EQ(surface.at(4, 1), background) << "the line's last pixel, mix " << mix.code;
      }
    }
  }
}

// Inverting mixes undo themselves: what rubber bands rely on.
TEST(GdiRop2, InvertingMixesDrawnTwiceLeaveTheSurfaceAsItWas) {
  // With pen p, R2_XORPEN gives d ^ p ^ p = d; R2_NOTXORPEN complements twice, which cancels too;
  // R2_NOT ignores the pen.
  for (int code : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
    MemoryDC surface(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) SetPixel(surface.dc(), x, y, RGB(x * 4, y * 4, (x * y) & 0xFF));
    // A deep copy, so later drawing cannot change the reference.
    const QImage before = surface.image().copy();

    SetROP2(surface.dc(), code);
    // In GDI's default opaque mode this colour fills the gaps of the hatch and the dashes, so they
    // are mixed as well.
    SetBkColor(surface.dc(), RGB(0x10, 0x80, 0xF0));
    Selected brush(surface.dc(), CreateHatchBrush(HS_DIAGCROSS, RGB(0xC0, 0x30, 0x50)));
    const POINT zigzag[] = {{1, 1}, {60, 9}, {3, 30}, {62, 62}, {30, 2}};
    auto draw = [&] {
      {
        Selected pen(surface.dc(), CreatePen(PS_DASHDOT, 1, RGB(0x20, 0xE0, 0x70)));
        Polyline(surface.dc(), zigzag, 5);
        Ellipse(surface.dc(), 5, 5, 50, 40);
      }
      {
        Selected pen(surface.dc(), CreatePen(PS_SOLID, 4, RGB(0x90, 0x90, 0x10)));
        Rectangle(surface.dc(), 20, 20, 60, 50);
        MoveToEx(surface.dc(), 0, 63, nullptr);
        LineTo(surface.dc(), 63, 0);
      }
    };
    draw();
    // Guards the check below, which would also pass if nothing had been drawn.
    EXPECT_NE(surface.image(), before) << code;
    draw();
    // Holds only if the second pass mixes the same values into the same pixels, dash and hatch
    // positions included.
    EXPECT_TRUE(imagesMatch(before, surface.image(), "unchanged")) << code;
  }
}

}  // namespace
