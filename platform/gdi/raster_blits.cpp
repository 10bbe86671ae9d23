// Block transfers of the raster device: every pixel of the destination rectangle combines
// pattern, source and destination through the ROP3 code.

#include "platform/gdi/colors.h"
#include "platform/gdi/coordinates.h"
#include "platform/gdi/pixel_rows.h"
#include "platform/gdi/raster_device.h"
#include "platform/gdi/sparse_image.h"
#include "platform/gdi/styles.h"

#include <algorithm>
#include <vector>

namespace gdi {
namespace {

// A span of whole pixels along one axis: a negative size runs back from `start`, as a
// BlitRect's does, and mirrors.
struct Span {
  int first;
  int size;
  bool mirrored;
};

Span spanOf(int start, int size, bool fromCorner) {
  const std::int64_t length = size < 0 ? -std::int64_t(size) : size;
  return {firstCovered(start, size, fromCorner), int(std::min(length, 2 * kCoordinateLimit)),
          size < 0};
}

// For the destination positions `from` to `to` along an axis, the source position each
// takes: whole pixels, each destination pixel showing the first source pixel of the span
// it stands for, so that shrinking keeps the top-left pixel of each block.
std::vector<int> sourcePositions(const Span& dest, const Span& source, int from, int to) {
  std::vector<int> positions;
  positions.reserve(std::size_t(to - from + 1));
  const bool mirror = dest.mirrored != source.mirrored;
  for (int position = from; position <= to; ++position) {
    const std::int64_t i = position - dest.first;
    const int offset = dest.size == source.size ? int(i) : int(i * source.size / dest.size);
    positions.push_back(source.first + (mirror ? source.size - 1 - offset : offset));
  }
  return positions;
}

// Copies `count` pixels, each made opaque as every mix leaves it. Most of an unscaled
// copy's time goes here, so it takes the widest vectors the processor has.
__attribute__((target_clones("avx512f", "avx2", "default"))) void copyOpaque(const QRgb* from,
                                                                             int count, QRgb* to) {
  for (int i = 0; i < count; ++i) to[i] = opaque(from[i]);
}

// Mixes `count` source pixels into the destination's under a brush the same at every
// pixel: a text laid over the page by inverting spends most of its time here, so it takes
// the widest vectors the processor has. The mix is taken by value, so that its masks stay
// in registers for the whole run.
__attribute__((target_clones("avx512f", "avx2", "default"))) void mixRun(SourceMix mix,
                                                                         const QRgb* from,
                                                                         int count, QRgb* to) {
  for (int i = 0; i < count; ++i) to[i] = mix(from[i], to[i]);
}

// The brush as a pattern for ROP3 codes: hatches show the background colour between
// their lines.
class Pattern {
 public:
  Pattern(const DcState& state, const Brush& brush)
      : brush_(brush),
        color_(toRgb(brush.color, state.palette->entries)),
        background_(toRgb(state.bkColor, state.palette->entries)) {}

  bool exists() const { return brush_.style != BS_NULL; }
  bool uniform() const { return brush_.style != BS_HATCHED; }
  QRgb at(int x, int y) const {
    return brush_.style == BS_HATCHED && !hatchCovers(brush_.hatch, x, y) ? background_ : color_;
  }

 private:
  const Brush& brush_;
  QRgb color_;
  QRgb background_;
};

}  // namespace

void RasterDevice::patBlt(DcState& state, const RECT& rect, DWORD rop, const Brush& brush) {
  const Rop3 mix(rop);
  const Pattern pattern(state, brush);
  if (mix.usesPattern() && !pattern.exists()) return;
  RasterSurface& surface = target(state);
  const PixelRows rows(surface.pixels());
  const bool solidCopy = rop == PATCOPY && brush.style == BS_SOLID;
  const QRgb solid = opaque(pattern.at(0, 0));
  const QRect box = toDevice(state, rect);
  // The clip's rectangles do not overlap, so neither do their parts in the box.
  for (const QRect& clipRect : clip(state)) {
    const QRect visible = clipRect & box;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
      QRgb* pixels = rows[y];
      if (solidCopy) {
        std::fill(pixels + visible.left(), pixels + visible.right() + 1, solid);
        continue;
      }
      for (int x = visible.left(); x <= visible.right(); ++x)
        pixels[x] = mix(pattern.at(x, y), 0, pixels[x]);
    }
  }
  surface.changed();
}

void RasterDevice::stretchImage(DcState& state, const BlitRect& dest, const QImage& source,
                                const BlitRect& sourceRect, DWORD rop) {
  const Rop3 mix(rop);
  const Pattern pattern(state, *state.brush);
  if (mix.usesPattern() && !pattern.exists()) return;

  POINT corner = state.mapping.toDevice({dest.x, dest.y});
  POINT farCorner =
      state.mapping.toDevice({farEdge(dest.x, dest.width), farEdge(dest.y, dest.height)});
  const Span destX = spanOf(corner.x, farCorner.x - corner.x, dest.fromCorner);
  const Span destY = spanOf(corner.y, farCorner.y - corner.y, dest.fromCorner);
  const Span sourceX = spanOf(sourceRect.x, sourceRect.width, sourceRect.fromCorner);
  const Span sourceY = spanOf(sourceRect.y, sourceRect.height, sourceRect.fromCorner);
  if (sourceX.size == 0 || sourceY.size == 0) return;
  const QRegion& bounds = clip(state);
  const QRect area =
      QRect(destX.first, destY.first, destX.size, destY.size) & bounds.boundingRect();
  if (area.isEmpty()) return;
  const bool copy = rop == SRCCOPY;
  // An unscaled transfer takes each row's source pixels as one run, and its rows by a
  // shift, so that a small copy makes no tables.
  const bool unscaled = destX.size == sourceX.size && destX.mirrored == sourceX.mirrored;
  const int runShift = sourceX.first - destX.first;  // source column less destination's
  const std::vector<int> columns =
      unscaled ? std::vector<int>() : sourcePositions(destX, sourceX, area.left(), area.right());
  const bool unscaledRows = destY.size == sourceY.size && destY.mirrored == sourceY.mirrored;
  const int rowShift = sourceY.first - destY.first;  // source row less destination's
  const std::vector<int> rows = unscaledRows
                                    ? std::vector<int>()
                                    : sourcePositions(destY, sourceY, area.top(), area.bottom());
  // A brush the same at every pixel leaves a mix of source and destination alone.
  const bool uniform = pattern.uniform();
  const SourceMix uniformMix(mix, pattern.at(0, 0));
  auto mixed = [&](int x, int y, QRgb source, QRgb destination) {
    return uniform ? uniformMix(source, destination) : mix(pattern.at(x, y), source, destination);
  };

  RasterSurface& surface = target(state);
  QImage& image = surface.pixels();
  // A copy within one surface must read the pixels as they were before it.
  const QImage from = &source == &image ? source.copy() : source;
  const QRect available = from.rect();
  const PixelRows pixelRows(image);
  const uchar* sourceBits = from.constBits();
  const qsizetype sourceStride = from.bytesPerLine();
  for (const QRect& clipRect : bounds) {
    const QRect visible = clipRect & area;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
      const int sy = unscaledRows ? y + rowShift : rows[y - area.top()];
      if (sy < 0 || sy >= available.height()) continue;
      QRgb* pixels = pixelRows[y];
      auto* sourcePixels = reinterpret_cast<const QRgb*>(sourceBits + sy * sourceStride);
      if (unscaled) {
        const int first = std::max(visible.left(), -runShift);
        const int last = std::min(visible.right(), available.width() - 1 - runShift);
        if (first > last) continue;
        if (copy) {
          copyOpaque(sourcePixels + first + runShift, last - first + 1, pixels + first);
          continue;
        }
        if (uniform) {
          mixRun(uniformMix, sourcePixels + first + runShift, last - first + 1, pixels + first);
          continue;
        }
        for (int x = first; x <= last; ++x)
          pixels[x] = mixed(x, y, sourcePixels[x + runShift], pixels[x]);
        continue;
      }
      for (int x = visible.left(); x <= visible.right(); ++x) {
        const int sx = columns[x - area.left()];
        if (sx < 0 || sx >= available.width()) continue;
        pixels[x] = copy ? opaque(sourcePixels[sx]) : mixed(x, y, sourcePixels[sx], pixels[x]);
      }
    }
  }
  surface.changed();
}

bool RasterDevice::invertSparse(DcState& state, const BlitRect& dest, const SparseImage& image) {
  RasterSurface& surface = target(state);
  QImage& pixels = surface.pixels();
  if (pixels.format() != QImage::Format_RGB32) return false;
  const POINT corner = state.mapping.toDevice({dest.x, dest.y});
  const POINT farCorner =
      state.mapping.toDevice({farEdge(dest.x, dest.width), farEdge(dest.y, dest.height)});
  const Span destX = spanOf(corner.x, farCorner.x - corner.x, dest.fromCorner);
  const Span destY = spanOf(corner.y, farCorner.y - corner.y, dest.fromCorner);
  const Span sourceX = spanOf(0, farEdge(0, dest.width), dest.fromCorner);
  const Span sourceY = spanOf(0, farEdge(0, dest.height), dest.fromCorner);
  const auto plain = [](const Span& to, const Span& from) {
    return to.size == from.size && !to.mirrored && !from.mirrored;
  };
  if (!plain(destX, sourceX) || !plain(destY, sourceY)) return false;
  if (sourceX.size == 0 || sourceY.size == 0) return true;
  const QRegion& bounds = clip(state);
  const QRect area =
      QRect(destX.first, destY.first, destX.size, destY.size) & bounds.boundingRect();
  if (area.isEmpty()) return true;
  // Destination pixel (x, y) takes source pixel (x + shiftX, y + shiftY), within the
  // source rectangle; black source pixels leave theirs as they were.
  const int shiftX = sourceX.first - destX.first, shiftY = sourceY.first - destY.first;
  const SourceMix invert(Rop3(SRCINVERT), 0);
  const PixelRows rows(pixels);
  for (const QRect& clipRect : bounds) {
    const QRect visible = clipRect & area;
    if (visible.isEmpty()) continue;
    const QRgb* source = image.pixels().data();
    for (const PixelRun& run : image.runs()) {
      const QRgb* runPixels = source;
      source += run.to - run.from;
      const int y = run.row - shiftY;
      if (y < visible.top()) continue;
      if (y > visible.bottom()) break;
      const int first = std::max(visible.left(), run.from - shiftX);
      const int last = std::min(visible.right(), run.to - 1 - shiftX);
      // A label's runs are a few pixels each, too short to pay for the vector loop's setup.
      const QRgb* from = runPixels + (first + shiftX - run.from);
      QRgb* line = rows[y];
      for (int x = first; x <= last; ++x) line[x] = invert(*from++, line[x]);
    }
  }
  surface.changed();
  return true;
}

}  // namespace gdi
