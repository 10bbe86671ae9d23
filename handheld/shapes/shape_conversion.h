#pragma once
// The walks between a file's items and the shape list: objects become shapes, each
// followed by its dimension shapes (and an area by its outline segments), and back.

#include <cstdint>

#include "handheld/lists/cursor_list.h"

namespace pvfiles {

// Releases the shape list's records and fills it with the shapes built from the
// items; returns 0. Every shape of a sound file has an item of its own, so the walk
// builds no more shapes than there are items and copies no more text and client
// bytes than the items hold: a hostile file cannot make it allocate beyond itself.
int32_t ItemsToShapes(CursorList& shapes, const CursorList& items);

// The items of the shape list in file order, owned by the caller (ReleaseItems).
// The shape list is unchanged.
void ShapesToItems(const CursorList& shapes, CursorList& items);

}  // namespace pvfiles
