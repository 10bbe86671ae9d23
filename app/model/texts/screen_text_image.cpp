#include "app/model/screen_text_image.h"

#include <utility>

#include "app/model/windows_text.h"

namespace vorn {
namespace {

// The memory device context that carries a picture to or from the screen, made once: a
// repaint inverts hundreds of labels, and making a context for each cost more than many
// of their copies. What it carries is only the bitmap selected, so one serves every device.
HDC imageContext() {
  static HDC kept = nullptr;
  if (!kept) kept = CreateCompatibleDC(nullptr);
  return kept;
}

// The bitmap selected into the image context for the object's life.
class BitmapContext {
 public:
  explicit BitmapContext(HBITMAP bitmap)
      : dc_(imageContext()), replaced_(dc_ ? SelectObject(dc_, bitmap) : nullptr) {}
  ~BitmapContext() {
    if (dc_) SelectObject(dc_, replaced_);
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
  const BitmapContext image(bitmap_);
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
  const BitmapContext image(bitmap_);
  BitBlt(dc, topLeft.x, topLeft.y, size.x, size.y, image.dc(), 0, 0, SRCINVERT);
}

}  // namespace vorn
