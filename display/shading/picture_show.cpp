// A developed picture shaded in the current viewport: painted at once or
// written to a shade file and painted from it.

#include "database/kvstore.h"
#include "display/kvshade.h"
#include "display/kvtransform.h"
#include "display/shading/picture_tables.h"
#include "display/shading/shade_records.h"

#include "kernel/kvanalytic.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Walks a developed picture's faces in their hidden-surface order, maps their corners to device
// coordinates and hands each face to the shading its kind asks for. Output goes either straight to
// the context or into a shade file, which ends with the palette and a trailer. The two walks
// differ in their mapping: one fits the picture's extent to the viewport's device rectangle, the
// other uses the viewport's own scale and offset. When painting directly, the context must receive
// the picture's palette before the first face, because faces are drawn by palette index.
constexpr const char* kDefaultShadeFile = "kvshadef.dat";

using Outline = std::array<pnt_2d, 4>;

// The current viewport when it is on screen.
const vport_tbl* shownViewport(const scrn_glb& context) {
  for (const int32_t slot : context.onscreen_vport)
    if (slot >= 0 && slot == context.current_viewport && slot < KV_VPORT_SLOTS)
      return context.vport_slot[slot];
  return nullptr;
}

// Records written for the face; painting when there is no file.
int32_t shadeFace(scrn_glb* context, picture_area& picture, int32_t face, int32_t kind,
                  const Outline& points, int32_t count, std::FILE* file) {
  // Kind 0 is Phong shading, 1 constant shading and 5 hidden lines; other values paint flat faces.
  // Hidden lines are painted even when a file is open, while flat faces are skipped then. Neither
  // adds records.
  switch (kind) {
    case 0:
      // Running out of memory is reported as -1, which must not reduce the running total, so it
      // counts as no records.
      if (file)
        return std::max(kv_phong_shade_facet(context, face, &picture, points.data(), file), 0);
      kv_phong_shade_face(context, face, &picture, points.data());
      return 0;
    case 1:
      if (file) return kv_constant_shade_facet(context, face, &picture, points.data(), file);
      kv_constant_shade_face(context, face, &picture, points.data());
      return 0;
    case 5: kv_hide_line_face(context, face, &picture, points.data(), count); return 0;
    default:
      if (!file) kv_paint_shade_face(context, face, &picture, points.data(), count);
      return 0;
  }
}

// Up to four corners of the face, each through the mapping.
template <class Map>
int32_t faceOutline(const picture_area& picture, const polyface_3d& face, Map map,
                    Outline& points) {
  int32_t count = 0;
  for (const int32_t number : kvview::faceVertexNumbers(face)) {
    // The outline has four slots, so further corners are ignored. Unused slots keep the zeros the
    // caller put there.
    if (count == 4) break;
    points[count++] = map(kvview::pictureVertex(picture, number)->projected);
  }
  return count;
}

// Painting shows palette entries: the context takes the picture's palette.
void usePicturePalette(scrn_glb* context, const picture_area& picture) {
  if (picture.palette_count > 0) kv_create_palette(context, picture.palette, picture.palette_count);
}

}  // namespace

extern "C" {

// Returns 0 on success, 99 when the context, its drawing or the picture is missing, and 98 when
// the shade file cannot be opened or completed. With no current viewport on screen no faces are
// shaded, but a file still gets its palette and a trailer with 0 records.
int32_t kv_shade_surface(scrn_glb* context, picture_area* picture, int32_t kind,
                         const char* shade_file) {
  if (!context || !context->drawing || !picture) return 99;
  // The file goes to a temporary beside its name and replaces it when closed
  // complete, so a failed write leaves the previous shade file as it was.
  std::FILE* file = nullptr;
  if (shade_file && *shade_file) {
    file = kv_open_kvstore(shade_file, "w+b");
    if (!file) return 98;
  } else {
    usePicturePalette(context, *picture);
  }
  int32_t records = 0;
  if (const vport_tbl* viewport = shownViewport(*context)) {
    const rect_2d& projected = picture->extent;
    // A twentieth of the picture's height is added above and below: a height of 2 gives 0.1 on
    // each side. The width gets no margin.
    const double margin = (projected.y2 - projected.y1) * 0.05;
    const rect_2d view{projected.x1, projected.y1 - margin, projected.x2, projected.y2 + margin};
    const rect_2d device{
        static_cast<double>(viewport->device_left), static_cast<double>(viewport->device_bottom),
        static_cast<double>(viewport->device_right), static_cast<double>(viewport->device_top)};
    const auto toDevice = [&](const pnt_3d& p) {
      const pnt_2d at{p.x, p.y};
      pnt_2d out{0, 0};
      kv_windowtransform(&view, &device, &at, &out);
      return out;
    };
    // The order puts farther faces before the nearer ones that overlap them. Painting and file
    // records both depend on it, since later pixels cover earlier ones.
    for (int32_t i = 0; i < picture->order_count; ++i) {
      const int32_t face = picture->face_order[i];
      Outline points{};
      const int32_t count = faceOutline(*picture, *picture->face_array[face], toDevice, points);
      records += shadeFace(context, *picture, face, kind, points, count, file);
    }
  }
  if (!file) return 0;
  bool written = true;
  // The palette follows the faces because shading them may add colours. The write stands before
  // the flag in the expression, so it is still tried after a failure, and one failure keeps the
  // flag false.
  for (int32_t i = 0; i < picture->palette_count; ++i)
    written = kvview::writePaletteEntry(file, picture->palette[i]) && written;
  // The record count is not known until the faces are done, so it goes in the trailer.
  written = kvview::writeTrailer(file, {records, picture->palette_count, kind}) && written;
  // The close comes first in the expression so that it happens even when a write has failed.
  return kv_close_kvstore(file) == 0 && written ? 0 : 98;
}

int32_t kv_show_the_picture(scrn_glb* context, picture_area* picture, int32_t kind,
                            const char* shade_file) {
  // Without a file name, kinds other than 5 are written to the default file and nothing is drawn
  // here. Given a name, the file is written and then drawn, and the result returned is that of the
  // drawing.
  if ((!shade_file || !*shade_file) && kind != 5)
    return kv_shade_surface(context, picture, kind, kDefaultShadeFile);
  kv_shade_surface(context, picture, kind, shade_file);
  return kv_draw_shadefile(context, shade_file);
}

// Paints directly, without a file. Returns 99 for a missing argument and 0 otherwise, including
// when the current viewport is not on screen and nothing is painted.
int32_t kv_shade_drawing(scrn_glb* context, picture_area* picture, int32_t kind) {
  if (!context || !picture) return 99;
  const vport_tbl* viewport = shownViewport(*context);
  if (!viewport) return 0;
  usePicturePalette(context, *picture);
  const auto toDevice = [&](const pnt_3d& p) {
    int32_t x = 0, y = 0;
    // Scale and offset are applied before the device mapping: with scale 100 and offset 50, a
    // projected x of 0.5 becomes 100. The picture's extent plays no part, so it is not stretched
    // to fill the viewport.
    kv_get_vport_pnt(context, p.x * viewport->scale + viewport->offset_x,
                     p.y * viewport->scale + viewport->offset_y, &x, &y);
    return pnt_2d{static_cast<double>(x), static_cast<double>(y)};
  };
  for (int32_t i = 0; i < picture->order_count; ++i) {
    const int32_t face = picture->face_order[i];
    Outline points{};
    const int32_t count = faceOutline(*picture, *picture->face_array[face], toDevice, points);
    shadeFace(context, *picture, face, kind, points, count, nullptr);
  }
  return 0;
}

}  // extern "C"
