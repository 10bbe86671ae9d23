#pragma once
// The program as a forms program finds it, for the fuzz targets of what its clients
// send: started on the offscreen platform with its settings, its DDE services and its
// save, open and program folders in a folder of the process's own, with one sketch
// window bound to the client and to the window of a partner (fuzz_partner.h). Made on
// the first call and kept for the process's life; after each input the frame is brought
// back to that state.
//
// A client's text may name any file and may start commands that wait for the user.
// The fuzzer's texts are kept to names inside the folder (no path separator, no drive)
// and leave out the commands that open a dialog (printing, the define-area dialogs);
// questions are answered No, file dialogs cancelled. A box lets what came meanwhile be
// handled before it is answered, as its event loop would.

#include <QApplication>
#include <QMdiSubWindow>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/integration/dde_items.h"
#include "app/integration/page_list_items.h"
#include "app/model/dde_status.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/window_instance.h"
#include "app/sketch/sketch_form.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/fuzz/fuzz_partner.h"
#include "app/ui/integration_services.h"
#include "app/ui/main_form.h"
#include "app/ui/program_start.h"
#include "platform/dde/service_folder.h"
#include "platform/settings/locations.h"
#include "platform/stream/fuzz/scratch_file.h"
#include "platform/gdi/fuzz/font_library_leaks.h"
#include "platform/win/message_box.h"

namespace vfuzz {

inline const std::filesystem::path& programFolder() {
  static const std::filesystem::path folder = scratchFolder() / "program";
  return folder;
}

inline void bindToClient(vorn::TSketchForm& form) {
  form.Block()->IntegrationFlags = vorn::kBoundToDdeClient;
}

inline vorn::TMainForm& program() {
  static vorn::TMainForm* const frame = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The printer list never asks the machine's print scheduler.
    qputenv("CUPS_SERVER", (programFolder() / "no-scheduler").c_str());
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit, after the last input, Qt's globals may be gone beneath.
    auto* application = new vorn::TVornApplication(argc, argv);
    application->setQuitOnLastWindowClosed(false);
    const std::filesystem::path& folder = programFolder();
    // The DDE services make their folder themselves, for the user alone.
    for (const char* sub : {"settings", "save", "open", "program"})
      std::filesystem::create_directories(folder / sub);
    settings::overrideLocations(folder / "settings");
    dde::overrideServiceFolder(folder / "dde");
    {
      vorn::TVornwinRegistry registry;
      registry.SetBoolean(vorn::setting::cad::ShowDefineAreaDialogOnStartup, false);
      registry.SetText(vorn::setting::directories::SaveFileDirectory,
                       (folder / "save").string() + "/");
      registry.SetText(vorn::setting::directories::OpenFileDirectory,
                       (folder / "open").string() + "/");
      registry.SetText(vorn::setting::directories::ProgramDirectory,
                       (folder / "program").string() + "/");
    }
    // Questions answered No or Cancel, file dialogs cancelled: nothing waits for a user.
    win::setMessagePresenter([](const win::MessageBoxRequest& request) {
      QCoreApplication::processEvents();
      switch (request.style & MB_TYPEMASK) {
        case MB_YESNOCANCEL:
        case MB_YESNO: return IDNO;
        case MB_OKCANCEL: return IDCANCEL;
        default: return IDOK;
      }
    });
    const auto none = [](auto&&...) { return std::optional<std::string>{}; };
    vorn::SetFileDialogRunner(
        {.Open = [](vorn::TMainForm&, const std::string&) { return std::vector<std::string>{}; },
         .Save = none,
         .Wave = none,
         .SaveTyped = none,
         .Color = [](QWidget*, COLORREF) { return std::optional<COLORREF>{}; }});
    static vorn::ProgramStart* const start = new vorn::ProgramStart({});
    vorn::TMainForm& made = start->MainWindow();
    made.show();
    QApplication::processEvents();
    return &made;
  }();
  return *frame;
}

// After each input: the frame shown, one sketch window bound to the client and the
// partner, the state the commands set back at its start, and no box left recorded.
inline void resetProgram() {
  vorn::TMainForm& frame = program();
  for (vorn::TSketchForm* form : frame.Windows().SketchForms()) {
    form->Block()->IntegrationFlags = 0;
    form->SetModified(false);
    form->Window()->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  frame.SetIntegrationActive(false);
  if (!frame.isVisible()) frame.showNormal();
  vorn::TSketchForm& bound = *frame.FormNewClick();
  bindToClient(bound);
  frame.Dde().Items() = {};
  partner().bind(frame.Partner(), bound);
  vorn::Program().DdeOpenReady = true;
  win::clearRecordedMessageBoxes();
}

// The text with every path separator and drive colon made harmless and the words of
// the commands that open a dialog spoilt, whatever their case.
inline std::string confined(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '/' || c == '\\' || c == ':'; }, '_');
  std::string upper = text;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  for (const std::string word : {"PRINT", "SKETCH", "SURVEY"})
    for (std::size_t at = upper.find(word); at != std::string::npos; at = upper.find(word, at + 1))
      text[at] = upper[at] = '_';
  return text;
}

}  // namespace vfuzz
