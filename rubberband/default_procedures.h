#pragma once
// The library's own draw procedures, in effect until a host replaces them.

#include "rubberband/vndraw.h"

namespace vndraw {

void drawLine(const DrawLineRecord* line, HDC dc);
void drawArc(const DrawArcRecord* arc, HDC dc);
void drawEllipse(const DrawBoxRecord* box, HDC dc);
void drawRectangle(const DrawBoxRecord* box, HDC dc);
// The outline of the box the text would fill; the characters are not drawn.
void drawTextBox(const DrawTextRecord* text, const char* fontName, HDC dc);
// The length of the segment as a whole number at its middle, along it. Text ignores
// the raster operation, so drawing a label again does not remove it.
void drawDimension(int32_t x1, int32_t y1, int32_t x2, int32_t y2, HDC dc);

}  // namespace vndraw
