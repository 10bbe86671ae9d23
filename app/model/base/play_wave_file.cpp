// Playing the error and warning sounds the settings name.

#include "app/model/play_wave_file.h"

#include "platform/win/path_map.h"
#include "platform/win/wave_audio.h"

namespace vorn {

std::uint32_t PlayWaveFile(HWND, const std::string& fileName) {
  UINT device = 0;
  if (DWORD opened = win::openWaveDevice(win::mapPath(fileName).c_str(), &device)) return opened;
  // The device is closed whether or not playing worked, so none is left open.
  const DWORD played = win::playWaveDevice(device);
  win::closeWaveDevice(device);
  return played;
}

}  // namespace vorn
