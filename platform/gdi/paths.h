#pragma once
// Paths on raster contexts: between BeginPath and EndPath, MoveToEx and LineTo build
// figures instead of drawing; SelectClipPath then makes the closed figures the clip
// region under the polygon fill mode and drops the path. Other devices answer FALSE.

#include "platform/win/types.h"

constexpr int RGN_COPY = 5;

BOOL BeginPath(HDC dc);
BOOL EndPath(HDC dc);
// Only RGN_COPY is offered: the path replaces the clip region.
BOOL SelectClipPath(HDC dc, int mode);
