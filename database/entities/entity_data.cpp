// Releasing an entity's type record by the kind its type code names.

#include "database/entities/entity_kinds.h"
#include "database/kventity.h"

extern "C" {

int32_t kv_purge_entity_data(entity* record) {
  if (!record) return 0;
  // Codes without a type record of this library, such as the main program's own
  // entities, keep whatever their geometry points to.
  if (record->geometry) {
    if (const auto purge = kv::entityKind(record->entity_type).purge) purge(record->geometry);
  }
  record->geometry = nullptr;
  return 0;
}

}  // extern "C"
