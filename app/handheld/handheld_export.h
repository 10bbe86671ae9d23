#pragma once
// A sketch written as a handheld sketch file through the handheld converter.

#include <string>

#include "app/model/window_instance.h"

namespace vorn {

// Writes every page of the instance's sketch; clears the sketch's modified count when
// the whole file was written. False when the user declined the loss of icons and
// subject information (nothing written) or after "Error creating PVN file.".
bool WritePvnFile(WindowInstance& instance, const std::string& fileName);

}  // namespace vorn
