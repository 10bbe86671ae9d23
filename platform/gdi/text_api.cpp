// The text calls.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/recently_used.h"

#include <cmath>
#include <string>
#include <utility>

using namespace gdi;

namespace {

// Drawing a label measures its text several times over; the sizes are kept by font,
// scale and text.
struct Extent {
  SIZE size;
  // An extent holds nothing outside itself, so it has no further bytes to report.
  std::size_t bytes() const { return 0; }
};

RecentlyUsed<Extent>& extents() {
  static RecentlyUsed<Extent> kept(std::size_t(1) << 20);
  return kept;
}

}  // namespace

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  // Checked before the cast: -1 as a UINT would become a length of 4294967295.
  if (length < 0) return FALSE;
  return ExtTextOutA(dc, x, y, 0, nullptr, text, UINT(length), nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const int* advances) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    // Null text passes only with a length of 0, so a call can fill its box without any characters.
    if (!text && length > 0) return FALSE;
    std::string_view string(text ? text : "", length);
    return BOOL(context.device().textOut(context.state(), {x, y}, options, rect, string, advances));
  });
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    if (!size || length < 0 || (!text && length > 0)) return FALSE;
    const DcState& state = context.state();
    // A mapping that mirrors an axis has a negative scale; the sign is dropped so that the size
    // comes out positive.
    const double scaleX = std::abs(state.mapping.scaleX());
    const double scaleY = std::abs(state.mapping.scaleY());
    const std::string_view string(text ? text : "", length);
    // The key takes the same font, scales and text as the layout below, so a kept size fits
    // whatever call finds it.
    std::string key = layoutKey(state.font->logFont, scaleX, scaleY, string, nullptr);
    if (const Extent* kept = extents().find(key)) {
      *size = kept->size;
      return TRUE;
    }
    // The line is measured in device pixels, and dividing by the scale gives logical units: a
    // width of 45 at a scale of 1.5 is kept as 30.
    std::optional<TextLine> line =
        layoutText(state.font->logFont, scaleX, scaleY, string, nullptr, Curves::none);
    if (!line) return FALSE;
    *size =
        extents()
            .keep(std::move(key), {{LONG(std::lround(line->width / scaleX)),
                                    LONG(std::lround((line->ascent + line->descent) / scaleY))}})
            .size;
    return TRUE;
  });
}
