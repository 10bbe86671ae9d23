// Page element fonts, read from the page-font file and cached, and the element texts
// drawn in them: single lines, label boxes and word-wrapped lines.

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/trace.h"
#include "app/output/page_font_file.h"
#include "app/output/page_printer.h"
#include "app/model/page_text_helpers.h"
#include "platform/win/cp1252.h"

namespace vorn {
namespace {

// Draws page texts in fonts chosen by element id. GetElementFont fetches a record through the
// cache or the font file, createElementFont scales it to the device, and drawText draws one line
// with an optional label box; DrawWrappedText splits longer text and passes each line to drawText.
// A failed lookup sets FontFailed, after which GetElementFont refuses every request, since nothing
// here clears the flag.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLabelGray = RGB(200, 200, 200);
// Escapement is in tenths of a degree, so this is text turned by 90 degrees.
constexpr LONG kVertical = 900;
constexpr char kBoxOnly = '\xFF';

// The colours of a label box by "Text Label Style": text, then background.
std::pair<COLORREF, COLORREF> labelColours(const TVornwinRegistry& settings) {
  switch (settings.Integer(setting::printing::TextLabelStyle)) {
    case 0: return {kWhite, kBlack};
    case 1: return {kBlack, kLabelGray};
    default: return {kBlack, kWhite};
  }
}

void drawLabelBox(HDC dc, const RECT& box, COLORREF background) {
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &box, brush);
  DeleteObject(brush);
  if (background != kBlack) {
    HPEN pen = CreatePen(PS_SOLID, 1, kBlack);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    // A pen still selected cannot be deleted, so a stock pen replaces it first.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
}

}  // namespace

bool TPagePrinter::ReadElementFont(std::int16_t elementId, LOGFONTA& font) {
  const auto cached = std::ranges::find(fontCache_, elementId, &CachedFont::ElementId);
  if (cached != fontCache_.end()) {
    font = cached->Font;
    return true;
  }
  const std::optional<LOGFONTA> read = ReadPageFont(FontFileName, elementId);
  if (!read) return false;
  font = *read;
  // Once the cache is full, further elements still work but are read from the file each time.
  if (fontCache_.size() < kFontCacheSize) fontCache_.push_back({elementId, font});
  return true;
}

bool TPagePrinter::WriteElementFontRecord(std::int16_t elementId, const LOGFONTA& font) {
  return WritePageFont(FontFileName, elementId, font, FontWriteMode);
}

// FontWriteMode is raised for this one write and is false afterwards, whatever it was before.
bool TPagePrinter::SaveElementFont(std::int16_t elementId, const LOGFONTA& font) {
  FontWriteMode = true;
  const bool written = WriteElementFontRecord(elementId, font);
  FontWriteMode = false;
  return written;
}

bool TPagePrinter::GetElementFont(LOGFONTA& font, std::int16_t elementId) {
  if (FontFailed) return false;
  font = {};
  if (!ReadElementFont(elementId, font)) FontFailed = true;
  return !FontFailed;
}

HFONT TPagePrinter::createElementFont(const LOGFONTA& record) const {
  // The record's height is in points, 72 to the inch. At 600 dpi, with Zoom 1, no offset and
  // FontScale 1, 9 points give 600 * 9 / 72 = 75 device units. Only height, weight, escapement and
  // face are carried over.
  const double size = (DpiY / Zoom) * (record.lfHeight + FontSizeOffset) / 72;
  LOGFONTA font{};
  font.lfHeight = LONG(std::lround(size * FontScale));
  font.lfWeight = record.lfWeight;
  font.lfEscapement = record.lfEscapement;
  std::copy(std::begin(record.lfFaceName), std::end(record.lfFaceName), font.lfFaceName);
  return CreateFontIndirectA(&font);
}

double TPagePrinter::DrawElementText(std::int16_t elementId, std::uint8_t mode, double x, double y,
                                     double width, const std::string& text, std::uint8_t align) {
  return drawText(elementId, mode, x, y, width, win::utf8ToCp1252(text), align);
}

// Takes Windows-1252 bytes and returns the width used in page units, or 0 when no text is drawn.
// Failures are only reported as a debug message, so callers cannot tell them from empty text.
double TPagePrinter::drawText(std::int16_t elementId, std::uint8_t mode, double x, double y,
                              double width, const std::string& bytes, std::uint8_t align) {
  if (bytes.empty()) return 0;
  std::int16_t code = kPrintOk;
  double used = 0;
  LOGFONTA record{};
  HFONT font = nullptr;
  HGDIOBJ previous = nullptr;
  if (!GetElementFont(record, elementId))
    code = kFontNotFound;
  else if (!(font = createElementFont(record)))
    code = kFontNotCreated;
  else if (!(previous = SelectObject(DC, font)))
    code = kFontNotSelected;
  if (code == kPrintOk) {
    // When there is a reference context the text is measured there, so the font has to be selected
    // in both.
    HGDIOBJ refPrevious = RefDC ? SelectObject(RefDC, font) : nullptr;
    SIZE extent{};
    GetTextExtentPoint32A(RefDC ? RefDC : DC, bytes.data(), int(bytes.size()), &extent);
    const int left = DeviceX(x), top = DeviceY(y), w = DeviceWidth(width);
    const bool vertical = record.lfEscapement == kVertical;
    // The box keeps the thickness of unscaled text: a height of 72 at FontScale 0.9 gives 80. A
    // width of 0 makes the box as long as the text itself.
    const int thickness = int(std::lround(extent.cy / FontScale));
    const int length = w != 0 ? w : extent.cx;
    const RECT box = vertical ? RECT{left, top, left + thickness, top + length}
                              : RECT{left, top, left + length, top + thickness};
    auto [textColour, background] =
        mode == 1 ? labelColours(*State.VornwinRegistry) : std::pair{kBlack, kWhite};
    SetTextColor(DC, textColour);
    SetBkColor(DC, background);
    POINT reference{left, top};
    LONG& along = vertical ? reference.y : reference.x;
    // GDI_ERROR marks the alignment as unchanged, so left-aligned text skips the restore below.
    UINT previousAlign = GDI_ERROR;
    if (align == 0) {
      previousAlign = SetTextAlign(DC, TA_CENTER);
      along += w / 2;
    } else if (align == 2) {
      previousAlign = SetTextAlign(DC, TA_RIGHT);
      along += w;
    }
    if (mode == 1) drawLabelBox(DC, box, background);
    const int previousMode = SetBkMode(DC, TRANSPARENT);
    // A leading 0xFF byte asks for the label box alone, and the returned width then stays 0.
    if (bytes.front() != kBoxOnly) {
      // The text sits in its box as the font's scale leaves room across the line.
      const int offset = int(std::lround((100 - FontScale) / 100 * (thickness - extent.cy)));
      (vertical ? reference.x : reference.y) += offset;
      TextOutA(DC, reference.x, reference.y, bytes.data(), int(bytes.size()));
      if (DpiX != 0) used = double(extent.cx) / DpiX * Zoom + TextWidthPad;
    }
    SetBkMode(DC, previousMode);
    if (previousAlign != GDI_ERROR) SetTextAlign(DC, previousAlign);
    // Undone in reverse: while printing the reference context is the target itself, and
    // a font still selected there could not be deleted.
    if (RefDC) SelectObject(RefDC, refPrevious);
    SelectObject(DC, previous);
  }
  if (font) DeleteObject(font);
  if (code != kPrintOk) DebugMessage(GetErrorText(code));
  return used;
}

// Moves y down past the last line and leaves x as it is; lines receives the number of lines and
// the result is the height of one. With kMeasureOnly the text is split and counted but not drawn.
double TPagePrinter::DrawWrappedText(double& x, double& y, double width, std::int16_t elementId,
                                     std::uint8_t mode, const std::string& text, std::uint8_t align,
                                     std::int32_t& lines) {
  lines = 0;
  if (!DC || DpiX == 0 || DpiY == 0) return 0;
  LOGFONTA record{};
  HFONT font = GetElementFont(record, elementId) ? createElementFont(record) : nullptr;
  HGDIOBJ previous = font ? SelectObject(DC, font) : nullptr;
  // Converted before splitting, so that one byte is one character and a break cannot fall inside a
  // UTF-8 sequence.
  const std::string bytes = win::utf8ToCp1252(text);
  const auto measure = [&](std::string_view part) {
    SIZE size{};
    PrinterTextExtent(DC, 0, font, size, part);
    return size;
  };
  const LONG lineHeight = measure(bytes).cy;
  const double step = double(lineHeight) / DpiY * Zoom;
  const int available = DeviceWidth(width);
  const auto putLine = [&](std::string_view line) {
    if (align != kMeasureOnly) drawText(elementId, mode, x, y, width, std::string(line), align);
    y += step;
    ++lines;
  };
  const auto fits = [&](std::string_view part) { return measure(part).cx <= available; };

  std::string_view rest = bytes;
  while (!fits(rest)) {
    // Back from the end to the last blank before which the line fits.
    std::size_t end = rest.size();
    std::optional<std::size_t> blank;
    // Tries the blanks from the right. If 12 characters fit, "Living room area" breaks at the
    // blank at 11, giving "Living room" and "area". A blank at 0 is refused because it would give
    // an empty line.
    while (end > 0) {
      const std::size_t found = rest.rfind(' ', end - 1);
      if (found == std::string_view::npos || found == 0) break;
      if (fits(rest.substr(0, found))) {
        blank = found;
        break;
      }
      end = found;
      while (end > 0 && rest[end - 1] == ' ') --end;
    }
    if (blank) {
      putLine(rest.substr(0, *blank));
      rest.remove_prefix(*blank + 1);
      continue;
    }
    // A word wider than the line: broken after its last character that fits.
    std::size_t count = 1;
    while (count < rest.size() && fits(rest.substr(0, count + 1))) ++count;
    // At least one character is taken even when none fits, so a very narrow width still uses up
    // the text.
    putLine(rest.substr(0, count));
    rest.remove_prefix(count);
  }
  // The remainder is put out unconditionally, so empty text counts as one line.
  putLine(rest);

  if (font) {
    // The font must leave the context before it can be deleted.
    SelectObject(DC, previous);
    DeleteObject(font);
  }
  return step;
}

}  // namespace vorn
