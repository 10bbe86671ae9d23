// Drawing TEXT entities with their vector font (or, through text_truetype,
// the TrueType face of their style), measuring them as boxes while extents
// are measured.

#include "display/kvtext.h"
#include "display/text/entity_frame.h"
#include "display/text/glyph_matrix.h"
#include "display/text/glyph_output.h"
#include "display/text/text_glyphs.h"
#include "display/text/text_placement.h"
#include "display/text/text_truetype.h"
#include "display/text/vector_font.h"
#include "display/render/viewport_walk.h"

#include "database/kvdata.h"
#include "kernel/kvmath.h"

#include <cmath>
#include <optional>

namespace kvview {
namespace {

// The order carries meaning: justify treats every value above Right as placing the text vertically
// by itself, and zero in both enums stands for text that needs no justification.
enum HorizontalJustification { Left, Center, Right, Aligned, Middle, Fit };
enum VerticalJustification { Baseline, Bottom, VerticalMiddle, Top };
constexpr int32_t kBackward = 2, kUpsideDown = 4;

// Returns a reference into the drawing's header, so a write through it changes the mode for every
// context on that drawing until it is put back.
int32_t& qtextMode(scrn_glb* context) { return context->drawing->header->qtextmode; }

// While extents are measured a text counts as its box.
class QtextWhileMeasuring {
 public:
  // The old mode is saved before it is overwritten, and only a measuring context changes it.
  explicit QtextWhileMeasuring(scrn_glb* context) : c_(context), saved_(qtextMode(context)) {
    if (c_->measuring) qtextMode(c_) = 1;
  }
  // Restores the mode on every way out of drawVectorText, including the return when no font can be
  // selected.
  ~QtextWhileMeasuring() { qtextMode(c_) = saved_; }

 private:
  scrn_glb* c_;
  int32_t saved_;
};

// Fit and Aligned text grows or shrinks as a whole to span its two points:
// its glyphs and the box it is measured as alike.
double spanScale(const text_ent& t, const TextPlacement& at, double length) {
  // A length near zero would make the division below blow up, so such text keeps scale 1. With
  // points (0,0,0) and (3,4,0) and a length of 10, the result is 5 / 10 = 0.5.
  if ((t.hjust != Fit && t.hjust != Aligned) || std::fabs(length) <= KV_TOLERANCE) return 1.0;
  const pnt_3d d{at.second.x - at.first.x, at.second.y - at.first.y, at.second.z - at.first.z};
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / length;
}

void justify(scrn_glb* c, const text_ent& t, double length, double span) {
  if (std::fabs(length) <= KV_TOLERANCE) return;
  const double h = t.height;
  const double below = c->font_below, above = c->font_above;
  // The share of the height lying below the baseline: with below 7, above 21 and height 4 it is 7
  // / 28 * 4 = 1, so Middle moves the text by -2 + 1 = -1 vertically.
  const double descent = std::fabs(below) > KV_TOLERANCE ? below / (below + above) * h : 0.0;
  // Assigned rather than multiplied, so that running once per viewport does not compound the
  // scale.
  if (t.hjust == Fit || t.hjust == Aligned) c->x_scale = span * t.scalefactor;
  switch (t.hjust) {
    case Center: glyphTranslate(c, -length / 2, 0.0); break;
    case Right: glyphTranslate(c, -length, 0.0); break;
    case Middle: glyphTranslate(c, -length / 2, -h / 2 + descent); break;
    default: break;
  }
  // Aligned, Middle and Fit ignore the vertical justification.
  if (t.hjust > Right) return;
  switch (t.vjust) {
    case Bottom: glyphTranslate(c, 0.0, descent); break;
    case VerticalMiddle: glyphTranslate(c, 0.0, -h / 2 + descent); break;
    case Top: glyphTranslate(c, 0.0, -h); break;
    default: break;
  }
}

void placeGlyphs(scrn_glb* c, const text_ent& t, const TextPlacement& at, double length,
                 double span) {
  // Runs for each viewport; without the reset the transforms of the previous one would pile up.
  resetGlyphMatrix(c);
  if (t.hjust != 0 || t.vjust != 0) justify(c, t, length, span);
  // Slant, mirrors and rotation all pivot on the text's origin and follow justification. Such
  // transforms do not commute, so reordering them moves the glyphs.
  if (std::fabs(t.slantangle) > KV_TOLERANCE) glyphShear(c, at.origin, t.slantangle);
  if (t.direction & kUpsideDown) glyphMirrorY(c, at.origin);
  if (t.direction & kBackward) glyphMirrorX(c, at.origin);
  if (t.rotangle > KV_TOLERANCE) glyphRotate(c, at.origin, t.rotangle);
}

void writeGlyphs(scrn_glb* c, const text_ent& t, const TextPlacement& at) {
  GlyphStrokes strokes(c);
  // One pen serves the whole string: kv_draw_shape advances it past each glyph. A code without a
  // shape is skipped and takes no room.
  pnt_3d pen{at.origin.x, at.origin.y, c->text_z};
  glyphMoveTo(c, &strokes, strokes.worldPoint(at.origin));
  forEachGlyph(t.text, [&](int32_t code) {
    if (c->font_shapes[code]) kv_draw_shape(c, c->font_shapes, code, &pen);
  });
}

int32_t drawVectorText(scrn_glb* c, entity* record, const text_ent& t, int32_t layer_slot) {
  // Measuring is tested by itself because the box mode is raised only further down. Plain left,
  // baseline text drawn as glyphs never uses its length, so it stays 0.
  const bool measured = t.hjust != 0 || t.vjust != 0 || c->measuring || qtextMode(c) == 1;
  const double length = measured ? kv_get_text_length(c, record) : 0.0;
  EntityFrame frame(c, record, layer_slot);
  QtextWhileMeasuring qtext(c);
  if (!selectFont(c, t.name)) return 4;
  setGlyphState(c, t, drawnHeight(c, t));
  useEntityCoordinates(c, record);
  const TextPlacement at = placeText(c, t);
  // Set before the walk, since writeGlyphs starts its pen at this height.
  c->text_z = at.first.z;
  c->recording = 1;
  const bool asBox = qtextMode(c) == 1;
  const double span = spanScale(t, at, length);
  walkViewports(c, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl&) {
    if (asBox) c->recording = 1;
    placeGlyphs(c, t, at, length, span);
    if (asBox)
      drawTextBox(c, at.origin, length * span, t.height * span);
    else
      writeGlyphs(c, t, at);
  });
  return 0;
}

}  // namespace

// An empty result means the text is to be drawn; otherwise the value is the caller's return code,
// 0 for text that is skipped. The layer slot is written only once the text is known not to be
// hidden.
std::optional<int32_t> textEntryResult(scrn_glb* context, const entity* record,
                                       int32_t& layer_slot) {
  if (!context || !record) return 2;
  if (hiddenNow(context, record)) return 0;
  layer_slot = layerSlotOf(context, record);
  if (!layerThawed(context, record, layer_slot)) return 0;
  const auto* text = static_cast<const text_ent*>(record->geometry);
  if (!text) return 3;
  if (!text->text) return 0;
  return std::nullopt;
}

}  // namespace kvview

extern "C" {

int32_t kv_draw_text_entity(scrn_glb* context, entity* record) {
  int32_t layer_slot = -1;
  if (const auto result = kvview::textEntryResult(context, record, layer_slot)) return *result;
  // qtextMode follows both pointers unchecked, so they are tested before any drawing starts.
  if (!context->drawing || !context->drawing->header) return 2;
  const text_ent& text = *static_cast<const text_ent*>(record->geometry);
  // Measuring bypasses TrueType, leaving the text to be boxed by drawVectorText. A nonzero result
  // from drawTrueTypeText also falls through to the vector font.
  if (!context->measuring) {
    const style_tbl* style = kvview::findTextStyle(context, text.name);
    if (style && style->truetype_font[0] &&
        kvview::drawTrueTypeText(context, record, text, *style, layer_slot) == 0)
      return 0;
  }
  return kvview::drawVectorText(context, record, text, layer_slot);
}

}  // extern "C"
