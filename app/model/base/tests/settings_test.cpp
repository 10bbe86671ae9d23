// The user settings through the registry store: first run, read-back of every kind, settings
// that cannot be written, folders and the icon library a new user starts with, history lists.

#include "app/model/settings.h"

#include <fstream>
#include <iterator>
#include <string>

#include "app/model/settings_table.h"
#include "platform/settings/tests/settings_folder.h"
#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

// Checks the settings object against the registry store beneath it. A test typically prepares
// files or registry values first, since a TVornwinRegistry takes them up when it is made, then
// lets one object go out of scope and looks at the result through a second object or through the
// store itself. Folder fallbacks, the icon library and history lists are checked the same way,
// with paths below the fixture's root. The prefix here is joined with a group name to give the
// full key, so it has to end in a backslash.
constexpr const char* kBase = "Software\\Vornay Software\\Configuration\\";

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Settings : public SettingsFolder {
 protected:
  // Reads through a store of its own and not through the object under test, so a value that object
  // merely remembers cannot pass for a stored one.
  settings::RegistryTree stored() const {
    return *settings::RegistryStore(settings::Hive::CurrentUser).read();
  }
};

// The object lives in a block of its own, so that its construction and destruction are both over
// before the store is read.
TEST_F(Settings, AFirstRunWritesEverySettingInItsGroup) {
  { TVornwinRegistry first; }
  settings::RegistryTree tree = stored();
  std::size_t count = 0;
  // Walks the definition table itself, so a setting added there is looked for without a change to
  // this loop. Only presence is tested: a null pointer means the value is missing.
  for (const SettingDefinition& d : SettingDefinitions()) {
    EXPECT_NE(tree.value(std::string(kBase) + std::string(d.group), d.name), nullptr) << d.name;
    ++count;
  }
  // Fixes the size of the table: adding or removing a definition has to change this number too,
  // which catches an entry lost by accident.
  EXPECT_EQ(count, 184u);
  EXPECT_EQ(tree.valueNames(std::string(kBase) + "Directories").back(), "Working Directory");
  EXPECT_TRUE(tree.keyExists(std::string(kBase) + "Handheld"));
  EXPECT_TRUE(tree.keyExists(std::string(kBase) + "DDA"));
  EXPECT_EQ(tree.text(std::string(kBase) + "Restricted", "Cell2", ""), "Address");
  // A real is stored as the eight bytes of its double, lowest byte first. 120 is 1.875 x 2^6, so
  // its exponent field is 1029 or 0x405 and its first mantissa digit is E, which puts 0x5E and
  // 0x40 at the end.
  EXPECT_EQ(tree.binary(std::string(kBase) + "CAD", "Scale", {}),
            (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0x5E, 0x40}));
}

// The first object ends with its block, so what the second one returns has come through the store.
// The values before the setters are the defaults of a first run.
TEST_F(Settings, EveryKindReadsBackAsWritten) {
  {
    TVornwinRegistry first;
    EXPECT_EQ(first.Real(setting::cad::Scale), 120);
    EXPECT_EQ(first.Integer(setting::cad::GridColor), 9004);
    EXPECT_TRUE(first.Boolean(setting::always_show::Readme));
    EXPECT_EQ(first.Text(setting::cad::Readme), "Version 2 Readme.TXT");
    // 96.25 has an exact binary form, so the later comparison needs no tolerance.
    first.SetReal(setting::cad::Scale, 96.25);
    // A negative number, because the store keeps integers as unsigned 32-bit values and the sign
    // has to survive the way there and back.
    first.SetInteger(setting::printing::XOffset, -15);
    first.SetBoolean(setting::cad::GridOn, true);
    first.SetText(setting::form_prompts::City, "Town \xC3\xA9");
    first.SetText(setting::restricted::Cell0, "Name");
  }
  TVornwinRegistry second;
  EXPECT_EQ(second.Real(setting::cad::Scale), 96.25);
  EXPECT_EQ(second.Integer(setting::printing::XOffset), -15);
  EXPECT_TRUE(second.Boolean(setting::cad::GridOn));
  EXPECT_EQ(second.Text(setting::form_prompts::City), "Town \xC3\xA9");
  EXPECT_EQ(second.Text(setting::restricted::Cell0), "Name");
  // Defaults return Scale from 96.25 to 120, while the restricted cell still reads "Name"
  // afterwards.
  second.SetDefaults();
  EXPECT_EQ(second.Real(setting::cad::Scale), 120);
  EXPECT_EQ(second.Text(setting::restricted::Cell0), "Name");
}

TEST_F(Settings, SettingsThatCannotBeWrittenAreKeptForTheRun) {
  // A plain file takes the place where the registry folder belongs, so the folder cannot be made
  // and writing fails.
  const std::filesystem::path blocked = root / "config" / "registry";
  std::filesystem::create_directories(blocked.parent_path());
  std::ofstream(blocked) << "in the way";
  // Emptied so that the count below covers this test alone.
  win::clearRecordedMessageBoxes();
  {
    TVornwinRegistry first;
    first.SetInteger(setting::printing::XOffset, -15);
  }
  TVornwinRegistry second;
  EXPECT_EQ(second.Integer(setting::printing::XOffset), -15);
  // Two objects have met the blocked folder by now, yet the user is told once.
  EXPECT_EQ(win::recordedMessageBoxes().size(), 1u);
  // Written when the folder can be made again, leaving no hive in memory for later tests.
  std::filesystem::remove(blocked);
  second.SaveSettings();
  // The dword is unsigned, so -15 is stored as 2^32 - 15 = 4294967281.
  EXPECT_EQ(stored().dword(std::string(kBase) + "Printing", "X Offset", 0),
            static_cast<std::uint32_t>(-15));
}

// Three cases at once: a folder that can be made is made and kept, one that cannot be made falls
// back to WindowsFolder, and a missing program folder gives way to ProgramFolder().
TEST_F(Settings, DirectoriesAreMadeOrFallBack) {
  std::filesystem::path wanted = root / "made" / "open";
  std::filesystem::path blocker = root / "file";
  std::ofstream(blocker) << "x";
  // The values must be in the store before the object is made, since it reads and checks the
  // folders during construction.
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    std::string key = std::string(kBase) + "Directories";
    tree.setValue(key, "Open File Directory", wanted.string() + "/");
    // No folder can be made below a plain file, whatever rights the test runs with, so this path
    // fails reliably.
    tree.setValue(key, "Save File Directory", (blocker / "impossible").string());
    tree.setValue(key, "Program Directory", (root / "gone").string());
  });
  TVornwinRegistry loaded;
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  EXPECT_EQ(loaded.Text(setting::directories::OpenFileDirectory), wanted.string() + "/");
  EXPECT_EQ(loaded.Text(setting::directories::SaveFileDirectory), loaded.WindowsFolder);
  EXPECT_EQ(loaded.Text(setting::directories::ProgramDirectory), ProgramFolder());
  // This one was not put in the store, so it shows the default, which is built on the program
  // folder.
  EXPECT_EQ(loaded.Text(setting::directories::AutoSaveDirectory),
            ProgramFolder() + "DATA/AUTOSAVE");
  EXPECT_EQ(loaded.WindowsFolder, (root / "config").string() + "/");
}

// A new user's icon folder starts as a copy of the library installed beside the engine's
// data; a folder the user has, even emptied, is left as it is.
TEST_F(Settings, AMissingIconFolderStartsAsACopyOfTheInstalledLibrary) {
  const std::filesystem::path installed = root / "installed" / "ICONS";
  std::filesystem::create_directories(installed / "Favorites");
  std::filesystem::create_directories(installed / "Bath");
  std::ofstream(installed / "Favorites" / "Chair.VNI") << "chair";
  std::ofstream(installed / "Bath" / "Tub.VNI") << "tub";
  // Set before the first object is made, because the copy happens while that object starts; the
  // variable names the folder that holds ICONS, not ICONS itself.
  const ScopedEnvironment link{"KVLINK", root / "installed"};
  const std::filesystem::path icons = root / "data" / "ICONS";
  {
    TVornwinRegistry first;
    EXPECT_EQ(first.Text(setting::directories::IconsDirectory), icons.string() + "/");
  }
  EXPECT_EQ(readAll(icons / "Favorites" / "Chair.VNI"), "chair");
  EXPECT_EQ(readAll(icons / "Bath" / "Tub.VNI"), "tub");
  // A leftover under this name would mean that the copy did not run to its end.
  EXPECT_FALSE(std::filesystem::exists(root / "data" / "ICONS.partial"));

  // ICONS itself still exists without Bath, so the next start must not copy the library again and
  // bring back what the user removed.
  std::filesystem::remove_all(icons / "Bath");
  { TVornwinRegistry again; }
  EXPECT_FALSE(std::filesystem::exists(icons / "Bath")) << "the user's own folder is kept";

  // Now both the user's folder and the library are gone: there is nothing to copy, but the folder
  // still has to exist afterwards.
  std::filesystem::remove_all(icons);
  std::filesystem::remove_all(installed);
  { TVornwinRegistry withoutLibrary; }
  EXPECT_TRUE(std::filesystem::is_directory(icons)) << "made empty";
  EXPECT_TRUE(std::filesystem::is_empty(icons));
}

TEST_F(Settings, HistoryListsStopAtAGapAndAreReplacedWhole) {
  TVornwinRegistry registry;
  EXPECT_TRUE(registry.ReadHistoryList("GLA1").empty());
  settings::RegistryStore(settings::Hive::CurrentUser).update([](settings::RegistryTree& tree) {
    std::string key = std::string(kBase) + "DDA\\GLA1";
    // H3 is left out on purpose: reading goes H1, H2 and stops at the gap, so H4 is not returned
    // although it is stored.
    for (const char* name : {"H1", "H2", "H4"})
      tree.setValue(key, name, std::string(name) + "-area");
  });
  // Asked for in lower case although the key was written as GLA1: key names are matched without
  // regard to case.
  EXPECT_EQ(registry.ReadHistoryList("gla1"), (std::vector<std::string>{"H1-area", "H2-area"}));

  registry.WriteHistoryList("P/P", {"a", "b", "c", "d", "e"});
  // Three entries after five: H4 and H5 of the longer list must go, or the next reading would
  // return x, y, z, d, e.
  registry.WriteHistoryList("P/P", {"x", "y", "z"});
  // Only the backslash separates keys, so P/P is one key below DDA and not two.
  EXPECT_EQ(stored().valueNames(std::string(kBase) + "DDA\\P/P"),
            (std::vector<std::string>{"H1", "H2", "H3"}));
  EXPECT_EQ(registry.ReadHistoryList("P/P"), (std::vector<std::string>{"x", "y", "z"}));
}

// True when both settings have the same value: inside with counterclockwise gives false, neither
// inside nor clockwise gives true.
TEST_F(Settings, InsideEqualsClockwise) {
  TVornwinRegistry registry;
  registry.SetBoolean(setting::cad::DimensionsInside, true);
  registry.SetBoolean(setting::cad::Clockwise, false);
  EXPECT_FALSE(registry.InsideEqualsClockwise());
  registry.SetBoolean(setting::cad::DimensionsInside, false);
  EXPECT_TRUE(registry.InsideEqualsClockwise());
}

}  // namespace
}  // namespace vorn
