// Images inverted from their runs of pixels other than black.

#include "platform/gdi/raster_surface.h"
#include "platform/gdi/sparse_image.h"
#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/image_match.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <memory>
#include <random>

namespace {

using namespace gdi::testing;

// Random pixels, a share of them black and some of the others a single step from it.
void scatter(QImage& pixels, std::mt19937& random, double inked) {
  std::bernoulli_distribution ink(inked), nearBlack(0.2);
  std::uniform_int_distribution<int> channel(0, 255), step(0, 2);
  const QRgb steps[] = {qRgb(1, 0, 0), qRgb(0, 1, 0), qRgb(0, 0, 1)};
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) {
      QRgb pixel = qRgb(0, 0, 0);
      if (ink(random))
        pixel = nearBlack(random) ? steps[step(random)]
                                  : qRgb(channel(random), channel(random), channel(random));
      pixels.setPixel(x, y, pixel);
    }
}

// A window's device context on its own surface of random pixels, clipped to the update
// region of a paint when one is given.
class WindowDC {
 public:
  WindowDC(const QImage& pixels, const QRegion* update)
      : surface_(std::make_shared<gdi::RasterSurface>(pixels)),
        dc_(gdi::createSurfaceDC(surface_, nullptr, update)) {}
  ~WindowDC() { gdi::releaseSurfaceDC(dc_, nullptr); }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC dc() const { return dc_; }
  const QImage& image() const { return surface_->pixels(); }

 private:
  std::shared_ptr<gdi::RasterSurface> surface_;
  HDC dc_;
};

// The mapping and clip region of one round, given to both destinations alike.
void prepare(HDC dc, int mapping, bool clipped) {
  switch (mapping) {
    case 1: SetViewportOrgEx(dc, 3, -2, nullptr); break;
    case 2:  // two device pixels for each logical one: no copy pixel for pixel
      SetMapMode(dc, MM_ANISOTROPIC);
      SetWindowExtEx(dc, 1, 1, nullptr);
      SetViewportExtEx(dc, 2, 2, nullptr);
      break;
    case 3:  // upside down
      SetMapMode(dc, MM_ANISOTROPIC);
      SetWindowExtEx(dc, 1, 1, nullptr);
      SetViewportExtEx(dc, 1, -1, nullptr);
      SetViewportOrgEx(dc, 0, 17, nullptr);
      break;
    default: break;
  }
  if (!clipped) return;
  HRGN region = CreateRectRgn(2, 3, 19, 14);
  SelectClipRgn(dc, region);
  DeleteObject(region);
}

// Wherever it lands, however much of it is asked for, under any clip and mapping of the
// destination, an image inverted from its runs sets the pixels a blit of the whole image
// by SRCINVERT sets, and its runs give the image back.
TEST(SparseImages, InvertAsABlitOfTheWholeImage) {
  std::mt19937 random(140);
  std::uniform_int_distribution<int> width(1, 20), height(1, 12), mapping(0, 3), clip(0, 2);
  const double densities[] = {0, 0.15, 0.6, 1};
  // An update region of two rectangles side by side and one above them.
  const QRegion update = QRegion(1, 1, 9, 8) + QRegion(12, 4, 10, 12) + QRegion(4, 14, 6, 3);
  for (int round = 0; round < 400; ++round) {
    const int w = width(random), h = height(random);
    MemoryDC source(w, h, kBlack);
    scatter(gdi::surfaceOf(source.dc())->pixels(), random, densities[round % 4]);
    const gdi::SparseImage sparse(source.image());
    ASSERT_EQ(sparse.dense(), source.image()) << round;
    const int map = mapping(random), cut = clip(random);
    const int x = std::uniform_int_distribution<int>(-24, 26)(random);
    const int y = std::uniform_int_distribution<int>(-14, 20)(random);
    const int across = std::uniform_int_distribution<int>(-3, w + 5)(random);
    const int down = std::uniform_int_distribution<int>(-3, h + 5)(random);
    SCOPED_TRACE(::testing::Message()
                 << "round " << round << ": " << w << "x" << h << " at " << x << "," << y << " as "
                 << across << "x" << down << ", mapping " << map << ", clip " << cut);
    QImage background(24, 18, QImage::Format_RGB32);
    scatter(background, random, 0.9);
    const QRegion* paint = cut == 2 ? &update : nullptr;
    WindowDC blitted(background, paint), inverted(background, paint);
    for (const WindowDC* to : {&blitted, &inverted}) prepare(to->dc(), map, cut == 1);
    ASSERT_TRUE(BitBlt(blitted.dc(), x, y, across, down, source.dc(), 0, 0, SRCINVERT));
    ASSERT_TRUE(gdi::InvertSparseImage(inverted.dc(), x, y, across, down, sparse));
    ASSERT_TRUE(imagesMatch(blitted.image(), inverted.image(), "sparse_invert"));
  }
}

}  // namespace
