#pragma once
// Turning COLORREF values into the colours of a true-colour surface.

#include "platform/gdi/objects.h"

#include <QRgb>

#include <array>
#include <vector>

namespace gdi {

// PALETTEINDEX values take the entry of the palette (entry 0 past its end); all other
// values stand for their own red, green and blue.
QRgb toRgb(COLORREF color, const std::vector<PALETTEENTRY>& palette);

constexpr COLORREF toColorRef(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// The twenty colours of the stock default palette.
const std::array<PALETTEENTRY, 20>& defaultPaletteEntries();

}  // namespace gdi
