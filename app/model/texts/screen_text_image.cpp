#include "app/model/screen_text_image.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/model/windows_text.h"
#include "platform/gdi/raster_surface.h"

namespace vorn {
namespace {

// The memory device context in which a picture is made, made once: the first repaint after
// a sketch opens makes hundreds of pictures, and making a context for each cost more than
// many of their copies. What it carries is only the bitmap selected, so one serves every
// device.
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

// The pictures that texts keep, each under its key for as long as some text keeps it.
// Never destroyed, so that a text that outlives the program's statics still finds it.
std::unordered_map<std::string, std::weak_ptr<const ScreenTextImage::Picture>>& pictures() {
  static auto* kept =
      new std::unordered_map<std::string, std::weak_ptr<const ScreenTextImage::Picture>>();
  return *kept;
}

}  // namespace

struct ScreenTextImage::Picture {
  Picture(const std::string& key, gdi::SparseImage image, const SIZE& extent)
      : key(key), image(std::move(image)), extent(extent) {}
  // The entry that finds the picture goes with the last text that keeps it.
  ~Picture() {
    const auto entry = pictures().find(key);
    if (entry != pictures().end() && entry->second.expired()) pictures().erase(entry);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The key of its entry: the map's nodes stay where they are as it grows.
  const std::string& key;
  // Only the pixels that invert others: most of a label's box around its strokes is
  // black, which an inverting leaves as it was.
  const gdi::SparseImage image;
  const SIZE extent;
};

bool ScreenTextImage::Find(const std::string& key) {
  if (picture_ && picture_->key == key) return true;
  const auto entry = pictures().find(key);
  if (entry == pictures().end()) return false;
  std::shared_ptr<const Picture> shared = entry->second.lock();
  if (!shared) return false;
  picture_ = std::move(shared);
  return true;
}

bool ScreenTextImage::Keep(HDC dc, std::string key, const XorImage& first, const XorImage& second,
                           const SIZE& extent) {
  picture_.reset();
  BITMAP size{};
  if (!first.Dc || !second.Dc || !GetObjectA(first.Bitmap, sizeof size, &size)) return false;
  HBITMAP bitmap = CreateCompatibleBitmap(dc, size.bmWidth, size.bmHeight);
  if (!bitmap) return false;
  gdi::SparseImage sparse;
  {
    const BitmapContext image(bitmap);
    const std::shared_ptr<gdi::RasterSurface> pixels =
        image.dc() ? gdi::surfaceOf(image.dc()) : nullptr;
    if (pixels) {
      // Inverting by one and then by the other inverts by their exclusive or.
      BitBlt(image.dc(), 0, 0, size.bmWidth, size.bmHeight, first.Dc, 0, 0, SRCCOPY);
      BitBlt(image.dc(), 0, 0, size.bmWidth, size.bmHeight, second.Dc, 0, 0, SRCINVERT);
      sparse = gdi::SparseImage(pixels->pixels());
    }
  }
  DeleteObject(bitmap);
  return keep(std::move(key), std::move(sparse), extent);
}

bool ScreenTextImage::Keep(std::string key, const XorImage& only, const SIZE& extent) {
  picture_.reset();
  const std::shared_ptr<gdi::RasterSurface> pixels = only.Dc ? gdi::surfaceOf(only.Dc) : nullptr;
  return pixels && keep(std::move(key), gdi::SparseImage(pixels->pixels()), extent);
}

bool ScreenTextImage::keep(std::string key, gdi::SparseImage image, const SIZE& extent) {
  if (image.size().isEmpty()) return false;
  auto& entry = *pictures().try_emplace(std::move(key)).first;
  picture_ = std::make_shared<const Picture>(entry.first, std::move(image), extent);
  entry.second = picture_;
  return true;
}

const SIZE& ScreenTextImage::Extent() const { return picture_->extent; }

void ScreenTextImage::Invert(HDC dc, const POINT& topLeft, const POINT& size) const {
  gdi::InvertSparseImage(dc, topLeft.x, topLeft.y, size.x, size.y, picture_->image);
}

}  // namespace vorn
