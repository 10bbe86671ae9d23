// Shaping a single character costs far more than looking up its glyph, and a page holds
// thousands of them; a text object for each of them costs the document's writer and
// its readers far more than one for each line.

#include "platform/print/line_characters.h"

#include <QGlyphRun>
#include <QRawFont>

namespace print {
namespace {

// The characters whose shaping alone yields the font's own glyph for them: shaping
// gives the controls and the soft hyphen other glyphs or none.
bool ownGlyph(QChar character) {
  return character.unicode() >= 0x20 && character.unicode() != 0xAD;
}

// The font as the device resolves it, whose glyphs drawn text would use, and the glyph
// it holds for each character of the line (0 where it holds none); no glyphs at all
// where the characters do not map one to one.
struct LineGlyphs {
  QRawFont font;
  QList<quint32> glyphs;

  LineGlyphs(QPainter& painter, const gdi::TextLine& line) {
    painter.setFont(line.font);
    font = QRawFont::fromFont(painter.font());
    glyphs = font.glyphIndexesForString(line.characters);
    if (glyphs.size() != line.characters.size()) glyphs.clear();
  }

  bool drawsOwnGlyph(const gdi::TextLine& line, qsizetype i) const {
    return !glyphs.empty() && glyphs[i] != 0 && ownGlyph(line.characters[i]);
  }

  bool drawsOwnGlyphs(const gdi::TextLine& line) const {
    for (qsizetype i = 0; i < line.characters.size(); ++i)
      if (!drawsOwnGlyph(line, i)) return false;
    return !line.characters.isEmpty();
  }
};

void drawEach(QPainter& painter, const gdi::TextLine& line, const LineGlyphs& lineGlyphs) {
  QGlyphRun run;
  run.setRawFont(lineGlyphs.font);
  run.setPositions({QPointF(0, 0)});
  for (qsizetype i = 0; i < line.characters.size(); ++i) {
    if (lineGlyphs.drawsOwnGlyph(line, i)) {
      run.setGlyphIndexes({lineGlyphs.glyphs[i]});
      painter.drawGlyphRun(line.positions[i], run);
    } else {
      painter.drawText(line.positions[i], QString(line.characters[i]));
    }
  }
}

}  // namespace

void drawCharacters(QPainter& painter, const gdi::TextLine& line) {
  drawEach(painter, line, LineGlyphs(painter, line));
}

void drawLine(QPainter& painter, const gdi::TextLine& line) {
  const LineGlyphs lineGlyphs(painter, line);
  if (!lineGlyphs.drawsOwnGlyphs(line)) return drawEach(painter, line, lineGlyphs);
  QGlyphRun run;
  run.setRawFont(lineGlyphs.font);
  run.setGlyphIndexes(lineGlyphs.glyphs);
  run.setPositions(line.positions);
  painter.drawGlyphRun(QPointF(0, 0), run);
}

}  // namespace print
