// The start point of a text drawn with a rotated font so that it stays centred on a point.

#include "app/model/rotated_text.h"

#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/trace.h"
#include "app/model/page_text_helpers.h"
#include "kernel/kvmath.h"
#include "platform/win/beep.h"
#include "platform/win/message_box.h"
#include "platform/win/cp1252.h"

namespace vorn {

// Centres the unrotated text on the point by half its extent: a width of 41 at cx 100 starts at
// 80.
void CalcTextTopLeft(HDC dc, int cx, int cy, POINT& topLeft, const std::string& text) {
  if (IsMetafileDC(dc)) {
    MessageBeep(MB_OK);
    DebugMessage("CalcTextTopLeft is not designed to handle a metafile device context.");
    topLeft = {0, 0};
    return;
  }
  std::string bytes = win::utf8ToCp1252(text);
  SIZE extent{};
  GetTextExtentPoint32A(dc, bytes.c_str(), static_cast<int>(bytes.size()), &extent);
  auto width = static_cast<std::int16_t>(extent.cx);
  auto height = static_cast<std::int16_t>(extent.cy);
  topLeft = {cx - width / 2, cy - height / 2};
}

void RotatedTextOrigin(HDC dc, int cx, int cy, POINT& origin, HFONT font, double angle,
                       const std::string& text) {
  POINT topLeft{};
  if (IsMetafileDC(dc)) {
    // CalcTextTopLeft refuses metafile contexts, so the text is measured on a memory context with
    // the font selected. In the other branch the font must already be selected into dc.
    HDC screen = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    CalcTextTopLeft(screen, cx, cy, topLeft, text);
    SelectObject(screen, previous);
    DeleteDC(screen);
  } else {
    CalcTextTopLeft(dc, cx, cy, topLeft, text);
  }
  double dx = static_cast<double>(topLeft.x) - cx;
  double dy = static_cast<double>(topLeft.y) - cy;
  // The angle from the centre to the top left corner, with y pointing down; a zero dx would divide
  // by zero. For dx -30 and dy -10 it is about 161.6, and turning by 90 puts the origin at cx -
  // 10, cy + 30.
  double a = kv_parmnotzero(dx, 1e-5) ? 180 - RadiansToDegrees(std::atan(dy / dx)) : 0;
  double d = std::hypot(dx, dy);
  double r = DegreesToRadians(a + angle);
  origin = {static_cast<LONG>(std::nearbyint(cx + std::cos(r) * d)),
            static_cast<LONG>(std::nearbyint(cy - std::sin(r) * d))};
}

}  // namespace vorn
