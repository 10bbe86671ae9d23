#pragma once
// Placing texts drawn with system fonts: origins by justification, rotated extents,
// and a rotated text rendered into a bitmap of its own.

#include <string>

#include "platform/gdi/gdi.h"

namespace vorn {

enum JustificationType {
  jtTopLeft,
  jtTopCenter,
  jtTopRight,
  jtMiddleLeft,
  jtMiddleCenter,
  jtMiddleRight,
  jtBottomLeft,
  jtBottomCenter,
  jtBottomRight,
};

// The extent of the text in the context's font.
SIZE TextExtent(HDC dc, const std::string& text);
void GetWindowsTextOrigin(HDC dc, const std::string& text, const POINT& point, int justification,
                          POINT& origin);
// GetWindowsTextOrigin of a text whose extent is measured already.
void TextOriginOfExtent(const SIZE& extent, const POINT& point, int justification, POINT& origin);
void CopyScreenPoint(HDC dc, const std::string& text, const POINT& point, POINT& out);
// Raises ERectOutOfRange (size (0, 0)) when the extent cannot be computed.
void GetDimsOfRotatedRect(int cx, int cy, POINT& size, double angle);
void RotateScreenPoint(const POINT& centre, const POINT& point, POINT& out, double angle);
void GetTextRect(HDC dc, const std::string& text, const POINT& point, double angle,
                 int justification, POINT& c1, POINT& c2, POINT& c3, POINT& c4, POINT& origin);
void GetTextBitmapOrigin(HDC dc, const POINT& centre, const std::string& text, double angle,
                         POINT& size, POINT& origin);
// GetTextBitmapOrigin of a text whose extent is measured already.
void TextBitmapOriginOfExtent(const SIZE& extent, const POINT& centre, double angle, POINT& size,
                              POINT& origin);
void GetTextOriginInBitmap(HDC dc, const std::string& text, POINT& size, double angle,
                           POINT& origin);
// The text's reference point for a justification code: 0 keeps the point; any other
// code moves it back by the text's extent in the context's font.
void TextExtentRotated(HDC dc, const std::string& text, const POINT& point, POINT& out,
                       int justification);
// The bitmap and its device context belong to the caller; previousBitmap is the one
// the new bitmap replaced in bitmapDc.
void CreateTextBitmapEx(HDC dc, HFONT font, const std::string& text, double angle, HDC& bitmapDc,
                        HBITMAP& bitmap, HGDIOBJ& previousBitmap, COLORREF colour, bool ellipse);

}  // namespace vorn
