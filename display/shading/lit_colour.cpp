// The lit colour of a point reduced to the picture's palette.

#include "display/shading/lit_colour.h"

#include "display/kvpalette.h"
#include "display/kvshade.h"

namespace kvview {

// Lights a point with the picture's lights and ambient level, dims the result and turns it into an
// index in the picture's palette, which may grow by one entry. The second function then sends the
// entries added since the last call to the context.
int32_t litPaletteIndex(const scrn_glb* context, picture_area& picture,
                        const material_tbl& material, const pnt_3d& point, const pnt_3d& normal) {
  // Black stays in place when the lighting model rejects its input, for instance a picture with no
  // lights.
  rgb_color colour{0, 0, 0};
  kv_get_color_shade(picture.light, picture.light_count, &point, &normal, picture.ambient,
                     &material, &colour);
  const float clear = 1.0f - material.shade_factor;
  return kv_find_color(context, colour.red * clear, colour.green * clear, colour.blue * clear,
                       picture.palette, &picture.palette_count);
}

void showAddedColours(scrn_glb* context, const picture_area& picture, int32_t& known) {
  for (; known < picture.palette_count; ++known) {
    const rgb_color& colour = picture.palette[known];
    // The caller's counter advances with the loop, so the next call starts at the first entry not
    // yet sent.
    kv_remappalette(context, known, colour.red, colour.green, colour.blue);
  }
}

}  // namespace kvview
