#pragma once
// The handheld program's settings block, kept whole as one binary value of the
// current user's "Software\PocketVorn" key, and its help launcher.

#include <array>
#include <cstdint>

namespace pvfiles {

inline constexpr std::size_t kHandheldSettingsSize = 256;

struct HandheldSettings {
  std::array<uint8_t, kHandheldSettingsSize> Block{};
};

// Each returns 0.
int32_t DefaultHandheldSettings(HandheldSettings& settings);
// The stored block when it is exactly 256 bytes, else the defaults.
int32_t LoadHandheldSettings(HandheldSettings& settings);
// Only into a key that exists: saving never creates it.
int32_t SaveHandheldSettings(const HandheldSettings& settings);
// Starts the help viewer "peghelp" with the one argument "file:" and the name that
// "HelpFile" holds; without the key, the value or the viewer nothing happens.
int32_t ShowHandheldHelp();

}  // namespace pvfiles
