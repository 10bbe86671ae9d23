/*
 * Builds entities, blocks and lists for tests and owns all of them, handing out raw pointers that
 * stay valid until the builder is destroyed. make() creates a record with its geometry, and the
 * shape helpers fill that geometry in. Lists only link to the records, so one record can be linked
 * without changing who frees it.
 */
#pragma once
// Engine entities and lists made for a test and freed with it.

#include <cstring>
#include <memory>
#include <vector>

#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventplaces.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"

class EntityBuilder {
 public:
  // Runs before the member vectors are destroyed, so the records and the data the list items point
  // to still exist while the drawings and lists are taken down.
  ~EntityBuilder() {
    // What drawing the entities recorded belongs to them.
    for (const auto& record : entities_) {
      for (list_hdr* drawn : record->drawing_list) kv_purge_drawing_list(drawn);
      kv::dropPlaces(*record);
    }
    for (list_hdr* list : lists_) {
      while (list->head) ll_delete_list_item(list, LL_HEAD, LL_HEAD);
      ll_purge_list(list);
    }
  }

  list_hdr* list() { return lists_.emplace_back(ll_create_list()); }
  void add(list_hdr* list, entity* record) {
    ll_add_list_item(list, LL_TAIL, record, record->entity_type);
  }
  void addBlock(list_hdr* list, block_ent* block) { ll_add_list_item(list, LL_TAIL, block, 9); }

  template <typename Geometry>
  entity* make(int type, const char* layer = "0") {
    // The record starts zeroed, so copying one character less than the field holds leaves the name
    // terminated. The vector may grow, but the record itself doesn't move.
    auto& record = entities_.emplace_back(std::make_unique<entity>());
    record->entity_type = type;
    std::strncpy(record->layer, layer, sizeof record->layer - 1);
    record->geometry = geometries_.emplace_back(std::make_shared<Geometry>()).get();
    return record.get();
  }
  template <typename Geometry>
  static Geometry& of(entity* record) {
    // The cast is unchecked: Geometry must be the type the record was made with.
    return *static_cast<Geometry*>(record->geometry);
  }

  entity* point(double x, double y, const char* layer = "0") {
    entity* e = make<pnt_ent>(ENTITY_POINT, layer);
    of<pnt_ent>(e).pnt = {x, y, 0};
    return e;
  }
  entity* insert(const char* name, double x, double y, double rotation = 0) {
    entity* e = make<insert_ent>(ENTITY_INSERT);
    auto& i = of<insert_ent>(e);
    std::strncpy(i.name, name, sizeof i.name - 1);
    i.insertpnt = {x, y, 0};
    // The geometry starts zeroed, and a scale of 0 would collapse the block.
    i.xscale = i.yscale = i.zscale = 1;
    i.rotangle = rotation;
    return e;
  }
  // A polyline through the points; bulges per vertex (missing ones 0).
  entity* polyline(const std::vector<pnt_2d>& points, bool closed,
                   const std::vector<double>& bulges = {}) {
    entity* e = make<polyline_ent>(ENTITY_POLYLINE);
    auto& p = of<polyline_ent>(e);
    // A closed outline needs at least one point, because the link back at the end goes through the
    // list's head.
    p.flags = closed ? 1 : 0;
    p.vertices = list();
    for (std::size_t i = 0; i < points.size(); ++i) {
      entity* v = make<vertex_ent>(ENTITY_VERTEX);
      of<vertex_ent>(v).pnt = {points[i].x, points[i].y, 0};
      of<vertex_ent>(v).bulge = i < bulges.size() ? bulges[i] : 0;
      add(p.vertices, v);
    }
    // A closed outline's first vertex links back to its last.
    if (closed) p.vertices->head->prev = p.vertices->tail;
    return e;
  }
  block_ent* block(const char* name) {
    auto& b = blocks_.emplace_back(std::make_unique<block_ent>());
    std::strncpy(b->name, name, sizeof b->name - 1);
    b->entities = list();
    return b.get();
  }

 private:
  std::vector<list_hdr*> lists_;
  std::vector<std::unique_ptr<entity>> entities_;
  // A shared_ptr<void> remembers how to delete the type it was made with, so different geometries
  // can share one vector.
  std::vector<std::shared_ptr<void>> geometries_;
  std::vector<std::unique_ptr<block_ent>> blocks_;
};
