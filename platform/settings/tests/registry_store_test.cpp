#include "platform/settings/registry_store.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>

#include "platform/settings/tests/settings_folder.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"

namespace settings {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr const char* kBase = "Software\\Vornay Software\\Configuration\\";

class Registry : public SettingsFolder {};

TEST_F(Registry, TypedValuesRoundTripWithNamesInAnyCase) {
  RegistryStore store(Hive::CurrentUser);
  std::string awkward = "a=b [c] 100% \"q\"\nnext\tline \xC3\xA9";
  store.update([&](RegistryTree& tree) {
    tree.setValue(std::string(kBase) + "CAD", "Grid On", std::uint32_t{1});
    tree.setValue(std::string(kBase) + "CAD", "Scale", Bytes{0, 0, 0, 0, 0, 0, 0x5E, 0x40});
    tree.setValue(std::string(kBase) + "CAD", "Suffix=", awkward);
    tree.setValue(std::string(kBase) + "CAD", "GRID ON", std::uint32_t{0xFFFFFFFF});
  });
  RegistryTree tree = *RegistryStore(Hive::CurrentUser).read();
  std::string cad = "software\\VORNAY SOFTWARE\\configuration\\cad\\";
  EXPECT_EQ(tree.dword(cad, "grid on", 7), 0xFFFFFFFFu);
  EXPECT_EQ(tree.binary(cad, "scale", {}), (Bytes{0, 0, 0, 0, 0, 0, 0x5E, 0x40}));
  EXPECT_EQ(tree.text(cad, "suffix=", ""), awkward);
  EXPECT_EQ(tree.valueNames(cad), (std::vector<std::string>{"Grid On", "Scale", "Suffix="}));
  EXPECT_EQ(tree.subKeyNames("Software\\Vornay Software"),
            (std::vector<std::string>{"Configuration"}));
  // Missing values, and values of another type, give the default.
  EXPECT_EQ(tree.dword(cad, "Scale", 7), 7u);
  EXPECT_EQ(tree.text(cad, "Missing", "default"), "default");
  EXPECT_EQ(tree.dword("No\\Such\\Key", "Grid On", 3), 3u);
  // Hives are apart.
  EXPECT_FALSE(RegistryStore(Hive::ClassesRoot).read()->keyExists(cad));
}

TEST_F(Registry, KeysAreMadeAndDeletedWithWhatLiesBelow) {
  RegistryTree tree;
  tree.createKey("A\\B\\C\\");
  tree.setValue("a\\b\\c", "v", std::string("x"));
  tree.setValue("A\\Bee", "w", std::uint32_t{2});
  EXPECT_TRUE(tree.keyExists("a\\b"));
  EXPECT_EQ(tree.subKeyNames("A"), (std::vector<std::string>{"B", "Bee"}));
  tree.deleteKey("a\\B");
  EXPECT_FALSE(tree.keyExists("A\\B\\C"));
  EXPECT_FALSE(tree.keyExists("A\\B"));
  EXPECT_EQ(tree.dword("A\\Bee", "W", 0), 2u);
}

TEST_F(Registry, TwoStoresWritingDifferentKeysKeepBoth) {
  RegistryStore first(Hive::CurrentUser);
  RegistryStore second(Hive::CurrentUser);
  RegistryTree early = *first.read();
  second.update([](RegistryTree& tree) { tree.setValue("Two", "n", std::uint32_t{2}); });
  first.update([](RegistryTree& tree) { tree.setValue("One", "n", std::uint32_t{1}); });
  RegistryTree tree = *RegistryStore(Hive::CurrentUser).read();
  EXPECT_EQ(tree.dword("One", "n", 0), 1u);
  EXPECT_EQ(tree.dword("Two", "n", 0), 2u);
  EXPECT_FALSE(early.keyExists("Two"));
}

// Reads share one tree while the file stays; a change another program makes to the file,
// even one that keeps its size, is read at once.
TEST_F(Registry, ReadsShareOneTreeUntilTheFileChanges) {
  RegistryStore store(Hive::CurrentUser);
  store.update([](RegistryTree& tree) { tree.setValue("Key", "n", std::uint32_t{1}); });
  const std::shared_ptr<const RegistryTree> first = store.read();
  EXPECT_EQ(RegistryStore(Hive::CurrentUser).read(), first);
  std::filesystem::path file = root / "config" / "registry" / "HKEY_CURRENT_USER.reg";
  std::string text = first->serialise();
  text.replace(text.find("n=1"), 3, "n=2");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  EXPECT_EQ(store.read()->dword("Key", "n", 0), 2u);
  EXPECT_EQ(first->dword("Key", "n", 0), 1u);
}

// A change that leaves the hive's bytes as they are leaves its file in place, while any
// other change, and any change over a damaged file, replaces it.
TEST_F(Registry, OnlyAChangeOfTheBytesReplacesTheFile) {
  RegistryStore store(Hive::CurrentUser);
  store.update([](RegistryTree& tree) { tree.setValue("Key", "n", std::uint32_t{1}); });
  const std::filesystem::path file = root / "config" / "registry" / "HKEY_CURRENT_USER.reg";
  // Each write puts a new file in place of the old one.
  const auto fileNumber = [&] {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status.st_ino;
  };
  const ino_t first = fileNumber();
  store.update([](RegistryTree& tree) {
    tree.createKey("Key");
    tree.setValue("key", "N", std::uint32_t{1});
  });
  EXPECT_EQ(fileNumber(), first);
  store.update([](RegistryTree& tree) { tree.setValue("Key", "n", std::uint32_t{2}); });
  const ino_t second = fileNumber();
  EXPECT_NE(second, first);
  std::ofstream(file, std::ios::app) << "dword n=notanumber\n";
  store.update([](RegistryTree& tree) { tree.createKey("Key"); });
  EXPECT_NE(fileNumber(), second);
  const std::vector<std::uint8_t> bytes = vstream::loadFile(file);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), store.read()->serialise());
  EXPECT_EQ(store.read()->dword("Key", "n", 0), 2u);
}

TEST_F(Registry, ADamagedLineCostsOnlyItself) {
  RegistryStore store(Hive::CurrentUser);
  store.update([](RegistryTree& tree) {
    tree.setValue("Key", "n", std::uint32_t{1});
    tree.setValue("Other", "s", std::string("kept"));
  });
  std::filesystem::path file = root / "config" / "registry" / "HKEY_CURRENT_USER.reg";
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string whole = RegistryStore(Hive::CurrentUser).read()->serialise();
  ASSERT_TRUE(whole.ends_with("s=kept\n"));  // the last line, cut below
  struct Case {
    std::string text;
    std::uint32_t n;    // Key's n as read, 0 when gone
    std::string other;  // Other's s as read
  };
  const Case cases[] = {
      {whole.substr(0, whole.size() - 3), 1, ""},                     // cut inside the last line
      {"garbage\n" + whole.substr(whole.find('\n') + 1), 1, "kept"},  // no header
      {whole + "dword n=notanumber\n", 1, "kept"},                    // a bad number
      {whole + "binary b=abc\n", 1, "kept"},                          // odd hex
      {whole + "string s=50%\n", 1, "kept"},                          // a broken escape
      {whole + "[\\]\ndword n=1\n", 1, "kept"},                       // a key that names no key
      {std::string("garbage\0\xff\n", 10), 0, ""},
  };
  win::clearRecordedMessageBoxes();
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    RegistryTree tree = *store.read();
    EXPECT_EQ(tree.dword("Key", "n", 0), c.n) << c.text;
    EXPECT_EQ(tree.text("Other", "s", ""), c.other) << c.text;
  }
  // The first damaged file met is kept as it was, and the user told once.
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_NE(win::recordedMessageBoxes()[0].text.find("damaged"), std::string::npos);
  std::filesystem::path copy = file;
  copy += ".damaged";
  const std::vector<std::uint8_t> kept = vstream::loadFile(copy);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), cases[0].text);
  // A write over a damaged store keeps what could be read of it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << cases[2].text;
  store.update([](RegistryTree& tree) { tree.setValue("Fresh", "n", std::uint32_t{5}); });
  bool damaged = true;
  const std::vector<std::uint8_t> bytes = vstream::loadFile(file);
  RegistryTree stored = RegistryTree::parse(std::string(bytes.begin(), bytes.end()), &damaged);
  EXPECT_FALSE(damaged);
  EXPECT_EQ(stored.dword("Fresh", "n", 0), 5u);
  EXPECT_EQ(stored.dword("Key", "n", 0), 1u);
  EXPECT_EQ(stored.text("Other", "s", ""), "kept");
}

// Ways the store's file cannot be written that hold for root as well.
class UnwritableRegistry : public Registry {
 protected:
  // Changes made while the file cannot be written are read back, the user is told
  // once, and the first change written afterwards stores them all.
  void expectChangesKeptInMemory(const std::function<void()>& block,
                                 const std::function<void()>& unblock) {
    win::clearRecordedMessageBoxes();
    block();
    RegistryStore store(Hive::CurrentUser);
    EXPECT_NO_THROW(
        store.update([](RegistryTree& tree) { tree.setValue("Key", "a", std::uint32_t{1}); }));
    EXPECT_NO_THROW(
        store.update([](RegistryTree& tree) { tree.setValue("Key", "b", std::uint32_t{2}); }));
    RegistryTree tree = *RegistryStore(Hive::CurrentUser).read();
    EXPECT_EQ(tree.dword("Key", "a", 0), 1u);
    EXPECT_EQ(tree.dword("Key", "b", 0), 2u);
    ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
    EXPECT_NE(win::recordedMessageBoxes()[0].text.find("Settings cannot be saved"),
              std::string::npos);
    unblock();
    store.update([](RegistryTree& tree) { tree.setValue("Key", "c", std::uint32_t{3}); });
    std::vector<std::uint8_t> bytes =
        vstream::loadFile(root / "config" / "registry" / "HKEY_CURRENT_USER.reg");
    RegistryTree stored = RegistryTree::parse(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(stored.dword("Key", "a", 0), 1u);
    EXPECT_EQ(stored.dword("Key", "b", 0), 2u);
    EXPECT_EQ(stored.dword("Key", "c", 0), 3u);
    EXPECT_EQ(win::recordedMessageBoxes().size(), 1u);
  }
};

TEST_F(UnwritableRegistry, AFileInPlaceOfTheFolder) {
  std::filesystem::path folder = root / "config" / "registry";
  std::filesystem::create_directories(folder.parent_path());
  expectChangesKeptInMemory([&] { std::ofstream(folder) << "in the way"; },
                            [&] { std::filesystem::remove(folder); });
}

// As a full disk does, writes fail part way through the file.
TEST_F(UnwritableRegistry, AFileSizeLimit) {
  RegistryStore(Hive::CurrentUser).update([](RegistryTree& tree) { tree.createKey("Key"); });
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  auto signalAction = std::signal(SIGXFSZ, SIG_IGN);
  expectChangesKeptInMemory(
      [&] {
        rlimit small = original;
        small.rlim_cur = 8;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      },
      [&] { ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0); });
  std::signal(SIGXFSZ, signalAction);
}

}  // namespace
}  // namespace settings
