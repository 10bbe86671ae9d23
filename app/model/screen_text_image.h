#pragma once
// The picture a text inverts on the screen, kept between repaints. Rendering a text's
// two images costs many times what inverting them does, and a repaint shows the same
// text in the same font again: the picture is kept under everything its pixels depend
// on and made again only when one of them changes, and with it the text's extent, which
// places it. Only the pixels that invert others are kept, with no drawing object: every
// device context alive weighs on every drawing object deleted, and a repaint inverts each
// label's strokes alone instead of its whole box.
//
// Texts that show alike share one picture: the labels of a page repeat a few lengths in
// one font, and the first repaint after a sketch opens would otherwise render every
// label's images, at many times the cost of a later repaint.

#include <memory>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sparse_image.h"

namespace vorn {

struct XorImage;

class ScreenTextImage {
 public:
  // One picture with its extent, shared by the texts that keep it.
  struct Picture;

  // Whether a picture made under the key is at hand: the one kept, or one that another
  // text keeps under it, which this one then shares.
  bool Find(const std::string& key);
  // Keeps, under the key, the picture that inverts what the two images together invert
  // and the text's extent; false when the device has no room for it.
  bool Keep(HDC dc, std::string key, const XorImage& first, const XorImage& second,
            const SIZE& extent);
  // The same for one image that inverts alone what the two would.
  bool Keep(std::string key, const XorImage& only, const SIZE& extent);
  // The text's extent kept with the picture.
  const SIZE& Extent() const;
  // Inverts the pixels under the picture placed at the top left corner, as far as size.
  void Invert(HDC dc, const POINT& topLeft, const POINT& size) const;

 private:
  bool keep(std::string key, gdi::SparseImage image, const SIZE& extent);

  std::shared_ptr<const Picture> picture_;
};

}  // namespace vorn
