/*
 * Checks the functions that build, read, convert, copy, merge, number, search and free vertex
 * lists. Most tests build a list from an array, run one operation and compare the numbers and
 * coordinates read back from the head, along with the count and the current item. The current item
 * is state shared between calls: finding and renumbering move it, and merging and deleting start
 * from it, so the order of calls within a test matters. Lists own heap records of the polygon
 * kinds, so data on the stack is unlinked before its list is freed.
 */
#include "kernel/kvpolygon.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <vector>

namespace {

// One form for 2D and 3D vertex records, so that whole lists compare with a single exact equality.
// A 2D record is given z = 0 and so equals a 3D one lying at z = 0; the datatype has to be checked
// separately where it matters.
struct Vertex {
  int32_t seqnr;
  double x, y, z;
  bool operator==(const Vertex&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints readable vertices when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Vertex& v) {
  return out << "#" << v.seqnr << "(" << v.x << "," << v.y << "," << v.z << ")";
}

// The list's vertex records from the head, whichever of the two kinds it holds.
std::vector<Vertex> vertices(const list_hdr* list) {
  std::vector<Vertex> found;
  for (list_item* item : vorn::items(list)) {
    if (item->datatype == LL_POLY_2D) {
      const auto* v = static_cast<const poly_2d*>(item->data);
      found.push_back({v->seqnr, v->x, v->y, 0.0});
    } else if (item->datatype == LL_POLY_3D) {
      const auto* v = static_cast<const poly_3d*>(item->data);
      found.push_back({v->seqnr, v->x, v->y, v->z});
    } else {
      // Plain point records have no number and end up here too. The failure is recorded but the
      // walk goes on, so the result is shorter than the list.
      ADD_FAILURE() << "item of datatype " << item->datatype;
    }
  }
  return found;
}

const pnt_2d kSquare[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Makes a new list on each call, its vertices numbered 0 to 3; the caller has to purge it.
list_hdr* squareList() { return kv_pnt2d_array_to_list(kSquare, 4, LL_POLY_2D, 0.0); }

TEST(VertexLists, PutAppendsVerticesNumberedByTheirIndex) {
  list_hdr* list = ll_create_list();
  const pnt_2d five[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
  ASSERT_EQ(kv_put_xypolyheap(five, 5, list), 5);
  const pnt_2d three[] = {{7, 0}, {8, 0}, {9, 0}};
  // The answer is the list's whole count, 5 + 3 = 8, not the number added. Numbering starts again
  // at 0 with each call, so the sixth vertex carries number 0.
  EXPECT_EQ(kv_put_xypolyheap(three, 3, list), 8);
  const auto all = vertices(list);
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[4], (Vertex{4, 5, 5, 0}));
  EXPECT_EQ(all[5], (Vertex{0, 7, 0, 0}));
  EXPECT_EQ(all[7], (Vertex{2, 9, 0, 0}));
  EXPECT_EQ(list->current, list->tail);

  // A count of zero answers 0 but a negative one answers the present count of 8; neither adds a
  // vertex.
  EXPECT_EQ(kv_put_xypolyheap(three, 0, list), 0);
  EXPECT_EQ(kv_put_xypolyheap(three, -2, list), 8);
  EXPECT_EQ(kv_put_xypolyheap(three, 3, nullptr), 0);
  EXPECT_EQ(list->count, 8);
  EXPECT_EQ(kv_purge_polygon(list), 0);

  list = ll_create_list();
  const pnt_3d spatial[] = {{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(kv_put_xyzpolyheap(spatial, 2, list), 2);
  EXPECT_EQ(vertices(list), (std::vector<Vertex>{{0, 1, 2, 3}, {1, 4, 5, 6}}));
  EXPECT_EQ(kv_purge_polygon(list), 0);
}

TEST(VertexLists, GetCopiesOnlyWhenTheArrayIsLargeEnough) {
  list_hdr* list = squareList();
  pnt_2d points[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  // The count goes in as the array's capacity and comes out as the number of points copied. A
  // capacity of 3 for four vertices copies nothing, not the first three, and leaves the count as
  // it was.
  int32_t count = 3;
  EXPECT_EQ(kv_get_xypolyheap(list, points, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(points[0].x, -1.0);

  count = 4;
  EXPECT_EQ(kv_get_xypolyheapvb(list, points, &count), 4);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(points[2].x, 10.0);
  EXPECT_EQ(points[3].y, 10.0);

  pnt_3d spatial[5];
  count = 5;
  EXPECT_EQ(kv_get_xyzpolyheap(list, spatial, &count), 4);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(spatial[1].x, 10.0);
  EXPECT_EQ(spatial[1].z, 0.0);
  kv_purge_polygon(list);

  const pnt_3d source[] = {{1, 2, 3}};
  list = kv_pnt3d_array_to_list(source, 1, LL_PNT_3D);
  count = 1;
  EXPECT_EQ(kv_get_xyzpolyheap(list, spatial, &count), 1);
  EXPECT_EQ(spatial[0].z, 3.0);
  // The count still holds the 1 written by the call before, which is just enough for this list.
  // Reading 3D points into a 2D array drops z.
  EXPECT_EQ(kv_get_xypolyheap(list, points, &count), 1);
  EXPECT_EQ(points[0].y, 2.0);
  kv_purge_polygon(list);

  list = ll_create_list();
  count = 4;
  EXPECT_EQ(kv_get_xypolyheap(list, points, &count), 0);
  EXPECT_EQ(kv_get_xypolyheap(nullptr, points, &count), 0);
  kv_purge_polygon(list);
}

TEST(VertexLists, ArraysBecomeListsOfTheAskedDatatype) {
  const pnt_2d flat[] = {{1, 2}, {3, 4}};
  for (int32_t datatype : {LL_PNT_2D, LL_PNT_3D, LL_POLY_2D, LL_POLY_3D}) {
    list_hdr* list = kv_pnt2d_array_to_list(flat, 2, datatype, 9.0);
    ASSERT_NE(list, nullptr) << datatype;
    EXPECT_EQ(list->count, 2);
    EXPECT_EQ(list->head->datatype, datatype);
    pnt_3d points[2];
    int32_t count = 2;
    ASSERT_EQ(kv_get_xyzpolyheap(list, points, &count), 2);
    // The z argument reaches only the datatypes that store one; the flat ones read back as 0, not
    // 9.
    const bool spatial = datatype == LL_PNT_3D || datatype == LL_POLY_3D;
    EXPECT_EQ(points[1].x, 3.0);
    EXPECT_EQ(points[1].z, spatial ? 9.0 : 0.0) << datatype;
    EXPECT_EQ(kv_purge_polygon(list), 0);
  }
  // A datatype that is not a point or vertex, or a count of zero, gives null, so there is no list
  // to purge.
  EXPECT_EQ(kv_pnt2d_array_to_list(flat, 2, LL_RNUMBER, 0.0), nullptr);
  EXPECT_EQ(kv_pnt2d_array_to_list(flat, 0, LL_POLY_2D, 0.0), nullptr);

  const pnt_3d spatial[] = {{1, 2, 3}, {4, 5, 6}};
  list_hdr* list = kv_pnt3d_array_to_list(spatial, 2, LL_POLY_3D);
  EXPECT_EQ(vertices(list), (std::vector<Vertex>{{0, 1, 2, 3}, {1, 4, 5, 6}}));
  kv_purge_polygon(list);
  list = kv_pnt3d_array_to_list(spatial, 2, LL_POLY_2D);
  EXPECT_EQ(vertices(list), (std::vector<Vertex>{{0, 1, 2, 0}, {1, 4, 5, 0}}));
  kv_purge_polygon(list);
}

TEST(VertexLists, MorphingConvertsTheRecords) {
  const pnt_3d spatial[] = {{1, 2, 3}, {4, 5, 6}};
  list_hdr* list = kv_pnt3d_array_to_list(spatial, 2, LL_POLY_3D);
  // Numbers the source 10 and 15, so that the 0 and 1 expected after conversion show that the
  // result is numbered afresh.
  kv_renum_polygon(list, LL_HEAD, 10, 5);
  double z = 0;
  // With the datatype already right the same list comes back, not a copy, so it must be freed only
  // once.
  EXPECT_EQ(kv_morph_polyline(LL_POLY_3D, list, &z), list);

  // Flattening writes each vertex's z through the pointer, 3 and then 6, so the last one remains.
  // Raising a flat list reads the pointer instead and gives that z to the new vertices.
  list_hdr* flat = kv_morph_polyline(LL_POLY_2D, list, &z);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(vertices(flat), (std::vector<Vertex>{{0, 1, 2, 0}, {1, 4, 5, 0}}));
  EXPECT_EQ(z, 6.0);  // the last vertex's z

  z = -2;
  list_hdr* raised = kv_morph_polyline(LL_POLY_3D, flat, &z);
  EXPECT_EQ(vertices(raised), (std::vector<Vertex>{{0, 1, 2, -2}, {1, 4, 5, -2}}));

  // A target that is not a point kind gives an empty list which still has to be freed, while an
  // empty source gives null.
  list_hdr* none = kv_morph_polyline(70, list, &z);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->count, 0);
  list_hdr* empty = ll_create_list();
  EXPECT_EQ(kv_morph_polyline(LL_POLY_2D, empty, &z), nullptr);
  for (list_hdr* l : {list, flat, raised, none, empty}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST(VertexLists, CopyingKeepsTheRecordsAndTheirNumbers) {
  list_hdr* from = squareList();
  // Gives the numbers 5, 7, 9 and 11. Copying keeps them, unlike morphing, so the last copy
  // carries 5 + 3 * 2 = 11 behind the one vertex already there.
  kv_renum_polygon(from, LL_HEAD, 5, 2);
  list_hdr* to = ll_create_list();
  const pnt_2d first[] = {{-1, -1}};
  kv_put_xypolyheap(first, 1, to);
  EXPECT_EQ(kv_copy_polygon(from, to), 4);
  const auto copied = vertices(to);
  ASSERT_EQ(copied.size(), 5u);
  EXPECT_EQ(copied[1], (Vertex{5, 0, 0, 0}));
  EXPECT_EQ(copied[4], (Vertex{11, 0, 10, 0}));
  // The copy has records of its own, which lets both lists be purged without freeing one twice.
  EXPECT_NE(to->tail->data, from->tail->data);

  // A list copied into itself doubles once.
  EXPECT_EQ(kv_copy_polygon(from, from), 4);
  EXPECT_EQ(from->count, 8);

  list_hdr* empty = ll_create_list();
  EXPECT_EQ(kv_copy_polygon(empty, to), 0);
  EXPECT_EQ(kv_copy_polygon(nullptr, to), 0);

  list_hdr* numbers = ll_create_list();
  // A number from the heap, because the purge at the end frees it with its list; the face further
  // down is on the stack and is unlinked instead.
  double* value = kv_create_rnumber();
  *value = 2.5;
  ll_add_list_item(numbers, LL_TAIL, value, LL_RNUMBER);
  list_hdr* numberCopy = ll_create_list();
  EXPECT_EQ(kv_copy_polygon(numbers, numberCopy), 1);
  EXPECT_EQ(ll_get_rnumber(numberCopy, LL_HEAD), 2.5);

  list_hdr* faces = ll_create_list();
  int32_t face = 0;
  ll_add_list_item(faces, LL_TAIL, &face, LL_POLYFACE_3D);
  EXPECT_EQ(kv_copy_polygon(faces, numberCopy), 0);
  ll_delete_list_item(faces, LL_HEAD, LL_HEAD);

  for (list_hdr* l : {from, to, empty, numbers, numberCopy, faces})
    EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST(VertexLists, MergingCopiesFromTheCurrentItemAndRenumbers) {
  list_hdr* from = squareList();
  list_hdr* to = ll_create_list();
  // An empty target takes a copy of the whole source, wherever the source's current item is and
  // whatever position is given; renumbering by 10 follows.
  EXPECT_EQ(kv_merge_polygon(from, to, LL_TAIL, 10), 4);
  EXPECT_EQ(vertices(to),
            (std::vector<Vertex>{{0, 0, 0, 0}, {10, 10, 0, 0}, {20, 10, 10, 0}, {30, 0, 10, 0}}));

  // From the from-list's third vertex on, behind the to-list's second vertex.
  ASSERT_EQ(kv_find_polygon_seqnr(from, 2), 1);
  ASSERT_EQ(kv_find_polygon_seqnr(to, 10), 1);
  // Two vertices are copied, (10,10) and (0,10), and they keep their order because each one added
  // becomes the item the next goes behind. The whole target is then renumbered from 0, not just
  // the newcomers.
  EXPECT_EQ(kv_merge_polygon(from, to, LL_NEXT, 1), 2);
  EXPECT_EQ(vertices(to), (std::vector<Vertex>{{0, 0, 0, 0},
                                               {1, 10, 0, 0},
                                               {2, 10, 10, 0},
                                               {3, 0, 10, 0},
                                               {4, 10, 10, 0},
                                               {5, 0, 10, 0}}));

  const pnt_3d spatial[] = {{1, 1, 1}};
  list_hdr* other = kv_pnt3d_array_to_list(spatial, 1, LL_POLY_3D);
  // A 3D source does not go into a 2D list: nothing is converted, added or renumbered.
  EXPECT_EQ(kv_merge_polygon(other, to, LL_TAIL, 1), 0);
  EXPECT_EQ(to->count, 6);

  // Merging a list into itself copies each item once.
  ll_set_list_currpntr(to, LL_HEAD);
  // The copies land behind the current item, in the path of the walk over the same list, which
  // must still stop after the six original items.
  EXPECT_EQ(kv_merge_polygon(to, to, LL_NEXT, 1), 6);
  EXPECT_EQ(to->count, 12);
  for (list_hdr* l : {from, to, other}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST(VertexLists, DeletingTheCurrentVertexMovesTheCursor) {
  // Position says where the cursor goes once the current vertex is gone. Deleting does not
  // renumber, so the number found afterwards identifies the vertex: removing 1 and moving next
  // lands on 2.
  struct Case {
    int32_t deleted, position, currentAfter;
  };
  const Case cases[] = {
      {1, LL_HEAD, 0}, {1, LL_TAIL, 3}, {1, LL_NEXT, 2}, {3, LL_NEXT, 0},  // the last one: the head
      {0, LL_PREV, 3},  // the first one: the tail
      {2, LL_PREV, 1},
  };
  for (const auto& c : cases) {
    list_hdr* list = squareList();
    ASSERT_EQ(kv_find_polygon_seqnr(list, c.deleted), 1);
    EXPECT_EQ(kv_delete_polygon(list, c.position), 1);
    EXPECT_EQ(list->count, 3);
    const auto* current = static_cast<const poly_2d*>(ll_get_list_data(list));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->seqnr, c.currentAfter) << c.deleted << " " << c.position;
    kv_purge_polygon(list);
  }
  list_hdr* texts = ll_create_list();
  char text[] = "x";
  ll_add_list_item(texts, LL_TAIL, text, LL_STRING);
  // Strings are not among the records these functions free, so the deletion is refused and the
  // item stays.
  EXPECT_EQ(kv_delete_polygon(texts, LL_HEAD), 0);
  EXPECT_EQ(texts->count, 1);
  EXPECT_EQ(kv_clear_polygon(texts), 1);  // unlinked, the text left to its owner
  EXPECT_EQ(kv_purge_polygon(texts), 0);
  EXPECT_EQ(kv_delete_polygon(nullptr, LL_HEAD), 0);
}

TEST(VertexLists, FindingAVertexByNumber) {
  list_hdr* list = squareList();
  kv_renum_polygon(list, LL_HEAD, 0, 0);  // every vertex numbered 0
  ll_set_list_currpntr(list, LL_TAIL);
  // The cursor stands on the tail and the head has the same number, so a search beginning at the
  // head would have moved it.
  EXPECT_EQ(kv_find_polygon_seqnr(list, 0), 1);
  EXPECT_EQ(list->current, list->tail);  // the current vertex matches and stays
  kv_renum_polygon(list, LL_HEAD, 0, 1);
  ll_set_list_currpntr(list, LL_TAIL);
  EXPECT_EQ(kv_find_polygon_seqnr(list, 1), 1);
  EXPECT_EQ(list->current, list->head->next);
  EXPECT_EQ(kv_find_polygon_seqnr(list, 7), 0);
  // A failed search does not restore the cursor; it goes to the head, and a caller that needs the
  // old place has to save it.
  EXPECT_EQ(list->current, list->head);
  kv_purge_polygon(list);
  EXPECT_EQ(kv_find_polygon_seqnr(nullptr, 0), 0);
}

TEST(VertexLists, PurgingAndClearing) {
  EXPECT_EQ(kv_purge_polygon(nullptr), 9);
  EXPECT_EQ(kv_purge_polygon(ll_create_list()), 0);

  list_hdr* list = squareList();
  // Clearing answers the number of items removed and keeps the header, which can be used again and
  // still has to be purged.
  EXPECT_EQ(kv_clear_polygon(list), 4);
  EXPECT_EQ(list->head, nullptr);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(kv_clear_polygon(nullptr), 0);
  EXPECT_EQ(kv_purge_polygon(list), 0);

  // Records of another kind are not the purge's to free.
  list = ll_create_list();
  int32_t face = 0;
  ll_add_list_item(list, LL_TAIL, &face, LL_POLYFACE_3D);
  // A refused purge leaves the header and items in place, so the list is cleared first, which
  // unlinks the face without freeing it, and then purged.
  EXPECT_EQ(kv_purge_polygon(list), 9);
  EXPECT_EQ(list->count, 1);
  kv_clear_polygon(list);
  EXPECT_EQ(kv_purge_polygon(list), 0);

  // An item without data stops the purge; the items before it are freed. A
  // list large enough for its memory to go back to the system stops alike.
  for (const int32_t count : {1, 1 << 17}) {
    // The larger round holds 131072 + 1 + 131072 = 262145 items, just over the 1 << 18 from which
    // the purge returns memory to the system. That path has to stop at the gap as well.
    SCOPED_TRACE(count);
    const std::vector<pnt_2d> points(static_cast<std::size_t>(count), pnt_2d{1, 1});
    list = ll_create_list();
    kv_put_xypolyheap(points.data(), count, list);
    ll_add_list_item(list, LL_TAIL, nullptr, LL_POLY_2D);
    kv_put_xypolyheap(points.data(), count, list);
    EXPECT_EQ(kv_purge_polygon(list), 9);
    EXPECT_EQ(list->count, count + 1);
    EXPECT_EQ(list->head->data, nullptr);
    // Taking out the item without data unblocks the list, so the next purge can free the vertices
    // behind it.
    ll_delete_list_item(list, LL_HEAD, LL_HEAD);
    EXPECT_EQ(kv_purge_polygon(list), 0);
  }
}

// The purge leaves what removing the vertices one at a time from the head
// leaves: the same items and current item, the first without data at the
// head with no item before it. A tail linked round to the head is not
// followed, even where the count runs past it.
TEST(VertexLists, PurgingLeavesWhatRemovalsFromTheHeadLeave) {
  // Describes a list by which of its items hold data; a false entry becomes an item with a null
  // record. With true, true, false, true, false, two vertices are freed and three items stay, read
  // back as -1, 3, -1.
  struct Case {
    const char* name;
    std::vector<bool> holdsData;
    bool ringed;
    int32_t countedMore = 0;  // a count past the items it holds
  };
  const Case cases[] = {
      {"vertices only", {true, true, true}, false},
      {"vertices only, ringed", {true, true, true}, true},
      {"vertices only, ringed, counted past the tail", {true, true}, true, 1},
      {"a gap within", {true, true, false, true, false}, false},
      {"a gap within, ringed", {true, false, true}, true},
      {"a gap at the head", {false, true}, false},
  };
  const auto make = [](const Case& c) {
    list_hdr* list = ll_create_list();
    for (std::size_t k = 0; k < c.holdsData.size(); ++k) {
      poly_2d* vertex = nullptr;
      if (c.holdsData[k]) {
        vertex = kv_create_poly_2d();
        vertex->seqnr = static_cast<int32_t>(k);
      }
      ll_add_list_item(list, LL_TAIL, vertex, LL_POLY_2D);
    }
    // Puts the cursor on the tail, away from where a stopped purge must leave it, so that an
    // unmoved cursor shows up.
    ll_set_list_currpntr(list, LL_TAIL);
    // A count of 3 over two ringed items would lead a walk guided by the count alone back to the
    // head, whose memory is already freed.
    list->count += c.countedMore;
    if (c.ringed) {
      list->tail->next = list->head;
      list->head->prev = list->tail;
    }
    return list;
  };
  // The numbers of the items from the head, -1 for one without data.
  const auto numbers = [](const list_hdr* list) {
    std::vector<int32_t> found;
    for (const list_item* item : vorn::items(list))
      found.push_back(item->data ? static_cast<const poly_2d*>(item->data)->seqnr : -1);
    return found;
  };
  // Where the current item lies, counted from the head.
  const auto currentAt = [](const list_hdr* list) {
    // The two lists have different items in memory, so the cursors are compared by index, with -1
    // for a cursor on none of the items.
    std::ptrdiff_t k = 0;
    for (const list_item* item : vorn::items(list)) {
      if (item == list->current) return k;
      ++k;
    }
    return std::ptrdiff_t{-1};
  };
  const auto freeVertex = [](void* data) { kv_purge_poly_2d(static_cast<poly_2d*>(data)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference result: items are taken off the head one at a time until one without data
    // comes up or the list is empty.
    list_hdr* removed = make(c);
    while (removed->head && removed->head->data)
      freeVertex(ll_delete_list_item(removed, LL_HEAD, LL_HEAD));
    list_hdr* purged = make(c);
    const int32_t answer = kv_purge_polygon(purged);
    // Without a gap the purge has freed its header as well, so purged must not be read again and
    // only the reference header is left to free.
    if (!removed->head) {
      EXPECT_EQ(answer, 0);
      ll_purge_list(removed);
      continue;
    }
    // Has to end the test on failure, because an answer of 0 would mean the header read below is
    // already freed.
    ASSERT_EQ(answer, 9);
    EXPECT_EQ(numbers(purged), numbers(removed));
    EXPECT_EQ(purged->count, removed->count);
    EXPECT_EQ(currentAt(purged), currentAt(removed));
    EXPECT_EQ(purged->head->prev, nullptr);
    // Both lists still begin with an item without data, which would stop a purge, so they are
    // emptied item by item.
    for (list_hdr* list : {removed, purged}) {
      while (list->head) freeVertex(ll_delete_list_item(list, LL_HEAD, LL_HEAD));
      ll_purge_list(list);
    }
  }
}

TEST(VertexLists, RenumberingFromAPosition) {
  list_hdr* list = squareList();
  ll_set_list_currpntr(list, LL_HEAD);
  // The cursor moves from the head to the second vertex before numbering starts, giving 100, 90
  // and 80 while the head keeps 0.
  EXPECT_EQ(kv_renum_polygon(list, LL_NEXT, 100, -10), 3);
  EXPECT_EQ(list->current, list->head->next);
  const auto renumbered = vertices(list);
  EXPECT_EQ(renumbered[0].seqnr, 0);
  EXPECT_EQ(renumbered[1].seqnr, 100);
  EXPECT_EQ(renumbered[3].seqnr, 80);

  // Numbers past the largest 32-bit value wrap around.
  EXPECT_EQ(kv_renum_polygon(list, LL_HEAD, INT32_MAX - 1, 1), 4);
  // The four numbers run INT32_MAX - 1, INT32_MAX, INT32_MIN, INT32_MIN + 1.
  EXPECT_EQ(vertices(list)[3].seqnr, INT32_MIN + 1);
  kv_purge_polygon(list);

  const pnt_2d points[] = {{1, 1}};
  list = kv_pnt2d_array_to_list(points, 1, LL_PNT_2D, 0);
  // Plain points have no number to set, so the answer is 0 even though the list holds an item.
  EXPECT_EQ(kv_renum_polygon(list, LL_HEAD, 0, 1), 0);
  kv_purge_polygon(list);
  EXPECT_EQ(kv_renum_polygon(nullptr, LL_HEAD, 0, 1), 0);
}

}  // namespace
