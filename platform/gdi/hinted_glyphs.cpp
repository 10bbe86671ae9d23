#include "platform/gdi/hinted_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GASP_H

#include <QPoint>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace gdi {
namespace {

// The painter draws glyphs of this em and larger from their outlines too.
constexpr double kLargestHintedEm = 64;
constexpr std::size_t kSizesKept = 16;

// A glyph's pixels as runs along rows, from its origin on the baseline.
using GlyphRuns = std::vector<PixelRun>;

// Pixels per em across and up, in 26.6 fixed point.
using EmSize = std::pair<FT_F26Dot6, FT_F26Dot6>;

// A font file's glyphs, by Windows-1252 character, at the few sizes a drawing uses.
struct HintedFace {
  FT_Face face = nullptr;
  EmSize setTo{};
  std::map<EmSize, std::array<std::optional<GlyphRuns>, 256>> sizes;
};

// Empty where the file cannot be read.
HintedFace* hintedFace(const std::string& file) {
  // Never destroyed, as the faces of the text layout are not.
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  static auto& faces = *new std::map<const std::string*, HintedFace>;
  auto [found, added] = faces.try_emplace(&file);
  if (added && library && FT_New_Face(library, file.c_str(), 0, &found->second.face) != 0)
    found->second.face = nullptr;
  return found->second.face ? &found->second : nullptr;
}

// The glyph of `character` at the size the face is set to, hinted for one colour.
GlyphRuns render(FT_Face face, char32_t character) {
  GlyphRuns runs;
  if (FT_Load_Char(face, character, FT_LOAD_TARGET_MONO | FT_LOAD_RENDER) != 0) return runs;
  const FT_GlyphSlot glyph = face->glyph;
  const FT_Bitmap& bitmap = glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return runs;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* bits = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
    auto set = [&](unsigned x) { return x < bitmap.width && (bits[x >> 3] & (0x80 >> (x & 7))); };
    for (unsigned x = 0; x < bitmap.width; ++x) {
      if (!set(x)) continue;
      const unsigned from = x;
      while (set(x)) ++x;
      runs.push_back({int(row) - glyph->bitmap_top, glyph->bitmap_left + int(from),
                      glyph->bitmap_left + int(x)});
    }
  }
  return runs;
}

}  // namespace

std::optional<std::vector<PixelRun>> hintedGlyphs(const LOGFONTA& font, const TextLine& line,
                                                  std::string_view text,
                                                  const QTransform& placement) {
  HintedFace* hinted = hintedFace(fontFile(font));
  if (!hinted) return std::nullopt;
  const double unitsPerEm = hinted->face->units_per_EM;
  const double emX = line.glyphScale.m11() * unitsPerEm, emY = line.glyphScale.m22() * unitsPerEm;
  if (!(emX >= 1 && emY >= 1 && emX < kLargestHintedEm && emY < kLargestHintedEm))
    return std::nullopt;
  const EmSize size(std::lround(emX * 64), std::lround(emY * 64));
  if (hinted->sizes.size() >= kSizesKept && !hinted->sizes.contains(size)) hinted->sizes.clear();
  auto& glyphs = hinted->sizes[size];

  // Every glyph first, so that the line's runs take one allocation.
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::optional<GlyphRuns>& glyph = glyphs[static_cast<unsigned char>(text[i])];
    if (!glyph) {
      if (hinted->setTo != size) {
        if (FT_Set_Char_Size(hinted->face, size.first, size.second, 72, 72) != 0)
          return std::nullopt;
        hinted->setTo = size;
      }
      glyph = render(hinted->face, line.characters.at(qsizetype(i)).unicode());
    }
    count += glyph->size();
  }
  GlyphRuns underline;
  if (!line.underline.isEmpty()) {
    const QRect bar = line.underline.toRect();
    for (int row = bar.top(); row <= bar.bottom(); ++row)
      underline.push_back({row, bar.left(), bar.right() + 1});
  }
  std::vector<PixelRun> runs;
  runs.reserve(count + underline.size());
  auto add = [&](const GlyphRuns& glyph, QPoint origin) {
    for (const PixelRun& run : glyph)
      runs.push_back({run.row + origin.y(), run.from + origin.x(), run.to + origin.x()});
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const double along = line.positions[qsizetype(i)].x() * line.glyphScale.m11();
    add(*glyphs[static_cast<unsigned char>(text[i])], placement.map(QPointF(along, 0)).toPoint());
  }
  add(underline, placement.map(QPointF(0, 0)).toPoint());
  return runs;
}

bool smoothedGlyphs(const LOGFONTA& font, const TextLine& line) {
  HintedFace* hinted = hintedFace(fontFile(font));
  if (!hinted) return false;
  const double em = line.glyphScale.m22() * hinted->face->units_per_EM;
  const FT_Int flags = FT_Get_Gasp(hinted->face, FT_UInt(std::lround(std::min(em, 65535.0))));
  return flags != FT_GASP_NO_TABLE && (flags & FT_GASP_DO_GRAY) && !(flags & FT_GASP_DO_GRIDFIT);
}

}  // namespace gdi
