// The program's base forms, keeping their placement (and an expanded height) between runs.

#include "app/dialogs/my_form.h"

#include "app/model/settings.h"
#include "app/model/trace.h"
#include "platform/settings/ini_file.h"

namespace vorn {
namespace {

constexpr const char* kSection = "windowstates";
constexpr std::size_t kClassNameLength = 40;

}  // namespace

std::filesystem::path ProgramIniFile() {
  return std::filesystem::path(ProgramFolder()) / "vornwin2.INI";
}

// The key prefix must be set before RestoreWindowState runs, as it builds its keys from it.
// heightKey_ is still "height" here, so an expandable form opens at its normal height.
TMyForm::TMyForm(std::string className, QWidget* parent)
    : QDialog(parent), keyPrefix_(className.substr(0, kClassNameLength)) {
  RestoreWindowState();
}

// An exception leaving a destructor would end the program, so a failed save is logged and the
// placement is lost instead.
TMyForm::~TMyForm() {
  try {
    SaveWindowState();
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Vnform.TMyForm.Destroy: ") + error.what());
  }
}

std::string TMyForm::Key(const char* suffix) const { return keyPrefix_ + suffix; }

void TMyForm::RestoreWindowState() {
  const settings::IniFile ini(ProgramIniFile());
  // State 0, the default, leaves the window state as it is; the form's present geometry serves as
  // default below.
  switch (ini.readInteger(kSection, Key("state"), 0)) {
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowNoState); break;
    case 3: setWindowState(Qt::WindowMaximized); break;
    default: break;
  }
  const int top = ini.readInteger(kSection, Key("top"), y());
  const int left = ini.readInteger(kSection, Key("left"), x());
  const int height = ini.readInteger(kSection, Key(heightKey_), this->height());
  const int width = ini.readInteger(kSection, Key("width"), this->width());
  move(left, top);
  resize(width, height);
}

void TMyForm::SaveWindowState() {
  std::filesystem::create_directories(ProgramIniFile().parent_path());
  settings::IniFile ini(ProgramIniFile());
  // Minimized is tested first because a Qt window can be minimized and maximized at once. These
  // codes must match the cases in RestoreWindowState.
  const int state = isMinimized() ? 1 : isMaximized() ? 3 : 2;
  ini.writeInteger(kSection, Key("state"), state);
  ini.writeInteger(kSection, Key("top"), y());
  ini.writeInteger(kSection, Key("left"), x());
  ini.writeInteger(kSection, Key(heightKey_), height());
  ini.writeInteger(kSection, Key("width"), width());
}

// The key changes between saving and restoring; changed earlier, the old height would be stored
// under the new mode's key.
void TMyExpandForm::SetExpand(bool value) {
  SaveWindowState();
  expand_ = value;
  heightKey_ = value ? "expandheight" : "height";
  RestoreWindowState();
}

}  // namespace vorn
