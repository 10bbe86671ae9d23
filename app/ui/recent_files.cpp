// The list of recently closed files, newest first, kept in the settings store and shown
// after "E&xit" in the File menu.

#include "app/ui/recent_files.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <filesystem>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/file_types.h"
#include "app/ui/main_form.h"
#include "app/ui/open_commands.h"
#include "platform/settings/registry_store.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Every change to the list is a full round trip: RecentFiles reads the names from the current
// user's registry tree, the caller edits the vector, and storeList writes it back whole. The File
// menu is rebuilt from the same list, and clicking an entry opens or creates the file and then
// takes the entry out. Entries are compared with SameFileName, so adding a listed file moves it to
// the front.
constexpr std::size_t kMaximumEntries = 9;

std::string listKey() {
  return (Program().VornwinRegistry ? Program().VornwinRegistry->BaseKey()
                                    : std::string("Software\\Vornay Software\\Configuration\\")) +
         "Windows\\MRUList";
}

// Stored names count from one: index 0 is "Item1".
std::string valueName(std::size_t index) { return "Item" + std::to_string(index + 1); }

void storeList(const std::vector<std::string>& names) {
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    // Deleting the key first clears values that a shorter list would not overwrite. Going from
    // five names to four would otherwise leave the old Item5 to be read again.
    tree.deleteKey(listKey());
    tree.createKey(listKey());
    for (std::size_t index = 0; index < names.size(); ++index)
      tree.setValue(listKey(), valueName(index), names[index]);
  });
}

void removeEntry(std::vector<std::string>& names, const std::string& name) {
  std::erase_if(names, [&](const std::string& entry) { return SameFileName(entry, name); });
}

}  // namespace

std::vector<std::string> RecentFiles() {
  const auto tree = settings::RegistryStore(settings::Hive::CurrentUser).read();
  std::vector<std::string> names;
  for (std::size_t index = 0; index < kMaximumEntries; ++index) {
    std::string name = tree->text(listKey(), valueName(index), "");
    // The first missing or empty item ends the list, so items must be stored without gaps.
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  return names;
}

void AddToRecentFiles(const std::string& fileName) {
  if (IsUntitledName(fileName)) return;
  // Adding a dummy name and taking the parent drops a trailing separator, so the folder compares
  // equal to a file's parent path whether or not the setting ends in one.
  const std::filesystem::path folder =
      (std::filesystem::path(OpenFileFolder()) / "x").lexically_normal().parent_path();
  const std::filesystem::path path =
      std::filesystem::path(InFolder(OpenFileFolder(), fileName)).lexically_normal();
  const std::string entry = path.parent_path() == folder ? path.filename().string() : path.string();
  std::vector<std::string> names = RecentFiles();
  removeEntry(names, entry);
  names.insert(names.begin(), entry);
  if (names.size() > kMaximumEntries) names.resize(kMaximumEntries);
  storeList(names);
}

void RemoveFromRecentFiles(const std::string& fileName) {
  std::vector<std::string> names = RecentFiles();
  removeEntry(names, fileName);
  storeList(names);
}

void TMainForm::MRUFileListClick(const std::string& fileName) {
  const std::string name = InFolder(OpenFileFolder(), fileName);
  if (std::filesystem::exists(name))
    OpenFileByType(name);
  else if (MessageBoxA(nullptr, "File does not exist.  Create?", "Query", MB_YESNO) == IDYES)
    OpenSketchFileWindow(*this, name, false);
  // The entry goes whatever the answer was, even when the user declines to create the file.
  RemoveFromRecentFiles(fileName);
}

void TMainForm::refillRecentMenu() {
  const QList<QAction*> items = fileMenu_->actions();
  // Everything after the exit item belongs to this list and is removed first, so nothing else may
  // be placed below it in the menu.
  for (qsizetype index = items.indexOf(exitItem_) + 1; index < items.size(); ++index) {
    fileMenu_->removeAction(items[index]);
    items[index]->deleteLater();
  }
  if (!recentFilesEnabled_) return;
  const std::vector<std::string> names = RecentFiles();
  for (std::size_t index = 0; index < names.size(); ++index) {
    // The file name is filled in last, so a percent sign in it is not taken for a place marker.
    const QString caption =
        QStringLiteral("&%1 %2").arg(index + 1).arg(QString::fromStdString(names[index]));
    connect(fileMenu_->addAction(caption), &QAction::triggered, this,
            [this, name = names[index]] { MRUFileListClick(name); });
  }
}

}  // namespace vorn
