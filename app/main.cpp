// vornwin2: the sketching program.

#include "app/model/engine_data.h"
#include "app/ui/main_form.h"
#include "app/ui/message_box_presenter.h"
#include "app/ui/program_start.h"

#include <QApplication>

#include "platform/ui/desktop_sounds.h"
#include "platform/ui/input_services.h"
#include "platform/ui/modal_focus.h"
#include "platform/win/beep.h"
#include "platform/win/message_box.h"
#include "platform/win/wave_audio.h"

// The application object is made first, since applicationDirPath needs it, and the message
// presenter and input services are in place before the program starts.
int main(int argc, char** argv) {
  vorn::TVornApplication application(argc, argv);
  win::setMessagePresenter(vorn::PresentMessageBox);
  vorn::LocateEngineData(QCoreApplication::applicationDirPath().toStdString());
  ui::installDesktopInputServices();
  ui::installDesktopSounds(&QApplication::beep);
  ui::installModalFocusReturn();
  std::vector<std::string> arguments;
  // Starts at 1 to leave out the program's own name.
  for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
  int result = 0;
  {
    // The inner block destroys the program while the presenter, the sounds and the application
    // still exist, so its destructors can use them.
    vorn::ProgramStart program(arguments);
    program.MainWindow().show();
    result = application.exec();
  }
  win::setMessagePresenter({});
  win::setBeepSound({});
  win::setWaveOutput({});
  return result;
}
