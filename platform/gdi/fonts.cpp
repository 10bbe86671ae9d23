#include "platform/gdi/fonts.h"

#include "platform/win/cp1252.h"

#include <QGuiApplication>
#include <QRawFont>

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace gdi {
namespace {

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/liberation2/";
constexpr double kDefaultCellHeight = 16;  // what a height of 0 stands for

// A font file at its design size (one pixel per font unit).
struct Face {
  QRawFont font;
  double ascent;
  double descent;
  double averageWidth;
  double underlinePosition;
  double lineThickness;
};

std::string fileName(const LOGFONTA& font) {
  std::string face(font.lfFaceName, ::strnlen(font.lfFaceName, LF_FACESIZE));
  for (char& c : face) c = char(std::tolower(static_cast<unsigned char>(c)));
  const char* family = face == "times new roman"                    ? "LiberationSerif"
                       : face == "courier new" || face == "courier" ? "LiberationMono"
                                                                    : "LiberationSans";
  const bool bold = font.lfWeight > 550;
  const char* style = bold && font.lfItalic ? "BoldItalic"
                      : bold                ? "Bold"
                      : font.lfItalic       ? "Italic"
                                            : "Regular";
  return std::string(kFontDirectory) + family + "-" + style + ".ttf";
}

const Face* face(const LOGFONTA& font) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  // Never destroyed: the fonts must not outlive the application's font engine.
  static auto& faces = *new std::map<std::string, std::unique_ptr<Face>>;
  std::string file = fileName(font);
  auto found = faces.find(file);
  if (found != faces.end()) return found->second.get();
  QRawFont raw(QString::fromStdString(file), 12, QFont::PreferNoHinting);
  std::unique_ptr<Face> loaded;
  if (raw.isValid()) {
    raw.setPixelSize(raw.unitsPerEm());
    loaded = std::make_unique<Face>(Face{raw, raw.ascent(), raw.descent(), raw.averageCharWidth(),
                                         raw.underlinePosition(), raw.lineThickness()});
  }
  return faces.emplace(file, std::move(loaded)).first->second.get();
}

int roundToInt(double value) { return int(std::lround(value)); }

}  // namespace

std::optional<TextLine> layoutText(const LOGFONTA& font, double scaleX, double scaleY,
                                   std::string_view text, const int* advances) {
  const Face* loaded = face(font);
  if (!loaded) return std::nullopt;
  const Face& f = *loaded;

  const double height = font.lfHeight == 0 ? kDefaultCellHeight : std::abs(font.lfHeight * scaleY);
  const double em =
      font.lfHeight < 0 ? height : height * f.font.unitsPerEm() / (f.ascent + f.descent);
  const double scale = em / f.font.unitsPerEm();  // device pixels per font unit
  const double widthScale =
      font.lfWidth == 0 ? 1.0 : std::abs(font.lfWidth * scaleX) / (f.averageWidth * scale);

  const QString string = QString::fromStdString(win::cp1252ToUtf8(text));
  const QList<quint32> glyphs = f.font.glyphIndexesForString(string);
  const QList<QPointF> designAdvances =
      f.font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);

  TextLine line{QPainterPath(), 0, roundToInt(f.ascent * scale), roundToInt(f.descent * scale)};
  QTransform glyphScale = QTransform::fromScale(scale * widthScale, scale);
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    QPainterPath glyph = glyphScale.map(f.font.pathForGlyph(glyphs[i]));
    line.outline.addPath(glyph.translated(line.width, 0));
    line.width += advances && i < qsizetype(text.size())
                      ? roundToInt(advances[i] * std::abs(scaleX))
                      : roundToInt(designAdvances[i].x() * scale * widthScale);
  }
  if (font.lfUnderline) {
    const int thickness = std::max(1, roundToInt(f.lineThickness * scale));
    line.outline.addRect(0, roundToInt(f.underlinePosition * scale), line.width, thickness);
  }
  line.outline.setFillRule(Qt::WindingFill);
  return line;
}

}  // namespace gdi
