#pragma once
// When a modal dialog closes, the window it stood over asks the window manager for the
// keyboard. A window manager hands the keyboard back by itself, but not when a dialog
// closes at once after a question of its own: it then sees the question go while the
// dialog still stands over the window below, finds no window it may give the keyboard
// to, and leaves it with none. The window below the dialog asks once the dialog is gone
// too, and the manager, which sees the request after both windows went, grants it.

namespace ui {

// For the whole application; once, after the application is made.
void installModalFocusReturn();

}  // namespace ui
