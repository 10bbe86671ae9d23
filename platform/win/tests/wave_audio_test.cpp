/*
 * Drives the wave device functions end to end. WAV files are built byte by byte, written to the
 * test directory, then opened, played and closed through the public calls. An installed output
 * records the sound it is given or refuses it, so no sound hardware is needed. The output, the
 * silent count and the table of open devices outlive a single test, so the fixture removes the
 * output afterwards and each opened device has to be closed.
 */
#include "platform/win/wave_audio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Lowest byte first, as RIFF stores its numbers: 8000 in 4 bytes becomes 40 1F 00 00.
void putLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i) & 0xFF);
}

// The size field leaves out the padding byte: the body "abc" is stored with size 3 but takes four
// bytes.
std::string chunk(const std::string& tag, const std::string& body) {
  std::string out = tag;
  putLE(out, uint32_t(body.size()), 4);
  out += body;
  if (body.size() & 1) out += '\0';
  return out;
}

// A mono 8-bit PCM file at 8000 Hz whose data follows an odd-sized chunk, so
// the padding rule is exercised.
std::string waveFile(const std::string& samples, uint16_t format = 1) {
  std::string fmt;
  putLE(fmt, format, 2);
  putLE(fmt, 1, 2);
  putLE(fmt, 8000, 4);
  // Bytes per second equal samples per second here, as a mono 8-bit sample fills one byte.
  putLE(fmt, 8000, 4);
  putLE(fmt, 1, 2);
  putLE(fmt, 8, 2);
  std::string body = "WAVE" + chunk("fmt ", fmt) + chunk("LIST", "abc") + chunk("data", samples);
  std::string out = "RIFF";
  putLE(out, uint32_t(body.size()), 4);
  return out + body;
}

class WaveAudioTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    auto path = (std::filesystem::path(::testing::TempDir()) / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The first test's output refers to a local variable, so it must not stay installed after that
  // test.
  void TearDown() override { win::setWaveOutput({}); }
};

TEST_F(WaveAudioTest, PlaysTheSamplesOfAPcmFileThroughTheOutput) {
  // The samples arrive as a C string, so a zero byte among them would cut them short.
  auto path = write("tone.wav", waveFile("\x10\x80\xF0"));
  win::WaveSound heard;
  win::setWaveOutput([&](const win::WaveSound& s) {
    heard = s;
    return true;
  });
  UINT device = 0;
  ASSERT_EQ(win::openWaveDevice(path.c_str(), &device), 0u);
  EXPECT_EQ(win::playWaveDevice(device), 0u);
  EXPECT_EQ(win::closeWaveDevice(device), 0u);
  EXPECT_EQ(heard.channels, 1);
  EXPECT_EQ(heard.samplesPerSecond, 8000u);
  EXPECT_EQ(heard.bitsPerSample, 8);
  EXPECT_EQ(heard.samples, (std::vector<uint8_t>{0x10, 0x80, 0xF0}));
}

TEST_F(WaveAudioTest, WithoutAnOutputPlayingIsCountedSilently) {
  auto path = write("silent.wav", waveFile("\x01"));
  // The count is not reset between tests, so only its growth can be checked.
  int before = win::silentWaveCount();
  UINT device = 0;
  ASSERT_EQ(win::openWaveDevice(path.c_str(), &device), 0u);
  EXPECT_EQ(win::playWaveDevice(device), 0u);
  EXPECT_EQ(win::closeWaveDevice(device), 0u);
  EXPECT_EQ(win::silentWaveCount(), before + 1);
}

TEST_F(WaveAudioTest, StepFailuresGiveTheirCodes) {
  // A marker value: the check for 77 further down shows that failed opens leave the variable
  // alone.
  UINT device = 77;
  EXPECT_EQ(win::openWaveDevice("/nonexistent/dink.wav", &device), MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(win::openWaveDevice(write("text.wav", "not a sound").c_str(), &device),
            MCIERR_INVALID_FILE);
  EXPECT_EQ(win::openWaveDevice(write("adpcm.wav", waveFile("\x01", 2)).c_str(), &device),
            MCIERR_INVALID_FILE);
  std::string cut = waveFile("\x01\x02\x03\x04");
  // The data chunk still announces 4 bytes but only 2 follow.
  cut.resize(cut.size() - 2);
  EXPECT_EQ(win::openWaveDevice(write("cut.wav", cut).c_str(), &device), MCIERR_INVALID_FILE);
  EXPECT_EQ(device, 77u);
  EXPECT_EQ(win::playWaveDevice(9999), MCIERR_INVALID_DEVICE_ID);
  EXPECT_EQ(win::closeWaveDevice(9999), MCIERR_INVALID_DEVICE_ID);

  win::setWaveOutput([](const win::WaveSound&) { return false; });
  ASSERT_EQ(win::openWaveDevice(write("busy.wav", waveFile("\x01")).c_str(), &device), 0u);
  EXPECT_EQ(win::playWaveDevice(device), MCIERR_HARDWARE);
  EXPECT_EQ(win::closeWaveDevice(device), 0u);
  // Holds only if failed opens add no device and a device whose playing failed can still be
  // closed.
  EXPECT_EQ(win::openWaveDeviceCount(), 0);
}

}  // namespace
