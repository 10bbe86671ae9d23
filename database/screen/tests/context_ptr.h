#pragma once
// A screen context freed at the end of a test.

#include "database/kvscreen.h"

#include <memory>

struct ContextDeleter {
  void operator()(scrn_glb* context) const { kv_purge_scrn_glb(context); }
};
using ContextPtr = std::unique_ptr<scrn_glb, ContextDeleter>;

inline ContextPtr newContext() { return ContextPtr(kv_create_scrn_glb()); }
