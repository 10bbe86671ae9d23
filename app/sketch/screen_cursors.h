#pragma once
// The program's own mouse cursors, numbered as the commands name them: 1 "CR_POB5",
// 2 "CR_ADD_VERTEX", 3 "CR_DELETE_VERTEX", 4 "CR_ZOOM", 5 "CR_ITERATE", 6 "CR_DRAW1",
// 7 "CR_DRAW2", 8 "CR_CIRC", 9 "CR_RECT", 10 "CR_MOVE".

#include <QCursor>
#include <cstdint>

namespace vorn {

inline constexpr std::int16_t kScreenCursorCount = 10;

// One of the program's cursors; none (crNone) hides the pointer, any other number
// is the arrow.
QCursor ScreenCursor(std::int16_t number);

}  // namespace vorn
