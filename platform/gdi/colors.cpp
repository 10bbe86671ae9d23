/*
 * Resolves a COLORREF to an opaque pixel colour and holds the table of the stock palette's
 * entries.
 */
#include "platform/gdi/colors.h"

namespace gdi {

QRgb toRgb(COLORREF color, const std::vector<PALETTEENTRY>& palette) {
  // With 0x01000005 the palette's entry 5 is taken; under an empty palette the same value falls
  // through to its own bytes and gives red 5, green 0, blue 0.
  if ((color >> 24) == 0x01 && !palette.empty()) {
    std::size_t index = color & 0xFFFF;
    const PALETTEENTRY& entry = palette[index < palette.size() ? index : 0];
    return qRgb(entry.peRed, entry.peGreen, entry.peBlue);
  }
  return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

const std::array<PALETTEENTRY, 20>& defaultPaletteEntries() {
  static const std::array<PALETTEENTRY, 20> entries{{
      {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
      {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
      {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
      {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
      {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
  }};
  return entries;
}

}  // namespace gdi
