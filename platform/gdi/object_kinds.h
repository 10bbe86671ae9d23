/*
 * Pairs each kind's object type with the data that drawing needs. A kind's `is` lets lookup() and
 * borrow() check the type before they cast an object found by its handle, so it must accept
 * exactly the type its constructor passes to Object. Apart from palette entries the members are
 * const, so whoever shares an object sees the same values throughout.
 */
#pragma once
// The drawing objects behind the handles.

#include "platform/gdi/object_table.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster_surface.h"

#include <QRegion>

#include <vector>

namespace gdi {

struct Pen final : Object {
  static bool is(DWORD type) { return type == OBJ_PEN; }
  Pen(int style, int width, COLORREF color)
      : Object(OBJ_PEN), style(style), width(width), color(color) {}
  const int style;
  const int width;  // logical units; 0 means one pixel whatever the mapping
  const COLORREF color;
};

struct Brush final : Object {
  static bool is(DWORD type) { return type == OBJ_BRUSH; }
  Brush(UINT style, COLORREF color, int hatch)
      : Object(OBJ_BRUSH), style(style), color(color), hatch(hatch) {}
  const UINT style;
  const COLORREF color;
  const int hatch;
};

struct Font final : Object {
  static bool is(DWORD type) { return type == OBJ_FONT; }
  explicit Font(const LOGFONTA& logFont) : Object(OBJ_FONT), logFont(logFont) {}
  const LOGFONTA logFont;
};

struct Palette final : Object {
  static bool is(DWORD type) { return type == OBJ_PAL; }
  explicit Palette(std::vector<PALETTEENTRY> entries)
      : Object(OBJ_PAL), entries(std::move(entries)) {}
  // Not const, unlike the other kinds' data: a palette's entries can be replaced after it is made.
  std::vector<PALETTEENTRY> entries;
};

struct Region final : Object {
  static bool is(DWORD type) { return type == OBJ_REGION; }
  explicit Region(QRegion region) : Object(OBJ_REGION), region(std::move(region)) {}
  const QRegion region;  // device coordinates
};

struct Bitmap final : Object {
  static bool is(DWORD type) { return type == OBJ_BITMAP; }
  explicit Bitmap(std::shared_ptr<RasterSurface> surface)
      : Object(OBJ_BITMAP), surface(std::move(surface)) {}
  // Shared, so the surface lives on while anyone else holds it; only the pointer is fixed, not the
  // pixels.
  const std::shared_ptr<RasterSurface> surface;
};

// The region kind that SelectClipRgn and its kin answer.
int regionKind(const QRegion& region);

}  // namespace gdi
