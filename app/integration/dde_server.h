#pragma once
// The DDE server through which forms programs drive the program and fetch its results:
// the service "Vornwin" with the topics "Integrate" (items in the private format) and
// "IntegrateText" (the same as text), and "Veruruvu" with "Active", on which a partner
// announces a window-message integration. It runs for the life of the main window.

#include <functional>
#include <memory>
#include <string>

#include "app/integration/dde_items.h"
#include "app/model/program_state.h"
#include "platform/dde/ddeml.h"
#include "platform/win/types.h"

namespace vorn {

class SketchWindow;
class TSketchForm;
class WindowIntegration;
struct InstanceBlock;

// What the server asks of the main window.
struct DdeFrame {
  HWND window = nullptr;
  std::function<void(bool)> setIntegrationActive;
  // Runs a macro command ("FILE;OPEN;<name>"); its DDE result.
  std::function<int(const std::string&)> executeMacro;
  // The frame's window-message integration: the partner announces its window to it and
  // hears through it that a sketch window opened.
  WindowIntegration* windowIntegration = nullptr;
};

HDDEDATA DdeServerCallback(UINT type, UINT format, HCONV conversation, HSZ name1, HSZ name2,
                           HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);

// The slots of the advise table, each shared by an item and its text twin.
enum DdeSlot {
  kSketchFileSlot,
  kAreaSummarySlot,
  kPageListSlot,
  kCommentSlot,
  kCommentTableSlot,
  kSubjectInfoSlot,
  kImageSlot,
  kSummaryImageSlot,
  kSketchSummaryImageSlot,
  kDdeSlotCount
};

struct DdeServerState;

// The server of the main window, registered while it lives, on the program's state that
// the main window keeps; whether both services were registered becomes its open-ready flag. The DDE
// library's callback has no room for its server: it reaches the one that runs.
class DdeServer {
 public:
  DdeServer(DdeFrame frame, ProgramState& state);
  ~DdeServer();
  DdeServer(const DdeServer&) = delete;
  DdeServer& operator=(const DdeServer&) = delete;

  bool DdeAdviseRunning(DdeSlot slot) const;
  // Advises the slot's item on the topic of the last connection.
  bool PostDdeAdvise(DdeSlot slot);
  // Every running loop, when the window is bound to the client.
  void PostAllDdeAdvises(SketchWindow& window);
  // A bound sketch was opened for the client.
  void PostDdeStatusOpen(HWND window);
  // The DDE status text from DdeGetLastError; unknown codes leave it as it was.
  void UpdateDdeStatusText();
  const std::string& DdeStatusName() const;
  // What the client's macros chose of the items.
  ItemChoices& Items();

 private:
  std::unique_ptr<DdeServerState> state_;
};

// Bit 0 of the block's integration flags.
bool IsBoundToDdeClient(const InstanceBlock* block);

// The window bound to the client that the items describe and the commands act on: the
// active one when it is bound, else the last bound one in the frame's list; none when
// no window is bound.
TSketchForm* GetDataSketchForm();

}  // namespace vorn
