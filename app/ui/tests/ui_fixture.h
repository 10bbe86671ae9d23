#pragma once
// The program as it starts: settings in a folder of the test's own, the area code
// table, the built-in definitions and the frame, with no sketch window yet.

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_form.h"
#include "app/ui/main_form.h"

#include "app/sketch/sketch_panel.h"
#include "app/ui/program_start.h"
#include "platform/dde/service_folder.h"
#include "platform/settings/tests/settings_folder.h"
#include "platform/win/message_box.h"

namespace vorn {

// The frame's widget or action of that object name.
template <class T>
T* FrameChild(const TMainForm& frame, const char* name) {
  return frame.findChild<T*>(QString::fromLatin1(name));
}

// The item of that object name in the window's main menus, or null.
inline QAction* MainMenuItem(TSketchForm& form, const char* name) {
  for (const QMenu* menu : form.Menus().MainMenu1())
    if (auto* found = menu->findChild<QAction*>(QString::fromLatin1(name))) return found;
  return nullptr;
}

class ProgramFixture : public SettingsFolder {
 protected:
  // The first window opens without the define-area prompt: the tests drive it
  // themselves, and the tests of the prompt switch it on.
  void SetUp() override {
    SettingsFolder::SetUp();
    // The program's DDE services listen here, not in the user's own folder.
    ddeFolder = std::filesystem::temp_directory_path() / ("vorn-dde-" + std::to_string(::getpid()));
    dde::overrideServiceFolder(ddeFolder);
    TVornwinRegistry settings;
    settings.SetBoolean(setting::cad::ShowDefineAreaDialogOnStartup, false);
  }
  void TearDown() override {
    program.reset();
    win::setMessagePresenter({});
    win::clearRecordedMessageBoxes();
    dde::overrideServiceFolder(std::nullopt);
    std::filesystem::remove_all(ddeFolder);
    SettingsFolder::TearDown();
  }
  void start() {
    program = std::make_unique<ProgramStart>(std::vector<std::string>{});
    QApplication::processEvents();
  }
  std::unique_ptr<ProgramStart> program;
  std::filesystem::path ddeFolder;
};

// The program started with its first sketch window, active.
class SketchWindowFixture : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    start();
    frame = &program->MainWindow();
    form = GetActiveSketchForm();
    ASSERT_NE(form, nullptr);
  }
  TSketchFile& sketch() { return *form->Panel()->Instance.Block->SketchFile; }
  TSketchPage& page() { return *sketch().CurrentPage; }
  TCommandSet& commands() { return form->Panel()->CommandSet(); }
  // A move and a press of the left button at the world point, as the panel sends them.
  void click(const pnt_2d& at) {
    SketchCursor cursor{};
    cursor.World = cursor.WorldRaw = cursor.WorldSnapped = at;
    SketchMessage record{};
    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN}) {
      record.message = message;
      commands().ProcessMessage(record, cursor);
    }
  }
  QString caption() const { return form->Window()->windowTitle(); }
  // Answers every box with the button and keeps the questions asked.
  void answer(int button) {
    win::setMessagePresenter([this, button](const win::MessageBoxRequest& request) {
      questions.push_back(request.text);
      return button;
    });
  }
  TMainForm* frame = nullptr;
  TSketchForm* form = nullptr;
  std::vector<std::string> questions;
};

}  // namespace vorn
