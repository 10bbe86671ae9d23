/*
 * Turns StreamError from opening or committing the atomic file into null or false; other
 * exceptions, such as bad_alloc from make_unique, reach the caller.
 */
#include "kernel/surfaces/surface_output.h"

namespace kv {

std::unique_ptr<vstream::AtomicFile> openSurfaceOutput(const char* name) {
  if (!name) return nullptr;
  try {
    return std::make_unique<vstream::AtomicFile>(name);
  } catch (const vstream::StreamError&) {
    return nullptr;
  }
}

bool commitSurfaceOutput(vstream::AtomicFile& output) {
  try {
    output.commit();
  } catch (const vstream::StreamError&) {
    return false;
  }
  return true;
}

}  // namespace kv
