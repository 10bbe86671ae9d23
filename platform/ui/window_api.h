#pragma once
// Windows as drawing code sees them: a device context on a window's surface at any time,
// the paint bracket, invalidation, the client rectangle and numbered messages. Handles are
// those of ui::Window objects (platform/ui/window.h); everything runs on the thread of
// the Qt event loop.

#include "platform/win/types.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// A device context on the window's surface, usable outside painting; for a null window
// one on the screen. What is drawn shows on the window's widget.
HDC GetDC(HWND window);
// 1 when the context was the window's and is released, 0 otherwise.
int ReleaseDC(HWND window, HDC dc);

// A context clipped to the part of the window that needs painting (nothing when no part
// does), with that part erased to the window's background when asked for; the window
// counts as painted afterwards.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// A null rectangle stands for the whole client area.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
// Client to screen coordinates; FALSE and the point unchanged for an unknown window.
BOOL ClientToScreen(HWND window, POINT* point);

// Posting queues the message in the Qt event loop; sending calls the window's handler
// at once and returns its result (0 for a window without one or no window at all).
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Scroll bars, kept as positions only; the window draws no bar.
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
// The bar's position, 0 for an unknown window or bar.
int GetScrollPos(HWND window, int bar);
// The previous position; 0 and nothing stored for an unknown window or bar.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
