// TrueType text: a GDI font of the style's face, as high in device pixels as
// the text is in world units, turned by the text's rotation and italic when
// the text is obliqued. The width factor, mirroring and Aligned or Fit do not
// apply.

#include "display/text/text_truetype.h"

#include "database/kvdata.h"
#include "display/kvrender.h"
#include "display/kvtransform.h"
#include "display/text/entity_frame.h"
#include "display/text/glyph_matrix.h"
#include "display/text/glyph_output.h"
#include "display/text/text_placement.h"
#include "display/render/viewport_walk.h"
#include "display/transforms/device_rules.h"
#include "kernel/kvmath.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text.h"

#include <cmath>
#include <cstring>

namespace kvview {
namespace {

constexpr int32_t kNotCreatable = 99;

struct PixelSize {
  double width, height;
};

// The world size of one device pixel of the viewport.
PixelSize pixelSize(const scrn_glb* c, int32_t slot, const vport_tbl& viewport) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Two device points one pixel apart on both axes are mapped back to the world; their differences
  // are the pixel's size. The absolute values make the directions of the axes irrelevant.
  kv_get_vport_world_pnt_nc(c, slot, viewport.device_left + 1, viewport.device_top + 1, &x1, &y1);
  kv_get_vport_world_pnt_nc(c, slot, viewport.device_left + 2, viewport.device_top + 2, &x2, &y2);
  return {std::fabs(x2 - x1), std::fabs(y2 - y1)};
}

HFONT createFont(const text_ent& t, const style_tbl& style, double pixelHeight) {
  LOGFONTA font{};
  // Height in tenths of a pixel, truncated twice before the rounding below: height 2.5 with pixels
  // 0.125 high gives 1800 / 9 = 200 tenths, so lfHeight is -20. The negative sign makes GDI match
  // the character height instead of the cell height.
  const double tenths = std::trunc(std::trunc(t.height * 720.0) / (72.0 * pixelHeight));
  font.lfHeight = -static_cast<LONG>(std::lround(tenths / 10.0));
  // GDI takes tenths of a degree, so 30.55 degrees becomes 305; the rest is cut off, not rounded.
  font.lfEscapement = font.lfOrientation = static_cast<LONG>(std::trunc(t.rotangle * 10.0));
  font.lfItalic = std::fabs(t.slantangle) > KV_TOLERANCE ? 1 : 0;
  // The face name fits its field or is cut; the zeroed field ends it.
  std::memcpy(font.lfFaceName, style.truetype_font,
              ::strnlen(style.truetype_font, sizeof font.lfFaceName - 1));
  return CreateFontIndirectA(&font);
}

UINT alignment(const text_ent& t) {
  const UINT horizontal = t.hjust == 1 ? TA_CENTER : t.hjust == 2 ? TA_RIGHT : TA_LEFT;
  // An hjust above 2 disregards vjust and always comes out as left and bottom.
  if (t.hjust > 2) return horizontal | TA_BOTTOM;
  if (t.vjust == 0) return horizontal | TA_BASELINE;
  return horizontal | (t.vjust == 3 ? TA_TOP : TA_BOTTOM);
}

// The QTEXT box of a TrueType text: shifted as GDI places the text.
void justifyBox(scrn_glb* c, const text_ent& t, double length) {
  // Without a device context the measured length stays zero, and the box is not shifted.
  if (std::fabs(length) <= KV_TOLERANCE) return;
  const double h = t.height;
  switch (t.hjust) {
    case 1: glyphTranslate(c, -length / 2, 0.0); break;
    case 2: glyphTranslate(c, -length, 0.0); break;
    case 4: glyphTranslate(c, -length / 2, -h / 2); break;
    default: break;
  }
  // Only hjust 0 to 2 combine with vjust. With length 8 and height 2, hjust 2 and vjust 3 shift
  // the box by -8 and -2.
  if (t.hjust > 2) return;
  if (t.vjust == 2) glyphTranslate(c, 0.0, -h / 2);
  if (t.vjust == 3) glyphTranslate(c, 0.0, -h);
}

int32_t drawInViewport(scrn_glb* c, const text_ent& t, const style_tbl& style,
                       const TextPlacement& at, const vport_tbl& viewport) {
  const PixelSize pixel = pixelSize(c, c->current_viewport, viewport);
  // Written as a negation so that a NaN is refused along with zero, before createFont divides by
  // the height.
  if (!(pixel.height > 0.0)) return kNotCreatable;
  HFONT font = createFont(t, style, pixel.height);
  if (!font) return kNotCreatable;
  HDC dc = c->hdc;
  // The earlier font is kept so that it can be selected again before the new one is deleted; GDI
  // must not lose a font still selected into a context.
  HGDIOBJ previous = dc ? SelectObject(dc, font) : nullptr;
  SIZE extent{};
  const int length = static_cast<int>(std::strlen(t.text));
  // Measured with the new font selected, then turned into world units by the pixel width: an
  // extent of 120 at 0.05 per pixel is 6.
  if (dc) GetTextExtentPoint32A(dc, t.text, length, &extent);
  const double textLength = extent.cx * pixel.width;
  if (c->drawing->header->qtextmode == 1) {
    // The matrix starts afresh, and the justifying shift is set before the turn about the origin.
    // It is switched off again after the box.
    resetGlyphMatrix(c);
    justifyBox(c, t, textLength);
    if (std::fabs(t.rotangle) > KV_TOLERANCE) glyphRotate(c, at.origin, t.rotangle);
    drawTextBox(c, at.origin, textLength, t.height);
    c->glyph_matrix_on = 0;
  } else if (dc) {
    const pnt_3d view = viewPointOf(c, glyphWorldPoint(c, at.origin));
    const pnt_2d point{view.x, view.y};
    // The draw list receives just the origin as a point, not the string, and nothing during a
    // replay.
    if (!c->replaying) kv_AddDrawList(c, &point, KV_DRAW_POINT, c->color, 0);
    const pnt_2d o = viewportPoint(viewport, view.x, view.y);
    SetTextAlign(dc, alignment(t));
    TextOutA(dc, kv_get_vport_x(c, o.x), signedY(c, kv_get_vport_y(c, o.y)), t.text, length);
  }
  if (dc) SelectObject(dc, previous);
  DeleteObject(font);
  return 0;
}

}  // namespace

int32_t drawTrueTypeText(scrn_glb* context, entity* record, const text_ent& text,
                         const style_tbl& style, int32_t layer_slot) {
  EntityFrame frame(context, record, layer_slot);
  useEntityCoordinates(context, record);
  const TextPlacement at = placeText(context, text);
  // The z comes from the insertion point even when the text is written from its alignment point.
  context->text_z = at.first.z;
  context->recording = 1;
  int32_t result = 0;
  walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
    // Each viewport overwrites the result, so a failure in an earlier one is lost if a later one
    // succeeds; with no viewport drawn it stays 0.
    result = drawInViewport(context, text, style, at, viewport);
  });
  return result;
}

}  // namespace kvview
