/*
 * Builds polylines on the insert fixture's drawing and turns exploded lists into plain vectors
 * that a test can count, compare by type and read record by record. A list held as Exploded is
 * purged when its owner goes out of scope, so the entity pointers that items() takes from it are
 * good only while that owner lives.
 */
#pragma once
// Exploded pieces read back, on the insert fixture's drawing.

#include "display/inserts/tests/insert_fixture.h"
#include "display/kvexplode.h"

#include <memory>
#include <vector>

struct ListPurge {
  void operator()(list_hdr* list) const { kv_purge_entity_list(list); }
};
using Exploded = std::unique_ptr<list_hdr, ListPurge>;

class ExplodeTest : public InsertTest {
 protected:
  // A null list gives an empty vector, so a refused explode and an empty one look alike here; a
  // test that cares must check the pointer.
  static std::vector<entity*> items(const list_hdr* list) {
    std::vector<entity*> out;
    const list_item* item = list ? list->head : nullptr;
    for (int32_t i = 0; item && i < list->count; ++i, item = item->next) {
      // The type is held both in the list item and in the entity, and the two have to agree.
      EXPECT_EQ(item->datatype, static_cast<entity*>(item->data)->entity_type);
      out.push_back(static_cast<entity*>(item->data));
    }
    return out;
  }
  static std::vector<int32_t> types(const list_hdr* list) {
    std::vector<int32_t> out;
    for (const entity* piece : items(list)) out.push_back(piece->entity_type);
    return out;
  }
  template <class Record>
  static Record& recordOf(entity* piece) {
    // The cast is unchecked, so the caller has to know the entity type beforehand.
    return *static_cast<Record*>(piece->geometry);
  }

  // A polyline of VERTEX entities; bulges by vertex.
  static entity* polyline(int32_t flags, std::initializer_list<pnt_3d> points,
                          std::initializer_list<double> bulges = {}) {
    polyline_ent* record = kv_create_polyline_ent();
    record->flags = flags;
    record->vertices = ll_create_list();
    auto bulge = bulges.begin();
    for (const pnt_3d& p : points) {
      vertex_ent* vertex = kv_create_vertex_ent();
      vertex->pnt = p;
      // With fewer bulges than points, the remaining vertices keep the bulge they were created
      // with.
      if (bulge != bulges.end()) vertex->bulge = *bulge++;
      vertex->flags = flags & 8 ? 32 : 0;
      ll_add_list_item(record->vertices, LL_TAIL, member(ENTITY_VERTEX, vertex), ENTITY_VERTEX);
    }
    return member(ENTITY_POLYLINE, record, 3);
  }

  static void expectPoint(const pnt_3d& p, pnt_3d q) {
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
    EXPECT_NEAR(p.z, q.z, 1e-9);
  }
};
