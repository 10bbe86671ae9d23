// The handheld's settings block in the current user's store, and its help launcher.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

#include "handheld/file/tests/pvn_test_support.h"
#include "handheld/records/record_bytes.h"
#include "handheld/settings/handheld_settings.h"
#include "platform/settings/locations.h"
#include "platform/settings/registry_store.h"
#include "platform/win/tests/scoped_environment.h"

namespace pvfiles {
namespace {

constexpr const char* kKey = "Software\\PocketVorn";

class HandheldSettingsTest : public ::testing::Test {
 protected:
  // Points the store at this test's own folder, so no test reads or changes the real user's
  // settings; TearDown lifts the override again.
  void SetUp() override { settings::overrideLocations(folder_.Path()); }
  void TearDown() override { settings::overrideLocations(std::nullopt); }

  static void Store(const std::function<void(settings::RegistryTree&)>& change) {
    settings::RegistryStore(settings::Hive::CurrentUser).update(change);
  }
  static settings::RegistryTree User() {
    return *settings::RegistryStore(settings::Hive::CurrentUser).read();
  }

  testing::ScratchFolder folder_;
};

// Checks the block in two passes: first each field at its offset, then that the bytes no field
// claimed are zero.
TEST_F(HandheldSettingsTest, DefaultsAtEveryListedOffset) {
  HandheldSettings settings;
  // A non-zero filling exposes bytes that the defaults leave untouched, since those would still
  // read 0xAA instead of 0.
  settings.Block.fill(0xAA);
  DefaultHandheldSettings(settings);
  const RecordReader in(settings.Block);
  struct Number {
    std::size_t at;
    int32_t value;
  };
  struct Real {
    std::size_t at;
    double value;
  };
  const Number bytes[] = {{0, 1}, {16, 1}, {248, 1}, {251, 1}, {252, 1}, {253, 1}, {254, 1}};
  const Number ints[] = {{4, 3},  {12, 0x83}, {72, -1}, {88, 1},
                         {92, 2}, {96, 1},    {120, 1}, {136, -12}};
  const Real reals[] = {{24, 1.0}, {32, 1.0}, {40, M_PI / 4}, {48, 4.0}, {64, 7.0}, {80, M_PI / 2}};
  // Marks the bytes covered by a checked field: one for a byte, four for an integer, eight for a
  // real.
  std::vector<bool> listed(kHandheldSettingsSize, false);
  for (const Number& n : bytes) {
    EXPECT_EQ(in.U8(n.at), n.value) << n.at;
    listed[n.at] = true;
  }
  for (const Number& n : ints) {
    EXPECT_EQ(in.I32(n.at), n.value) << n.at;
    std::fill_n(listed.begin() + static_cast<long>(n.at), 4, true);
  }
  for (const Real& r : reals) {
    EXPECT_EQ(in.F64(r.at), r.value) << r.at;
    std::fill_n(listed.begin() + static_cast<long>(r.at), 8, true);
  }
  // The font starts at 136 with its height, and its face name lies 24 bytes further on, at 160.
  EXPECT_EQ(in.Wide(160, 32), u"Tahoma");
  // Six characters of two bytes each cover 160 to 171; the rest of the name field, from 172 on,
  // falls to the zero check below.
  std::fill_n(listed.begin() + 160, 12, true);
  for (std::size_t at = 0; at < kHandheldSettingsSize; ++at)
    if (!listed[at]) {
      EXPECT_EQ(in.U8(at), 0) << "byte " << at;
    }
}

// A stored value counts only if it is binary and exactly the right length; one byte too few or too
// many gives the defaults, with no partial copy.
TEST_F(HandheldSettingsTest, LoadingTakesOnlyAWholeBlock) {
  HandheldSettings defaults;
  DefaultHandheldSettings(defaults);
  for (std::size_t size : {255u, 257u, 256u}) {
    SCOPED_TRACE(size);
    Store([&](settings::RegistryTree& tree) {
      // Filled with 0x5A, the stored block differs from the defaults, so the comparison shows
      // which of the two was loaded.
      tree.setValue(kKey, "Settings", std::vector<uint8_t>(size, 0x5A));
    });
    HandheldSettings loaded;
    LoadHandheldSettings(loaded);
    std::array<uint8_t, kHandheldSettingsSize> stored;
    stored.fill(0x5A);
    EXPECT_EQ(loaded.Block, size == 256 ? stored : defaults.Block);
  }
  // Right key and name but a text value, which must be refused for its type.
  Store([&](settings::RegistryTree& tree) {
    tree.setValue(kKey, "Settings", std::string("not binary"));
  });
  HandheldSettings loaded;
  LoadHandheldSettings(loaded);
  EXPECT_EQ(loaded.Block, defaults.Block);
}

// Saves twice, first without the key and then with it, as the key's presence alone decides whether
// anything is written.
TEST_F(HandheldSettingsTest, SavingNeverCreatesTheKey) {
  HandheldSettings settings;
  DefaultHandheldSettings(settings);
  SaveHandheldSettings(settings);
  EXPECT_FALSE(User().keyExists(kKey));

  Store([](settings::RegistryTree& tree) { tree.createKey(kKey); });
  // Byte 100 is zero in the defaults. Had the save been dropped, loading would return the defaults
  // and the comparison would fail.
  settings.Block[100] = 42;
  SaveHandheldSettings(settings);
  HandheldSettings loaded;
  LoadHandheldSettings(loaded);
  EXPECT_EQ(loaded.Block, settings.Block);
}

TEST_F(HandheldSettingsTest, HelpStartsTheViewerWithOneArgument) {
  // A stand-in viewer on the path that writes down its arguments.
  const auto bin = folder_.File("bin");
  std::filesystem::create_directories(bin);
  const auto record = folder_.File("arguments");
  {
    std::ofstream viewer(bin / "peghelp");
    // The script prints the argument count and then each argument, all followed by a bar. It
    // writes to a ".part" file and renames it, so once the awaited file exists its content is
    // complete.
    viewer << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '"
           << record.string() << ".part' '" << record.string() << "'\n";
  }
  std::filesystem::permissions(bin / "peghelp", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The spaces, semicolon, dollar sign and backticks would be split or expanded if the name ever
  // passed through a shell.
  const std::string name = "\\Help\\Sketch Help; rm -rf $HOME `x`.htm";
  {
    const ScopedEnvironment viewerFirst{"PATH", bin.string() + ":" + path};
    ShowHandheldHelp();  // no key: nothing starts
    Store([&](settings::RegistryTree& tree) { tree.setValue(kKey, "HelpFile", name); });
    ShowHandheldHelp();
    // The viewer runs detached and cannot be waited for, so the test polls for its file, for up to
    // 500 times 10 ms, or five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(record);
  std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The leading 1 proves that the whole name arrived as one argument.
  EXPECT_EQ(arguments, "1|file:" + name + "|");

  // Without the viewer nothing happens.
  std::filesystem::remove(bin / "peghelp");
  // With the now empty folder as the entire path, the lookup of the viewer must fail, and the call
  // must still return normally.
  const ScopedEnvironment viewerOnly{"PATH", bin};
  ShowHandheldHelp();
}

}  // namespace
}  // namespace pvfiles
