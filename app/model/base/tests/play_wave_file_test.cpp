// Playing a sound file: a missing file reports the failing step, and the device is closed
// whether playing worked or not.

#include "app/model/play_wave_file.h"

#include "platform/win/wave_audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One 8-bit mono sample at 8000 Hz.
std::string oneSampleWave() {
  const unsigned char bytes[] = {'R',  'I',  'F', 'F', 38,   0,    0, 0, 'W',  'A', 'V', 'E',
                                 'f',  'm',  't', ' ', 16,   0,    0, 0, 1,    0,   1,   0,
                                 0x40, 0x1F, 0,   0,   0x40, 0x1F, 0, 0, 1,    0,   8,   0,
                                 'd',  'a',  't', 'a', 1,    0,    0, 0, 0x80, 0};
  // The length is passed because the table holds zero bytes: built from the pointer alone, the
  // string would end at the first of them.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class PlayWaveFileTest : public ::testing::Test {
 protected:
  // The outputs the tests install capture locals of the test body by reference. Those are gone
  // once the body returns, so the output is replaced here before anything could call it again.
  void TearDown() override { win::setWaveOutput({}); }
  std::string path_ = (std::filesystem::path(::testing::TempDir()) / "dink.wav").string();
};

TEST_F(PlayWaveFileTest, AMissingFileGivesTheOpenStepsCodeAndPlaysNothing) {
  int played = 0;
  // The comma expression counts the call and then reports success, so an unwanted playback shows
  // up in the count and not as an error code.
  win::setWaveOutput([&](const win::WaveSound&) { return ++played, true; });
  EXPECT_EQ(vorn::PlayWaveFile(nullptr, "/nonexistent/DINK.WAV"), MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(played, 0);
}

TEST_F(PlayWaveFileTest, TheDeviceIsClosedWhetherPlayingWorkedOrNot) {
  std::ofstream(path_, std::ios::binary) << oneSampleWave();
  // Taken as a baseline, so the test depends on the difference alone and not on the count being
  // zero when it starts.
  const int openBefore = win::openWaveDeviceCount();
  // With true the call gives 0, with false MCIERR_HARDWARE; the device count must be back at its
  // start after both.
  for (bool outputWorks : {true, false}) {
    win::setWaveOutput([&](const win::WaveSound& sound) {
      EXPECT_EQ(sound.samples.size(), 1u);
      return outputWorks;
    });
    EXPECT_EQ(vorn::PlayWaveFile(nullptr, path_), outputWorks ? 0u : MCIERR_HARDWARE);
    EXPECT_EQ(win::openWaveDeviceCount(), openBefore) << outputWorks;
  }
}

}  // namespace
