/*
 * Makes the stock objects on first request and hands out the same shared object from then on.
 * stockObject() looks in a table indexed by number, builds a missing entry through
 * makeStockObject() and registers it; defaultBitmap() does the same for a single bitmap that has
 * no stock number.
 */
#include "platform/gdi/stock_objects.h"

#include "platform/gdi/colors.h"

#include <array>
#include <cstring>

namespace gdi {
namespace {

std::shared_ptr<Object> systemFont() {
  LOGFONTA font{};
  // A positive height is that of the character cell, where a negative one would be that of the
  // characters alone.
  font.lfHeight = 16;
  font.lfWeight = FW_BOLD;
  std::strcpy(font.lfFaceName, "System");
  return std::make_shared<Font>(font);
}

std::shared_ptr<Object> makeStockObject(int id) {
  switch (id) {
    case WHITE_BRUSH: return std::make_shared<Brush>(BS_SOLID, RGB(255, 255, 255), 0);
    case LTGRAY_BRUSH: return std::make_shared<Brush>(BS_SOLID, RGB(192, 192, 192), 0);
    case GRAY_BRUSH: return std::make_shared<Brush>(BS_SOLID, RGB(128, 128, 128), 0);
    case DKGRAY_BRUSH: return std::make_shared<Brush>(BS_SOLID, RGB(64, 64, 64), 0);
    case BLACK_BRUSH: return std::make_shared<Brush>(BS_SOLID, RGB(0, 0, 0), 0);
    case NULL_BRUSH: return std::make_shared<Brush>(BS_NULL, 0, 0);
    case WHITE_PEN: return std::make_shared<Pen>(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN: return std::make_shared<Pen>(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN: return std::make_shared<Pen>(PS_NULL, 0, 0);
    case SYSTEM_FONT: return systemFont();
    case DEFAULT_PALETTE: {
      const auto& colors = defaultPaletteEntries();
      return std::make_shared<Palette>(std::vector<PALETTEENTRY>(colors.begin(), colors.end()));
    }
    default: return nullptr;
  }
}

}  // namespace

std::shared_ptr<Object> stockObject(int id) {
  // DEFAULT_PALETTE is the highest number served, so the table ends there. The static table shares
  // ownership, which keeps each object alive after callers drop theirs.
  static std::array<std::shared_ptr<Object>, DEFAULT_PALETTE + 1> objects;
  if (id < 0 || id >= int(objects.size())) return nullptr;
  auto& object = objects[id];
  if (!object) {
    object = makeStockObject(id);
    // Numbers in range that makeStockObject() does not know stay null, are not registered, and are
    // tried again at the next call.
    if (object) registerObject(object, true);
  }
  return object;
}

std::shared_ptr<Bitmap> defaultBitmap() {
  static const std::shared_ptr<Bitmap> bitmap = [] {
    auto made =
        std::make_shared<Bitmap>(std::make_shared<RasterSurface>(QSize(1, 1), qRgb(0, 0, 0)));
    registerObject(made, true);
    return made;
  }();
  return bitmap;
}

}  // namespace gdi
