// Shaping a single character costs far more than looking up its glyph, and a page holds
// thousands of them.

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

}  // namespace

void drawCharacters(QPainter& painter, const gdi::TextLine& line) {
  painter.setFont(line.font);
  // The font as the device resolves it, whose glyphs drawn text would use.
  const QRawFont font = QRawFont::fromFont(painter.font());
  const QList<quint32> glyphs = font.glyphIndexesForString(line.characters);
  QGlyphRun run;
  run.setRawFont(font);
  run.setPositions({QPointF(0, 0)});
  for (qsizetype i = 0; i < line.characters.size(); ++i) {
    const QChar character = line.characters[i];
    if (glyphs.size() == line.characters.size() && glyphs[i] != 0 && ownGlyph(character)) {
      run.setGlyphIndexes({glyphs[i]});
      painter.drawGlyphRun(line.positions[i], run);
    } else {
      painter.drawText(line.positions[i], QString(character));
    }
  }
}

}  // namespace print
