#pragma once
// A drawing shown in viewport 0 over the whole window, world (0, 0) - (12, 9)
// onto 400 x 300 pixels (100 / 3 pixels a unit, device y down), with the
// window's device context lent to the context; and builders of entities,
// layers and line types.

#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "display/kvattrib.h"
#include "display/kvviewport.h"
#include "display/tests/display_fixture.h"

#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"

#include <cmath>
#include <cstring>

class DrawingTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    kv_set_vport_status(context_, 1, 0);
    kv_resize_vports(context_, 400, 300);
    context_->current_viewport = 0;
    bindDc();
    context_->graphics_on = 1;
  }

  // The device pixel of a world point in the plan view.
  static POINT device(double x, double y) {
    return {static_cast<LONG>(std::lround(x * 100.0 / 3.0)),
            static_cast<LONG>(300 - std::lround(y * 100.0 / 3.0))};
  }

  // The world x of a view x recorded in viewport 0.
  double worldX(double view_x) const {
    const vport_tbl* viewport = context_->vport_slot[0];
    return (view_x * viewport->scale + viewport->offset_x) * 3.0 / 100.0;
  }

  entity* addEntity(int32_t type, void* geometry, const char* layer = "0") {
    entity* record = kv_create_entity();
    kv_set_entity_geometry(record, type, geometry);
    kv_set_entity_layer(record, layer);
    kv_set_entity_color(record, 1);
    kv_update_entity_list(drawing_, 0, record);
    return record;
  }

  entity* addLine(pnt_3d from, pnt_3d to, int32_t type = ENTITY_LINE) {
    line_ent* line = kv_create_line_ent();
    kv_set_line_ent(from.x, from.y, from.z, to.x, to.y, to.z, line);
    return addEntity(type, line);
  }

  entity* addPoint(pnt_3d at, int32_t symbol) {
    pnt_ent* point = kv_create_pnt_ent();
    point->pnt = at;
    point->symbol = symbol;
    return addEntity(ENTITY_POINT, point);
  }

  // A layer of the drawing in a slot of the context.
  layer_tbl* addLayer(const char* name, int32_t flags) {
    layer_tbl* layer = kv_create_layer_tbl(name);
    kv_set_layer_tbl(name, flags, 3, "CONTINUOUS", layer);
    kv_update_layer_table(drawing_, 0, layer);
    kv_assign_layer(context_, name);
    return layer;
  }

  // A line type of dashes (positive) and gaps (negative) in a slot.
  void addLineType(const char* name, std::initializer_list<double> elements) {
    ltype_tbl* type = kv_create_ltype_tbl(name);
    type->dash_count = static_cast<int32_t>(elements.size());
    type->pattern_length = 0;
    int i = 0;
    for (const double length : elements) {
      type->elements[i++].dash_length = length;
      type->pattern_length += length < 0 ? -length : length;
    }
    kv_update_ltype_table(drawing_, 0, type);
    kv_assign_line_style(context_, name);
  }

  bool inked(int x, int y) const { return pixel(x, y) != RGB(255, 255, 255); }
};
