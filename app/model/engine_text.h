#pragma once
// Texts of imported drawings as the engine writes them: their justification codes, the
// point each is written from and the size it is written in.

#include <cstdint>

#include "database/kventtypes.h"

namespace vorn {

enum EngineTextAcross : std::int32_t {
  kTextLeft,
  kTextCentre,
  kTextRight,
  kTextAligned,
  kTextMiddle,
  kTextFit
};
// Counts only for texts set left, centred or right.
enum EngineTextUpright : std::int32_t { kTextBaseline, kTextBottom, kTextCentreLine, kTextTop };

// Written along the line between its two points rather than from one of them.
bool FitsBetweenItsPoints(const text_ent& text);
// Its insertion point when it is set left on its baseline or fitted between its two
// points, otherwise its alignment point.
const pnt_3d& TextOrigin(const text_ent& text);

// Where the engine writes a text, from the point it is written from: along its baseline
// from left to right and up from bottom to top, backwards or upside down as it is set to
// be written. Its length is its length in its font in the current drawing, estimated
// when the font cannot be had; a text fitted between its points is as long as the line
// between them, its letters grown or shrunk alike to fill it.
struct TextCell {
  double left, right, bottom, top;
};
TextCell CellWritten(entity* record);

}  // namespace vorn
