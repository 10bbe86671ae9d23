// Fill settings and outlines of closed curves.

#include "display/curves/curve_walks.h"

#include "display/curves/point_chains.h"

#include "database/kvdata.h"

namespace kvview {

// The fill comes from the context's current entity, and FILLMODE is read afresh on each call, so a
// caller can switch filling off around a draw.
int32_t entityFillStyle(const scrn_glb* context) {
  const entity* current = context->cur_entity;
  if (!current || kv_get_sys_fillmode(context->drawing) != 1 || current->flag != 1) return 0;
  return current->fillstyle;
}

void drawOutline(scrn_glb* context, vport_tbl& viewport, const ExtrudedOutline& outline,
                 bool closed, int32_t fill_style) {
  const bool thick = !outline.raised.empty();
  drawChain(context, viewport, outline.base, closed, thick ? 0 : fill_style);
  // Without a raised copy the risers have nothing to join.
  if (!thick) return;
  drawChain(context, viewport, outline.raised, closed, 0);
  drawRisers(context, viewport, outline);
}

}  // namespace kvview
