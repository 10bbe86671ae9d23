#pragma once
// Program-wide values of the sketch model.

#include <cstdint>
#include <string>

#include "app/model/call_template.h"
#include "app/model/version_header.h"

struct data_area;
struct scrn_glb;

namespace vorn {

class TTextList;

// The page being worked on: its engine data area, its drawing (screen context) and its
// texts.
data_area* CurrentDataArea();
scrn_glb* CurrentDrawing();
TTextList* CurrentTextList();
// The one writer of the three, which CurrentPageScope (sketch_page.h) alone calls.
void SetCurrentPageValues(data_area* area, scrn_glb* drawing, TTextList* texts);

class TDDAList;
class TDebugServer;
class TEnvironment;
class TVornwinRegistry;

// The main window's progress meter, shown during the entity passes.
class ProgressMeter {
 public:
  virtual ~ProgressMeter() = default;
  virtual void SetPercent(std::int32_t percent) = 0;
  virtual void SetVisible(bool visible) = 0;
};

// The program around the model: what the layers above tell it (the start-up, the frame,
// the integration with forms programs, the import and backup commands and the icon dialogs
// keep it) and what the model keeps for the whole program (the call templates, the file
// being read). One object, so that it is in one place. The model never looks it up: each
// of its objects that reads it is given it by whoever makes it (a sketch, a window
// instance, the area code table).
struct ProgramState {
  // An integration client is connected to the main window.
  bool IntegrationActive = false;
  // Window-message integration with a partner forms program: 0 off, 1 registered, 2 bound.
  int WindowIntegrationState = 0;
  // The DDE server's instance identifier, 0 while the program serves no DDE.
  std::uint32_t DdeInstanceId = 0;
  // FILE;OPEN may open a new bound sketch; a bound window that closes makes it so again.
  bool DdeOpenReady = false;
  // The form the current sketch prints on, as the page layout chose it.
  std::int32_t CurrentFormId = 256;
  // Pages are being read into the open sketch.
  bool ImportingSketch = false;
  // The auto-save is writing its backups.
  bool AutoSaving = false;
  // The one settings object of the program, made and freed by the start-up.
  TVornwinRegistry* VornwinRegistry = nullptr;
  // The program's area code table, made at start-up.
  TDDAList* DDAList = nullptr;
  // The defaults and last-used values the commands and dialogs share; the main window
  // makes one when there is none and frees it when it goes.
  TEnvironment* EnvironmentObject = nullptr;
  // The main window's meter; none until the main window exists.
  ProgressMeter* MainProgressMeter = nullptr;
  // The program's debug client, made at start-up; none in programs without one.
  TDebugServer* DebugServer = nullptr;
  // The width and height factors of the icon last read or chosen, which the symbol
  // command applies when it places the icon.
  double IconScaleX = 1.0;
  double IconScaleY = 1.0;
  // The templates the survey texts are built from: the long set at start, afterwards the
  // set of the last description built.
  TCallTemplates CallTemplates = BuiltInCallTemplates(kLongCalls);
  // While a file is read, its kind: 1 a sketch, 4 an older icon file; else 0.
  std::int32_t LoadingFileType = 0;
  // The version of the last sketch read: its rules hold for the records read, until the
  // next sketch is read.
  std::int32_t CurrentFileVersion = kSketchFileVersion;
};

inline constexpr const char* kApplicationTitle = "Vornay Windows";

}  // namespace vorn
