#pragma once
// The Windows vocabulary that the engine and the program are written in.

#include <cstdint>

using BOOL = int32_t;
using UINT = uint32_t;
using DWORD = uint32_t;
using LONG = int32_t;
using LPCSTR = const char*;

// A window is an object of the windowing layer; code outside it only passes the handle on.
struct HWND__;
using HWND = HWND__*;

using BYTE = uint8_t;
using WORD = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

// Right and bottom lie just outside the rectangle.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// A colour as 0x00bbggrr; the top byte marks palette-relative (0x02) and palette-index (0x01)
// colours.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return COLORREF(red) | COLORREF(green) << 8 | COLORREF(blue) << 16;
}
constexpr BYTE GetRValue(COLORREF color) { return BYTE(color); }
constexpr BYTE GetGValue(COLORREF color) { return BYTE(color >> 8); }
constexpr BYTE GetBValue(COLORREF color) { return BYTE(color >> 16); }

// Drawing objects and device contexts belong to the GDI layer; their handles are small
// numbers that it looks up, so a deleted or made-up handle is refused, never followed.
struct HDC__;
using HDC = HDC__*;
using HGDIOBJ = void*;
struct HPEN__;
using HPEN = HPEN__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;
struct HRGN__;
using HRGN = HRGN__*;

// Messages numbered from here on are the program's own.
constexpr UINT WM_USER = 0x0400;
