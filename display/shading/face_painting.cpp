// Faces painted without shading: hidden-line outlines and flat fills in the
// picture's shading colour.

#include "display/kvshade.h"
#include "display/shading/picture_tables.h"

namespace {

// Runs paint with the context's current colour set, then puts it back.
template <class Paint>
void withCurrentColour(scrn_glb* context, int32_t colour, Paint paint) {
  const int32_t saved = context->color;
  context->color = colour;
  paint();
  context->color = saved;
}

}  // namespace

extern "C" {

void kv_hide_line_face(scrn_glb* context, int32_t face_number, picture_area* picture,
                       const pnt_2d* points, int32_t count) {
  const polyface_3d* face = picture ? kvview::pictureFace(*picture, face_number) : nullptr;
  if (!context || !face || !points) return;
  const int32_t value = picture->shading_value;
  const int32_t mode = value == 0 || value == 1 ? 1 : value == 2 ? 2 : 0;
  const int32_t colour = mode == 0 ? face->color : picture->shading_color;
  withCurrentColour(context, 0, [&] { kv_paint_polygon(points, context, count, colour, mode); });
}

void kv_paint_shade_face(scrn_glb* context, int32_t face_number, picture_area* picture,
                         const pnt_2d* points, int32_t count) {
  const polyface_3d* face = picture ? kvview::pictureFace(*picture, face_number) : nullptr;
  if (!context || !face || !points) return;
  const int32_t value = picture->shading_value;
  const int32_t mode = value == 0 || value == 1 ? value : 2;
  withCurrentColour(context, face->color, [&] {
    kv_paint_polygon(points, context, count, picture->shading_color, mode);
  });
}

}  // extern "C"
