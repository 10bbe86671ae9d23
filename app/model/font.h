#pragma once
// A font description as the dialogs and texts hand it on: face, colour, size, pitch
// and styles, yielding a Windows font description and a font handle.

#include <cstdint>
#include <string>

#include "platform/gdi/gdi.h"

namespace vorn {

// The bits of TFont::Style.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The styles a Windows font description asks for.
std::uint8_t FontStyleOf(const LOGFONTA& font);

class TFont {
 public:
  TFont() = default;
  ~TFont();
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);

  LOGFONTA LogFont() const;
  // A font made from LogFont, owned by this description and remade after a change.
  HFONT Handle() const;
  // The LOGFONT height: negative for the character height in screen pixels.
  LONG Height() const;
  void SetHeight(LONG height);
  // Face, height and styles from a Windows font description; colour and pitch stay.
  void SetLogFont(const LOGFONTA& font);

  std::string Name = "Arial";
  COLORREF Color = 0;
  std::int32_t Size = 8;  // points
  BYTE Pitch = DEFAULT_PITCH;
  std::uint8_t Style = 0;

 private:
  void freeHandle() const;
  mutable HFONT handle_ = nullptr;
  mutable LOGFONTA made_{};
};

}  // namespace vorn
