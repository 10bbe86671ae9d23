/*
 * Puts dimension entities into the fixture's drawing and reads back the lines that drawing them
 * recorded. SetUp first fixes the header's dimension style, so that expected coordinates can be
 * worked out by hand. A test then makes an entity, fills in its points through dimOf, calls the
 * draw itself and only then passes the entity to segments, whose result it searches with has.
 */
#pragma once
// Dimensions added to the drawing fixture's plan view with a plain style (no
// arrows, offsets or gaps; text 0.5 high), and the segments they recorded.

#include "display/kvdimension.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/installed_data.h"
#include "display/tests/draw_items.h"

#include "database/kvdata.h"
#include "database/kvdim.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// A line item of a draw list.
struct Segment {
  double x1, y1, x2, y2;
};

class DimensionTest : public DrawingTest {
 protected:
  const InstalledData installed_data_;

  void SetUp() override {
    DrawingTest::SetUp();
    dimstyle_tbl& style = drawing_->header->dimstyle;
    style.dimscale = 1;
    style.dimasz = style.dimexo = style.dimexe = style.dimgap = style.dimcen = 0;
    style.dimtxt = 0.5;
    style.dimtad = 0;
  }
  entity* addDimension(int32_t kind, const char* text = nullptr) {
    dim_ent* d = kv_create_dim_ent();
    d->dimtype = kind;
    // With no text, d->text stays as kv_create_dim_ent left it; otherwise the entity gets a malloc
    // copy, so the caller's string need not outlive the call.
    if (text) {
      d->text = static_cast<char*>(std::malloc(std::strlen(text) + 1));
      std::strcpy(d->text, text);
    }
    return addEntity(ENTITY_DIMENSION, d);
  }
  // Points 13 (1, 1), 14 (9, 1), 10 (9, 6), the text at (5, text_y).
  entity* horizontalLinear(const char* text, double text_y) {
    entity* e = addDimension(DIM_LINEAR, text);
    dimOf(e).defpnt2 = {1, 1, 0};
    dimOf(e).defpnt3 = {9, 1, 0};
    dimOf(e).defpnt = {9, 6, 0};
    dimOf(e).textpnt = {5, text_y, 0};
    return e;
  }
  static dim_ent& dimOf(entity* e) { return *static_cast<dim_ent*>(e->geometry); }

  // The segments recorded in world units.
  std::vector<Segment> segments(entity* e) {
    std::vector<Segment> found;
    const list_hdr* list = e->drawing_list[0];
    if (!list) return found;
    const list_item* item = list->head;
    for (int32_t n = list->count; n > 0; --n, item = item->next) {
      // Polylines and other kinds are passed over, so a test can match only plain line items.
      if (item->datatype != 2) continue;
      const auto* line = static_cast<const LineItem*>(item->data);
      found.push_back({worldX(line->x1), worldY(line->y1), worldX(line->x2), worldY(line->y2)});
    }
    return found;
  }
  double worldY(double view_y) const {
    const vport_tbl* viewport = context_->vport_slot[0];
    return (view_y * viewport->scale + viewport->offset_y) * 3.0 / 100.0;
  }
};

// Ends must agree in order, each coordinate to within 1e-6: a segment recorded as {9, 6, 1, 6} is
// not found as {1, 6, 9, 6}.
inline bool has(const std::vector<Segment>& all, Segment s) {
  for (const Segment& t : all)
    if (std::fabs(t.x1 - s.x1) < 1e-6 && std::fabs(t.y1 - s.y1) < 1e-6 &&
        std::fabs(t.x2 - s.x2) < 1e-6 && std::fabs(t.y2 - s.y2) < 1e-6)
      return true;
  return false;
}
