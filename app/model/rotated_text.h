#pragma once
// Where a text drawn with a rotated font starts so that it stays centred on a point.

#include <string>

#include "platform/gdi/gdi.h"

namespace vorn {

// The top-left corner that centres the text on (cx, cy); (0, 0) on a metafile.
void CalcTextTopLeft(HDC dc, int cx, int cy, POINT& topLeft, const std::string& text);
// On a metafile the text is measured on the screen with the font.
void RotatedTextOrigin(HDC dc, int cx, int cy, POINT& origin, HFONT font, double angle,
                       const std::string& text);

}  // namespace vorn
