#pragma once
// The commands of one sketch window and the stack of those active: ten slots whose
// bottom one stays empty, the top command receiving every input record. What the top
// command leaves unhandled gets the defaults: picking, free-form lines, window
// selection after a drag and Delete.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/model/announcer.h"
#include "app/model/exceptions.h"
#include "app/sketch/circle_command.h"
#include "app/sketch/commands.h"
#include "app/sketch/iterator_command.h"
#include "app/sketch/polygon_command.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_message.h"

namespace vorn {

class TSketchPanel;

class EOutOfCommands : public Exception {
 public:
  using Exception::Exception;
};

class ENoCommands : public Exception {
 public:
  using Exception::Exception;
};

// A command ended where the setting "Save Status" asks for the auto-save backups: the
// frame, subscribed, writes them.
[[nodiscard]] Subscription SubscribeToBackupPoints(std::function<void()> listener);
void AnnounceBackupPoint();

class TCommandSet {
 public:
  static constexpr std::uint8_t kSlots = 10;
  // Beyond this many pixels from the press a left drag selects by window.
  static constexpr double kDragThreshold = 10;

  explicit TCommandSet(TSketchPanel* panel);
  ~TCommandSet();
  TCommandSet(const TCommandSet&) = delete;
  TCommandSet& operator=(const TCommandSet&) = delete;

  TCommandProcessor* ActiveCommand() const;
  void SetActiveCommand(TCommandProcessor* command);
  // 0: not handled.
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor);
  void PushActiveCommand();
  void PopActiveCommand();
  void UpdateCursor();
  void Invalidate();
  void RescaleAll();
  void OffsetAll(const pnt_2d& vector);
  // The command is in one of the stack's slots.
  bool Holds(const TCommandProcessor* command) const;
  bool Terminate();
  void SetData(WindowInstance* instance);

  TZoomCommand* GetZoom();
  TLineCommand* GetLine();
  TLineCommand* GetPushLine();
  TPolylineCommand* GetPolyline();
  TPolylineCommand* GetPushPolyline();
  TPolygonCommand* GetPolygon();
  TCircleCommand* GetCircle();
  TTextCommand* GetText();
  TAreaCommand* GetArea();
  TAreaCommand* GetPushArea();
  TAreaCommand* GetAreaMove();
  TSymbolCommand* GetSymbol();
  TSymbolCommand* GetPushSymbol();
  TSelectorCommand* GetSelector();
  TIteratorCommand* GetIterator();
  TIteratorCommand* GetPushIterator();
  TCommandBuffer* GetBuffer();

  std::uint8_t Top() const { return top_; }
  TSketchPanel* Panel() const { return panel_; }
  // The program's state, as the panel's window was handed it.
  ProgramState& State() const;
  WindowInstance* Instance() const { return instance_; }
  TSelection& Selection() { return *selection_; }

  POINT PressPoint{};
  pnt_2d PressWorldPoint{};

  std::unique_ptr<TZoomCommand> ZoomCommand;
  std::unique_ptr<TPrintCommand> PrintCommand;
  std::unique_ptr<TLineCommand> LineCommand;
  std::unique_ptr<TCircleCommand> CircleCommand;
  std::unique_ptr<TPolylineCommand> PolylineCommand;
  std::unique_ptr<TPolygonCommand> PolygonCommand;
  std::unique_ptr<TTextCommand> TextCommand;
  std::unique_ptr<TAreaCommand> AreaCommand;
  std::unique_ptr<TClipBoardCommand> ClipBoardCommand;
  std::unique_ptr<TSymbolCommand> SymbolCommand;
  std::unique_ptr<TSelectorCommand> SelectorCommand;
  std::unique_ptr<TIteratorCommand> IteratorCommand;
  std::unique_ptr<TCommandBuffer> CommandBuffer;
  std::unique_ptr<TMoveCommand> MoveCommand;

 private:
  struct Slot {
    TCommandProcessor* command = nullptr;
    std::int32_t step = 0;
    std::string text;
    POINT movePoint{};
  };

  template <typename Command>
  Command* activate(Command* command);
  template <typename Command>
  Command* tracedActivate(const char* where, Command* command);
  // Nothing when the active command refuses to end.
  template <typename Command>
  Command* activateAfterTerminate(const char* where, Command* command);
  void recordPress(const SketchCursor& cursor);
  void pickOrStartFreeFormLine(TSelectorCommand* selector, const SketchCursor& cursor);
  void applyDefault(const SketchMessage& message, const SketchCursor& cursor, std::int16_t& result);
  Slot& slot(std::uint8_t index);

  TSketchPanel* panel_;
  std::uint8_t top_ = 1;
  std::array<Slot, kSlots> slots_{};
  std::unique_ptr<TSelection> selection_;
  WindowInstance* instance_ = nullptr;
};

}  // namespace vorn
