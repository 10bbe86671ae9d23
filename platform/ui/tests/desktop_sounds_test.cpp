/*
 * Plays small WAV files through the wave device and checks what reaches the player. Shell scripts
 * stand in for paplay and aplay and leave their arguments and input in files, which the tests read
 * back. As the player is chosen at installation, each test adds its doubles first, then installs,
 * then plays.
 */
#include "platform/ui/desktop_sounds.h"

#include "platform/win/beep.h"
#include "platform/win/tests/scoped_environment.h"
#include "platform/win/wave_audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Appends the low bytes of the value, least significant first: 8000 is 0x1F40, so two bytes give
// 40 1F.
void putLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i) & 0xFF);
}

// Builds a PCM file in memory: a 16-byte fmt chunk, then the data chunk. The samples used here
// have even lengths, so no RIFF pad byte is due.
std::string waveFile(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples) {
  std::string fmt;
  putLE(fmt, 1, 2);
  putLE(fmt, channels, 2);
  putLE(fmt, rate, 4);
  // Bytes a second, then below it bytes a frame: 44100 Hz, stereo, 16 bits give 176400 and 4.
  putLE(fmt, rate * channels * bits / 8, 4);
  putLE(fmt, channels * bits / 8, 2);
  putLE(fmt, bits, 2);
  std::string body = "WAVE";
  body += "fmt ";
  putLE(body, uint32_t(fmt.size()), 4);
  body += fmt + "data";
  putLE(body, uint32_t(samples.size()), 4);
  body += samples;
  std::string out = "RIFF";
  // The RIFF size counts from "WAVE" on: 12 sample bytes give 4 + 24 + 8 + 12 = 48.
  putLE(out, uint32_t(body.size()), 4);
  return out + body;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search path holds only a folder of player doubles: each one records its
// arguments and what came on its standard input beside itself, and exits as told.
class DesktopSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder named after the test keeps the doubles of one test out of another's; what an
    // earlier run left there is removed first.
    folder_ = fs::path(::testing::TempDir()) /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_.emplace("PATH", folder_);
  }
  void TearDown() override {
    path_.reset();
    // The hooks are global, and a test's bell may refer to its local variables, so both are
    // emptied before the next test.
    win::setBeepSound({});
    win::setWaveOutput({});
  }

  void addPlayer(const std::string& name, int exitCode = 0) {
    const fs::path script = folder_ / name;
    // One argument goes on each line, which is why the expected strings end in newlines. cat needs
    // its full path because PATH holds only the test's folder. The temporary stream closes at the
    // end of the statement, so the script is complete before it runs.
    std::ofstream(script)
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.arguments\"\n/bin/cat > \"$0.input\"\nexit "
        << exitCode << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  std::string arguments(const std::string& player) {
    return readFile(folder_ / (player + ".arguments"));
  }
  std::string input(const std::string& player) { return readFile(folder_ / (player + ".input")); }

  // Returns the error of opening, or else the result of playing, with 0 for success. The device is
  // closed before a playing error is returned.
  DWORD playFile(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples) {
    const fs::path path = folder_ / "sound.wav";
    std::ofstream(path, std::ios::binary) << waveFile(channels, rate, bits, samples);
    UINT device = 0;
    if (DWORD opened = win::openWaveDevice(path.c_str(), &device)) return opened;
    const DWORD played = win::playWaveDevice(device);
    win::closeWaveDevice(device);
    return played;
  }

  fs::path folder_;
  std::optional<ScopedEnvironment> path_;
};

TEST_F(DesktopSoundsTest, BeepsRingTheInstalledBell) {
  int rung = 0;
  ui::installDesktopSounds([&] { ++rung; });
  // Compared as a difference, so beeps counted earlier do not matter.
  const int silent = win::silentBeepCount();
  MessageBeep(MB_SIMPLE_BEEP);
  MessageBeep(0);
  EXPECT_EQ(rung, 2);
  EXPECT_EQ(win::silentBeepCount(), silent);
}

TEST_F(DesktopSoundsTest, PlayersGetTheSamplesWithTheirFormat) {
  const struct {
    const char* player;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    const char* arguments;
  } cases[] = {
      {"paplay", 1, 8000, 8, "--raw\n--format=u8\n--rate=8000\n--channels=1\n"},
      {"paplay", 2, 44100, 16, "--raw\n--format=s16le\n--rate=44100\n--channels=2\n"},
      {"paplay", 1, 48000, 24, "--raw\n--format=s24le\n--rate=48000\n--channels=1\n"},
      {"aplay", 1, 8000, 8, "-q\n-t\nraw\n-f\nU8\n-r\n8000\n-c\n1\n"},
      {"aplay", 2, 22050, 16, "-q\n-t\nraw\n-f\nS16_LE\n-r\n22050\n-c\n2\n"},
      {"aplay", 2, 96000, 32, "-q\n-t\nraw\n-f\nS32_LE\n-r\n96000\n-c\n2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " " + std::to_string(c.bits));
    // Starts each case with an empty folder: a paplay left from the first three cases would be
    // chosen over aplay in the others.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    addPlayer(c.player);
    ui::installDesktopSounds([] {});
    // The length is given because the fourth byte is 0; without it the string would stop after
    // three bytes.
    const std::string samples("\x01\x80\xFF\x00\x7F\x10\x20\x30\x40\x50\x60\x70", 12);
    EXPECT_EQ(playFile(c.channels, c.rate, c.bits, samples), 0u);
    EXPECT_EQ(arguments(c.player), c.arguments);
    EXPECT_EQ(input(c.player), samples);
  }
}

TEST_F(DesktopSoundsTest, TheSoundServersPlayerComesBeforeAlsas) {
  addPlayer("aplay");
  addPlayer("paplay");
  ui::installDesktopSounds([] {});
  EXPECT_EQ(playFile(1, 8000, 8, "\x10\x20"), 0u);
  // A double creates its input file only when it runs, so the file shows which player was started.
  EXPECT_TRUE(fs::exists(folder_ / "paplay.input"));
  EXPECT_FALSE(fs::exists(folder_ / "aplay.input"));
}

TEST_F(DesktopSoundsTest, WithoutAPlayerSoundsStaySilentWithoutAnError) {
  addPlayer("paplay");
  ui::installDesktopSounds([] {});
  // The first installation found a player and the second finds none, so the test also shows that
  // installing again replaces the earlier output.
  fs::remove(folder_ / "paplay");
  ui::installDesktopSounds([] {});
  const int silent = win::silentWaveCount();
  EXPECT_EQ(playFile(1, 8000, 8, "\x10\x20"), 0u);
  EXPECT_EQ(win::silentWaveCount(), silent + 1);
  EXPECT_FALSE(fs::exists(folder_ / "paplay.input"));
}

// A player that cannot reach a sound device fails, and the device says so.
TEST_F(DesktopSoundsTest, APlayerThatFailsGivesAHardwareError) {
  // Exit code 1 makes the output return false, which the caller sees as MCIERR_HARDWARE.
  addPlayer("paplay", 1);
  ui::installDesktopSounds([] {});
  EXPECT_EQ(playFile(1, 8000, 8, "\x10\x20"), MCIERR_HARDWARE);
}

}  // namespace
