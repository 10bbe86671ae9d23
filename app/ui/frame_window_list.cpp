// The frame's sketch windows as the sketch windows ask after them: the draw area they
// fill, the untitled numbering, Save of one window, the exchange file, the integration's
// partners and what printing needs of the frame.

#include "app/program/program.h"
#include "app/ui/frame_window_list.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/integration/window_integration.h"
#include "app/model/advise.h"
#include "app/model/settings.h"
#include "app/dialogs/print_dialog.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_form_window.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/ui/backups.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/file_types.h"
#include "app/ui/help.h"
#include "app/ui/integration_services.h"
#include "app/ui/main_form.h"
#include "app/ui/open_commands.h"
#include "app/ui/recent_files.h"
#include "app/ui/save_commands.h"

namespace vorn {

int FrameWindowList::GetDrawAreaWidth() const {
  int width = frame_.width();
  if (!frame_.FullScreen1()->isChecked()) {
    // The bars of one side share a column: each side takes its widest bar.
    int left = 0, right = 0, leftDocks = 0, rightDocks = 0;
    for (QToolBar* bar : frame_.findChildren<QToolBar*>())
      if (bar->isVisible()) {
        if (frame_.toolBarArea(bar) == Qt::LeftToolBarArea) left = std::max(left, bar->width());
        if (frame_.toolBarArea(bar) == Qt::RightToolBarArea) right = std::max(right, bar->width());
      }
    for (QDockWidget* dock : frame_.findChildren<QDockWidget*>())
      if (dock->isVisible() && !dock->isFloating()) {
        int& side = frame_.dockWidgetArea(dock) == Qt::LeftDockWidgetArea ? leftDocks : rightDocks;
        side = std::max(side, dock->width());
      }
    width -= left + right + leftDocks + rightDocks;
  }
  return width;
}

int FrameWindowList::GetDrawAreaHeight() const {
  const QMenuBar* menus = frame_.menuBar();
  int height =
      frame_.height() - (menus->isVisible() ? menus->height() : 0) - frame_.statusBar()->height();
  if (!frame_.FullScreen1()->isChecked())
    for (QToolBar* bar : frame_.findChildren<QToolBar*>())
      if (bar->isVisible() && (frame_.toolBarArea(bar) == Qt::TopToolBarArea ||
                               frame_.toolBarArea(bar) == Qt::BottomToolBarArea))
        height -= bar->height();
  return height;
}

std::string FrameWindowList::GetWindowNumberText() const {
  return std::string(1, static_cast<char>('0' + FUntitledNumber / 10)) +
         static_cast<char>('0' + FUntitledNumber % 10);
}

void FrameWindowList::NextWindowNumber() {
  FUntitledNumber = FUntitledNumber >= 99 ? 1 : FUntitledNumber + 1;
}

std::vector<TSketchForm*> FrameWindowList::SketchForms() const {
  std::vector<TSketchForm*> forms;
  for (QMdiSubWindow* sub : frame_.ClientArea()->subWindowList())
    if (auto* window = dynamic_cast<TSketchFormWindow*>(sub); window && !window->isHidden())
      forms.push_back(&window->Form());
  return forms;
}

TSketchForm* FrameWindowList::LiveSketchForm() const {
  // A window that is closing is no longer there for the buttons.
  const std::vector<TSketchForm*> open = SketchForms();
  TSketchForm* form = GetActiveSketchForm();
  return form && std::find(open.begin(), open.end(), form) != open.end() ? form : nullptr;
}

// Windows whose name no sketch writer serves, and restored windows, which carry no
// folder, are saved through Save As rather than written nowhere or into whatever
// folder the program runs in.
bool FrameWindowList::SaveSketchForm(TSketchForm& form) {
  bool written = false;
  Handled("Virovir.TMainForm.mnuSaveClick", [&] {
    const std::string name = form.FileName();
    const int type = GetFileTypeCode(name);
    const bool untitled = IsUntitledName(name) && !IsBackupFile(name);
    if (untitled || !HasFolder(name))
      written = frame_.SaveSketchFormAs(form);
    else if (type == kSketchType || type == kOlderSketchType)
      written = SaveSketchFileSafe(form.Panel()->Instance, WithSketchExtension(name));
    else if (type == kHandheldType)
      written = SavePvnFileSafe(form, name);
    else
      written = frame_.SaveSketchFormAs(form);
    // The forms program's own save of a bound window would write the file a second
    // time; what it adds is that the program hears of the save when the window closes.
    const InstanceBlock* block = form.Block();
    if (written && block && (block->IntegrationFlags & kBoundToDdeClient))
      savedForIntegration_ = true;
  });
  return written;
}

// The exchange file is where the start looked for it.
void FrameWindowList::WriteIniExport(TSketchForm& form) {
  const std::vector<std::string>& arguments = frame_.ProgramArguments();
  if (!form.Panel() || arguments.empty()) return;
  frame_.IniFiles().WriteIniExport(form.Panel()->Instance,
                                   InFolder(OpenFileFolder(), arguments.front()));
}

void FrameWindowList::RefreshIntegrationData(TSketchForm& form) {
  const InstanceBlock* block = form.Block();
  if (!block) return;
  try {
    if (block->IntegrationFlags & kBoundToDdeClient) frame_.Dde().PostAllDdeAdvises(form);
    if (block->IntegrationFlags & kBoundToWindowIntegration)
      frame_.Partner().SendIntegrationData(form, false);
  } catch (const std::exception&) {
    AdviseMessage("Unable to execute function: RefreshIntegrationData");
  }
}

void FrameWindowList::SignalIntegrationWindow() { frame_.Partner().SignalIntegrationWindow(); }

void FrameWindowList::RenewPartnerFileNo(const std::string& topic) {
  partnerFileNumber_.Renew(topic);
}

void FrameWindowList::AddToRecentFiles(const std::string& fileName) {
  vorn::AddToRecentFiles(fileName);
}

PrintServices FrameWindowList::PrintingServices() {
  PrintServices services;
  services.AskSubject = [this](SketchWindow& window) {
    return AskSubjectInformation(window, &frame_);
  };
  // The PDF printer writes the file chosen here; the sketch's own name is proposed.
  services.AskOutputFile = [this](SketchWindow& window) -> std::optional<std::string> {
    const auto& form = static_cast<TSketchForm&>(window);
    const std::string folder =
        Program().VornwinRegistry->Text(setting::directories::SaveFileDirectory);
    const std::string proposed = std::filesystem::path(form.FileName()).stem().string() + ".pdf";
    const std::optional<std::string> chosen = RunTypedSaveDialog(
        &frame_, {"Print to File", "(*.PDF) PDF files", "pdf", folder, proposed});
    return chosen ? std::optional<std::string>(InFolder(folder, *chosen)) : std::nullopt;
  };
  services.ShowHelp = [] { ShowHelpIndex(); };
  return services;
}

}  // namespace vorn
