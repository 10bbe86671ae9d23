/*
 * Draws each kind of figure with GDI calls on the context passed in, using the pen and raster
 * operation already selected there. The text box and the dimension label also need a font, which
 * withFont selects for the length of one call before it puts the earlier one back.
 */
#include "rubberband/default_procedures.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvlist.h"
#include "platform/gdi/gdi.h"
#include "rubberband/coordinates.h"

#include <charconv>
#include <string>

namespace vndraw {
namespace {

void setFaceName(LOGFONTA& font, const char* name) {
  kv_strcpy(font.lfFaceName, LF_FACESIZE, name);
}

// Selects the font for `use` and deletes it afterwards.
template <class Use>
void withFont(HDC dc, const LOGFONTA& description, Use&& use) {
  HFONT font = CreateFontIndirectA(&description);
  HGDIOBJ kept = SelectObject(dc, font);
  use();
  // The earlier font goes back first, since a font should not be deleted while a context has it
  // selected.
  SelectObject(dc, kept);
  DeleteObject(font);
}

// Whole numbers need no more room than this, up to the range of a double.
std::string wholeNumber(double value) {
  char digits[400];
  // The largest double has 309 digits before the point, so the buffer cannot run out and the error
  // code needs no check. No terminator is written; the end comes from the returned pointer.
  const auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 0);
  return std::string(digits, result.ptr);
}

}  // namespace

void drawLine(const DrawLineRecord* line, HDC dc) {
  MoveToEx(dc, line->x1, line->y1, nullptr);
  LineTo(dc, line->x2, line->y2);
}

void drawArc(const DrawArcRecord* arc, HDC dc) {
  Arc(dc, arc->left, arc->top, arc->right, arc->bottom, arc->startX, arc->startY, arc->endX,
      arc->endY);
}

// Like Rectangle below, this also fills the inside with the brush the context holds; none is
// selected here.
void drawEllipse(const DrawBoxRecord* box, HDC dc) {
  Ellipse(dc, box->x1, box->y1, box->x2, box->y2);
}

void drawRectangle(const DrawBoxRecord* box, HDC dc) {
  Rectangle(dc, box->x1, box->y1, box->x2, box->y2);
}

void drawTextBox(const DrawTextRecord* text, const char* fontName, HDC dc) {
  LOGFONTA description{};
  description.lfHeight = text->size;
  // Escapement counts tenths of a degree: 45 becomes 450.
  description.lfEscapement = roundToInt(text->angle * 10);
  setFaceName(description, fontName);
  SIZE extent{};
  withFont(dc, description, [&] {
    // The first element holds the length and the characters follow it, so no terminator is needed.
    GetTextExtentPoint32A(dc, reinterpret_cast<const char*>(text->text + 1), text->text[0],
                          &extent);
  });
  const int32_t x = text->x, y = text->y;
  // The box rises from its base point, as y runs down: at (10, 100) with an extent of 40 by 16,
  // the opposite corner is (50, 84).
  MoveToEx(dc, x, y, nullptr);
  LineTo(dc, x, y - extent.cy);
  LineTo(dc, x + extent.cx, y - extent.cy);
  LineTo(dc, x + extent.cx, y);
  LineTo(dc, x, y);
}

void drawDimension(int32_t x1, int32_t y1, int32_t x2, int32_t y2, HDC dc) {
  const pnt_2d from{double(x1), double(y1)}, to{double(x2), double(y2)};
  pnt_2d middle;
  kv_midpoint(&from, &to, &middle);
  // From (0, 0) to (30, 40) the label reads 50.
  const std::string label = wholeNumber(kv_distance(&from, &to));

  LOGFONTA description{};
  // Fields not replaced below, such as height and weight, stay those of the system font.
  GetObjectA(GetStockObject(SYSTEM_FONT), sizeof description, &description);
  description.lfEscapement = roundToInt(kv_arcangle(1, &from, &to) * 10);
  setFaceName(description, "Arial");
  withFont(dc, description, [&] {
    TextOutA(dc, roundToInt(middle.x), roundToInt(middle.y), label.c_str(), int(label.size()));
  });
}

}  // namespace vndraw
