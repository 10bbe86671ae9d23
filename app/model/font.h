#pragma once
// A font description as the dialogs and texts hand it on: face, colour, size and
// pitch, yielding a Windows font description and a font handle.

#include <cstdint>
#include <string>

#include "platform/gdi/gdi.h"

namespace vorn {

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

  std::string Name = "Arial";
  COLORREF Color = 0;
  std::int32_t Size = 8;  // points
  BYTE Pitch = DEFAULT_PITCH;

 private:
  void freeHandle() const;
  mutable HFONT handle_ = nullptr;
  mutable LOGFONTA made_{};
};

}  // namespace vorn
