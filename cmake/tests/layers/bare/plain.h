#pragma once
// A helper of the bottom folder that uses nothing of the tree.
static inline int plain(void) { return 1; }
