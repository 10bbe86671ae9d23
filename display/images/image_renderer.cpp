// The image renderer: the image's rectangle in each on-screen viewport, cut to
// the viewport, with the whole bitmap copied or stretched into it.

#include "display/kvimage.h"

#include "display/driver/device_output.h"
#include "display/images/bitmap_file.h"
#include "display/images/direction_angle.h"
#include "display/kvtransform.h"
#include "display/render/renderer_frame.h"
#include "display/render/viewport_walk.h"
#include "display/transforms/device_rules.h"

#include "kernel/kvanalytic.h"
#include "platform/gdi/bitmaps.h"
#include "platform/gdi/blits.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

using kvview::FrameRules;

constexpr FrameRules kImage{3, 2, true, true, false, false};

// Corners in drawing order: C1 and C2 along the far side from the insertion
// point, C3 beside it and C4 the insertion point itself.
using Corners = std::array<POINT, 4>;

}  // namespace

namespace {

// The device rectangle of the corners cut to the viewport's; false when they
// do not meet. A cut rectangle is written back into the corners.
bool fitToViewport(Corners& corners, const vport_tbl& viewport) {
  // The corners are read as an upright rectangle: left from C1, top from the insertion point,
  // right from C3 and bottom from C2. Corners (10,40), (40,40), (40,10), (10,10) give 10, 10 to
  // 40, 40.
  const rect_2d image{double(corners[0].x), double(corners[3].y), double(corners[2].x),
                      double(corners[1].y)};
  const rect_2d port{double(viewport.device_left), double(viewport.device_top),
                     double(viewport.device_right), double(viewport.device_bottom)};
  const pnt_2d low{image.x1, image.y1}, high{image.x2, image.y2};
  // With both ends of the diagonal inside the viewport the corners stay as they are.
  if (kv_in_rectangle(&port, &low) && kv_in_rectangle(&port, &high)) return true;
  rect_2d visible = port;
  const pnt_2d portLow{port.x1, port.y1}, portHigh{port.x2, port.y2};
  // A viewport lying wholly within the image is itself the visible part, which is why visible
  // starts as a copy of port.
  const bool portInside = kv_in_rectangle(&image, &portLow) && kv_in_rectangle(&image, &portHigh);
  if (!portInside && !kv_rect_intersect_2d(&image, &port, &visible)) return false;
  const auto left = LONG(visible.x1), top = LONG(visible.y1);
  const auto right = LONG(visible.x2), bottom = LONG(visible.y2);
  // The order must match the drawing order, since kv_drawbitmap takes the width from corners 0 and
  // 1 and the height from corners 0 and 3. The bitmap is not cropped: an image from x 300 to 500
  // cut at 400 has all its columns squeezed into 100 pixels.
  corners = {POINT{left, bottom}, POINT{right, bottom}, POINT{right, top}, POINT{left, top}};
  return true;
}

void drawImage(scrn_glb* context, entity& record, image_ent& image) {
  // A copy, so that the offsets and thickness added here do not pile up in the entity from one
  // drawing to the next.
  pnt_3d at = image.insert_pnt;
  at.x += context->world_offset.x;
  at.y += context->world_offset.y;
  at.z += context->world_offset.z + record.thickness;
  const double u = kvview::directionAngle(image.uvec), v = kvview::directionAngle(image.vvec);
  const pnt_2d p{at.x, at.y};
  pnt_2d c1, c2, c3;
  // Adding 180 degrees to V's direction puts C1 below the insertion point of an upright image.
  // Inserted at (3, 6), 3 wide and 1.5 high, it gets C1 (3, 4.5), C2 (6, 4.5) and C3 (6, 6).
  kv_pntangledist(0, &p, image.height, v + 180.0, &c1);
  kv_pntangledist(0, &c1, image.width, u, &c2);
  kv_pntangledist(0, &p, image.width, u, &c3);
  const pnt_2d world[4] = {c1, c2, c3, p};
  context->recording = 1;
  context->first_vport = 1;
  kvview::walkViewports(context, kvview::WalkEnd::afterAll, [&](int32_t place, vport_tbl& port) {
    const int32_t slot = context->onscreen_vport[place];
    Corners corners{};
    for (int i = 0; i < 4; ++i) {
      int32_t x = 0, y = 0;
      kv_get_vport_device_pnt_nc(context, slot, world[i].x, world[i].y, at.z, &x, &y);
      corners[i] = {x, y};
    }
    // An image that misses every viewport never has its file read, because loading happens in
    // kv_drawbitmap. The result is dropped, so a failed load does not end the walk.
    if (fitToViewport(corners, port)) kv_drawbitmap(context, corners.data(), 4, &image);
  });
}

}  // namespace

extern "C" {

int32_t kv_draw_image_entity(scrn_glb* context, entity* record) {
  if (record && record->visible != 0) return 0;
  return kvview::renderInFrame<image_ent>(
      context, record, kImage, [&](image_ent& image) { drawImage(context, *record, image); });
}

int32_t kv_drawbitmap(scrn_glb* context, const POINT* corners, int32_t, image_ent* image) {
  if (!context || !corners || !image) return 0;
  // The file is read on first use and its buffer kept in the entity. A failed load leaves null
  // there, so the next call tries again.
  if (!image->bitmap_file) image->bitmap_file = kvview::loadBitmapFile(image->file_name);
  if (!image->bitmap_file) return 0;
  // This comes after the load, so 1 means that the bitmap is held, not that pixels were written.
  if (!kvview::canDraw(context)) return 1;
  const auto* file = static_cast<const uint8_t*>(image->bitmap_file);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(file + kvview::kBitmapFileHeaderSize);
  const uint8_t* bits = kvview::bitmapBits(file);
  const auto [width, height] = kvview::bitmapSize(file);
  const int32_t destination_width = std::abs(corners[1].x - corners[0].x);
  const int32_t destination_height = std::abs(corners[3].y - corners[0].y);
  const int32_t top = kvview::signedY(context, corners[3].y);
  HDC dc = context->hdc;
  // Only an exact match in both directions is copied pixel for pixel; a 13 x 6 bitmap in a 26 x 12
  // rectangle is stretched. The height compared is absolute, while info keeps the sign that marks
  // top-down rows.
  if (destination_width != width || destination_height != height) {
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, corners[3].x, top, destination_width,
                  kvview::signedY(context, destination_height), 0, 0, width, height, bits, info,
                  DIB_RGB_COLORS, SRCCOPY);
  } else {
    SetDIBitsToDevice(dc, corners[0].x, top, DWORD(width), DWORD(height), 0, 0, 0, UINT(height),
                      bits, info, DIB_RGB_COLORS);
  }
  return 1;
}

}  // extern "C"
