// The SHAPE entity: one shape of the loaded shape file, placed, sized,
// turned and obliqued; every viewport runs it from the insertion point.

#include "display/kvtext.h"
#include "display/text/entity_frame.h"
#include "display/text/glyph_matrix.h"
#include "display/text/glyph_output.h"
#include "display/render/viewport_walk.h"

#include "database/kventtypes.h"
#include "kernel/kvmath.h"

#include <cmath>
#include <cstring>

namespace {

// The code of the first loaded shape of that name, or -1.
int32_t shapeCode(const scrn_glb* context, const char* name) {
  for (int32_t code = 0; code < KV_SHAPE_CODES; ++code) {
    const char* loaded = context->symbol_names[code];
    // A slot counts only when it has both a name and a shape. Case matters, and names that agree
    // in their first 32 characters are taken as equal.
    if (loaded && context->symbol_shapes[code] && std::strncmp(loaded, name, 32) == 0) return code;
  }
  return -1;
}

}  // namespace

extern "C" {

// Returns 2 without a record, 3 without a context or geometry, 5 when the layer check fails or no
// loaded shape has the name, and 0 when drawn or hidden.
int32_t kv_draw_shape_entity(scrn_glb* context, entity* record) {
  if (!record) return 2;
  if (!context) return 3;
  if (kvview::hiddenNow(context, record)) return 0;
  if (!kv_layer_thawed(context, record)) return 5;
  const auto* shape = static_cast<const shape_ent*>(record->geometry);
  if (!shape) return 3;
  const int32_t saved_pen_width = context->pen_width;
  kvview::EntityFrame frame(context, record);
  context->x_scale = shape->xscale;
  // The interpreter multiplies this by x_scale: with size 2 and xscale 1.5, a pen step of 4 font
  // units covers 12.
  context->glyph_scale = shape->size;
  context->text_rotation = shape->rotangle;
  context->text_oblique = shape->obangle;
  context->pen_down = 1;
  context->text_z = shape->insertpnt.z;
  kvview::useEntityCoordinates(context, record);
  context->recording = 1;
  context->first_vport = 1;
  const pnt_2d at{shape->insertpnt.x, shape->insertpnt.y};
  const int32_t code = shapeCode(context, shape->name);
  kvview::walkViewports(context, kvview::WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl&) {
    // With the matrix off, the pen moves to the insertion point itself, not its image under a
    // glyph matrix.
    context->glyph_matrix_on = 0;
    kvview::glyphMoveTo(context, kvview::glyphWorldPoint(context, at));
    kvview::resetGlyphMatrix(context);
    if (std::fabs(shape->obangle) > KV_TOLERANCE) kvview::glyphShear(context, at, shape->obangle);
    if (shape->rotangle > KV_TOLERANCE) kvview::glyphRotate(context, at, shape->rotangle);
    // Made anew for each viewport, since kv_draw_shape leaves in it the point where the shape
    // ended.
    pnt_3d pen{at.x, at.y, shape->insertpnt.z};
    if (code >= 0) kv_draw_shape(context, context->symbol_shapes, code, &pen);
    context->glyph_matrix_on = 0;
  });
  context->pen_width = saved_pen_width;
  return code >= 0 ? 0 : 5;
}

}  // extern "C"
