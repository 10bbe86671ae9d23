// The calls that make, describe and delete drawing objects.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/bitmaps.h"
#include "platform/gdi/stock_objects.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <sanitizer/asan_interface.h>

using namespace gdi;

namespace gdi {

int regionKind(const QRegion& region) {
  if (region.isEmpty()) return NULLREGION;
  return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace gdi

namespace {

// The memory of objects of one kind, kept when one goes for the next of its kind: the
// walk of a drawing makes and deletes a pen for every entity it draws. Kept memory is
// poisoned for the address sanitizer until it is handed out again.
template <class T>
struct Recycled {
  using value_type = T;
  Recycled() = default;
  template <class U>
  Recycled(const Recycled<U>&) {}  // rebound for the shared count beside the object
  template <class U>
  bool operator==(const Recycled<U>&) const {
    return true;
  }

  T* allocate(std::size_t count) {
    if (count != 1 || spares.count == 0) return std::allocator<T>().allocate(count);
    T* block = spares.blocks[--spares.count];
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(T));
    return block;
  }
  void deallocate(T* block, std::size_t count) {
    if (count != 1 || spares.count == spares.blocks.size())
      return std::allocator<T>().deallocate(block, count);
    ASAN_POISON_MEMORY_REGION(block, sizeof(T));
    spares.blocks[spares.count++] = block;
  }

 private:
  // Of fixed room and nothing to destroy, so that it is there before any code runs and
  // still there after every other static, as objects may outlive them all.
  struct Spares {
    std::array<T*, 8> blocks{};
    std::size_t count = 0;
  };
  static constinit inline Spares spares;
};

template <class Handle, class T, class... Args>
Handle make(Args&&... args) {
  return vorn::guarded(Handle(nullptr), [&] {
    return registerAs<Handle>(std::allocate_shared<T>(Recycled<T>(), std::forward<Args>(args)...));
  });
}

// Copies a description into the caller's buffer as GetObjectA does.
template <class Description>
int describe(const Description& description, int size, void* buffer) {
  if (!buffer) return int(sizeof description);
  int copied = std::clamp(size, 0, int(sizeof description));
  std::memcpy(buffer, &description, std::size_t(copied));
  return copied;
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_NULL) return nullptr;
  // Windows takes a negative width by its size.
  const auto size = int(std::min<std::int64_t>(std::abs(std::int64_t(width)), INT_MAX));
  return make<HPEN, Pen>(style, size, color);
}

HBRUSH CreateSolidBrush(COLORREF color) { return make<HBRUSH, Brush>(BS_SOLID, color, 0); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  return make<HBRUSH, Brush>(BS_HATCHED, color, hatch);
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return nullptr;
  return make<HFONT, Font>(*font);
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palNumEntries == 0) return nullptr;
  const PALETTEENTRY* entries = palette->palPalEntry;
  return make<HPALETTE, Palette>(
      std::vector<PALETTEENTRY>(entries, entries + palette->palNumEntries));
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  return vorn::guarded(0u, [&]() -> UINT {
    std::shared_ptr<Palette> found = lookup<Palette>(palette);
    if (!found || !entries || found->isStock() || start >= found->entries.size()) return 0;
    UINT copied = std::min<UINT>(count, UINT(found->entries.size()) - start);
    std::copy_n(entries, copied, found->entries.begin() + start);
    return copied;
  });
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return make<HRGN, Region>(QRegion(std::min(left, right), std::min(top, bottom),
                                    std::abs(right - left), std::abs(bottom - top)));
}

HGDIOBJ GetStockObject(int object) {
  return vorn::guarded(HGDIOBJ(nullptr), [&] {
    std::shared_ptr<Object> found = stockObject(object);
    return found ? handleOf<HGDIOBJ>(*found) : nullptr;
  });
}

BOOL DeleteObject(HGDIOBJ object) {
  return vorn::guarded(FALSE, [&] {
    // The table's share is the one that goes.
    const std::shared_ptr<Object>* found = objectTable().find(toNumber(object));
    if (!found || DeviceContext::is((*found)->type())) return FALSE;
    const Object& deleted = **found;
    if (deleted.isStock()) return TRUE;
    // A context holds a share of what it has selected: an object of which the table holds
    // the only share needs no search of the contexts, as for each pen the walk of a
    // drawing makes and deletes.
    if (found->use_count() > 1 && DeviceContext::isSelected(deleted)) return FALSE;
    unregisterObject(deleted.handle());
    return TRUE;
  });
}

DWORD GetObjectType(HGDIOBJ object) {
  return vorn::guarded(DWORD(0), [&] {
    std::shared_ptr<Object> found = findObject(toNumber(object));
    return found ? found->type() : DWORD(0);
  });
}

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
  return vorn::guarded(0, [&] {
    // Only read, so the table's own share keeps it alive: a pen's description is asked
    // for each entity drawn.
    const Object* found = objectAt(toNumber(object));
    if (!found) return 0;
    switch (found->type()) {
      case OBJ_PEN: {
        const auto& pen = static_cast<const Pen&>(*found);
        return describe(LOGPEN{UINT(pen.style), {pen.width, 0}, pen.color}, size, buffer);
      }
      case OBJ_BRUSH: {
        const auto& brush = static_cast<const Brush&>(*found);
        return describe(LOGBRUSH{brush.style, brush.color, uintptr_t(brush.hatch)}, size, buffer);
      }
      case OBJ_FONT: return describe(static_cast<const Font&>(*found).logFont, size, buffer);
      case OBJ_BITMAP: {
        const QImage& pixels = static_cast<const Bitmap&>(*found).surface->pixels();
        return describe(
            BITMAP{0, pixels.width(), pixels.height(), pixels.width() * 4, 1, 32, nullptr}, size,
            buffer);
      }
      case OBJ_PAL:
        return describe(WORD(static_cast<const Palette&>(*found).entries.size()), size, buffer);
      default: return 0;
    }
  });
}
