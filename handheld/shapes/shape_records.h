#pragma once
// A shape list is a CursorList whose nodes point at exchange records and carry the
// shape type (COM_OBJECT_TYPES) as their number. The list owns its records: texts of
// text and dimension shapes and the blocks of client shapes are owned copies.

#include <cstdint>

#include "handheld/lists/cursor_list.h"
#include "handheld/pvfiles.h"

namespace pvfiles {

// Appends a record of the type's exchange form; the list owns it from then on
// (freed here when no node can be had).
void AddShape(CursorList& shapes, int32_t type, void* record);

// Frees one record with what it owns, chosen by its shape type.
void ReleaseShape(void* record, int32_t type);

// Frees every record of the list and empties it.
void ReleaseShapes(CursorList& shapes);

}  // namespace pvfiles
