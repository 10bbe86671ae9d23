#pragma once
// A text with its reference point, the form in which texts pass between file records
// and exchange records. A text that was never given has no buffer; an empty text
// that was given has one.

#include "handheld/lists/counted_string.h"
#include "handheld/pvfiles.h"

namespace pvfiles {

class PlacedWideString {
 public:
  PlacedWideString() = default;
  PlacedWideString(const PlacedWideString& other) { Assign(other); }
  PlacedWideString& operator=(const PlacedWideString&) = delete;

  // These three give the text alone; the place stays.
  PlacedWideString& AssignString(const CountedWideString& text);
  PlacedWideString& AssignText(const char16_t* text);
  PlacedWideString& AssignChar(char16_t c);
  PlacedWideString& Assign(const PlacedWideString& other);
  void SetPlacement(const _COM_dPOINT2D& place) { place_ = place; }
  void Clear();

  _COM_dPOINT2D GetPlacement() const { return place_; }
  const char16_t* Text() const { return text_.Text(); }
  int32_t Length() const { return text_.Length(); }

 private:
  CountedWideString text_;
  _COM_dPOINT2D place_{};
};

// The exchange form: Text a new copy when there is a text, else null.
_COM_dUNICODE2D ToUnicode2D(const PlacedWideString& placed);
// The text up to its NUL (Cnum is not consulted) and the place.
void FromUnicode2D(const _COM_dUNICODE2D& text, PlacedWideString& placed);

}  // namespace pvfiles
