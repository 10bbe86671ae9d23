// Auto-save backups of modified sketches: their names and folder, the timer that writes them,
// their restore at start and their removal.

#include "app/ui/backups.h"

#include <QApplication>
#include <algorithm>
#include <filesystem>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_store.h"
#include "app/model/trace.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/auto_save_dialog.h"
#include "app/ui/file_types.h"
#include "app/ui/main_form.h"
#include "app/ui/open_commands.h"

namespace vorn {
namespace {

constexpr const char* kBackupExtension = ".VNB";

// Keeps a setting and puts it back however the scope ends.
class KeptText {
 public:
  explicit KeptText(Setting<std::string> key)
      : key_(key), value_(Program().VornwinRegistry->Text(key)) {}
  ~KeptText() { Program().VornwinRegistry->SetText(key_, value_); }
  KeptText(const KeptText&) = delete;
  KeptText& operator=(const KeptText&) = delete;

 private:
  Setting<std::string> key_;
  std::string value_;
};

}  // namespace

std::string AutoSaveFolder() {
  if (!Program().VornwinRegistry) return {};
  std::string folder = Program().VornwinRegistry->Text(setting::directories::AutoSaveDirectory);
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return {};
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string BackupFileName(const TSketchForm& form, const FrameWindows& windows) {
  const std::string folder = AutoSaveFolder();
  if (folder.empty()) return {};
  const std::string base = BaseName(form.FileName());
  int uses = 1;
  for (const TSketchForm* other : windows.SketchForms()) {
    if (other == &form) break;
    if (SameFileName(BaseName(other->FileName()), base)) ++uses;
  }
  return folder + base + (uses > 1 ? "-" + std::to_string(uses) : std::string()) + kBackupExtension;
}

bool IsBackupFile(const std::string& fileName) {
  return SameFileName(FileExtension(fileName), kBackupExtension);
}

std::vector<std::string> BackupFiles() {
  std::vector<std::string> files;
  const std::string folder = AutoSaveFolder();
  std::error_code error;
  if (!folder.empty())
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      if (entry.is_regular_file(error) && IsBackupFile(entry.path().string()))
        files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

void TMainForm::Timer1Timer() {
  const std::vector<TSketchForm*> forms = windows_->SketchForms();
  if (forms.empty() || !Program().VornwinRegistry) return;
  const std::string folder = AutoSaveFolder();
  if (folder.empty()) return;
  KeptText saveFolder(setting::directories::SaveFileDirectory);
  Program().VornwinRegistry->SetText(setting::directories::SaveFileDirectory, folder);
  for (TSketchForm* form : forms) {
    if (!form->IsModified()) continue;
    InstanceBlock& block = *form->Panel()->Instance.Block;
    const std::string ownName = block.InstanceFileName;
    Program().AutoSaving = true;
    const std::string backup = BackupFileName(*form, *windows_);
    SeenBackups.insert(backup);
    Save40File(form->Panel()->Instance, backup);
    block.InstanceFileName = ownName;
    Program().AutoSaving = false;
  }
}

// Whatever the command line holds: the backups of a killed run are the user's only copy
// of that work, and they are deleted at the end once seen.
void TMainForm::OfferBackupRestore() {
  FRestoringBackups = false;
  // A start with a command line serves a forms program that waits for its window: the
  // backups stay, unseen, for the next plain start.
  if (!Program().VornwinRegistry || !programArguments_.empty()) return;
  const std::vector<std::string> backups = BackupFiles();
  SeenBackups.insert(backups.begin(), backups.end());
  // Without backups there is nothing to offer or reopen, and no dialog is built for them
  // before the frame shows.
  if (backups.empty()) return;
  if (!Program().VornwinRegistry->Boolean(setting::always_show::AutoSaveDialog)) {
    RestoreBackups();
    return;
  }
  bool restore = false;
  {
    TAutoSaveDialog dialog(this);
    restore = dialog.HasFiles() && dialog.exec() == QDialog::Accepted;
  }
  if (!restore) return;
  FRestoringBackups = true;
  RestoreBackups();
}

// A restored window counts one change, so that closing it asks to save; it is named
// after its backup without a folder, and Save asks where it goes.
void TMainForm::RestoreBackupFile(const std::filesystem::path& file) {
  SeenBackups.insert(file.string());
  TSketchForm* form = OpenSketchFileWindow(*this, file.string(), false);
  if (!form) return;
  ++form->Panel()->Instance.Block->ChangeCount;
  NameSketchWindow(*form, ChangeFileExtension(file.filename().string(), ".VN2"));
  QApplication::processEvents();
}

void TMainForm::RestoreBackups() {
  for (const std::string& file : BackupFiles()) RestoreBackupFile(file);
  if (TSketchForm* active = GetActiveSketchForm()) active->RefreshScreen2Click();
}

// A backup that another run of the program wrote, or that appeared after the start, is
// left for the next start to offer.
void TMainForm::DeleteBackups() {
  for (const std::string& file : SeenBackups) {
    std::error_code error;
    std::filesystem::remove(file, error);
  }
}

}  // namespace vorn
