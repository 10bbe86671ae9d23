#pragma once
// In-memory copies of engine entities, lists and blocks. A copy shares nothing with
// its source but the label links of vertices, which name the page's texts.

#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"

#include <utility>
#include <vector>

namespace vorn {

// The program keeps label links in the extended data of entities, where the engine
// expects its own values: while the engine copies an entity (to duplicate it, or to
// record it for undo), the links of the entity and of a polyline's vertices stand
// aside, and come back when the scope ends.
class EntityLinksAside {
 public:
  explicit EntityLinksAside(entity* record);
  ~EntityLinksAside();
  EntityLinksAside(const EntityLinksAside&) = delete;
  EntityLinksAside& operator=(const EntityLinksAside&) = delete;

  // A vertex copy, or the vertices of a polyline copy (in the order of the source's),
  // take the links.
  void giveVertexLinks(entity* copy) const;

 private:
  void hold(entity* record);
  std::vector<std::pair<entity*, list_hdr*>> held_;
};

// Null for a null source or a type the engine cannot copy.
entity* DuplicateEntity(const entity* source);
block_ent* DuplicateBlock(const block_ent* source);
// Entities and block items alike, each with its item type; items that cannot be
// copied are left out. Null for a null list.
list_hdr* DuplicateEntityList(const list_hdr* source);

}  // namespace vorn
