/*
 * Draws one fixed picture on the context it is given, in a straight run of GDI calls whose drawing
 * results go unchecked. Each new pen, brush or font is selected before the one it replaces is
 * deleted, because DeleteObject refuses an object that is still selected. The pen, brush and font
 * found at the start are selected back at the end, which frees the last ones made for deletion.
 * Modes, colours and the current position are left as the last calls set them.
 */
#pragma once
// One drawing that exercises every call a metafile records: styled and wide lines,
// polygons under both fill modes, solid and hatched fills in both background modes,
// curves, blits, clipping inside a saved state, XOR, pixels, rotated and boxed text and a
// stretched bitmap. Objects are deleted as the drawing goes, as the program does.

#include "platform/gdi/gdi.h"

#include <cstring>

namespace gdi::testing {

// The coordinates below reach x 219, where the XOR line ends, and y 158, the bottom of the text
// box, so a change to either may need a larger scene.
constexpr int kSceneWidth = 220;
constexpr int kSceneHeight = 160;
constexpr char kSceneText[] = "Sketch 12'6\"";

inline HFONT sceneFont(int escapement) {
  LOGFONTA font{};
  // A negative height asks for the character height, without internal leading. Escapement counts
  // tenths of a degree, so 450 tilts the line by 45 degrees.
  font.lfHeight = -14;
  font.lfEscapement = escapement;
  font.lfWeight = FW_NORMAL;
  std::strcpy(font.lfFaceName, "Arial");
  return CreateFontIndirectA(&font);
}

inline void drawScene(HDC dc) {
  HPEN dashes = CreatePen(PS_DASH, 0, RGB(0, 0, 255));
  HGDIOBJ originalPen = SelectObject(dc, dashes);
  MoveToEx(dc, 5, 5, nullptr);
  LineTo(dc, 120, 12);
  LineTo(dc, 140, 60);

  HPEN wide = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  SelectObject(dc, wide);
  DeleteObject(dashes);
  const POINT zigzag[] = {{10, 30}, {30, 50}, {50, 30}, {70, 50}};
  Polyline(dc, zigzag, 4);

  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
  HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  HGDIOBJ originalBrush = SelectObject(dc, green);
  SetPolyFillMode(dc, WINDING);
  // The edges cross to form a five-pointed star whose centre is wound twice: WINDING fills it,
  // while ALTERNATE would leave it empty.
  const POINT star[] = {{100, 70}, {112, 108}, {80, 84}, {120, 84}, {88, 108}};
  Polygon(dc, star, 5);

  HBRUSH crossed = CreateHatchBrush(HS_DIAGCROSS, RGB(128, 0, 128));
  SelectObject(dc, crossed);
  DeleteObject(green);
  SetPolyFillMode(dc, ALTERNATE);
  SetBkMode(dc, TRANSPARENT);
  // Both rings run the same way round, so the inner one is a hole under ALTERNATE but would be
  // filled under WINDING.
  const POINT rings[] = {{130, 70}, {200, 70}, {200, 120}, {130, 120},
                         {145, 80}, {185, 80}, {185, 110}, {145, 110}};
  const int ringCounts[] = {4, 4};
  PolyPolygon(dc, rings, ringCounts, 2);

  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 255, 0));
  HBRUSH lines = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0));
  SelectObject(dc, lines);
  DeleteObject(crossed);
  Rectangle(dc, 10, 60, 60, 90);
  const RECT filled{160, 10, 210, 40};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &filled, red);
  DeleteObject(red);

  Ellipse(dc, 65, 20, 95, 45);
  Arc(dc, 10, 95, 50, 135, 50, 115, 10, 115);
  Chord(dc, 55, 95, 95, 135, 95, 100, 55, 130);
  Pie(dc, 100, 115, 140, 155, 140, 135, 120, 115);

  SaveDC(dc);
  // The clip lies inside the rectangle's edges, so the grey interior shows and the outline does
  // not. RestoreDC then brings back both the old clip and the hatched brush, which PatBlt uses
  // below.
  IntersectClipRect(dc, 150, 125, 190, 145);
  SelectObject(dc, GetStockObject(GRAY_BRUSH));
  Rectangle(dc, 140, 120, 200, 150);
  RestoreDC(dc, -1);

  SetROP2(dc, R2_XORPEN);
  SelectObject(dc, GetStockObject(WHITE_PEN));
  MoveToEx(dc, 0, 100, nullptr);
  LineTo(dc, 219, 100);
  SetROP2(dc, R2_COPYPEN);
  PatBlt(dc, 200, 125, 15, 30, PATINVERT);
  for (int x = 0; x < 10; ++x) SetPixel(dc, 5 + 2 * x, 150, RGB(255, 0, 255));

  HFONT turned = sceneFont(450);
  HGDIOBJ originalFont = SelectObject(dc, turned);
  SetTextColor(dc, RGB(0, 0, 128));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_BASELINE);
  TextOutA(dc, 150, 60, kSceneText, int(std::strlen(kSceneText)));
  HFONT level = sceneFont(0);
  SelectObject(dc, level);
  DeleteObject(turned);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  const RECT box{5, 138, 75, 158};
  ExtTextOutA(dc, 8, 140, ETO_OPAQUE | ETO_CLIPPED, &box, "12 x 14", 7, nullptr);

  // A 2 x 2 bitmap of four colours, stretched to 16 x 16.
  struct {
    BITMAPINFOHEADER header;
    std::uint8_t rows[2][8];
  } dib{};
  dib.header = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Pixels are stored blue, green, red, and each 6-byte row is padded to 8. A positive height puts
  // the first row at the bottom: red and green below, blue and black above.
  const std::uint8_t rows[2][8] = {{0, 0, 255, 0, 255, 0, 0, 0}, {255, 0, 0, 0, 0, 0, 0, 0}};
  std::memcpy(dib.rows, rows, sizeof rows);
  StretchDIBits(dc, 200, 45, 16, 16, 0, 0, 2, 2, dib.rows,
                reinterpret_cast<const BITMAPINFO*>(&dib.header), DIB_RGB_COLORS, SRCCOPY);

  SelectObject(dc, originalFont);
  SelectObject(dc, originalBrush);
  SelectObject(dc, originalPen);
  DeleteObject(level);
  DeleteObject(lines);
}

}  // namespace gdi::testing
