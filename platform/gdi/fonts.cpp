#include "platform/gdi/fonts.h"

#include "platform/gdi/coordinates.h"
#include "platform/gdi/curve_segments.h"
#include "platform/gdi/recently_used.h"
#include "platform/win/cp1252.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gdi {
namespace {

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/liberation2/";
constexpr double kDefaultCellHeight = 16;  // what a height of 0 stands for

// A character's glyph in font units.
struct Glyph {
  QPainterPath outline;
  double advance;
};

// A glyph's outline with its curves cut, also in the form the raster painter takes in
// (empty where a curve stays).
struct CutGlyph {
  QPainterPath outline;
  std::optional<ScanOutline> scan;
};

// A glyph's outline at one scale: as curves, and cut for filling at each offset along a
// line where it was drawn (cut points depend on the offset to the last bit).
struct ScaledGlyph {
  std::optional<QPainterPath> outline;
  std::map<int, CutGlyph> cutAt;
};

// A face's glyphs at one scale, with the count of cut outlines they keep.
struct Scaled {
  std::array<ScaledGlyph, 256> glyphs{};
  std::size_t cuts = 0;
};

// A font file at its design size (one pixel per font unit), also as a font of the font
// database for devices that keep text as text.
struct Face {
  QRawFont font;
  QFont textFont;
  double ascent;
  double descent;
  double averageWidth;
  double underlinePosition;
  double lineThickness;
  // By Windows-1252 character, read from the file on first use: reading a glyph's
  // outline costs far more than drawing it.
  std::array<std::optional<Glyph>, 256> glyphs{};
  // The outlines at the few scales (x, y) that a drawing's fonts use, scaled once.
  // Keyed by the scales' bits, which order every value, not-a-number too.
  std::map<std::pair<std::uint64_t, std::uint64_t>, Scaled> scaled{};
};

constexpr std::size_t kScalesKept = 16;
constexpr std::size_t kCutsKept = 2048;  // per scale, a few megabytes

// Clamped, so that a text under an extreme mapping measures large rather than overflows.
int roundToInt(double value) {
  return int(std::lround(std::clamp(value, -double(kCoordinateLimit), double(kCoordinateLimit))));
}

QFont textFontOf(const QRawFont& raw, const QString& file) {
  const int id = QFontDatabase::addApplicationFont(file);
  QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
  font.setPixelSize(roundToInt(raw.unitsPerEm()));
  font.setWeight(QFont::Weight(raw.weight()));
  font.setStyle(raw.style());
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

const Glyph& glyphOf(Face& face, char character) {
  std::optional<Glyph>& glyph = face.glyphs[static_cast<unsigned char>(character)];
  if (!glyph) {
    const QString string =
        QString::fromStdString(win::cp1252ToUtf8(std::string_view(&character, 1)));
    const QList<quint32> index = face.font.glyphIndexesForString(string);
    glyph = Glyph{face.font.pathForGlyph(index[0]),
                  face.font.advancesForGlyphIndexes(index, QRawFont::UseDesignMetrics)[0].x()};
  }
  return *glyph;
}

Scaled& scaled(Face& face, const QTransform& glyphScale) {
  const std::pair scale(std::bit_cast<std::uint64_t>(glyphScale.m11()),
                        std::bit_cast<std::uint64_t>(glyphScale.m22()));
  if (face.scaled.size() >= kScalesKept && !face.scaled.contains(scale)) face.scaled.clear();
  return face.scaled[scale];
}

const QPainterPath& scaledOutline(Face& face, Scaled& scale, char character,
                                  const QTransform& glyphScale) {
  ScaledGlyph& glyph = scale.glyphs[static_cast<unsigned char>(character)];
  if (!glyph.outline) glyph.outline = glyphScale.map(glyphOf(face, character).outline);
  return *glyph.outline;
}

// The glyph's outline at `offset` pixels along the line, with its curves cut; where they
// cannot be cut exactly, as curves.
const CutGlyph& cutOutline(Face& face, Scaled& scale, char character, const QTransform& glyphScale,
                           int offset) {
  const QPainterPath& outline = scaledOutline(face, scale, character, glyphScale);
  ScaledGlyph& glyph = scale.glyphs[static_cast<unsigned char>(character)];
  auto found = glyph.cutAt.find(offset);
  if (found == glyph.cutAt.end()) {
    if (scale.cuts >= kCutsKept) {
      for (ScaledGlyph& each : scale.glyphs) each.cutAt.clear();
      scale.cuts = 0;
    }
    ++scale.cuts;
    const QPainterPath placed = outline.translated(offset, 0);
    const QPainterPath cut = cutCurves(placed).value_or(placed);
    found = glyph.cutAt.emplace(offset, CutGlyph{cut, scanOutline(cut)}).first;
  }
  return found->second;
}

Face* face(const LOGFONTA& font) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  // Never destroyed: the fonts must not outlive the application's font engine.
  static auto& faces = *new std::map<const std::string*, std::unique_ptr<Face>>;
  const std::string& file = fontFile(font);
  auto found = faces.find(&file);
  if (found != faces.end()) return found->second.get();
  const QString path = QString::fromStdString(file);
  QRawFont raw(path, 12, QFont::PreferNoHinting);
  std::unique_ptr<Face> loaded;
  if (raw.isValid()) {
    raw.setPixelSize(raw.unitsPerEm());
    loaded = std::make_unique<Face>(Face{raw, textFontOf(raw, path), raw.ascent(), raw.descent(),
                                         raw.averageCharWidth(), raw.underlinePosition(),
                                         raw.lineThickness()});
  }
  return faces.emplace(&file, std::move(loaded)).first->second.get();
}

}  // namespace

const std::string& fontFile(const LOGFONTA& font) {
  static const char* const families[] = {"LiberationSerif", "LiberationMono", "LiberationSans"};
  static const char* const styles[] = {"Regular", "Italic", "Bold", "BoldItalic"};
  // Every text asks for its file, and there are only these.
  static const auto files = [] {
    std::array<std::string, std::size(families) * std::size(styles)> made;
    for (std::size_t family = 0; family < std::size(families); ++family)
      for (std::size_t style = 0; style < std::size(styles); ++style)
        made[family * std::size(styles) + style] =
            std::string(kFontDirectory) + families[family] + "-" + styles[style] + ".ttf";
    return made;
  }();
  const std::string_view face(font.lfFaceName, ::strnlen(font.lfFaceName, LF_FACESIZE));
  const auto is = [&](std::string_view name) {
    return std::ranges::equal(face, name, [](char given, char lower) {
      return std::tolower(static_cast<unsigned char>(given)) == lower;
    });
  };
  const std::size_t family = is("times new roman") ? 0 : is("courier new") || is("courier") ? 1 : 2;
  const bool bold = font.lfWeight > 550, italic = font.lfItalic != 0;
  return files[family * std::size(styles) + (bold ? 2 : 0) + (italic ? 1 : 0)];
}

std::string layoutKey(const LOGFONTA& font, double scaleX, double scaleY, std::string_view text,
                      const int* advances) {
  // The bytes after the face name's end are no part of it.
  LOGFONTA named = font;
  const std::size_t faceLength = ::strnlen(named.lfFaceName, LF_FACESIZE);
  std::memset(named.lfFaceName + faceLength, 0, LF_FACESIZE - faceLength);
  std::string key;
  key.reserve(sizeof named + 64 + text.size() * (1 + sizeof(int)));
  appendKey(key, named);
  appendKey(key, scaleX);
  appendKey(key, scaleY);
  appendKey(key, text.size());
  appendKey(key, advances != nullptr);
  if (advances) key.append(reinterpret_cast<const char*>(advances), text.size() * sizeof(int));
  key.append(text);
  return key;
}

std::optional<TextLine> layoutText(const LOGFONTA& font, double scaleX, double scaleY,
                                   std::string_view text, const int* advances, Curves curves) {
  Face* loaded = face(font);
  if (!loaded) return std::nullopt;
  Face& f = *loaded;

  const double height = font.lfHeight == 0 ? kDefaultCellHeight : std::abs(font.lfHeight * scaleY);
  const double em =
      font.lfHeight < 0 ? height : height * f.font.unitsPerEm() / (f.ascent + f.descent);
  const double scale = em / f.font.unitsPerEm();  // device pixels per font unit
  const double widthScale =
      font.lfWidth == 0 ? 1.0 : std::abs(font.lfWidth * scaleX) / (f.averageWidth * scale);

  const QString string = QString::fromStdString(win::cp1252ToUtf8(text));
  TextLine line{QPainterPath(),
                f.textFont,
                string,
                {},
                QTransform::fromScale(scale * widthScale, scale),
                QRectF(),
                std::nullopt,
                0,
                roundToInt(f.ascent * scale),
                roundToInt(f.descent * scale)};
  const double designUnitsPerPixel = scale * widthScale > 0 ? 1 / (scale * widthScale) : 0;
  if (curves == Curves::cutForTranslation) line.scanOutline.emplace();
  line.positions.reserve(qsizetype(text.size()));
  Scaled& glyphs = scaled(f, line.glyphScale);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = glyphOf(f, text[i]);
    line.positions.append(QPointF(line.width * designUnitsPerPixel, 0));
    if (curves == Curves::kept) {
      line.outline.addPath(
          scaledOutline(f, glyphs, text[i], line.glyphScale).translated(line.width, 0));
    } else if (curves == Curves::cutForTranslation) {
      const CutGlyph& cut = cutOutline(f, glyphs, text[i], line.glyphScale, line.width);
      line.outline.addPath(cut.outline);
      if (line.scanOutline && cut.scan)
        line.scanOutline->append(*cut.scan);
      else
        line.scanOutline.reset();
    }
    const int advance = advances ? roundToInt(advances[i] * std::abs(scaleX))
                                 : roundToInt(glyph.advance * scale * widthScale);
    line.width = toCoordinate(std::int64_t(line.width) + advance);
  }
  if (font.lfUnderline) {
    const int thickness = std::max(1, roundToInt(f.lineThickness * scale));
    line.underline = QRectF(0, roundToInt(f.underlinePosition * scale), line.width, thickness);
    if (curves != Curves::none) line.outline.addRect(line.underline);
    if (line.scanOutline) {
      QPainterPath underline;
      underline.addRect(line.underline);
      line.scanOutline->append(*scanOutline(underline));
    }
  }
  // A line only measured has no outline to fill.
  if (curves != Curves::none) line.outline.setFillRule(Qt::WindingFill);
  return line;
}

}  // namespace gdi
