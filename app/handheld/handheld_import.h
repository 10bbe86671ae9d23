#pragma once
// A handheld sketch file read into a sketch through the handheld converter.

#include <cstdint>
#include <string>

#include "app/model/window_instance.h"

namespace vorn {

// The file-routine code of a file that is not a sketch file this program can read.
inline constexpr std::int32_t kFileNotRecognized = 1203;

// Reads the file into the instance's sketch: its pages from the sketch's first on, or
// after the sketch's own pages while ImportingSketch. 0 when read; kFileNotRecognized
// after "File format not recognized.", the sketch then as it was.
std::int32_t ReadPvnFile(WindowInstance& instance, const std::string& fileName);

}  // namespace vorn
