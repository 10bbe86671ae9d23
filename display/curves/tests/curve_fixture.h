#pragma once
// Curves drawn through their renderers into the drawing fixture's plan view,
// and what they recorded in on-screen place 0.

#include "display/kvcurve.h"
#include "display/kvdriver.h"
#include "display/kvpick.h"
#include "display/kvrender.h"
#include "display/kvtransform.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/draw_items.h"

#include <vector>

class CurveTest : public DrawingTest {
 protected:
  struct Item {
    int32_t kind, color;
    std::vector<pnt_2d> points;  // world x, y
    int32_t fill = 0;
  };

  // The items recorded for the entity, in world coordinates of the plan view.
  std::vector<Item> recorded(const entity* record, int32_t place = 0) const {
    std::vector<Item> items;
    const list_hdr* list = record->drawing_list[place];
    const list_item* node = list ? list->head : nullptr;
    for (int32_t i = 0; list && i < list->count; ++i, node = node->next) {
      if (node->datatype == KV_DRAW_LINE) {
        const auto* line = static_cast<const LineItem*>(node->data);
        items.push_back(
            {KV_DRAW_LINE, line->color, {world(line->x1, line->y1), world(line->x2, line->y2)}});
      } else if (node->datatype == KV_DRAW_POLYLINE) {
        const auto* polyline = static_cast<const draw_list*>(node->data);
        Item item{KV_DRAW_POLYLINE, polyline->words[0], {}, polyline->words[1]};
        for (int32_t k = 0; k < polyline->kind; ++k)
          item.points.push_back(world(polyline->points[k].x, polyline->points[k].y));
        items.push_back(item);
      }
    }
    return items;
  }

  size_t count(const entity* record, int32_t kind) const {
    size_t n = 0;
    for (const Item& item : recorded(record)) n += item.kind == kind;
    return n;
  }

  pnt_2d world(double view_x, double view_y) const {
    const vport_tbl* viewport = context_->vport_slot[0];
    return {(view_x * viewport->scale + viewport->offset_x) * 3.0 / 100.0,
            (view_y * viewport->scale + viewport->offset_y) * 3.0 / 100.0};
  }

  // Viewport 0 on the left half showing (0, 0) - (6, 9) at the fixture's
  // scale and a new viewport on the right half, on screen too; its slot.
  int32_t splitViewports(const char* name) {
    kv_update_vport_table(drawing_, 0, kv_create_vport_tbl(name));
    const int32_t right = kv_assign_vport(context_, name);
    const pnt_2d low{0, 0}, middle_high{0.5, 1}, middle_low{0.5, 0}, high{1, 1};
    kv_set_vport_loc(context_, 0, &low, &middle_high);
    kv_set_vport_loc(context_, right, &middle_low, &high);
    const double world[4] = {0, 0, 6, 9};
    kv_set_vport_world(context_, 0, world);
    kv_set_vport_world(context_, right, world);
    EXPECT_EQ(kv_set_vport_status(context_, 1, right), 0);
    return right;
  }

  // Plan view on the left half; the right half looks down obliquely.
  void planAndOblique() {
    const int32_t right = splitViewports("OBLIQUE");
    vport_tbl* oblique = context_->vport_slot[right];
    oblique->view_direction = {0.5773502691896258, -0.5773502691896258, 0.5773502691896258};
    oblique->target = {3, 4.5, 0};
    oblique->zoom_factor = 1.0;
    kv_resize_vports(context_, 400, 300);
  }

  entity* addArc(pnt_3d centre, double radius, double start, double end) {
    arc_ent* arc = kv_create_arc_ent();
    *arc = {centre, radius, start, end};
    return addEntity(ENTITY_ARC, arc);
  }
  entity* addCircle(pnt_3d centre, double radius) {
    circle_ent* circle = kv_create_circle_ent();
    *circle = {centre, radius};
    return addEntity(ENTITY_CIRCLE, circle);
  }
  entity* addEllipse(pnt_3d centre, pnt_3d axis, double ratio, double start, double end) {
    ellipse_ent* ellipse = kv_create_ellipse_ent();
    *ellipse = {centre, axis, ratio, start, end};
    return addEntity(ENTITY_ELLIPSE, ellipse);
  }

  // A line item as the draw list holds it.
  // Draws the chords an arc recorded in the first on-screen viewport one by one with the
  // device primitives, each clipped, marked and drawn as kv_draw_line draws a chord alone.
  void drawChordsAlone(entity* arc) {
    context_->cur_entity = arc;
    context_->current_viewport = context_->onscreen_vport[0];
    const vport_tbl& viewport = *context_->vport_slot[0];
    const list_hdr* list = arc->drawing_list[0];
    const list_item* node = list ? list->head : nullptr;
    for (int32_t i = 0; list && i < list->count; ++i, node = node->next) {
      ASSERT_EQ(node->datatype, KV_DRAW_LINE);
      const auto* line = static_cast<const LineItem*>(node->data);
      kv_set_current_color(context_, line->color);
      int32_t x1, y1, x2, y2;
      if (!kv_get_vport_line(context_, line->x1 * viewport.scale + viewport.offset_x,
                             line->y1 * viewport.scale + viewport.offset_y,
                             line->x2 * viewport.scale + viewport.offset_x,
                             line->y2 * viewport.scale + viewport.offset_y, &x1, &y1, &x2, &y2))
        continue;
      if (x1 == x2 && y1 == y2) {
        kv_update_pblk_pnt(context_, x1, y1);
        g_drawpnt(context_, x1, y1, context_->color);
      } else {
        kv_update_pblk_line(context_, x1, y1, x2, y2);
        g_drawline(context_, x1, y1, x2, y2, 1);
      }
    }
    context_->cur_entity = nullptr;
  }
};
