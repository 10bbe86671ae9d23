// Metafiles and bitmaps made to hurt: each reproducer is a few dozen bytes that
// once asked for gigabytes, overflowed or took seconds; the mutations play
// damaged copies of good input for a fixed number of rounds under the
// sanitizers.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "platform/gdi/dib.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/handmade_metafile.h"
#include "platform/gdi/tests/metafile_scene.h"
#include "platform/gdi/wmf_records.h"

namespace {

using namespace gdi::testing;

// A BITMAPINFOHEADER of 24 bits per pixel and its rows of black.
std::vector<std::uint8_t> packedDib(std::int32_t width, std::int32_t height) {
  gdi::ByteWriter dib;
  dib.u32(40);
  dib.i32(width);
  dib.i32(height);
  dib.u16(1);   // planes
  dib.u16(24);  // bits per pixel
  dib.zeros(24);
  const std::int64_t rows = height < 0 ? -std::int64_t(height) : height;
  if (width > 0 && width < 16 && rows < 16) dib.zeros(std::size_t((width * 3 + 3) / 4 * 4 * rows));
  return dib.take();
}

// Contexts the records are played onto: pixels, and the two kinds of recording
// context.
struct Target {
  const char* name;
  std::function<HDC()> open;
  std::function<void(HDC)> close;
};

const Target kTargets[] = {
    {"raster", [] { return CreateCompatibleDC(nullptr); }, [](HDC dc) { DeleteDC(dc); }},
    {"WMF", [] { return CreateMetaFileA(nullptr); },
     [](HDC dc) { DeleteMetaFile(CloseMetaFile(dc)); }},
    {"EMF", [] { return CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr); },
     [](HDC dc) { DeleteEnhMetaFile(CloseEnhMetaFile(dc)); }},
};

// A raster context with a surface of its own, for the targets that need one.
class Surface {
 public:
  explicit Surface(HDC dc) : dc_(dc) {
    if (GetObjectType(dc) != OBJ_MEMDC) return;
    bitmap_ = CreateCompatibleBitmap(dc, 32, 32);
    previous_ = SelectObject(dc, bitmap_);
  }
  ~Surface() {
    if (!bitmap_) return;
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

TEST(HostileInput, ReproducersArePassedOverOrBoundedOnEveryContext) {
  std::vector<int> stretchDib = {0x0F43, 0x0020, 0x00CC, DIB_RGB_COLORS, 32767, 32767, 0, 0, 10,
                                 10,     0,      0};
  for (int word : asWords(packedDib(1, 1))) stretchDib.push_back(word);
  const std::vector<int> select = {0x12D, 0}, anisotropic = {0x103, MM_ANISOTROPIC},
                         window = {0x20C, 1, 1}, viewport = {0x20E, 32767, 32767},
                         text = {0x521, 8, 0x4D4D, 0x4D4D, 0x4D4D, 0x4D4D, 0, 0};
  // A font 32767 units high ("Arial"): under the scale each letter is some 1e9 pixels wide.
  const std::vector<int> bigFont = {0x2FB, -32767, 0, 0,      0,      FW_NORMAL, 0,
                                    0,     0,      0, 0x7241, 0x6169, 0x6C};
  // A pen 32767 units wide under the same scale: about 1e9 pixels.
  const std::vector<int> widePen = {0x2FA, PS_SOLID, 32767, 0, 0, 0}, outline = {0x418, 1, 1, 0, 0},
                         end = {0};
  // Ellipses some 2e9 pixels across round the surface, under a pen of half that width
  // whose stroke stays far from the surface.
  const std::vector<int> halfPen = {0x2FA, PS_SOLID, 16383, 0, 0, 0},
                         vast = {0x418, 32767, 32767, -32767, -32767};
  std::vector<std::vector<int>> vastOutlines = {anisotropic, window, viewport, halfPen, select};
  for (int i = 0; i < 16; ++i) vastOutlines.push_back(vast);
  vastOutlines.push_back(end);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bits;
    std::size_t skipped;
  };
  const Case cases[] = {
      {"a bitmap's source of 32767 x 32767 pixels", handMade({stretchDib, end}), 1},
      {"text under a scale of 32767",
       handMade({anisotropic, window, viewport, bigFont, select, text, end}), 0},
      {"ten outlines of a pen 1e9 wide",
       handMade({anisotropic, window, viewport, widePen, select, outline, outline, outline, outline,
                 outline, outline, outline, outline, outline, outline, end}),
       0},
      {"sixteen vast outlines of a pen half as wide", handMade(vastOutlines), 0},
  };
  for (const Case& c : cases) {
    for (const Target& target : kTargets) {
      HDC dc = target.open();
      Surface surface(dc);
      const gdi::MetafilePlayback playback = gdi::playMetafile(dc, c.bits);
      EXPECT_TRUE(playback.complete) << c.name << " on " << target.name;
      EXPECT_EQ(playback.skipped.size(), c.skipped) << c.name << " on " << target.name;
      target.close(dc);
    }
  }
}

TEST(HostileInput, TheLowestHeightIsNoBitmapsHeight) {
  const std::vector<std::uint8_t> header = packedDib(1, INT_MIN);
  EXPECT_FALSE(gdi::readDibFormat(header.data(), header.size()));
}

TEST(HostileInput, DamagedMetafilesPlayOrStopWithinTheirBytes) {
  HDC recorder = CreateMetaFileA(nullptr);
  HRGN clip = CreateRectRgn(1, 2, 300, 400);
  SelectClipRgn(recorder, clip);
  DeleteObject(clip);
  drawScene(recorder);
  HMETAFILE scene = CloseMetaFile(recorder);
  std::vector<std::uint8_t> good(GetMetaFileBitsEx(scene, 0, nullptr));
  GetMetaFileBitsEx(scene, UINT(good.size()), good.data());
  DeleteMetaFile(scene);

  std::mt19937 random(18);  // fixed, so that a failure comes back
  std::uniform_int_distribution<std::size_t> position(gdi::wmf::kHeaderBytes, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255), changes(1, 8);
  for (int round = 0; round < 150; ++round) {
    std::vector<std::uint8_t> bits = good;
    for (int i = changes(random); i > 0; --i) bits[position(random)] = std::uint8_t(byte(random));
    const Target& target = kTargets[round % std::size(kTargets)];
    HDC dc = target.open();
    Surface surface(dc);
    const gdi::MetafilePlayback playback = gdi::playMetafile(dc, bits);
    EXPECT_LT(playback.offset, bits.size()) << "round " << round;
    EXPECT_EQ(playback.complete, playback.problem.empty()) << "round " << round;
    target.close(dc);
  }
}

TEST(HostileInput, DamagedBitmapHeadersAreReadWithinTheirBoundsOrRefused) {
  const std::vector<std::uint8_t> good = packedDib(3, 2);
  std::mt19937 random(18);
  std::uniform_int_distribution<std::size_t> position(0, 39);
  std::uniform_int_distribution<int> byte(0, 255), changes(1, 4);
  MemoryDC surface(8, 8);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> dib = good;
    for (int i = changes(random); i > 0; --i) dib[position(random)] = std::uint8_t(byte(random));
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    const std::optional<gdi::DibFormat> format = gdi::readDibFormat(dib.data(), dib.size());
    if (format) {
      EXPECT_LE(std::uint64_t(format->width) * std::uint64_t(format->height), gdi::kMaxPixels);
      EXPECT_GE(format->stride * 8, std::size_t(format->width) * std::size_t(format->bitCount));
      if (format->tableEnd + format->imageSize <= dib.size())
        StretchDIBits(surface.dc(), 0, 0, 8, 8, 0, 0, format->width, format->height,
                      dib.data() + format->tableEnd, info, DIB_RGB_COLORS, SRCCOPY);
    }
  }
}

}  // namespace
