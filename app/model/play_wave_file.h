#pragma once
// The error and warning sounds the settings name.

#include <cstdint>
#include <string>

#include "platform/win/types.h"

namespace vorn {

// Plays the WAV file to its end. 0 on success, otherwise the device's code for
// the step that failed (opening a missing file gives MCIERR_FILE_NOT_FOUND).
std::uint32_t PlayWaveFile(HWND window, const std::string& fileName);

}  // namespace vorn
