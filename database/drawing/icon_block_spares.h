#pragma once
// The UCS icon's block definitions of drawings freed, kept for the next drawings that
// build the icon: a window's drawing is freed as often as one is made (a sketch opened
// in a new window frees the blank page's), and each icon is a hundred and more records
// made and freed one by one. Whoever takes a block checks that it holds what building
// it gives; one that does not is freed.

#include "database/kvdata.h"

namespace kv {

// Keeps a block of a drawing being freed when it is one of the icon's, by its name and
// layer, making room by freeing one kept before; false when the caller is to free it.
bool keepIconBlock(block_ent* block);
// A kept block of the name, no longer kept, or null.
block_ent* takeIconBlock(const char* name);

}  // namespace kv
