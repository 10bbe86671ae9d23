#pragma once
// Changes of a database's entity list, shared by the list update and by undo
// and redo.

#include "database/kvdata.h"

namespace kv {

// Gives the entity the next handle, marks its layer and line type in use,
// appends and indexes it; the database owns it from now on. False, with the
// entity untouched and left to the caller, when the list has no room for it.
bool addEntity(data_area& database, entity& record);

// As addEntity, but the entity keeps the handle it holds. Undo and redo bring
// a removed entity back this way, so that the older records that name it by
// its handle still find it; the handle is free since the entity was removed.
bool restoreEntity(data_area& database, entity& record);

// Unlinks, unindexes and frees the database's entity that the given entity
// stands for; false when there is none.
bool removeEntity(data_area& database, const entity& record);

// While the undo flag is on: records a copy of the entity as added
// (UNDO_ADDED) or removed (UNDO_REMOVED), alone or into the current group as
// the header's undo group flag says, and trims the undo list to the undo size.
void recordChange(data_area& database, const entity& changed, int32_t kind);

// Frees the records of an undo or redo list; the header stays.
void clearUndoRecords(list_hdr* list);

}  // namespace kv
