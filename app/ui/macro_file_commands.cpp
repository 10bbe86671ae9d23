// The FILE group of the macro commands: opening, saving, printing, closing and
// importing sketches for the forms program, and the few settings it may change. Queued
// messages run before and after each command, so transactions may arrive meanwhile.

#include <QCoreApplication>
#include <QGuiApplication>
#include <filesystem>
#include <optional>

#include "app/integration/dde_server.h"
#include "app/handheld/handheld_export.h"
#include "app/integration/page_list_items.h"
#include "app/model/advise.h"
#include "app/model/dde_status.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/trace.h"
#include "app/output/page_image_files.h"
#include "app/output/page_metafile_files.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/file_types.h"
#include "app/ui/integration_services.h"
#include "app/ui/macro_commands.h"
#include "app/ui/main_form.h"
#include "app/ui/open_commands.h"
#include "app/ui/save_commands.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

constexpr int kFileCommandDone = 0x8000;

bool closesWindows(const std::string& command) {
  return command == "EXIT" || command == "CLOSE" || command == "0";
}

// Why a command that closes windows must not run now, or nothing. Every box of the
// program, whatever shows it, runs a loop of its own that serves the forms programs'
// transactions, and the routine that opened it goes on with its window when the box
// returns: no window goes while one is open. A command under way lets queued messages
// run with its window in hand, and may wait in a box of its own.
std::optional<std::string> closeRefusal(TMainForm& frame, const std::string& command) {
  const std::string what =
      command == "EXIT" ? "The program was not ended: " : "The sketch was not closed: ";
  if (QGuiApplication::modalWindow()) return what + "a box is open for the user.";
  if (frame.Windows().RunningFileCommands > 0)
    return what + "another command of a forms program is under way.";
  return std::nullopt;
}

std::string inSaveFolder(const std::string& fileName) {
  return InFolder(Program().VornwinRegistry
                      ? Program().VornwinRegistry->Text(setting::directories::SaveFileDirectory)
                      : std::string(),
                  fileName);
}

// The name as this machine spells it: the macro upper-cased it.
std::string existingName(const std::string& fileName) { return win::mapPath(fileName); }

// Sketches open by their full name when they exist; a new one keeps the name it was given.
std::string sketchPath(const std::string& fileName) {
  std::error_code error;
  return std::filesystem::exists(fileName, error) ? std::filesystem::absolute(fileName).string()
                                                  : fileName;
}

int openFile(TMainForm& frame, const std::string& argument) {
  if (!Program().DdeOpenReady) {
    PostDdeStatusError();
    return kFileCommandDone;
  }
  const std::string fileName = existingName(argument);
  switch (GetFileTypeCode(fileName)) {
    case kSketchType:
    case kOlderSketchType: {
      const std::string path = sketchPath(fileName);
      if (CanOpenFile(frame.Windows(), path))
        if (TSketchForm* form = OpenSketchFileWindow(frame, path, true))
          form->RefreshScreen2Click();
      break;
    }
    case kHandheldType:
      if (CanOpenFile(frame.Windows(), fileName)) OpenHandheldFileWindow(frame, fileName, true);
      break;
    default: break;
  }
  return kFileCommandDone;
}

// A failed job answers failed, as a failed save does.
int print(TMainForm& frame) {
  TSketchForm* form = GetDataSketchForm();
  if (!form) return kFileCommandDone;
  form->Activate();
  return frame.PrintActiveSketch() ? kFileCommandDone : 0;
}

int batchPrint(TMainForm& frame) {
  TSketchForm* form = GetActiveSketchForm();
  InstanceBlock* block = form ? form->Block() : nullptr;
  if (!block) return 0;
  const std::uint32_t flags = block->IntegrationFlags;
  block->IntegrationFlags |= kBatchPrint;
  const int result = print(frame);
  block->IntegrationFlags = flags;
  return result;
}

int MacroSaveFileAs(TMainForm& frame, const std::string& argument) {
  TSketchForm* form = GetDataSketchForm();
  if (!frame.IntegrationActive() || !form || !form->Block()) return 0;
  QCoreApplication::processEvents();
  const std::string fileName = existingName(inSaveFolder(argument));
  const QString extension = QString::fromStdString(FileExtension(fileName)).toUpper();
  bool written = false;
  if (extension == QLatin1String(".WMF"))
    written = SavePageAsPlaceableWmf(*form, 0, fileName);
  else if (extension == QLatin1String(".BMP"))
    written = SaveImageBmp(*form, fileName);
  else if (extension == QLatin1String(".JPG"))
    written = SaveImageJpeg(*form, fileName);
  else if (extension == QLatin1String(".PCX"))
    written = SaveImagePcx(*form, fileName);
  else if (extension == QLatin1String(".TIF"))
    written = SaveImageTif(*form, fileName);
  else if (extension == QLatin1String(".PVN"))
    written = WritePvnFile(form->Panel()->Instance, fileName);
  else if (extension == QLatin1String(".SMF"))
    written = SavePageAsWmf(*form, 0, fileName);
  else
    written = SaveSketchFileSafe(form->Panel()->Instance, fileName);
  return written ? kFileCommandDone : 0;
}

// Sets or clears a flag of the bound window.
int setBoundFlag(std::uint32_t flag, bool on) {
  TSketchForm* form = GetDataSketchForm();
  InstanceBlock* block = form ? form->Block() : nullptr;
  if (!block) return 0;
  block->IntegrationFlags = on ? block->IntegrationFlags | flag : block->IntegrationFlags & ~flag;
  return kFileCommandDone;
}

int changeFileName(const std::string& argument) {
  TSketchForm* form = GetDataSketchForm();
  InstanceBlock* block = form ? form->Block() : nullptr;
  if (!block) return 0;
  form->SetFileNameAndCaption(existingName(argument));
  ++block->ChangeCount;
  return kFileCommandDone;
}

int dimensionMode(const std::string& argument) {
  TSketchForm* form = GetDataSketchForm();
  if (!form) return 0;
  form->ChangeDimensionPlacement(MacroNumber(argument).value_or(0));
  return kFileCommandDone;
}

int MacroImportFile(TMainForm& frame, const std::string& argument) {
  try {
    TSketchForm* previous = GetActiveSketchForm();
    TSubjectInformation subject;
    if (InstanceBlock* block = previous ? previous->Block() : nullptr; block && block->SketchFile)
      subject.Assign(block->SketchFile->Subject);
    const std::string fileName = existingName(argument);
    const std::string sketchName = ChangeFileExtension(sketchPath(fileName), ".VN2");
    switch (GetFileTypeCode(fileName)) {
      case kSketchType:
        if (CanOpenFile(frame.Windows(), sketchName)) OpenSketchFileWindow(frame, sketchName, true);
        break;
      case kHandheldType:
        // The handheld pages join the active sketch, as File > Import does.
        Program().ImportingSketch = true;
        OpenHandheldFileWindow(frame, fileName, true);
        Program().ImportingSketch = false;
        break;
      case kDxfType: OpenDxfFileWindow(frame, fileName); break;
      case kOlderSketchType:
        if (CanOpenFile(frame.Windows(), sketchName))
          if (TSketchForm* form = OpenSketchFileWindow(frame, sketchPath(fileName), true))
            NameSketchWindow(*form, sketchName);
        break;
      default: break;
    }
    TSketchForm* form = GetActiveSketchForm();
    InstanceBlock* block = form ? form->Block() : nullptr;
    if (!block || !block->SketchFile) return kFileCommandDone;
    block->InstanceFileName = form->FileName();
    TSketchFile& sketch = *block->SketchFile;
    sketch.Subject.Assign(subject);
    if (const std::vector<TSketchPage*> pages = sketch.Pages(); !pages.empty()) {
      CurrentPageScope::MakeCurrent(pages.back());
      sketch.SetCurrentPage(pages.back());
      form->PageChanged();
    }
    ++block->ChangeCount;
  } catch (const std::exception& error) {
    Program().ImportingSketch = false;
    DebugMessage(std::string("Exception handled in Virovir.TMainForm.mnuImportClick: ") +
                 error.what());
  }
  return kFileCommandDone;
}

// The transfer data of a window bound to the partner's window, or a running advise loop.
bool hasDataToSend(TMainForm& frame, TSketchForm& form) {
  if (form.Block()->IntegrationFlags & kBoundToWindowIntegration) return true;
  for (int slot = 0; slot < kDdeSlotCount; ++slot)
    if (frame.Dde().DdeAdviseRunning(DdeSlot(slot))) return true;
  return false;
}

int runFileCommand(TMainForm& frame, const std::string& command, const std::string& argument) {
  if (command == "NEW" || command == "OPEN" || command == "1") return openFile(frame, argument);
  if (command == "PRINT") return print(frame);
  if (command == "BATCHPRINT") return batchPrint(frame);
  if (command == "SAVE") return MacroSaveFile(frame);
  if (command == "SAVESTREAM" || command == "LOADSTREAM" || command == "INTMODE32")
    return kFileCommandDone;
  if (command == "SAVEAS") return MacroSaveFileAs(frame, argument);
  if (command == "CLOSE" || command == "0") {
    const bool connected = frame.IntegrationActive();
    MacroCloseFile(frame);
    return connected ? kFileCommandDone : 0;
  }
  if (command == "EXIT") {
    frame.close();
    return kFileCommandDone;
  }
  if (command == "SENDDATA") {
    TSketchForm* form = GetDataSketchForm();
    if (!form || !hasDataToSend(frame, *form)) return 0;
    frame.Windows().RefreshIntegrationData(*form);
    return kFileCommandDone;
  }
  if (command == "DDELOCK") return setBoundFlag(kLockedByClient, true);
  if (command == "DDEUNLOCK") return setBoundFlag(kLockedByClient, false);
  if (command == "DBOPEN") {
    AdviseMessage("BDE Database module is not installed.");
    return 0;
  }
  if (command == "CHANGEFILENAME") return changeFileName(argument);
  if (command == "DIMENSIONMODE") return dimensionMode(argument);
  if (command == "OCXFORMID") {
    frame.Dde().Items().FormsProgramFormId = MacroNumber(argument).value_or(256);
    return kFileCommandDone;
  }
  if (command == "SKETCH" || command == "SURVEY") {
    frame.SelectPageAndDefineArea(command == "SURVEY", false);
    return kFileCommandDone;
  }
  if (command == "IMPORT") return MacroImportFile(frame, argument);
  return 0;
}

}  // namespace

int MacroSaveFile(TMainForm& frame) {
  TSketchForm* form = GetDataSketchForm();
  if (!form || !form->Panel()) return 0;
  const std::string fileName = inSaveFolder(form->FileName());
  // A save that wrote nothing answers failed, as Save As does, and leaves the sketch
  // unsaved for the forms program.
  switch (GetFileTypeCode(fileName)) {
    case kSketchType:
    case kOlderSketchType:
      if (!SaveSketchFileSafe(form->Panel()->Instance, ChangeFileExtension(fileName, ".VN2")))
        return 0;
      break;
    case kHandheldType:
      if (!SavePvnFileSafe(*form, fileName)) return 0;
      break;
    default: break;
  }
  frame.Windows().SetSavedForIntegration(true);
  return kFileCommandDone;
}

int RunFileMacro(TMainForm& frame, const std::string& rest) {
  std::string command = rest;
  std::string argument;
  if (const std::size_t semicolon = rest.find(';'); semicolon != std::string::npos) {
    command = rest.substr(0, semicolon);
    argument = rest.substr(semicolon + 1);
  } else {
    argument = "NONAME" + frame.Windows().GetWindowNumberText() + ".VN2";
    frame.Windows().NextWindowNumber();
  }
  if (closesWindows(command))
    if (const std::optional<std::string> reason = closeRefusal(frame, command)) {
      AdviseClient(*reason);
      return 0;
    }
  int& running = frame.Windows().RunningFileCommands;
  ++running;
  const struct Ending {
    int& count;
    ~Ending() { --count; }
  } ending{running};
  QCoreApplication::processEvents();
  const int result = runFileCommand(frame, command, argument);
  QCoreApplication::processEvents();
  return result;
}

}  // namespace vorn
