// The text calls.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/fonts.h"

#include <cmath>

using namespace gdi;

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  if (length < 0) return FALSE;
  return ExtTextOutA(dc, x, y, 0, nullptr, text, UINT(length), nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const int* advances) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    if (!text && length > 0) return FALSE;
    std::string_view string(text ? text : "", length);
    return BOOL(context.device().textOut(context.state(), {x, y}, options, rect, string, advances));
  });
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    if (!size || length < 0 || (!text && length > 0)) return FALSE;
    const DcState& state = context.state();
    const double scaleX = std::abs(state.mapping.scaleX());
    const double scaleY = std::abs(state.mapping.scaleY());
    std::optional<TextLine> line = layoutText(state.font->logFont, scaleX, scaleY,
                                              std::string_view(text ? text : "", length), nullptr,
                                              Curves::none);
    if (!line) return FALSE;
    size->cx = LONG(std::lround(line->width / scaleX));
    size->cy = LONG(std::lround((line->ascent + line->descent) / scaleY));
    return TRUE;
  });
}
