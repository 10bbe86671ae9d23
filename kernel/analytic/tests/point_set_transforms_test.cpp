/*
 * Moves whole linked lists of points or polygon vertices through a matrix and checks what ends up
 * in the resulting list. Helpers build a shift matrix and fill lists with records; the transform
 * under test copies the list or appends to another; items() then flattens the result into
 * comparable values, and purge() frees records and list. The shifts run along x alone, so x is
 * enough to recognise a record.
 */
#include "kernel/kvanalytic.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::array<double, 9> shift2d(double dx, double dy) {
  std::array<double, 9> m;
  // The translation is multiplied into what the matrix already holds, so the identity has to come
  // first.
  kv_getidmatrix2d(m.data());
  kv_translatematrix2d(dx, dy, m.data());
  return m;
}

std::array<double, 16> shift3d(double dx, double dy, double dz) {
  std::array<double, 16> m;
  kv_getidmatrix3d(m.data());
  kv_translatematrix3d(dx, dy, dz, m.data());
  return m;
}

struct Item {
  double x;
  int32_t datatype;
  // Stays -1 for points, which carry no sequence number.
  int32_t seqnr;
};

// The x (and sequence number) of every item from head to tail.
std::vector<Item> items(const list_hdr* list) {
  std::vector<Item> result;
  for (const list_item* item = list ? list->head : nullptr; item; item = item->next) {
    // An item without data is read as untyped, which keeps the casts below from following a null
    // pointer.
    switch (item->data ? item->datatype : LL_UNTYPED) {
      case LL_PNT_2D:
        result.push_back({static_cast<pnt_2d*>(item->data)->x, item->datatype, -1});
        break;
      case LL_PNT_3D:
        result.push_back({static_cast<pnt_3d*>(item->data)->x, item->datatype, -1});
        break;
      case LL_POLY_2D: {
        auto* vertex = static_cast<poly_2d*>(item->data);
        result.push_back({vertex->x, item->datatype, vertex->seqnr});
        break;
      }
      case LL_POLY_3D: {
        auto* vertex = static_cast<poly_3d*>(item->data);
        result.push_back({vertex->x, item->datatype, vertex->seqnr});
        break;
      }
      default: result.push_back({0, item->datatype, -1});
    }
  }
  return result;
}

// Comparing two vectors of Item needs this operator, which is found because it shares the
// namespace of Item. x is compared exactly, which works since the coordinates and shifts used have
// exact binary forms.
bool operator==(const Item& a, const Item& b) {
  return a.x == b.x && a.datatype == b.datatype && a.seqnr == b.seqnr;
}

// Frees the list and the kernel records in it.
void purge(list_hdr* list) {
  if (!list) return;
  while (list->head) {
    // Read before the delete, because the item that holds it is gone afterwards.
    const int32_t datatype = list->head->datatype;
    void* data = ll_delete_list_item(list, LL_HEAD, LL_HEAD);
    if (datatype != LL_UNTYPED) kv_purge_pnt_2d(static_cast<pnt_2d*>(data));
  }
  ll_purge_list(list);
}

void addVertex2d(list_hdr* list, double x, int32_t seqnr) {
  auto* vertex = kv_create_poly_2d();
  kv_set_poly_2d(x, 0, seqnr, vertex);
  // The list stores the pointer, so the record must live until purge() takes it out.
  ll_add_list_item(list, LL_TAIL, vertex, LL_POLY_2D);
}

void addPoint2d(list_hdr* list, double x) {
  auto* point = kv_create_pnt_2d();
  kv_set_pnt_2d(x, 0, point);
  ll_add_list_item(list, LL_TAIL, point, LL_PNT_2D);
}

TEST(PointSetTransforms, PolygonCopiesKeepTheFirstItemsKind) {
  const auto m = shift2d(10, 0);
  list_hdr* points = ll_create_list();
  addPoint2d(points, 1);
  addVertex2d(points, 2, 5);  // another kind: skipped
  ll_add_list_item(points, LL_TAIL, nullptr, LL_PNT_2D);
  addPoint2d(points, 3);
  // The first item, a 2D point, sets the kind to copy. The vertex and the item without data drop
  // out, leaving 1 + 10 and 3 + 10.
  list_hdr* copy = kv_transfpolygon(m.data(), points);
  EXPECT_EQ(items(copy), (std::vector<Item>{{11, LL_PNT_2D, -1}, {13, LL_PNT_2D, -1}}));
  EXPECT_EQ(items(points)[0].x, 1.0);  // the input is untouched
  purge(copy);
  purge(points);

  list_hdr* vertices = ll_create_list();
  addVertex2d(vertices, 1, 4);
  addVertex2d(vertices, 2, 9);
  // The sequence numbers 4 and 9 are carried over, not renumbered.
  copy = kv_transfpolygon(m.data(), vertices);
  EXPECT_EQ(items(copy), (std::vector<Item>{{11, LL_POLY_2D, 4}, {12, LL_POLY_2D, 9}}));
  purge(copy);
  purge(vertices);

  list_hdr* numbers = ll_create_list();
  ll_add_list_item(numbers, LL_TAIL, kv_create_rnumber(), LL_RNUMBER);
  copy = kv_transfpolygon(m.data(), numbers);
  ASSERT_NE(copy, nullptr);  // a new, empty list
  EXPECT_EQ(copy->count, 0);
  purge(copy);
  purge(numbers);

  list_hdr empty{};
  EXPECT_EQ(kv_transfpolygon(m.data(), &empty), nullptr);
  EXPECT_EQ(kv_transfpolygon(m.data(), nullptr), nullptr);
}

TEST(PointSetTransforms, PolylineCopiesOrNullWhenNothingIsCopied) {
  const auto m = shift3d(0.5, 0, 0);
  list_hdr* line = ll_create_list();
  auto* vertex = kv_create_poly_3d();
  kv_set_poly_3d(1, 2, 3, 6, vertex);
  ll_add_list_item(line, LL_TAIL, vertex, LL_POLY_3D);
  ll_add_list_item(line, LL_TAIL, kv_create_pnt_3d(), LL_PNT_3D);
  list_hdr* copy = kv_transform_polyline_3d(m.data(), line);
  EXPECT_EQ(items(copy), (std::vector<Item>{{1.5, LL_POLY_3D, 6}}));
  const auto* moved = static_cast<poly_3d*>(copy->head->data);
  EXPECT_EQ(moved->z, 3.0);
  purge(copy);

  // Starting with a 3D point, the vertex is the item of another kind.
  ll_rearrange_list(line, 0);
  copy = kv_transform_polyline_3d(m.data(), line);
  // The newly created 3D point is expected to start at x = 0, hence 0 + 0.5.
  EXPECT_EQ(items(copy), (std::vector<Item>{{0.5, LL_PNT_3D, -1}}));
  purge(copy);
  purge(line);

  list_hdr* numbers = ll_create_list();
  ll_add_list_item(numbers, LL_TAIL, kv_create_rnumber(), LL_RNUMBER);
  // A list with no item of a usable kind gives null here, where kv_transfpolygon returns an empty
  // list that the caller has to free.
  EXPECT_EQ(kv_transform_polyline_3d(m.data(), numbers), nullptr);
  purge(numbers);
  list_hdr empty{};
  EXPECT_EQ(kv_transform_polyline_3d(m.data(), &empty), nullptr);
  EXPECT_EQ(kv_transform_polyline_3d(m.data(), nullptr), nullptr);
}

TEST(PointSetTransforms, PointSetAppendsVerticesToTheOutput) {
  const auto m = shift3d(1, 0, 0);
  list_hdr* input = ll_create_list();
  for (int32_t seqnr : {0, 1}) {
    auto* vertex = kv_create_poly_3d();
    kv_set_poly_3d(seqnr, 0, 0, seqnr, vertex);
    ll_add_list_item(input, LL_TAIL, vertex, LL_POLY_3D);
  }
  ll_add_list_item(input, LL_TAIL, kv_create_pnt_3d(), LL_PNT_3D);  // not a vertex: skipped
  list_hdr* output = ll_create_list();
  auto* kept = kv_create_poly_3d();
  kv_set_poly_3d(-5, 0, 0, 0, kept);
  ll_add_list_item(output, LL_TAIL, kept, LL_POLY_3D);

  kv_transform_pnt_set(m.data(), input, output);
  EXPECT_EQ(items(output),
            (std::vector<Item>{{-5, LL_POLY_3D, 0}, {1, LL_POLY_3D, 0}, {2, LL_POLY_3D, 1}}));
  // A null list on either side makes the call do nothing, so the count stays 3: the kept vertex
  // and the two copies.
  kv_transform_pnt_set(m.data(), nullptr, output);
  kv_transform_pnt_set(m.data(), input, nullptr);
  EXPECT_EQ(output->count, 3);
  purge(output);
  purge(input);
}

}  // namespace
