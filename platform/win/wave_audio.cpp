/*
 * Keeps a table of opened WAV files, each with its samples in memory, under numbers that start at
 * 1. Opening reads and checks the whole file before it takes the lock and a number, so a failed
 * open changes neither the table nor the caller's variable. Playing copies the output under the
 * lock but calls it after letting go, so a long sound does not hold up the other calls.
 */
#include "platform/win/wave_audio.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace win {
namespace {

constexpr WORD kPcmFormat = 1;

// The lock guards all the other fields; each access takes it first.
struct Devices {
  std::mutex lock;
  // A map leaves its elements in place, so the pointer used while playing survives the opening and
  // closing of other devices.
  std::map<UINT, WaveSound> open;
  UINT next = 1;
  WaveOutput output;
  int silent = 0;
};

Devices& devices() {
  static Devices instance;
  return instance;
}

// Starts at the highest byte, so 40 1F 00 00 gives 8000; more than 4 bytes would not fit the
// result.
uint32_t readLE(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

// A RIFF WAVE file of PCM samples: the format chunk and the data chunk, in any
// order among other chunks; chunks are padded to an even size.
std::optional<WaveSound> parseWave(const std::vector<uint8_t>& file) {
  auto tagAt = [&](size_t at) {
    return std::string_view(reinterpret_cast<const char*>(&file[at]), 4);
  };
  // The length test must come first, because tagAt reads four bytes without checking.
  if (file.size() < 12 || tagAt(0) != "RIFF" || tagAt(8) != "WAVE") return std::nullopt;
  WaveSound sound;
  bool haveFormat = false, haveData = false;
  for (size_t at = 12; at + 8 <= file.size();) {
    size_t size = readLE(&file[at + 4], 4);
    size_t body = at + 8;
    // body is at most the file's size here, so the subtraction cannot wrap, whereas body + size
    // could with a 32-bit size_t.
    if (size > file.size() - body) return std::nullopt;
    if (tagAt(at) == "fmt ") {
      // 16 bytes reach just to the end of the bits-per-sample field, the last one read.
      if (size < 16 || readLE(&file[body], 2) != kPcmFormat) return std::nullopt;
      sound.channels = WORD(readLE(&file[body + 2], 2));
      sound.samplesPerSecond = readLE(&file[body + 4], 4);
      sound.bitsPerSample = WORD(readLE(&file[body + 14], 2));
      haveFormat = true;
    } else if (tagAt(at) == "data") {
      sound.samples.assign(file.begin() + long(body), file.begin() + long(body + size));
      haveData = true;
    }
    // With a body at 44 and a size of 3, the next chunk starts at 48.
    at = body + size + (size & 1);
  }
  // The flags tell a missing chunk from an empty one: a data chunk of size 0 is accepted.
  if (!haveFormat || !haveData || sound.channels == 0 || sound.samplesPerSecond == 0 ||
      sound.bitsPerSample == 0)
    return std::nullopt;
  return sound;
}

}  // namespace

DWORD openWaveDevice(const char* path, UINT* device) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return MCIERR_FILE_NOT_FOUND;
  std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto sound = parseWave(file);
  if (!sound) return MCIERR_INVALID_FILE;
  auto& d = devices();
  std::lock_guard guard(d.lock);
  *device = d.next++;
  d.open.emplace(*device, std::move(*sound));
  return 0;
}

DWORD playWaveDevice(UINT device) {
  auto& d = devices();
  WaveOutput output;
  const WaveSound* sound;
  {
    std::lock_guard guard(d.lock);
    auto found = d.open.find(device);
    if (found == d.open.end()) return MCIERR_INVALID_DEVICE_ID;
    sound = &found->second;
    output = d.output;
    if (!output) {
      ++d.silent;
      return 0;
    }
  }
  // The device stays open while it plays, so its sound cannot go away.
  return output(*sound) ? 0 : MCIERR_HARDWARE;
}

DWORD closeWaveDevice(UINT device) {
  auto& d = devices();
  std::lock_guard guard(d.lock);
  return d.open.erase(device) ? 0 : MCIERR_INVALID_DEVICE_ID;
}

void setWaveOutput(WaveOutput output) {
  auto& d = devices();
  std::lock_guard guard(d.lock);
  d.output = std::move(output);
}

int silentWaveCount() {
  auto& d = devices();
  std::lock_guard guard(d.lock);
  return d.silent;
}

int openWaveDeviceCount() {
  auto& d = devices();
  std::lock_guard guard(d.lock);
  return int(d.open.size());
}

}  // namespace win
