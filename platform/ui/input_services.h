#pragma once
// The desktop behind the key-state and pointer services of platform/win: modifier keys
// and mouse buttons as Qt last saw them, Caps Lock's light from the X server, the
// pointer through QCursor. On the offscreen platform there is no pointer to move, so
// only the key state is installed there.

namespace ui {

void installDesktopInputServices();

}  // namespace ui
