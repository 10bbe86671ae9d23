#pragma once
// Vertex lists made from points and read back, for the tests of the polygon
// functions. Coordinates read back are rounded to a millionth, so that
// computed points compare exactly with the values expected.

#include "kernel/kvpolygon.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

struct Point {
  double x, y;
  bool operator==(const Point&) const = default;
  auto operator<=>(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "(" << p.x << "," << p.y << ")";
}

struct Vertex {
  int32_t seqnr;
  double x, y;
  bool operator==(const Vertex&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Vertex& v) {
  return out << "#" << v.seqnr << "(" << v.x << "," << v.y << ")";
}

inline double rounded(double v) {
  const double r = std::round(v * 1e6) / 1e6;
  return r == 0.0 ? 0.0 : r;
}

inline Point pointOf(const pnt_2d& p) { return {rounded(p.x), rounded(p.y)}; }

inline std::vector<Point> pointsOf(const std::vector<pnt_2d>& points) {
  std::vector<Point> result;
  for (const pnt_2d& p : points) result.push_back(pointOf(p));
  return result;
}

struct PolygonPurge {
  void operator()(list_hdr* list) const { kv_purge_polygon(list); }
};
// A point or vertex list that frees itself.
using VertexList = std::unique_ptr<list_hdr, PolygonPurge>;

inline VertexList vertexList(const std::vector<pnt_2d>& points, int32_t datatype = LL_POLY_2D) {
  if (points.empty()) return VertexList(ll_create_list());
  return VertexList(
      kv_pnt2d_array_to_list(points.data(), static_cast<int32_t>(points.size()), datatype, 0.0));
}

// The poly_2d vertices of a list, rounded.
inline std::vector<Vertex> verticesOf(const list_hdr* list) {
  std::vector<Vertex> found;
  vorn::forEachItem(list, [&](const list_item& item) {
    EXPECT_EQ(item.datatype, LL_POLY_2D);
    const auto* v = static_cast<const poly_2d*>(item.data);
    found.push_back({v->seqnr, rounded(v->x), rounded(v->y)});
  });
  return found;
}

// The x,y of the points of a list of any point kind, rounded.
inline std::vector<Point> pointsOf(const list_hdr* list) {
  std::vector<Point> found;
  vorn::forEachItem(list, [&](const list_item& item) {
    switch (item.datatype) {
      case LL_PNT_2D:
      case LL_PNT_3D: {
        const auto* p = static_cast<const pnt_2d*>(item.data);
        found.push_back({rounded(p->x), rounded(p->y)});
        break;
      }
      case LL_POLY_2D:
      case LL_POLY_3D: {
        const auto* v = static_cast<const poly_2d*>(item.data);
        found.push_back({rounded(v->x), rounded(v->y)});
        break;
      }
      default: ADD_FAILURE() << "item of datatype " << item.datatype;
    }
  });
  return found;
}

struct NestedPurge {
  void operator()(list_hdr* lists) const {
    while (lists->head)
      kv_purge_polygon(static_cast<list_hdr*>(ll_delete_list_item(lists, LL_HEAD, LL_HEAD)));
    ll_purge_list(lists);
  }
};
// A list of vertex lists (datatype 105) that frees itself and its lists.
using NestedList = std::unique_ptr<list_hdr, NestedPurge>;

inline std::vector<std::vector<Vertex>> piecesOf(const list_hdr* lists) {
  std::vector<std::vector<Vertex>> pieces;
  vorn::forEachItem(lists, [&](const list_item& item) {
    EXPECT_EQ(item.datatype, LL_LIST);
    pieces.push_back(verticesOf(static_cast<const list_hdr*>(item.data)));
  });
  return pieces;
}
