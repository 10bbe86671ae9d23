// The UCS icon: the icon block that fits each viewport's view, drawn as an
// insert into a small square in the viewport's lower-left corner. Whatever
// the drawing changes of the viewport, the insert and the current
// attributes is put back.

#include "display/kvgrid.h"

#include "display/kvattrib.h"
#include "display/kvviewport.h"
#include "display/dispatch/renderers.h"
#include "display/grid/view_kind.h"
#include "display/pens/colour_pen.h"
#include "display/transforms/view_rules.h"

#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/kvucsicon.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <cstring>

namespace {

using kvview::ViewKind;

// Draws the icon in each shown viewport that has it switched on. For each slot kv_draw_ucsicon
// chooses the insert and block that suit the viewing direction; drawIconIn then shrinks the
// viewport to its corner square, scales the insert and sets the block matrix, and drawBlock passes
// the block's entities to their renderers. The viewport, the insert and the current attributes are
// changed in place, so their old values are saved before the first change and written back after
// drawing.
constexpr int32_t kLockedLayerColour = 9007;

// The plain block serves both the plan view and oblique views.
const char* blockNameFor(ViewKind kind) {
  switch (kind) {
    case ViewKind::front: return "ZIZEVORUD_FRONT";
    case ViewKind::right: return "ZIZEVORUD_RIGHT";
    case ViewKind::back: return "ZIZEVORUD_BACK";
    case ViewKind::left: return "ZIZEVORUD_LEFT";
    case ViewKind::bottom: return "ZIZEVORUD_BOTTOM";
    default: return "ZIZEVORUD";
  }
}

// The entity types an icon block may show.
bool drawnInIcon(int32_t type) {
  // Inserts are not among these types, so a block nested in the icon block is not followed.
  switch (type) {
    case ENTITY_POINT:
    case ENTITY_LINE:
    case ENTITY_CIRCLE:
    case ENTITY_ARC:
    case ENTITY_SOLID:
    case ENTITY_TEXT:
    case ENTITY_SHAPE:
    case ENTITY_POLYLINE: return true;
    default: return false;
  }
}

// The icon's size in world units of the square it is drawn into.
double iconSize(scrn_glb* context, int32_t slot, ViewKind kind, const insert_ent& insert) {
  double window[4] = {0, 0, 0, 0};
  kv_get_vport_world(context, slot, window);
  const double width = std::fabs(window[2] - window[0]);
  const double height = std::fabs(window[3] - window[1]);
  // The insert scale is taken along the world axis that runs across or up the window: from the
  // sides the width lies along y, from above or below the height lies along y, otherwise upright
  // along z.
  const bool side = kind == ViewKind::right || kind == ViewKind::left;
  const bool flat = kind == ViewKind::top || kind == ViewKind::bottom || kind == ViewKind::other;
  // The icon follows the tighter side of the window, measured against 12 by 9 units. With scale 1
  // a window of 24 x 18 gives 18 / 9 = 2, and one of 12 x 15 gives 12 / 12 = 1.
  if (height >= width - vorn::kEngineTolerance.allowance(width))
    return width / 12.0 * (side ? insert.yscale : insert.xscale);
  return height / 9.0 * (flat ? insert.yscale : insert.zscale);
}

void drawBlock(scrn_glb* context, entity* insert, const block_ent& block) {
  list_hdr* entities = block.entities;
  const list_item* node = entities->head;
  for (int32_t i = 0; i < entities->count && node; ++i, node = node->next) {
    auto* record = static_cast<entity*>(node->data);
    if (!record || !drawnInIcon(record->entity_type)) continue;
    const kvview::Renderer renderer =
        kvview::rendererFor(record->entity_type, kvview::DrawCall::wholeDrawing);
    if (!renderer) continue;
    // The entity takes the insert's layer while it is drawn, so the icon's layer governs it. The
    // block keeps its entities, so their own layer name has to come back afterwards.
    char layer[sizeof record->layer];
    std::memcpy(layer, record->layer, sizeof layer);
    std::memcpy(record->layer, insert->layer, sizeof layer);
    renderer(context, record);
    std::memcpy(record->layer, layer, sizeof layer);
  }
}

void drawIconIn(scrn_glb* context, int32_t slot, vport_tbl& viewport, entity* insert,
                const block_ent& block) {
  if (viewport.ucsicon != 1) return;
  // A negative selection means no restriction; otherwise only the selected slot gets its icon.
  if (context->selected_viewport >= 0 && context->selected_viewport != slot) return;
  const int32_t restriction = context->selected_viewport;
  context->selected_viewport = slot;
  auto& placement = *static_cast<insert_ent*>(insert->geometry);
  const vport_tbl saved_viewport = viewport;
  const insert_ent saved_placement = placement;

  const ViewKind kind = kvview::viewKind(viewport.view_direction);
  // This has to come before the boundary changes, because iconSize reads the world window of the
  // whole viewport.
  const double size = iconSize(context, slot, kind, placement);
  // The corners are window fractions: on 400 x 300 pixels the square is 40 wide and 30 high, 8
  // pixels from the left and 6 from the bottom.
  kv_set_vport_bdry(viewport.lower_left.x + 0.02, viewport.lower_left.y + 0.02,
                    viewport.lower_left.x + 0.12, viewport.lower_left.y + 0.12, &viewport);
  // The square is size units wide and the insert is scaled by the same size, so one block unit
  // always spans the square's edge.
  const double square[4] = {0.0, 0.0, size, size};
  kv_set_vport_world(context, slot, square);
  placement.xscale = placement.yscale = placement.zscale = size;
  // The reset comes after both the boundary and the world window are set, so that the renderers
  // work with the small square.
  kv_reset_vport(context, slot);

  context->blk_active = 1;
  context->blk_insert_pnt = placement.insertpnt;
  const int32_t layer = context->current_layer_slot, color = context->color;
  const int32_t line_style = context->current_line_style_slot;
  const int32_t current = context->current_viewport;
  kv_set_current_layer(context, insert->layer);
  kv_set_current_color(context, insert->color);
  kv_set_current_linestyle(context, insert->line_style);
  context->blk_base = block.basepnt;
  kv_set_block_matrix(context, insert);
  drawBlock(context, insert, block);

  context->current_layer_slot = layer;
  // The pen may still have the icon's colour, so it is released before the old colour returns;
  // with an unchanged colour it can stay.
  if (context->color != color) kvview::releaseColourPen(context);
  context->color = color;
  context->current_line_style_slot = line_style;
  context->current_viewport = current;
  context->blk_active = 0;
  placement = saved_placement;
  // The reset freed the width cache the copy points to; the cache refills.
  list_hdr* line_widths = viewport.line_widths;
  viewport = saved_viewport;
  viewport.line_widths = line_widths;
  context->selected_viewport = restriction;
}

}  // namespace

// Returns 2 when the context, drawing or icon insert is missing, and 0 otherwise, also when
// measuring or a frozen layer leaves nothing to draw.
extern "C" int32_t kv_draw_ucsicon(scrn_glb* context) {
  entity* icon = context ? context->ucsicon_insert : nullptr;
  if (!context || !context->drawing || !icon || !icon->geometry) return 2;
  if (context->measuring == 1 || kv_layer_thawed(context, icon) != 1) return 0;
  const int32_t temp_color = context->temp_color;
  const layer_tbl* layer = kv_get_layer(context, 0, icon->layer);
  // The override holds for all viewports of this call and is taken back at the end.
  if (layer && kv_layer_locked(layer) == 1) context->temp_color = kLockedLayerColour;
  context->blk_insert_pnt = static_cast<const insert_ent*>(icon->geometry)->insertpnt;
  for (int32_t slot = 0; slot < context->viewport_count && slot < KV_VPORT_SLOTS; ++slot) {
    vport_tbl* viewport = context->vport_slot[slot];
    if (!viewport || !kvview::shownNow(context, viewport) || viewport->ucsicon != 1) continue;
    if (entity* fitting =
            kv_get_ucsicon(context, blockNameFor(kvview::viewKind(viewport->view_direction))))
      kv_set_ucsicon(context, fitting);
    // Read again here, because the call above may just have exchanged the insert.
    entity* shown = context->ucsicon_insert;
    const block_ent* block =
        kv_find_block(context->drawing, static_cast<const insert_ent*>(shown->geometry)->name);
    if (block && block->entities) drawIconIn(context, slot, *viewport, shown, *block);
  }
  context->blk_active = 0;
  context->temp_color = temp_color;
  // The next call starts from the insert the caller had, whichever view was drawn last.
  kv_set_ucsicon(context, icon);
  return 0;
}
