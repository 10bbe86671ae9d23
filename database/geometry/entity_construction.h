#pragma once
// Construction of complete entities: the drawing's default entity carrying a
// new type record, not yet in the database.

#include "database/kventity.h"

namespace kv {

// The record comes from create() and is filled by fill(record) before it is
// attached under the type code. Null when the entity or the record cannot be
// made; nothing made is kept then.
template <class Create, class Fill>
entity* constructEntity(const data_area* database, int32_t type, Create create, Fill fill) {
  entity* made = kv_create_default_entity(database);
  if (!made) return nullptr;
  auto* record = create();
  if (!record) {
    kv_purge_base_entity(made);
    return nullptr;
  }
  fill(*record);
  kv_set_entity_geometry(made, type, record);
  return made;
}

}  // namespace kv
