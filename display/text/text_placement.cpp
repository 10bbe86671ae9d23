/*
 * Works out where and how high a text is written, and outlines it as a box where the glyphs
 * themselves are not drawn. Placement works in world coordinates, while the box is built in glyph
 * coordinates and passes through the glyph matrix, the view and the viewport in turn. The caller
 * must therefore have set up the glyph matrix before asking for a box.
 */
#include "display/text/text_placement.h"

#include "display/kvdriver.h"
#include "display/kvrender.h"
#include "display/render/viewport_walk.h"
#include "display/transforms/device_rules.h"
#include "display/text/glyph_output.h"
#include "display/text/vector_font.h"
#include "kernel/kvmath.h"

namespace kvview {

TextPlacement placeText(const scrn_glb* context, const text_ent& text) {
  const pnt_3d& offset = context->world_offset;
  const pnt_3d first{text.insertpnt.x + offset.x, text.insertpnt.y + offset.y,
                     text.insertpnt.z + offset.z};
  const pnt_3d second{text.alignpnt.x + offset.x, text.alignpnt.y + offset.y,
                      text.alignpnt.z + offset.z};
  const bool fromInsertion =
      (text.hjust == 0 && text.vjust == 0) || text.hjust == 3 || text.hjust == 5;
  const pnt_3d& o = fromInsertion ? first : second;
  return {first, second, {o.x, o.y}};
}

double drawnHeight(const scrn_glb* context, const text_ent& text) {
  const style_tbl* style = findTextStyle(context, text.name);
  // A fixed height within KV_TOLERANCE of zero, or a missing style, leaves the text's own height
  // in force.
  return style && style->fixed_height > KV_TOLERANCE ? style->fixed_height : text.height;
}

void drawTextBox(scrn_glb* context, pnt_2d origin, double length, double height) {
  const pnt_2d corners[5] = {origin,
                             {origin.x + length, origin.y},
                             {origin.x + length, origin.y + height},
                             {origin.x, origin.y + height},
                             origin};
  const vport_tbl* viewport = currentViewport(context);
  if (!viewport) return;
  pnt_2d views[5];
  // The corners are transformed before the measuring check, so a measuring pass still runs these
  // transforms but neither draws nor records.
  for (int k = 0; k < 5; ++k) {
    const pnt_3d view = viewPointOf(context, glyphWorldPoint(context, corners[k]));
    views[k] = {view.x, view.y};
  }
  if (context->measuring) return;
  if (!context->exploding) {
    pnt_2d previous{};
    for (int k = 0; k < 5; ++k) {
      const pnt_2d at = viewportPoint(*viewport, views[k].x, views[k].y);
      if (k == 0)
        kv_move_to(context, at.x, at.y);
      else
        kv_draw_line(context, previous.x, previous.y, at.x, at.y, context->color, 1);
      previous = at;
    }
  }
  // The list gets view coordinates, not device ones. Exploding skips the screen lines but still
  // records; a replay adds nothing.
  if (!context->replaying) kv_AddDrawList(context, views, 5, context->color, 0);
}

}  // namespace kvview
