#pragma once
// Texts of imported drawings as the engine writes them: their justification codes and
// the point each is written from.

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
pnt_3d& TextOrigin(text_ent& text);
const pnt_3d& TextOrigin(const text_ent& text);

}  // namespace vorn
