// The calls that set and apply the mapping mode.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/mapping.h"

using gdi::DeviceContext;
using gdi::StateCall;
using gdi::withDC;

namespace {

// A null out means that the caller does not want the old value.
template <class T>
void report(T* out, T value) {
  if (out) *out = value;
}

// Called after the mapping has changed, with the caller's own numbers, so that a device that
// records can keep the call as it was made.
void tell(DeviceContext& context, StateCall call, int x, int y) {
  context.device().stateChanged(call, {x, y});
}

// The extents count in MM_ISOTROPIC and MM_ANISOTROPIC only; a device that keeps calls
// still hears of them, since where its calls are played the mode may allow them.
BOOL setExtent(DeviceContext& context, StateCall call, int x, int y, SIZE* previous) {
  gdi::Mapping& mapping = context.state().mapping;
  const bool window = call == StateCall::SetWindowExt;
  // Read before the change, and handed out even when the extent is then refused or has no effect
  // in the current mode.
  report(previous, window ? mapping.windowExt() : mapping.viewportExt());
  if (mapping.extentsAdjustable()) {
    // Refused before anything is stored or told to the device, since the window extent is a
    // divisor in the mapping. In a mode with fixed extents this test is not reached: a zero there
    // changes nothing, still goes to the device and returns TRUE.
    if (x == 0 || y == 0) return FALSE;
    const gdi::DeviceCaps& caps = context.device().caps();
    if (window)
      mapping.setWindowExt({x, y}, caps);
    else
      mapping.setViewportExt({x, y}, caps);
  }
  tell(context, call, x, y);
  return TRUE;
}

}  // namespace

int SetMapMode(HDC dc, int mode) {
  return withDC(dc, 0, [&](DeviceContext& context) {
    // Modes start at 1, so the 0 returned for a mode such as 9 cannot be mistaken for a previous
    // mode. The mapping and the device are left untouched.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    gdi::Mapping& mapping = context.state().mapping;
    // Kept before setMode replaces it, as it is the result of the call.
    int previous = mapping.mode();
    mapping.setMode(mode, context.device().caps());
    context.device().stateChanged(StateCall::SetMapMode, {mode});
    return previous;
  });
}

int GetMapMode(HDC dc) {
  return withDC(dc, 0, [](DeviceContext& context) { return context.state().mapping.mode(); });
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    gdi::Mapping& mapping = context.state().mapping;
    // The old origin goes out first; after setWindowOrg it would be lost. Unlike extents, origins
    // are taken in every mode and with any values, zero included.
    report(previous, mapping.windowOrg());
    mapping.setWindowOrg({x, y});
    tell(context, StateCall::SetWindowOrg, x, y);
    return TRUE;
  });
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    gdi::Mapping& mapping = context.state().mapping;
    report(previous, mapping.viewportOrg());
    mapping.setViewportOrg({x, y});
    tell(context, StateCall::SetViewportOrg, x, y);
    return TRUE;
  });
}

BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    return setExtent(context, StateCall::SetWindowExt, x, y, previous);
  });
}

BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    return setExtent(context, StateCall::SetViewportExt, x, y, previous);
  });
}

BOOL GetWindowExtEx(HDC dc, SIZE* extent) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    report(extent, context.state().mapping.windowExt());
    return TRUE;
  });
}

BOOL GetViewportExtEx(HDC dc, SIZE* extent) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    report(extent, context.state().mapping.viewportExt());
    return TRUE;
  });
}

BOOL LPtoDP(HDC dc, POINT* points, int count) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    // A negative count has to stop here, because as the unsigned size of the span it would become
    // huge. A count of 0 with a valid pointer succeeds and converts nothing.
    if (!points || count < 0) return FALSE;
    // Each point is overwritten in place, so the caller keeps no logical coordinates unless it
    // copied them.
    for (POINT& point : std::span(points, count)) point = context.state().mapping.toDevice(point);
    return TRUE;
  });
}
