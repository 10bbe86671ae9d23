#include "handheld/records/placed_wide_string.h"

#include <algorithm>
#include <new>

namespace pvfiles {

PlacedWideString& PlacedWideString::AssignText(const char16_t* text) {
  text_.AssignText(text);
  return *this;
}

PlacedWideString& PlacedWideString::Assign(const PlacedWideString& other) {
  if (&other == this) return *this;
  text_.AssignText(other.Text());
  place_ = other.place_;
  return *this;
}

void PlacedWideString::Clear() {
  text_.AssignText(nullptr);
  place_ = {};
}

char16_t* NewWideCopy(const char16_t* text) {
  if (!text) return nullptr;
  const int32_t length = WideLength(text);
  auto* copy = new (std::nothrow) char16_t[static_cast<std::size_t>(length) + 1];
  if (copy) std::copy_n(text, length + 1, copy);
  return copy;
}

_COM_dUNICODE2D ToUnicode2D(const PlacedWideString& placed) {
  _COM_dUNICODE2D out{};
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
