// Recorded items are linked through the node that comes with each of them; the list
// they make must be the one the kernel's append makes of the same items.

#include "display/kvrender.h"
#include "display/tests/drawing_fixture.h"

#include <cstring>
#include <vector>

namespace {

// A list as a reader sees it: each item's datatype and bytes in order, and the links.
struct ListShape {
  int32_t count = 0;
  std::vector<int32_t> datatypes;
  std::vector<std::vector<unsigned char>> records;
  std::vector<std::vector<double>> points;
  int current = -1;  // the index of the current item
  bool linked_both_ways = true;
  bool operator==(const ListShape&) const = default;
};

std::vector<unsigned char> bytesOf(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  return {bytes, bytes + size};
}

ListShape shapeOf(const list_hdr& list) {
  ListShape shape;
  shape.count = list.count;
  const list_item* previous = nullptr;
  int index = 0;
  for (const list_item* node = list.head; node; previous = node, node = node->next, ++index) {
    shape.linked_both_ways = shape.linked_both_ways && node->prev == previous;
    if (node == list.current) shape.current = index;
    shape.datatypes.push_back(node->datatype);
    const auto* item = static_cast<const draw_list*>(node->data);
    if (node->datatype == KV_DRAW_POINT || node->datatype == KV_DRAW_LINE) {
      shape.records.push_back(bytesOf(item, node->datatype == KV_DRAW_POINT ? 24 : 40));
      shape.points.emplace_back();
      continue;
    }
    shape.records.push_back(bytesOf(item, offsetof(draw_list, points)));
    shape.points.emplace_back();
    for (int32_t i = 0; i < item->kind; ++i)
      shape.points.back().insert(shape.points.back().end(), {item->points[i].x, item->points[i].y});
  }
  shape.linked_both_ways = shape.linked_both_ways && list.tail == previous;
  return shape;
}

struct Recording {
  std::vector<pnt_2d> points;
  int32_t kind, color, fill;
};

// The item as the general path makes it: made by kvbase, filled with the fields of its
// kind, appended by the kernel.
void appendByTheKernel(list_hdr* list, const Recording& r) {
  draw_list* item = kv_create_draw_list(r.kind);
  int32_t datatype = r.kind;
  if (r.kind == KV_DRAW_POINT || r.kind == KV_DRAW_LINE) {
    int32_t words[2] = {r.kind, r.color};
    std::memcpy(item, words, sizeof words);
    std::memcpy(reinterpret_cast<char*>(item) + sizeof words, r.points.data(),
                r.points.size() * sizeof(pnt_2d));
  } else {
    datatype = KV_DRAW_POLYLINE;
    item->kind = r.kind;
    item->words[0] = r.color;
    item->words[1] = r.fill;
    item->points = kv_create_pnt_2d_array(r.kind);
    std::memcpy(item->points, r.points.data(), r.points.size() * sizeof(pnt_2d));
  }
  ll_add_list_item(list, LL_TAIL, item, datatype);
}

std::vector<pnt_2d> chain(int32_t count) {
  std::vector<pnt_2d> points;
  for (int32_t i = 0; i < count; ++i) points.push_back({i * 0.5, (i % 7) * 0.25});
  return points;
}

using DrawListRecordsTest = DrawingTest;

TEST_F(DrawListRecordsTest, RecordedItemsMakeTheListTheKernelMakes) {
  const std::vector<Recording> recordings = {
      {{{1, 2}}, KV_DRAW_POINT, 3, 0},
      {{{1, 2}, {3, 4}}, KV_DRAW_LINE, 5, 0},
      {chain(4), 4, 7, 0},
      {chain(3), 3, 2, 4},
      {chain(250), 250, 1, 0},
      {{{-1, 0.5}, {2, -3}}, KV_DRAW_LINE, 9, 0},
      {{{6, 6}}, KV_DRAW_POINT, 1, 0},
  };
  entity* record = kv_create_entity();
  context_->cur_entity = record;
  list_hdr* general = ll_create_list();
  for (const Recording& r : recordings) {
    ASSERT_EQ(kv_AddDrawList(context_, r.points.data(), r.kind, r.color, r.fill), 1);
    appendByTheKernel(general, r);
    EXPECT_EQ(shapeOf(*record->drawing_list[0]), shapeOf(*general)) << r.kind;
  }
  // Both go the same way: emptied, then written again.
  kv_clear_drawing_list(record->drawing_list[0]);
  kv_clear_drawing_list(general);
  EXPECT_EQ(shapeOf(*record->drawing_list[0]), ListShape{});
  EXPECT_EQ(shapeOf(*general), ListShape{});
  ASSERT_EQ(kv_AddDrawList(context_, recordings[1].points.data(), KV_DRAW_LINE, 5, 0), 1);
  appendByTheKernel(general, recordings[1]);
  EXPECT_EQ(shapeOf(*record->drawing_list[0]), shapeOf(*general));
  context_->cur_entity = nullptr;
  kv_purge_drawing_list(general);
  kv_purge_entity(record);
}

}  // namespace
