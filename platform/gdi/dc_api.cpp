// The calls that make device contexts and set their state.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/path_recording.h"
#include "platform/gdi/raster_device.h"
#include "platform/gdi/screen_device.h"

#include <cstdlib>
#include <utility>

using namespace gdi;

namespace {

// Takes the caller's share of the object, so that no share is counted for nothing.
template <class T>
HGDIOBJ swap(std::shared_ptr<T>& selected, std::shared_ptr<Object>&& object) {
  // The cast checks nothing, so the caller must have matched the object's type to T first. The old
  // object is dereferenced for its handle, so the slot must already hold one.
  std::shared_ptr<T> previous =
      std::exchange(selected, std::static_pointer_cast<T>(std::move(object)));
  return handleOf<HGDIOBJ>(*previous);
}

// Sets a field of the state, tells the device and answers the previous value.
template <class T>
T setState(DeviceContext& context, T DcState::*field, T value, StateCall call) {
  // The state changes first, so a device that looks at it while being told sees the new value. The
  // cast to int lets colours and alignment flags, which are unsigned, go into the argument list.
  T previous = std::exchange(context.state().*field, value);
  context.device().stateChanged(call, {int(value)});
  return previous;
}

// A fresh region is made on each change instead of editing the one held, because saved copies of
// the state share the pointer and must keep their own clip. No region means no clipping, which
// counts as SIMPLEREGION.
int setClip(DcState& state, std::optional<QRegion> region) {
  state.clip = region ? std::make_shared<const QRegion>(*region) : nullptr;
  return region ? regionKind(*region) : SIMPLEREGION;
}

// SelectClipRgn and SelectObject of a region: the device hears of it too.
int selectClip(DeviceContext& context, const QRegion* region) {
  // The device has the last word on the answer: it is handed the kind and may return another.
  const int kind = setClip(context.state(), region ? std::optional(*region) : std::nullopt);
  return context.device().clipSelected(region, kind);
}

}  // namespace

// A null handle takes the screen's figures, but a handle that names no context fails instead of
// falling back to them.
HDC CreateCompatibleDC(HDC dc) {
  return vorn::guarded(HDC(nullptr), [&]() -> HDC {
    DeviceCaps caps = screenCaps();
    if (dc) {
      std::shared_ptr<DeviceContext> reference = lookup<DeviceContext>(dc);
      if (!reference) return nullptr;
      caps = reference->device().caps();
    }
    auto device = std::make_unique<RasterDevice>(caps, nullptr, std::nullopt);
    return registerAs<HDC>(std::make_shared<DeviceContext>(OBJ_MEMDC, std::move(device)));
  });
}

BOOL DeleteDC(HDC dc) {
  return vorn::guarded(FALSE, [&]() -> BOOL {
    // Held here, so that the context outlives its slot until the call is done.
    std::shared_ptr<DeviceContext> context = lookup<DeviceContext>(dc);
    if (!context || context->fromWindowSystem()) return FALSE;  // those go back with ReleaseDC
    unregisterObject(context->handle());
    return TRUE;
  });
}

int SaveDC(HDC dc) {
  return withDC(dc, 0, [](DeviceContext& context) {
    int depth = context.save();
    context.device().stateChanged(StateCall::SaveDC, {});
    return depth;
  });
}

// The device hears of a restore only when it succeeded, and gets the number just as the caller
// gave it.
BOOL RestoreDC(HDC dc, int saved) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    if (!context.restore(saved)) return FALSE;
    context.device().stateChanged(StateCall::RestoreDC, {saved});
    return TRUE;
  });
}

int GetDeviceCaps(HDC dc, int index) {
  return withDC(dc, 0, [&](DeviceContext& context) {
    const DeviceCaps& caps = context.device().caps();
    switch (index) {
      case TECHNOLOGY: return caps.technology;
      case HORZSIZE: return caps.widthMillimetres;
      case VERTSIZE: return caps.heightMillimetres;
      case HORZRES: return caps.widthPixels;
      case VERTRES: return caps.heightPixels;
      case LOGPIXELSX: return caps.dpiX;
      case LOGPIXELSY: return caps.dpiY;
      case PHYSICALWIDTH: return caps.physicalWidth;
      case PHYSICALHEIGHT: return caps.physicalHeight;
      case PHYSICALOFFSETX: return caps.physicalOffsetX;
      case PHYSICALOFFSETY: return caps.physicalOffsetY;
      default: return 0;
    }
  });
}

// Pens, brushes, fonts and bitmaps answer with the object they replace; a region answers with its
// kind, cast to a handle, since the clip is a copy and no earlier region object is kept.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  return withDC(dc, HGDIOBJ(nullptr), [&](DeviceContext& context) -> HGDIOBJ {
    std::shared_ptr<Object> found = findObject(toNumber(object));
    if (!found) return nullptr;
    DcState& state = context.state();
    auto selectDrawingObject = [&](auto& selected) {
      // This has to come before the swap, which moves `found` away and leaves it empty.
      context.device().objectSelected(found);
      return swap(selected, std::move(found));
    };
    // Switching on the object's own type is what makes the unchecked cast in swap valid.
    switch (found->type()) {
      case OBJ_PEN: return selectDrawingObject(state.pen);
      case OBJ_BRUSH: return selectDrawingObject(state.brush);
      case OBJ_FONT: return selectDrawingObject(state.font);
      case OBJ_BITMAP:
        // Other contexts have no bitmap to replace, so they refuse one and keep their state.
        return context.type() == OBJ_MEMDC ? swap(state.bitmap, std::move(found)) : nullptr;
      case OBJ_REGION:
        return reinterpret_cast<HGDIOBJ>(
            std::intptr_t(selectClip(context, &static_cast<const Region&>(*found).region)));
      default: return nullptr;
    }
  });
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  return withDC(dc, HPALETTE(nullptr), [&](DeviceContext& context) -> HPALETTE {
    std::shared_ptr<Palette> found = lookup<Palette>(palette);
    if (!found) return nullptr;
    return handleOf<HPALETTE>(*std::exchange(context.state().palette, found));
  });
}

// A true-colour device maps no palette entries.
UINT RealizePalette(HDC dc) {
  // Zero is the count of entries mapped, so failure needs a different value.
  return withDC(dc, GDI_ERROR, [](DeviceContext&) { return UINT(0); });
}

int SetROP2(HDC dc, int mode) {
  return withDC(dc, 0, [&](DeviceContext& context) {
    // The drawing modes are numbered without gaps from R2_BLACK to R2_WHITE, so two comparisons
    // cover them. Zero is not among them and can stand for failure.
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return setState(context, &DcState::rop2, mode, StateCall::SetROP2);
  });
}

int SetBkMode(HDC dc, int mode) {
  return withDC(dc, 0, [&](DeviceContext& context) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return setState(context, &DcState::bkMode, mode, StateCall::SetBkMode);
  });
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  // Zero would be black, a valid previous colour, so failure answers CLR_INVALID.
  return withDC(dc, CLR_INVALID, [&](DeviceContext& context) {
    return setState(context, &DcState::bkColor, color, StateCall::SetBkColor);
  });
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return withDC(dc, CLR_INVALID, [&](DeviceContext& context) {
    return setState(context, &DcState::textColor, color, StateCall::SetTextColor);
  });
}

UINT SetTextAlign(HDC dc, UINT align) {
  // Zero is a valid alignment, left and top, and so cannot mark failure here.
  return withDC(dc, GDI_ERROR, [&](DeviceContext& context) {
    return setState(context, &DcState::textAlign, align, StateCall::SetTextAlign);
  });
}

int SetPolyFillMode(HDC dc, int mode) {
  return withDC(dc, 0, [&](DeviceContext& context) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return setState(context, &DcState::polyFillMode, mode, StateCall::SetPolyFillMode);
  });
}

int SetStretchBltMode(HDC dc, int mode) {
  return withDC(dc, 0, [&](DeviceContext& context) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return setState(context, &DcState::stretchMode, mode, StateCall::SetStretchBltMode);
  });
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    DcState& state = context.state();
    if (previous) *previous = state.position;
    state.position = {x, y};
    // A move starts a styled pen's pattern afresh; without this the next line would go on where
    // the last one stopped.
    state.stylePhase = 0;
    if (isRecordingPath(state)) {
      // The point is mapped now, so a later change of mapping leaves the recorded figure in place.
      // While recording, the device is not told of the move.
      state.path->figures.push_back({state.mapping.toDevice({x, y})});
      return TRUE;
    }
    context.device().stateChanged(StateCall::MoveTo, {x, y});
    return TRUE;
  });
}

int SelectClipRgn(HDC dc, HRGN region) {
  return withDC(dc, ERROR, [&](DeviceContext& context) {
    // A null region ends clipping, while a handle that names no region gives ERROR and leaves the
    // clip as it was.
    if (!region) return selectClip(context, nullptr);
    std::shared_ptr<Region> found = lookup<Region>(region);
    return found ? selectClip(context, &found->region) : ERROR;
  });
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return withDC(dc, ERROR, [&](DeviceContext& context) {
    DcState& state = context.state();
    POINT a = state.mapping.toDevice({left, top});
    POINT b = state.mapping.toDevice({right, bottom});
    // A mapping may turn an axis round, so the corners are put in order here. With a vertical
    // scale of -1, top 0 and bottom 10 map to 0 and -10, giving a rectangle from -10 with height
    // 10.
    QRegion rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    // Without a clip the rectangle itself becomes the clip; otherwise the clip can only shrink.
    int kind = setClip(state, state.clip ? *state.clip & rect : rect);
    // The device gets the caller's logical values, not the mapped ones.
    context.device().stateChanged(StateCall::IntersectClipRect, {left, top, right, bottom});
    return kind;
  });
}

BOOL RectVisible(HDC dc, const RECT* rect) {
  return withDC(dc, FALSE, [&](DeviceContext& context) -> BOOL {
    return rect && context.device().reaches(context.state(), *rect);
  });
}
