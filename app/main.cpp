// vornwin2: the sketching program.

#include "app/model/engine_data.h"
#include "app/ui/main_form.h"
#include "app/ui/program_start.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/ui/desktop_sounds.h"
#include "platform/ui/input_services.h"
#include "platform/ui/modal_focus.h"
#include "platform/win/beep.h"
#include "platform/win/message_box.h"
#include "platform/win/wave_audio.h"

namespace {

// Message boxes of the program shown to the user.
int presentMessageBox(const win::MessageBoxRequest& request) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromStdString(request.caption));
  box.setText(QString::fromStdString(request.text));
  switch (request.style & MB_TYPEMASK) {
    case MB_YESNOCANCEL:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
  }
}

}  // namespace

int main(int argc, char** argv) {
  vorn::TVornApplication application(argc, argv);
  win::setMessagePresenter(presentMessageBox);
  vorn::LocateEngineData(QCoreApplication::applicationDirPath().toStdString());
  ui::installDesktopInputServices();
  ui::installDesktopSounds(&QApplication::beep);
  ui::installModalFocusReturn();
  std::vector<std::string> arguments;
  for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
  int result = 0;
  {
    vorn::ProgramStart program(arguments);
    program.MainWindow().show();
    result = application.exec();
  }
  win::setMessagePresenter({});
  win::setBeepSound({});
  win::setWaveOutput({});
  return result;
}
