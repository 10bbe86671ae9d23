#pragma once
// The failure of a metafile's file, kept for whoever asked the metafile calls to write it:
// those calls answer only with a null handle.

#include <functional>

namespace gdi {

// Runs the save; false when it raised a stream error, whose text becomes what
// metafileFileFailure() answers.
bool noteFailureOf(const std::function<void()>& save);

}  // namespace gdi
