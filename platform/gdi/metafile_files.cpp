/*
 * Keeps, for each thread, the message of its last save that ended in a stream error, so that
 * callers returning only a failure result can be asked why.
 */
#include "platform/gdi/metafile_files.h"

#include "platform/gdi/metafiles.h"
#include "platform/stream/streams.h"

#include <string>

namespace gdi {
namespace {

thread_local std::string lastFailure;

}  // namespace

bool noteFailureOf(const std::function<void()>& save) {
  try {
    save();
    // Success clears the old message; exceptions of other types pass through and leave it.
    lastFailure.clear();
    return true;
  } catch (const vstream::StreamError& error) {
    lastFailure = error.what();
    return false;
  }
}

std::string metafileFileFailure() { return lastFailure; }

}  // namespace gdi
