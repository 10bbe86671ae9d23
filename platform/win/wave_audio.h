#pragma once
// The wave-audio device: a WAV file opened as a device, played to its end and
// closed. A program with a GUI installs an output that sounds the samples;
// without one, playing only counts, so that tests and batch runs stay silent.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/types.h"

// Results of the device steps; 0 is success.
constexpr DWORD MCIERR_INVALID_DEVICE_ID = 257;
constexpr DWORD MCIERR_HARDWARE = 262;
constexpr DWORD MCIERR_FILE_NOT_FOUND = 275;
constexpr DWORD MCIERR_INVALID_FILE = 296;

namespace win {

// Uncompressed samples as the file's format chunk describes them.
struct WaveSound {
  WORD channels = 0;
  DWORD samplesPerSecond = 0;
  WORD bitsPerSample = 0;
  std::vector<uint8_t> samples;
};

// Opens the file (a path of this machine) as a device; on success *device names it.
DWORD openWaveDevice(const char* path, UINT* device);
// Plays the opened sound to its end before returning.
DWORD playWaveDevice(UINT device);
DWORD closeWaveDevice(UINT device);

// Sounds the samples to their end; false when the output could not play them.
using WaveOutput = std::function<bool(const WaveSound&)>;
void setWaveOutput(WaveOutput output);
// Sounds played while no output was installed.
int silentWaveCount();
// Devices open now, so that a caller's leak shows.
int openWaveDeviceCount();

}  // namespace win
