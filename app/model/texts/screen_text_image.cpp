#include "app/model/screen_text_image.h"

#include <utility>

#include "app/model/windows_text.h"

namespace vorn {
namespace {

// A memory device context compatible with the device, the bitmap selected into it for
// the object's life.
class BitmapContext {
 public:
  BitmapContext(HDC dc, HBITMAP bitmap)
      : dc_(CreateCompatibleDC(dc)), replaced_(dc_ ? SelectObject(dc_, bitmap) : nullptr) {}
  ~BitmapContext() {
    if (!dc_) return;
    SelectObject(dc_, replaced_);
    DeleteDC(dc_);
  }
  BitmapContext(const BitmapContext&) = delete;
  BitmapContext& operator=(const BitmapContext&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ replaced_;
};

}  // namespace

ScreenTextImage::~ScreenTextImage() { forget(); }

void ScreenTextImage::forget() {
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
}

bool ScreenTextImage::Keep(HDC dc, std::string key, const XorImage& first, const XorImage& second,
                           const SIZE& extent) {
  forget();
  BITMAP size{};
  if (!first.Dc || !second.Dc || !GetObjectA(first.Bitmap, sizeof size, &size)) return false;
  bitmap_ = CreateCompatibleBitmap(dc, size.bmWidth, size.bmHeight);
  if (!bitmap_) return false;
  const BitmapContext image(dc, bitmap_);
  if (!image.dc()) {
    forget();
    return false;
  }
  // Inverting by one and then by the other inverts by their exclusive or.
  BitBlt(image.dc(), 0, 0, size.bmWidth, size.bmHeight, first.Dc, 0, 0, SRCCOPY);
  BitBlt(image.dc(), 0, 0, size.bmWidth, size.bmHeight, second.Dc, 0, 0, SRCINVERT);
  key_ = std::move(key);
  extent_ = extent;
  return true;
}

void ScreenTextImage::Invert(HDC dc, const POINT& topLeft, const POINT& size) const {
  const BitmapContext image(dc, bitmap_);
  BitBlt(dc, topLeft.x, topLeft.y, size.x, size.y, image.dc(), 0, 0, SRCINVERT);
}

}  // namespace vorn
