#pragma once
// Wide polylines of VERTEX entities, and the polygons and lines their drawing
// recorded, in world coordinates of the plan view.

#include "display/polylines/tests/polyline_fixture.h"

#include <vector>

struct DrawnPolygon {
  int32_t color;
  int32_t fill_style;
  std::vector<pnt_2d> points;
};

class WideTest : public PolylineTest {
 protected:
  // Every vertex gets the start and end width; bulges as for addPolyline.
  entity* addWide(int32_t flags, const std::vector<pnt_3d>& points, double start_width,
                  double end_width, const std::vector<double>& bulges = {}) {
    entity* made = addPolyline(flags, points, bulges);
    for (const list_item* item = vertices(made)->head; item; item = item->next) {
      vertexOf(item)->start_width = start_width;
      vertexOf(item)->end_width = end_width;
    }
    return made;
  }

  static entity* vertexEntity(entity* polyline, int index) {
    const list_item* item = vertices(polyline)->head;
    while (index-- > 0) item = item->next;
    return static_cast<entity*>(item->data);
  }

  std::vector<DrawnPolygon> polygons(const entity* record) const {
    std::vector<DrawnPolygon> found;
    for (const draw_list* item : items(record)) {
      if (item->kind == KV_DRAW_LINE) continue;
      DrawnPolygon polygon{item->words[0], item->words[1], {}};
      for (int32_t i = 0; i < item->kind; ++i) polygon.points.push_back(world(item->points[i]));
      found.push_back(polygon);
    }
    return found;
  }

  void expectPoints(const std::vector<pnt_2d>& drawn, const std::vector<pnt_2d>& expected) {
    ASSERT_GE(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-6) << i;
      EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-6) << i;
    }
  }
};
