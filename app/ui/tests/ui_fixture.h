#pragma once
// The program as it starts: settings in a folder of the test's own, the area code
// table, the built-in definitions and the frame, with no sketch window yet.

#include <QApplication>
#include <memory>

#include "app/ui/program_start.h"
#include "platform/settings/tests/settings_folder.h"
#include "platform/win/message_box.h"

namespace vorn {

class ProgramFixture : public SettingsFolder {
 protected:
  void TearDown() override {
    program.reset();
    win::setMessagePresenter({});
    win::clearRecordedMessageBoxes();
    SettingsFolder::TearDown();
  }
  void start() {
    program = std::make_unique<ProgramStart>(std::vector<std::string>{});
    QApplication::processEvents();
  }
  std::unique_ptr<ProgramStart> program;
};

}  // namespace vorn
