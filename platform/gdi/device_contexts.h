#pragma once
// Device contexts: creating memory contexts, selecting objects, the drawing attributes,
// the current position, clipping, SaveDC/RestoreDC and the device's capabilities.
// Window and screen contexts come from GetDC and BeginPaint (platform/ui).

#include "platform/win/types.h"

// Mixes of the pen (and of brush fills) with the surface, as bitwise functions of
// pen P and destination D.
constexpr int R2_BLACK = 1;         // 0
constexpr int R2_NOTMERGEPEN = 2;   // ~(P | D)
constexpr int R2_MASKNOTPEN = 3;    // ~P & D
constexpr int R2_NOTCOPYPEN = 4;    // ~P
constexpr int R2_MASKPENNOT = 5;    // P & ~D
constexpr int R2_NOT = 6;           // ~D
constexpr int R2_XORPEN = 7;        // P ^ D
constexpr int R2_NOTMASKPEN = 8;    // ~(P & D)
constexpr int R2_MASKPEN = 9;       // P & D
constexpr int R2_NOTXORPEN = 10;    // ~(P ^ D)
constexpr int R2_NOP = 11;          // D
constexpr int R2_MERGENOTPEN = 12;  // ~P | D
constexpr int R2_COPYPEN = 13;      // P
constexpr int R2_MERGEPENNOT = 14;  // P | ~D
constexpr int R2_MERGEPEN = 15;     // P | D
constexpr int R2_WHITE = 16;        // 1

// Background modes: whether the gaps of styled pens, of hatches and behind text get
// the background colour.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// GetDeviceCaps indexes and technologies.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;  // millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;  // pixels
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;  // the paper, in pixels
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;  // where the printable area starts on the paper
constexpr int PHYSICALOFFSETY = 113;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int DT_METAFILE = 5;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// A memory device context compatible with the given one, or with the screen when it
// is null; a 1 x 1 bitmap is selected into it until the caller selects its own.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// SaveDC returns the new depth of the save stack; RestoreDC takes a depth, or a negative
// number counting back from the top.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);

int GetDeviceCaps(HDC dc, int index);

// Returns the object of the same kind that was selected before, or null on failure;
// bitmaps go into memory contexts only. A region becomes the clip region and the
// region kind is returned.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);

// The setters return the previous value; 0 (CLR_INVALID for colours) on failure.
int SetROP2(HDC dc, int mode);
int SetBkMode(HDC dc, int mode);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
int SetPolyFillMode(HDC dc, int mode);

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);

// Clip regions are in device coordinates; a null region removes the clip. Answers the
// kind of region drawing is clipped to; a metafile context records the region (whose
// coordinates the player takes as its own device's) and answers NULLREGION.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// Whether any part of the rectangle (logical units) lies within the region drawing is
// clipped to; always TRUE for a metafile context, which draws nothing itself.
BOOL RectVisible(HDC dc, const RECT* rect);
