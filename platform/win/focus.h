#pragma once
// The window that has the keyboard focus: owner of the engine's message boxes.

#include "platform/win/types.h"

#include <functional>

HWND GetFocus();

namespace win {

// The windowing layer installs a provider; without one no window has the focus.
using FocusProvider = std::function<HWND()>;
void setFocusProvider(FocusProvider provider);

}  // namespace win
