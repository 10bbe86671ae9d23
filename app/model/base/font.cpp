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

TFont::~TFont() { freeHandle(); }

TFont::TFont(const TFont& other)
    : Name(other.Name), Color(other.Color), Size(other.Size), Pitch(other.Pitch) {}

TFont& TFont::operator=(const TFont& other) {
  Name = other.Name;
  Color = other.Color;
  Size = other.Size;
  Pitch = other.Pitch;
  return *this;
}

LONG TFont::Height() const {
  return -static_cast<LONG>(std::lround(static_cast<double>(Size) * kScreenPixelsPerInch / 72));
}

void TFont::SetHeight(LONG height) {
  Size = static_cast<std::int32_t>(
      std::lround(static_cast<double>(-height) * 72 / kScreenPixelsPerInch));
}

LOGFONTA TFont::LogFont() const {
  LOGFONTA font{};
  font.lfHeight = Height();
  font.lfWeight = FW_DONTCARE;
  font.lfPitchAndFamily = Pitch;
  std::strncpy(font.lfFaceName, Name.c_str(), LF_FACESIZE - 1);
  return font;
}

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
