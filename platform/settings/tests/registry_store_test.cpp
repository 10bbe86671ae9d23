#include "platform/settings/registry_store.h"

#include <fstream>

#include "platform/settings/tests/settings_folder.h"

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
  RegistryTree tree = RegistryStore(Hive::CurrentUser).read();
  std::string cad = "software\\VORNAY SOFTWARE\\configuration\\cad\\";
  EXPECT_EQ(tree.dword(cad, "grid on", 7), 0xFFFFFFFFu);
  EXPECT_EQ(tree.binary(cad, "scale", {}), (Bytes{0, 0, 0, 0, 0, 0, 0x5E, 0x40}));
  EXPECT_EQ(tree.text(cad, "suffix=", ""), awkward);
  EXPECT_EQ(tree.valueNames(cad), (std::vector<std::string>{"Grid On", "Scale", "Suffix="}));
  EXPECT_EQ(tree.subKeyNames("Software\\Vornay Software"), (std::vector<std::string>{"Configuration"}));
  // Missing values, and values of another type, give the default.
  EXPECT_EQ(tree.dword(cad, "Scale", 7), 7u);
  EXPECT_EQ(tree.text(cad, "Missing", "default"), "default");
  EXPECT_EQ(tree.dword("No\\Such\\Key", "Grid On", 3), 3u);
  // Hives are apart.
  EXPECT_FALSE(RegistryStore(Hive::ClassesRoot).read().keyExists(cad));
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
  tree.deleteValue("A\\Bee", "w");
  EXPECT_TRUE(tree.valueNames("A\\Bee").empty());
}

TEST_F(Registry, TwoStoresWritingDifferentKeysKeepBoth) {
  RegistryStore first(Hive::CurrentUser);
  RegistryStore second(Hive::CurrentUser);
  RegistryTree early = first.read();
  second.update([](RegistryTree& tree) { tree.setValue("Two", "n", std::uint32_t{2}); });
  first.update([](RegistryTree& tree) { tree.setValue("One", "n", std::uint32_t{1}); });
  RegistryTree tree = RegistryStore(Hive::CurrentUser).read();
  EXPECT_EQ(tree.dword("One", "n", 0), 1u);
  EXPECT_EQ(tree.dword("Two", "n", 0), 2u);
  EXPECT_FALSE(early.keyExists("Two"));
}

TEST_F(Registry, ADamagedStoreReadsEmpty) {
  RegistryStore store(Hive::CurrentUser);
  store.update([](RegistryTree& tree) { tree.setValue("Key", "n", std::uint32_t{1}); });
  std::filesystem::path file = root / "config" / "registry" / "HKEY_CURRENT_USER.reg";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::string whole = RegistryStore(Hive::CurrentUser).read().serialise();
  const std::string damaged[] = {
      whole.substr(0, whole.size() - 1),                 // cut inside the last line
      "garbage\n",                                       // no header
      whole + "dword n=notanumber\n",                    // bad number
      whole + "binary b=abc\n",                          // odd hex
      whole + "string s=50%\n",                          // broken escape
      whole + "[\\]\ndword n=1\n",                       // a key that names no key
  };
  for (const std::string& text : damaged) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    RegistryTree tree = store.read();
    EXPECT_FALSE(tree.keyExists("Key")) << text;
  }
  // A write over a damaged store starts from empty and succeeds.
  store.update([](RegistryTree& tree) { tree.setValue("Fresh", "n", std::uint32_t{5}); });
  EXPECT_EQ(store.read().dword("Fresh", "n", 0), 5u);
}

}  // namespace
}  // namespace settings
