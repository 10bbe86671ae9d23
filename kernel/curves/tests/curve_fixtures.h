#pragma once
// Building the lists the curve functions take and reading the lists they fill.

#include "kernel/kvcurve.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <vector>

inline bool operator==(const pnt_3d& a, const pnt_3d& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline std::ostream& operator<<(std::ostream& out, const pnt_3d& p) {
  return out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

namespace curves {

// The control polygon the uniform and non-uniform curve tests share.
inline const std::vector<pnt_2d> kFive = {{0, 0}, {1, 2}, {3, 3}, {5, 1}, {6, 0}};

// poly_2d vertices numbered from 0.
inline list_hdr* vertices2d(std::initializer_list<pnt_2d> points) {
  return kv_pnt2d_array_to_list(points.begin(), static_cast<int32_t>(points.size()), LL_POLY_2D,
                                0.0);
}

inline list_hdr* vertices2d(const std::vector<pnt_2d>& points) {
  return kv_pnt2d_array_to_list(points.data(), static_cast<int32_t>(points.size()), LL_POLY_2D,
                                0.0);
}

// poly_3d vertices numbered from 0.
inline list_hdr* vertices3d(const std::vector<pnt_3d>& points) {
  return kv_pnt3d_array_to_list(points.data(), static_cast<int32_t>(points.size()), LL_POLY_3D);
}

inline list_hdr* numbers(const std::vector<double>& values) {
  list_hdr* list = ll_create_list();
  for (double value : values) {
    double* number = kv_create_rnumber();
    *number = value;
    ll_add_list_item(list, LL_TAIL, number, LL_RNUMBER);
  }
  return list;
}

// The points of a point or vertex list from the head, 2D ones with z = 0.
inline std::vector<pnt_3d> points(const list_hdr* list) {
  std::vector<pnt_3d> found;
  for (const list_item* item : vorn::items(list)) {
    switch (item->datatype) {
      case LL_POLY_2D: {
        const auto* v = static_cast<const poly_2d*>(item->data);
        found.push_back({v->x, v->y, 0.0});
        break;
      }
      case LL_POLY_3D:
        found.push_back({static_cast<const poly_3d*>(item->data)->x,
                         static_cast<const poly_3d*>(item->data)->y,
                         static_cast<const poly_3d*>(item->data)->z});
        break;
      case LL_PNT_2D: {
        const auto* p = static_cast<const pnt_2d*>(item->data);
        found.push_back({p->x, p->y, 0.0});
        break;
      }
      case LL_PNT_3D: found.push_back(*static_cast<const pnt_3d*>(item->data)); break;
      default: ADD_FAILURE() << "item of datatype " << item->datatype;
    }
  }
  return found;
}

inline std::vector<int32_t> seqnrs(const list_hdr* list) {
  std::vector<int32_t> found;
  for (const list_item* item : vorn::items(list))
    found.push_back(item->datatype == LL_POLY_2D ? static_cast<const poly_2d*>(item->data)->seqnr
                                                 : static_cast<const poly_3d*>(item->data)->seqnr);
  return found;
}

inline std::vector<double> values(const list_hdr* list) {
  std::vector<double> found;
  for (const list_item* item : vorn::items(list))
    found.push_back(*static_cast<const double*>(item->data));
  return found;
}

// Runs a constructor over new lists and frees what is left to the caller: the
// headers a constructor emptied, or the whole lists when no record results.
// The headers a record keeps are its own.
template <class Define, class... Lists>
curve* make(Define define, Lists*... lists) {
  curve* c = define(lists...);
  for (list_hdr* l : {lists...})
    if (!c || (l != c->ctrl_pnts && l != c->knots && l != c->weights)) kv_purge_polygon(l);
  return c;
}

inline bool isEmptyHeader(const list_hdr* list) {
  return !list->head && !list->tail && !list->current && list->count == 0;
}

inline double distance(const pnt_3d& a, const pnt_3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

}  // namespace curves

#define EXPECT_NEAR_POINT(actual, expected, tolerance) \
  EXPECT_LE(curves::distance((actual), (expected)), (tolerance)) << (actual) << " vs " << (expected)
