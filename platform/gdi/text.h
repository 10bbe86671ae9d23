#pragma once
// Text in the selected font, in the text colour, over a box of the background colour in
// OPAQUE mode. The reference point is placed by the text alignment; with an escapement
// the text turns about it. Strings are Windows-1252 bytes.
//
// Text needs a QGuiApplication (the font engine is Qt's); without one these calls fail.

#include "platform/win/types.h"

constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// Returns the previous alignment, GDI_ERROR on failure.
UINT SetTextAlign(HDC dc, UINT align);

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);

// ETO_OPAQUE fills the rectangle with the background colour first, ETO_CLIPPED keeps
// the text inside it; advances, when given, place each character after the previous one.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const int* advances);

// Width of the text and height of the font's cell, in logical units.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
