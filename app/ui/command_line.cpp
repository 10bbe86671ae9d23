// The program's arguments: a sketch to open, or the start of one of the two
// integrations with a forms program (the INI exchange file, or a partner window).

#include <QString>
#include <array>
#include <filesystem>

#include "app/model/advise.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/file_types.h"
#include "app/ui/integration_services.h"
#include "app/ui/macro_commands.h"
#include "app/ui/main_form.h"
#include "app/ui/open_commands.h"

namespace vorn {
namespace {

// Decides from the first two arguments what the main window opens at start. An X as second
// argument selects the INI exchange, any other second argument is passed on as the partner window,
// and a single argument is simply opened. The tests run in that order, and each integration
// returns before the next case. Every route opens files through openBound. A failed exchange only
// leaves a code in iniIntegrationError_; FormPaint acts on it later, when the window paints.
QString upper(const std::string& text) { return QString::fromStdString(text).toUpper(); }

// A relative name is resolved against the working directory; the file need not exist.
std::string absolute(const std::string& fileName) {
  return std::filesystem::absolute(fileName).string();
}

// Unless a window shows it already, the file opens bound to the DDE client: sketches
// by their full name, handheld files as given unless asked otherwise.
void openBound(TMainForm& frame, const std::string& fileName, bool handheldMadeAbsolute) {
  // A file of any other type opens nothing and raises no error here.
  const int type = GetFileTypeCode(fileName);
  if (type == kSketchType || type == kOlderSketchType) {
    const std::string name = absolute(fileName);
    if (!CanOpenFile(frame.Windows(), name)) return;
    if (TSketchForm* form = OpenSketchFileWindow(frame, name, true)) form->RefreshScreen2Click();
  } else if (type == kHandheldType) {
    const std::string name = handheldMadeAbsolute ? absolute(fileName) : fileName;
    if (CanOpenFile(frame.Windows(), name)) OpenHandheldFileWindow(frame, name, true);
  }
}

std::string exchangeFileName(const std::string& argument) {
  return InFolder(OpenFileFolder(), argument);
}

}  // namespace

void TMainForm::ProcessCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty() || upper(arguments[0]) == QLatin1String("-NONAME")) return;
  for (const std::string& argument : arguments)
    if (upper(argument) == QLatin1String("-MINIMIZE")) {
      setWindowState(Qt::WindowMinimized);
      break;
    }
  if (upper(arguments[0]) == QLatin1String("-MINIMIZE")) return;

  std::string sketchName = arguments[0];
  // The comparison is in upper case: "plan" and "plan.u2d" both become "plan.VN2", while
  // "plan.vn2" keeps its spelling.
  const QString extension = upper(FileExtension(sketchName));
  if (extension.isEmpty() || extension == QLatin1String(".U2D"))
    sketchName = ChangeFileExtension(sketchName, ".VN2");

  if (arguments.size() > 1 &&
      (upper(arguments[1]) == QLatin1String("X") || upper(arguments[1]) == QLatin1String("-X"))) {
    // The name comes from the raw argument, since sketchName may have been given a sketch
    // extension above.
    const std::string exchangeFile = exchangeFileName(arguments[0]);
    if (!std::filesystem::exists(exchangeFile)) {
      iniIntegrationError_ = 1;
      return;
    }
    const std::string named = ReadIniSketchFileName(exchangeFile);
    // An exchange file that names no sketch is an error only if it has no database record either;
    // with a record the method ends quietly and opens nothing.
    if (named.empty()) {
      if (ReadIniSketchDbRecord(exchangeFile).empty()) iniIntegrationError_ = 2;
      return;
    }
    openBound(*this, named, false);
    // The subject is imported into the active sketch, so this has to come after the opening.
    if (TSketchForm* active = GetActiveSketchForm(); active && active->Panel())
      iniExchange_.ReadIniImportSubject(active->Panel()->Instance, exchangeFile);
    iniIntegrationError_ = 0;
    return;
  }

  if (arguments.size() > 1) {
    static const std::array<const char*, 6> kFileItemsOff{
        "Menu;[&New];OFF",        "Menu;[&Open...];OFF", "Menu;[&Save...];OFF",
        "Menu;[S&ave As...];OFF", "Menu;[C&lose];OFF",   "Menu;[&Close All];OFF"};
    try {
      windowIntegration_.StartWindowIntegration(arguments[1]);
      openBound(*this, sketchName, false);
      // The partner is notified and the file commands go off only if the integration is in force
      // once the sketch has been opened.
      if (Program().WindowIntegrationState != 0) {
        windowIntegration_.NotifyIntegrationWindow(Handle(), 0);
        for (const char* command : kFileItemsOff) ExecuteMacroCommand(*this, command);
      }
    } catch (const std::exception&) {
      // A failure anywhere above ends the integration, and the program carries on without it.
      windowIntegration_.EndWindowIntegration();
    }
    return;
  }

  openBound(*this, sketchName, true);
  TSketchForm* active = GetActiveSketchForm();
  // Only a sketch that isn't on disk yet starts with the define-area dialog, and only if the
  // setting asks for it.
  if (active && Program().VornwinRegistry &&
      Program().VornwinRegistry->Boolean(setting::cad::ShowDefineAreaDialogOnStartup) &&
      !std::filesystem::exists(active->FileName())) {
    FDefineAreaOnStart = true;
    OpenDefineAreaDialog();
  }
}

// The error is written where the exchange file was looked for, reported once, and
// ends the program.
void TMainForm::FormPaint() {
  if (iniIntegrationError_ == 0) return;
  const std::string text = WriteIniIntegrationError(
      iniIntegrationError_, iniExchange_,
      programArguments_.empty() ? "" : exchangeFileName(programArguments_[0]));
  // The code is cleared before the message appears: a message over the window can cause another
  // paint, which would otherwise report the error a second time.
  iniIntegrationError_ = 0;
  AdviseMessage(text);
  close();
}

}  // namespace vorn
