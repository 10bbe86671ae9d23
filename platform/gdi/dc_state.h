#pragma once
// Everything a device context remembers between calls; SaveDC keeps copies of it.

#include "platform/gdi/blits.h"
#include "platform/gdi/coordinate_mapping.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/object_kinds.h"
#include "platform/gdi/text.h"

#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

namespace gdi {

// Outside DcState: clang does not take a nested class with member initialisers for
// default-constructible inside its enclosing class, as optional::emplace asks.
struct RecordedPath {
  std::vector<std::vector<POINT>> figures;
  bool recording = true;
};

struct DcState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Palette> palette;
  std::shared_ptr<Bitmap> bitmap;  // memory contexts only
  int rop2 = R2_COPYPEN;
  int bkMode = OPAQUE;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  UINT textAlign = TA_LEFT | TA_TOP;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  POINT position{0, 0};
  int stylePhase = 0;  // where a styled pen's pattern stands after the last LineTo
  Mapping mapping;
  std::shared_ptr<const QRegion> clip;  // device coordinates; null while nothing clips
  // Between BeginPath and EndPath, MoveToEx opens a figure and LineTo extends it
  // instead of drawing; the figures, in device coordinates, wait for SelectClipPath.
  std::optional<RecordedPath> path;

  bool holds(const Object& object) const;
};

}  // namespace gdi
