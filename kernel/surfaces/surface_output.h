#pragma once
// The files the surface routines write, saved through the atomic file: an output that
// cannot be written whole leaves the file that was there.

#include <memory>

#include "platform/stream/streams.h"

namespace kv {

// The save of the named file, written through its stream's handle; null when the name
// is null or the file cannot be created.
std::unique_ptr<vstream::AtomicFile> openSurfaceOutput(const char* name);
// Puts the written file in place; false when it cannot be.
bool commitSurfaceOutput(vstream::AtomicFile& output);

}  // namespace kv
