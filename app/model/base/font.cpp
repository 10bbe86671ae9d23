// A font description handed between dialogs and texts, turned into a Windows font
// description and a font handle.

#include "app/model/font.h"

#include <cmath>
#include <cstring>

namespace vorn {
namespace {

// The screen's pixels per inch, by which sizes in points become LOGFONT heights.
constexpr int kScreenPixelsPerInch = 96;

}  // namespace

// Weights of FW_BOLD (700) and above count as bold; a weight of 600 does not, and LogFont then
// writes it back as FW_DONTCARE.
std::uint8_t FontStyleOf(const LOGFONTA& font) {
  return static_cast<std::uint8_t>(
      (font.lfWeight >= FW_BOLD ? fsBold : 0) | (font.lfItalic ? fsItalic : 0) |
      (font.lfUnderline ? fsUnderline : 0) | (font.lfStrikeOut ? fsStrikeOut : 0));
}

TFont::~TFont() { freeHandle(); }

// The handle is not copied: each font deletes its own, and a shared one would be deleted twice.
TFont::TFont(const TFont& other)
    : Name(other.Name),
      Color(other.Color),
      Size(other.Size),
      Pitch(other.Pitch),
      Style(other.Style) {}

// The old handle stays until the next call of Handle, which sees that the description has changed.
TFont& TFont::operator=(const TFont& other) {
  Name = other.Name;
  Color = other.Color;
  Size = other.Size;
  Pitch = other.Pitch;
  Style = other.Style;
  return *this;
}

// Negative, as LOGFONT marks a character height without the internal leading. 12 points give 12 *
// 96 / 72 = 16, so -16; 10 points give 13.33, so -13, which SetHeight turns back into 9.75,
// rounded to 10.
LONG TFont::Height() const {
  return -static_cast<LONG>(std::lround(static_cast<double>(Size) * kScreenPixelsPerInch / 72));
}

void TFont::SetHeight(LONG height) {
  Size = static_cast<std::int32_t>(
      std::lround(static_cast<double>(-height) * 72 / kScreenPixelsPerInch));
}

void TFont::SetLogFont(const LOGFONTA& font) {
  // A face name may fill the whole array without a terminator, so its length is bounded. Color and
  // Pitch keep their values.
  Name.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  SetHeight(font.lfHeight);
  Style = FontStyleOf(font);
}

LOGFONTA TFont::LogFont() const {
  LOGFONTA font{};
  font.lfHeight = Height();
  font.lfWeight = (Style & fsBold) ? FW_BOLD : FW_DONTCARE;
  font.lfItalic = (Style & fsItalic) ? 1 : 0;
  font.lfUnderline = (Style & fsUnderline) ? 1 : 0;
  font.lfStrikeOut = (Style & fsStrikeOut) ? 1 : 0;
  font.lfPitchAndFamily = Pitch;
  // The last byte stays zero from the initialization, so a longer name is cut but still
  // terminated.
  std::strncpy(font.lfFaceName, Name.c_str(), LF_FACESIZE - 1);
  return font;
}

// The font keeps ownership of the handle, which callers must not delete. It lasts until a call
// finds a changed description or the font is destroyed.
HFONT TFont::Handle() const {
  LOGFONTA font = LogFont();
  if (handle_ && std::memcmp(&font, &made_, sizeof font) == 0) return handle_;
  freeHandle();
  made_ = font;
  handle_ = CreateFontIndirectA(&font);
  return handle_;
}

void TFont::freeHandle() const {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

}  // namespace vorn
