#pragma once
// Mapping modes: how logical coordinates become device pixels,
//   device = (logical - window origin) * viewport extent / window extent + viewport origin.
// The metric and English modes have y growing upwards; MM_ISOTROPIC keeps the units of
// both axes equal by shrinking one viewport extent.

#include "platform/win/types.h"

constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;   // 0.1 mm
constexpr int MM_HIMETRIC = 3;   // 0.01 mm
constexpr int MM_LOENGLISH = 4;  // 0.01 inch
constexpr int MM_HIENGLISH = 5;  // 0.001 inch
constexpr int MM_TWIPS = 6;      // 1/1440 inch
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Returns the previous mode, 0 on failure.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);

// The extents can be set in MM_ISOTROPIC and MM_ANISOTROPIC only; elsewhere the call is
// ignored. A zero extent is refused.
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL GetWindowExtEx(HDC dc, SIZE* extent);
BOOL GetViewportExtEx(HDC dc, SIZE* extent);

BOOL LPtoDP(HDC dc, POINT* points, int count);
