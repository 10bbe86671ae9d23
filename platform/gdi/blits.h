#pragma once
// Block transfers between device contexts and with the selected brush. The raster code
// combines pattern (the brush), source and destination bit by bit; the codes below are
// the ones this layer accepts, any other is refused.

#include "platform/win/types.h"

constexpr DWORD SRCCOPY = 0x00CC0020;     // S
constexpr DWORD SRCPAINT = 0x00EE0086;    // S | D
constexpr DWORD SRCAND = 0x008800C6;      // S & D
constexpr DWORD SRCINVERT = 0x00660046;   // S ^ D
constexpr DWORD NOTSRCCOPY = 0x00330008;  // ~S
constexpr DWORD DSTINVERT = 0x00550009;   // ~D
constexpr DWORD PATCOPY = 0x00F00021;     // P
constexpr DWORD PATINVERT = 0x005A0049;   // P ^ D
constexpr DWORD BLACKNESS = 0x00000042;   // 0
constexpr DWORD WHITENESS = 0x00FF0062;   // 1

// How StretchBlt and StretchDIBits shrink: every mode keeps whole pixels, the first of
// each span of source pixels, as Windows' default mode does.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

int SetStretchBltMode(HDC dc, int mode);

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop);
// A negative width or height runs back from the corner; an axis on which destination and
// source differ in sign comes out mirrored. Where the copy mirrors on either axis, every
// negative extent covers its corner's pixel and those before it; where it does not, the
// pixels before its corner.
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
