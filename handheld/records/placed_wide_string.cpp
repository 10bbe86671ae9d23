/*
 * Carries a text and its reference point together between PlacedWideString and the exchange form;
 * the text setters leave the point alone, while Assign, Clear and the two conversions handle both.
 */
#include "handheld/records/placed_wide_string.h"

namespace pvfiles {

PlacedWideString& PlacedWideString::AssignString(const CountedWideString& text) {
  text_.AssignString(text);
  return *this;
}

PlacedWideString& PlacedWideString::AssignText(const char16_t* text) {
  text_.AssignText(text);
  return *this;
}

PlacedWideString& PlacedWideString::AssignChar(char16_t c) {
  text_.AssignChar(c);
  return *this;
}

PlacedWideString& PlacedWideString::Assign(const PlacedWideString& other) {
  // Without this, AssignText would be handed a pointer into the very buffer it replaces.
  if (&other == this) return *this;
  text_.AssignText(other.Text());
  place_ = other.place_;
  return *this;
}

void PlacedWideString::Clear() {
  text_.AssignText(nullptr);
  place_ = {};
}

_COM_dUNICODE2D ToUnicode2D(const PlacedWideString& placed) {
  _COM_dUNICODE2D out{};
  // The receiver owns this copy and frees it with delete[].
  out.Text = NewWideCopy(placed.Text());
  out.Cnum = out.Text ? placed.Length() : 0;
  out.Ref = placed.GetPlacement();
  return out;
}

void FromUnicode2D(const _COM_dUNICODE2D& text, PlacedWideString& placed) {
  placed.AssignText(text.Text);
  placed.SetPlacement(text.Ref);
}

}  // namespace pvfiles
