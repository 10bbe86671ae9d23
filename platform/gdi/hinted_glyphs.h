#pragma once
// Glyphs as the font's own hinting draws them in one colour, as screen text is drawn.
// Filled straight from their outlines without antialiasing, small glyphs lose stems and
// bars narrower than a pixel between pixel centres, and keep others a pixel wider on one
// side than on the other: letters come out crude. The font's hinting instructions fit
// each stem and bar to the pixel grid first. Large glyphs keep their outlines, as the
// painter's own text does.

#include "platform/gdi/fonts.h"
#include "platform/gdi/text_images.h"

#include <QTransform>

#include <optional>
#include <string_view>
#include <vector>

namespace gdi {

// The device pixels that the hinted glyphs of `line` (laid out from `text` in `font`)
// and its underline set, with the line placed by `placement`, a translation: each glyph
// with its origin at its place along the line, rounded to a whole pixel. Nothing where
// the glyphs keep their outlines: an em of 64 pixels or more, or under one pixel.
std::optional<std::vector<PixelRun>> hintedGlyphs(const LOGFONTA& font, const TextLine& line,
                                                  std::string_view text,
                                                  const QTransform& placement);

// Whether the font asks in its gasp table for its glyphs at `line`'s em to be smoothed
// rather than fitted to the pixel grid: at the sizes where no hinting keeps the strokes of
// one-colour glyphs apart, and a decimal point drops out. False where the font's file cannot
// be read or has no such table.
bool smoothedGlyphs(const LOGFONTA& font, const TextLine& line);

}  // namespace gdi
