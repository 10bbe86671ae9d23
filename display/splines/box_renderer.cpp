// Boxes: rounded corners first, as arcs that the thickness extrudes, then the
// straight sides and the chamfers, drawn flat.

#include "display/splines/spline_renderers.h"

#include "display/kvbox.h"
#include "display/kvcurve.h"
#include "display/kvrender.h"

#include "display/curves/extrusion_frame.h"
#include "display/render/renderer_frame.h"
#include "display/splines/box_outline.h"

namespace {

using namespace kvview;

// Draws a box by turning its record into an outline and sending each part to the arc or line
// routines. The context's line style slot chooses between solid and patterned drawing for both.
// Arcs take the record's coordinate system and thickness with them, while straight parts are
// converted to world points first. The arcs must come before the thickness is set to zero.
constexpr FrameRules kBox{3, 2, true, true, true, false};

// The patterned routine takes an entity, so a temporary one carries the record's settings and is
// purged here; if it cannot be made, the corner is skipped.
void drawRound(scrn_glb* context, const entity& record, const arc_ent& round) {
  if (context->current_line_style_slot == 0) {
    kv_draw_arc_solid(context, &round, &record.coordsys, record.thickness);
    return;
  }
  entity* arc = kv_construct_arc(context->drawing, &round.centre, round.radius, round.start_angle,
                                 round.end_angle);
  if (!arc) return;
  arc->coordsys = record.coordsys;
  arc->thickness = record.thickness;
  arc->lscale = record.lscale;
  kv_draw_arc_pat(context, arc);
  kv_purge_entity(arc);
}

// The entity's thickness set aside while the straight parts are drawn.
class Flat {
 public:
  // The old thickness is saved before the body clears it, and the destructor restores it even when
  // drawing throws.
  explicit Flat(entity& record) : record_(record), thickness_(record.thickness) {
    record.thickness = 0.0;
  }
  ~Flat() { record_.thickness = thickness_; }
  Flat(const Flat&) = delete;
  Flat& operator=(const Flat&) = delete;

 private:
  entity& record_;
  double thickness_;
};

}  // namespace

int32_t kv_draw_line_arc_entity(scrn_glb* context, entity* record) {
  return renderInFrame<box_ent>(context, record, kBox, [&](const box_ent& box) {
    const BoxOutline outline = boxOutline(box);
    for (const arc_ent& round : outline.rounds) drawRound(context, *record, round);

    const Flat flat(*record);
    const ExtrusionFrame system(record->coordsys);
    const auto line = context->current_line_style_slot != 0 ? kv_draw_line_pat : kv_draw_line_solid;
    const auto draw = [&](const BoxSide& part) {
      const pnt_3d from = system.toWorld(part.from), to = system.toWorld(part.to);
      line(context, &from, &to);
    };
    for (const BoxSide& side : outline.sides) draw(side);
    for (const BoxSide& chamfer : outline.chamfers) draw(chamfer);
  });
}
