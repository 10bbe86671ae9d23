#pragma once
// Polylines added to the drawing shown by the drawing fixture, and what their
// drawing recorded.

#include "display/kvpolyline.h"
#include "display/kvrender.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/draw_items.h"

#include <vector>

// A recorded line: its kind, colour and the two view points.
class PolylineTest : public DrawingTest {
 protected:
  // A polyline of VERTEX entities through the points, bulges[i] on vertex i.
  entity* addPolyline(int32_t flags, const std::vector<pnt_3d>& points,
                      const std::vector<double>& bulges = {}) {
    entity* made =
        kv_construct_polyline(drawing_, 0, points.data(), static_cast<int32_t>(points.size()));
    auto& polyline = *static_cast<polyline_ent*>(made->geometry);
    polyline.flags = flags;
    std::size_t i = 0;
    for (const list_item* item = polyline.vertices->head; item; item = item->next, ++i)
      if (i < bulges.size()) vertexOf(item)->bulge = bulges[i];
    kv_set_entity_color(made, 1);
    kv_update_entity_list(drawing_, 0, made);
    return made;
  }

  static vertex_ent* vertexOf(const list_item* item) {
    return static_cast<vertex_ent*>(static_cast<entity*>(item->data)->geometry);
  }

  static list_hdr* vertices(entity* record) {
    return static_cast<polyline_ent*>(record->geometry)->vertices;
  }

  // The items recorded in viewport place 0.
  static std::vector<const draw_list*> items(const entity* record) {
    std::vector<const draw_list*> found;
    if (const list_hdr* list = record->drawing_list[0])
      for (const list_item* item = list->head; item; item = item->next)
        found.push_back(static_cast<const draw_list*>(item->data));
    return found;
  }

  // The number of points of the one polyline item the entity recorded.
  static int32_t recordedPoints(const entity* record) {
    const auto found = items(record);
    return found.size() == 1 ? found[0]->kind : -1;
  }

  static std::vector<LineItem> lines(const entity* record) {
    std::vector<LineItem> found;
    for (const draw_list* item : items(record))
      if (item->kind == KV_DRAW_LINE) found.push_back(*reinterpret_cast<const LineItem*>(item));
    return found;
  }

  // The world point of a recorded view point in the plan view.
  pnt_2d world(const pnt_2d& view) const {
    const vport_tbl* viewport = context_->vport_slot[0];
    return {(view.x * viewport->scale + viewport->offset_x) * 3.0 / 100.0,
            (view.y * viewport->scale + viewport->offset_y) * 3.0 / 100.0};
  }
};
