#pragma once
// Lines and filled figures in logical coordinates. Outlines use the selected pen and
// the ROP2 mix; interiors the selected brush with the same mix. As on Windows, a line
// leaves out its last pixel, and figures leave out their right and bottom edge (one
// pixel more when the pen is PS_NULL).

#include "platform/win/types.h"

#include <cstdint>

BOOL LineTo(HDC dc, int x, int y);
// Each pair of the points in turn: two different points as MoveToEx to the first and
// LineTo the second, two equal ones as SetPixel there in the point colour, once and
// `repeats` (one count a pair, when given) more times, and a pair that `moves` (one flag
// a pair, when given) marks as MoveToEx to its first point alone. The chords of a curve
// or the strokes of a text in one call; `count` is twice the number of pairs.
BOOL LineSegments(HDC dc, const POINT* ends, int count, COLORREF pointColor,
                  const bool* moves = nullptr, const uint16_t* repeats = nullptr);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);

// The curve of the ellipse in the box runs counter-clockwise from where the radial
// through the start point meets it to where the radial through the end point does;
// equal radials give the whole ellipse. Chord closes it with the chord, Pie with the
// two radials; both are filled.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
           int yEnd);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);

// Fills with the brush as it is (PATCOPY), whatever the ROP2 mix.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Sets the pixel exactly, whatever the ROP2 mix; returns the colour set, or CLR_INVALID
// when the point lies outside the clip region.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
