#pragma once
// The picture a text inverts on the screen, kept between repaints. Rendering a text's
// two images costs many times what inverting them does, and a repaint shows the same
// text in the same font again: the picture is kept under everything its pixels depend
// on and made again only when one of them changes, and with it the text's extent, which
// places it. Only its bitmap is kept: every device context alive weighs on every drawing
// object deleted.

#include <string>

#include "platform/gdi/gdi.h"

namespace vorn {

struct XorImage;

class ScreenTextImage {
 public:
  ScreenTextImage() = default;
  ~ScreenTextImage();
  ScreenTextImage(const ScreenTextImage&) = delete;
  ScreenTextImage& operator=(const ScreenTextImage&) = delete;

  // Whether the picture kept was made under the key.
  bool Holds(const std::string& key) const { return bitmap_ && key == key_; }
  // Keeps, under the key, the picture that inverts what the two images together invert
  // and the text's extent; false when the device has no room for it.
  bool Keep(HDC dc, std::string key, const XorImage& first, const XorImage& second,
            const SIZE& extent);
  // The text's extent kept with the picture.
  const SIZE& Extent() const { return extent_; }
  // Inverts the pixels under the picture placed at the top left corner, as far as size.
  void Invert(HDC dc, const POINT& topLeft, const POINT& size) const;

 private:
  void forget();

  std::string key_;
  HBITMAP bitmap_ = nullptr;
  SIZE extent_{};
};

}  // namespace vorn
