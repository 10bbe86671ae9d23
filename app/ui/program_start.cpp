// The program from start to end: settings, code table, built-in areas and frame made in order
// and freed in reverse, and escaping exceptions shown by the frame.

#include "app/ui/program_start.h"

#include <algorithm>
#include <iterator>

#include "app/model/area_code_table.h"
#include "app/model/debug_server.h"
#include "app/model/fixed_area_types.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/trace.h"
#include "app/ui/main_form.h"
#include "app/ui/passwords.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// The frame among the application's windows; none before it is made and after it goes.
TMainForm* frameWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* frame = dynamic_cast<TMainForm*>(window)) return frame;
  return nullptr;
}

}  // namespace

bool TVornApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    if (TMainForm* frame = frameWindow()) frame->AppException(&error);
  } catch (...) {
    if (TMainForm* frame = frameWindow()) frame->AppException(nullptr);
  }
  return false;
}

ProgramStart::ProgramStart(const std::vector<std::string>& given) {
  settings_ = std::make_unique<TVornwinRegistry>();
  Program().VornwinRegistry = settings_.get();
  debugServer_ = std::make_unique<TDebugServer>(given, "");
  // The debug client alone reads its switch: the file names and integrations come after.
  std::vector<std::string> arguments;
  std::ranges::remove_copy_if(given, std::back_inserter(arguments), IsDebugSwitch);
  Program().DebugServer = debugServer_.get();
  CurrentPageScope::MakeCurrent(nullptr);
  loadAreaCodeTable();
  CreateFixedAreaTypes(*table_);
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  frame_ = std::make_unique<TMainForm>();
  frame_->SetProgramArguments(arguments);
  LoadPasswords();
  frame_->OfferBackupRestore();
  if (arguments.empty())
    frame_->OpenDefineAreaDialog();
  else
    frame_->ProcessCommandLine(arguments);
}

ProgramStart::~ProgramStart() {
  frame_.reset();
  Program().DDAList = nullptr;
  table_.reset();
  Program().DebugServer = nullptr;
  debugServer_.reset();
  Program().VornwinRegistry = nullptr;
  settings_.reset();
}

// A damaged table file is reported and left as it is; the program goes on with the
// default table.
void ProgramStart::loadAreaCodeTable() {
  table_ = std::make_unique<TDDAList>(Program());
  Program().DDAList = table_.get();
  table_->FileName = kAreaCodeTableFile;
  try {
    table_->LoadFromFile();
  } catch (const std::exception& error) {
    const std::string text = std::string("The area code table ") + kAreaCodeTableFile +
                             " could not be read; the default table is used.\n" + error.what();
    MessageBoxA(nullptr, win::utf8ToCp1252(text).c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
    table_->LoadDefaults();
  }
}

}  // namespace vorn
