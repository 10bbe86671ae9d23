// The block transfers.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/blits.h"
#include "platform/gdi/coordinates.h"
#include "platform/gdi/rop.h"

using namespace gdi;

// The two rectangles are handled differently: the destination goes to the device in logical units
// with the state, while the source is turned into device pixels here through its own context's
// mapping. Codes that use no source branch off first and never look at the source handle.
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, DWORD rop) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    if (!knownRasterCode(rop)) return FALSE;
    DcState& state = context.state();
    if (!Rop3(rop).usesSource()) {
      context.device().patBlt(state, {x, y, farEdge(x, width), farEdge(y, height)}, rop,
                              *state.brush);
      return TRUE;
    }
    DeviceContext* from = borrow<DeviceContext>(source);
    const QImage* pixels = from ? from->device().pixels(from->state()) : nullptr;
    if (!pixels) return FALSE;
    // The source rectangle is in the source context's logical units.
    const Mapping& mapping = from->state().mapping;
    // Mapping both corners rather than the size keeps the sign. In MM_TEXT, xSource 9 with
    // sourceWidth -10 gives corners 9 and -1, so a width of -10.
    POINT corner = mapping.toDevice({xSource, ySource});
    POINT farCorner =
        mapping.toDevice({farEdge(xSource, sourceWidth), farEdge(ySource, sourceHeight)});
    BlitRect sourceRect{corner.x, corner.y, farCorner.x - corner.x, farCorner.y - corner.y};
    BlitRect dest{x, y, width, height};
    // Whether the copy turns round, which decides what a negative extent covers, is a
    // matter of device pixels, on both sides.
    const bool turnsRound = (state.mapping.scaleX() * width < 0) != (sourceRect.width < 0) ||
                            (state.mapping.scaleY() * height < 0) != (sourceRect.height < 0);
    // With a destination 10 wide, that source differs in sign, so the flag is set and firstCovered
    // starts it at 9 - 10 + 1 = 0, not -1.
    dest.fromCorner = sourceRect.fromCorner = turnsRound;
    context.device().stretchImage(state, dest, *pixels, sourceRect, rop);
    return TRUE;
  });
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop) {
  return StretchBlt(dc, x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (!knownRasterCode(rop) || Rop3(rop).usesSource()) return FALSE;
  return StretchBlt(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}
