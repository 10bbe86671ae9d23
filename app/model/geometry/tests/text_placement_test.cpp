// Rotated extents, text origins by justification and angle, and rotated texts rendered into
// bitmaps of their size.

#include "app/model/text_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vorn {
namespace {

// Checks the box around a turned rectangle, text origins by justification and angle, and the
// pixels of a turned text. Where text is measured, the expected values are built from the extent
// GDI reports for the same context, so they do not depend on one font's metrics. The last test
// draws into a bitmap and reads it back.
TEST(RotatedRect, DimensionsAtAngles) {
  struct Case {
    double angle;
    LONG w, h;
  };
  // At 45 degrees both sides are (100 + 20) · 0.7071 = 84.85, truncated to 84.
  for (const Case& c :
       {Case{0, 100, 20}, Case{90, 20, 100}, Case{45, 84, 84}, Case{180, 100, 20}}) {
    POINT size{};
    GetDimsOfRotatedRect(100, 20, size, c.angle);
    EXPECT_EQ(size.x, c.w) << c.angle;
    EXPECT_EQ(size.y, c.h) << c.angle;
  }
  POINT out{};
  RotateScreenPoint({0, 0}, {10, 0}, out, 90);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 10);
}

TEST(TextPlacement, OriginsFollowJustificationAndAngle) {
  HDC screen = CreateCompatibleDC(nullptr);
  ASSERT_NE(screen, nullptr);
  std::string text = "Kitchen 12'";
  SIZE e{};
  // The text is plain ASCII, so its bytes are the same in the code page the tested functions
  // measure in.
  ASSERT_TRUE(GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &e));
  ASSERT_GT(e.cx, 0);
  struct Case {
    int justification;
    LONG x, y;
  };
  for (const Case& c :
       {Case{jtMiddleLeft, 50, 50 + e.cy / 2}, Case{jtMiddleCenter, 50 - e.cx / 2, 50 - e.cy / 2},
        Case{jtBottomRight, 50 - e.cx, 50 + e.cy}, Case{jtTopCenter, 50 - e.cx / 2, 50}}) {
    POINT origin{};
    GetWindowsTextOrigin(screen, text, {50, 50}, c.justification, origin);
    EXPECT_EQ(origin.x, c.x) << c.justification;
    EXPECT_EQ(origin.y, c.y) << c.justification;
  }
  // The device pass places a text at its point, whatever the justification.
  POINT copied{};
  CopyScreenPoint(screen, text, {50, 60}, copied);
  EXPECT_EQ(copied.x, 50);
  EXPECT_EQ(copied.y, 60);
  POINT size{}, origin{};
  // A quarter turn swaps the extent's width and height, and the text starts at the bottom edge to
  // run upwards.
  GetTextOriginInBitmap(screen, text, size, 90, origin);
  EXPECT_EQ(size.x, e.cy);
  EXPECT_EQ(size.y, e.cx);
  EXPECT_EQ(origin.x, size.x / 2 - e.cy / 2);
  EXPECT_EQ(origin.y, e.cx);
  GetTextBitmapOrigin(screen, {100, 100}, text, 90, size, origin);
  EXPECT_EQ(origin.x, 100 - size.x / 2);
  POINT reference{};
  TextExtentRotated(screen, text, {50, 60}, reference, 0);
  EXPECT_EQ(reference.x, 50) << "0 keeps the point";
  EXPECT_EQ(reference.y, 60);
  TextExtentRotated(screen, text, {50, 60}, reference, 4);
  EXPECT_EQ(reference.x, 50 - e.cx) << "4 takes the whole extent off";
  EXPECT_EQ(reference.y, 60 - e.cy);
  DeleteDC(screen);
}

TEST(TextPlacement, RotatedTextRendersIntoABitmapOfItsSize) {
  HDC screen = CreateCompatibleDC(nullptr);
  LOGFONTA logFont{};
  // A negative height asks for the character height instead of the cell height.
  logFont.lfHeight = -16;
  // Escapement counts tenths of a degree, so 900 agrees with the angle of 90 passed below. The
  // font must carry the turn itself, since the call copies it as it is.
  logFont.lfEscapement = 900;
  std::snprintf(logFont.lfFaceName, sizeof(logFont.lfFaceName), "Liberation Sans");
  HFONT font = CreateFontIndirectA(&logFont);
  // The call measures with the font selected in this context, so it has to be the one it draws
  // with.
  HGDIOBJ previous = SelectObject(screen, font);
  HDC bitmapDc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ replaced = nullptr;
  std::string text = "WWW";
  CreateTextBitmapEx(screen, font, text, 90, bitmapDc, bitmap, replaced, RGB(255, 255, 255), false);
  ASSERT_NE(bitmapDc, nullptr);
  ASSERT_NE(bitmap, nullptr);
  SIZE e{};
  GetTextExtentPoint32A(screen, text.c_str(), 3, &e);
  BITMAP info{};
  ASSERT_NE(GetObjectA(bitmap, sizeof(info), &info), 0);
  POINT expected{};
  GetDimsOfRotatedRect(e.cx, e.cy, expected, 90);
  EXPECT_EQ(info.bmWidth, expected.x);
  EXPECT_EQ(info.bmHeight, expected.y);
  // GetDIBits needs the bitmap out of any context, and so does the DeleteObject further down.
  SelectObject(bitmapDc, replaced);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = info.bmWidth;
  // A negative height asks for rows from the top down, which makes the first pixel the top left
  // corner.
  format.bmiHeader.biHeight = -info.bmHeight;
  format.bmiHeader.biPlanes = 1;
  // With 32 bits each pixel fills one element and rows need no padding.
  format.bmiHeader.biBitCount = 32;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(info.bmWidth * info.bmHeight));
  ASSERT_EQ(GetDIBits(bitmapDc, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &format,
                      DIB_RGB_COLORS),
            info.bmHeight);
  // White text on the black fill.
  EXPECT_EQ(pixels.front() & 0xFFFFFF, 0u);
  // The mask drops the unused top byte, leaving the three colour bytes to compare.
  EXPECT_GT(std::count_if(pixels.begin(), pixels.end(),
                          [](std::uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; }),
            0);
  DeleteObject(bitmap);
  DeleteDC(bitmapDc);
  // The font has to leave the context before it can be deleted.
  SelectObject(screen, previous);
  DeleteObject(font);
  DeleteDC(screen);
}

}  // namespace
}  // namespace vorn
