#pragma once
// Fonts come from the installed Liberation files, which have the metrics of the faces
// the system asks for: "Times New Roman" becomes Liberation Serif, "Courier New" and
// "Courier" Liberation Mono, and every other face ("Arial", "MS Sans Serif", ...)
// Liberation Sans. Glyphs are measured with the font's design metrics and whole-pixel
// advances, so a text measures the same on every machine.

#include "platform/gdi/objects.h"
#include "platform/gdi/scan_outline.h"

#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <optional>
#include <string>
#include <string_view>

namespace gdi {

// A line of text laid out in device pixels: the glyph outlines (and underline) with the
// baseline on y = 0 from x = 0 to x = width, the cell reaching ascent above and
// descent below. Devices that keep text as text (printers) draw the same characters in
// `font`, which is the same face at its design size: each character at its position in
// design units, which `glyphScale` maps onto the line.
struct TextLine {
  QPainterPath outline;
  QFont font;
  QString characters;
  QList<QPointF> positions;
  QTransform glyphScale;
  QRectF underline;  // empty without an underline
  // The outline as the raster painter takes it in, where its curves come cut (below).
  std::optional<ScanOutline> scanOutline;
  int width;
  int ascent;
  int descent;
};

// How a line's outline holds the glyphs' curves: as curves, or already cut into the
// segments that the raster painter cuts them into when it fills the line moved by a
// translation alone (see curve_segments.h); only then does the cut outline fill the
// same pixels, but each glyph is cut once, not on every fill. A line that is only
// measured gets no outline at all.
enum class Curves { kept, cutForTranslation, none };

// `scaleX` and `scaleY` are device pixels per logical unit; advances, when given, are
// logical units per character. Empty without a QGuiApplication or without the font file.
std::optional<TextLine> layoutText(const LOGFONTA& font, double scaleX, double scaleY,
                                   std::string_view text, const int* advances,
                                   Curves curves = Curves::kept);

// The font file that draws `font`: one of a few names, each kept in one place for the
// program's life, so that its address stands for the file.
const std::string& fontFile(const LOGFONTA& font);

// Everything that layoutText's line depends on but the curves, as bytes to key kept
// results by; more bytes may follow.
std::string layoutKey(const LOGFONTA& font, double scaleX, double scaleY, std::string_view text,
                      const int* advances);

}  // namespace gdi
