// Measuring texts: exactly with their vector font, or roughly from a table of
// relative character widths.

#include "display/kvtext.h"
#include "display/text/text_glyphs.h"
#include "display/text/vector_font.h"

namespace kvview {

void setGlyphState(scrn_glb* context, const text_ent& text, double height) {
  // The font must already be selected, since font_above is the loaded font's height above the
  // baseline. A height of 5 with font_above 20 gives a scale of 0.25.
  context->glyph_scale = height / context->font_above;
  context->x_scale = text.scalefactor;
  context->pen_down = 1;
  context->text_rotation = text.rotangle;
  context->text_oblique = text.slantangle;
}

namespace {

double relativeWidth(unsigned char c) {
  switch (c) {
    case ' ': return 1.45;
    case '!':
    case ',':
    case '.': return 0.35;
    case '"':
    case '(':
    case '1':
    case '<':
    case 'I':
    case '[':
    case ']':
    case '{':
    case '|':
    case '}': return 0.65;
    case '\'': return 0.5;
    case ')': return 0.7;
    case '0':
    case '>':
    case 'j': return 0.85;
    case ':':
    case ';':
    case 'i': return 0.33;
    case '?': return 0.8;
    case 'V': return 1.35;
    case 'W': return 1.3;
    default: return 1.0;
  }
}

double advanceOf(const list_hdr* glyph) {
  // A code without a glyph, or with an empty glyph list, adds no width. Otherwise the advance is
  // the factor in the header at the list's head, in font units.
  return glyph && glyph->head ? static_cast<const shape_header*>(glyph->head->data)->factor : 0.0;
}

}  // namespace
}  // namespace kvview

extern "C" {

double kv_get_text_length(scrn_glb* context, entity* record) {
  const auto* text = record ? static_cast<const text_ent*>(record->geometry) : nullptr;
  if (!context || !text || !text->text) return 0.0;
  if (!kvview::selectFont(context, text->name)) return 0.0;
  // Follows selectFont, because the scale divides by the font_above which that call may have just
  // replaced.
  kvview::setGlyphState(context, *text, text->height);
  double sum = 0.0;
  kvview::forEachGlyph(text->text,
                       [&](int32_t code) { sum += kvview::advanceOf(context->font_shapes[code]); });
  // The advances are summed unscaled, so height and width factor are applied once here.
  return context->glyph_scale * context->x_scale * sum;
}

double kv_text_ulen(scrn_glb* context, const char* text, double height) {
  if (!context || !text) return 0.0;
  double length = 0.0;
  // No font is needed and each byte counts by itself, so "Ill" at height 2 gives (0.65 + 1 + 1) *
  // 2 = 5.3.
  for (const char* c = text; *c; ++c)
    length += kvview::relativeWidth(static_cast<unsigned char>(*c)) * height;
  return length;
}

}  // extern "C"
