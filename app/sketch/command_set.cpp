// A sketch window's commands and their stack: pushing, popping and activating commands, and
// the default handling of input the top command leaves.

#include "app/sketch/command_set.h"

#include <cmath>

#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"

namespace vorn {
namespace {

// Runs the stack of active commands in a sketch window and routes input to it. A message goes to
// the top command first; if that returns 0, applyDefault turns it into work for the selector or
// line command. The Get methods either end the top command or leave it waiting, then push, fill
// the new slot and update the cursor, in that order. A command that ends pops itself, which
// restores the saved state of the one below and resumes it. Each command object is created once
// and owned by the set, so the slots hold plain pointers and the state that must survive a push.
bool pointIsZero(const POINT& p) { return p.x == 0 && p.y == 0; }

double pixelDistance(const POINT& a, const POINT& b) {
  return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

// Created on first use and shared by all sketch windows, so one subscription hears the backup
// points of each of them.
Announcer<>& backupPoints() {
  static Announcer<> announcer;
  return announcer;
}

}  // namespace

Subscription SubscribeToBackupPoints(std::function<void()> listener) {
  return backupPoints().Subscribe(std::move(listener));
}

void AnnounceBackupPoint() { backupPoints().Announce(); }

TCommandSet::TCommandSet(TSketchPanel* panel) : panel_(panel) {
  Traced("Command.TCommandSet.Create", [&] {
    // Made before the commands because the selector is handed a plain pointer to it below. The
    // panel pointer is already set by then, which the commands need, as some ask for it in their
    // constructors.
    selection_ = std::make_unique<TSelection>(panel);
    ZoomCommand = std::make_unique<TZoomCommand>(this);
    PrintCommand = std::make_unique<TPrintCommand>(this);
    LineCommand = std::make_unique<TLineCommand>(this);
    CircleCommand = std::make_unique<TCircleCommand>(this);
    PolylineCommand = std::make_unique<TPolylineCommand>(this);
    PolygonCommand = std::make_unique<TPolygonCommand>(this);
    TextCommand = std::make_unique<TTextCommand>(this);
    AreaCommand = std::make_unique<TAreaCommand>(this);
    ClipBoardCommand = std::make_unique<TClipBoardCommand>(this);
    SymbolCommand = std::make_unique<TSymbolCommand>(this);
    SelectorCommand = std::make_unique<TSelectorCommand>(this);
    IteratorCommand = std::make_unique<TIteratorCommand>(this);
    CommandBuffer = std::make_unique<TCommandBuffer>(this);
    SelectorCommand->Selection = selection_.get();
    MoveCommand = std::make_unique<TMoveCommand>(this);
  });
}

ProgramState& TCommandSet::State() const { return panel_->State(); }

// The selector goes before the selection, whose plain pointer it holds.
TCommandSet::~TCommandSet() {
  ZoomCommand.reset();
  PrintCommand.reset();
  LineCommand.reset();
  CircleCommand.reset();
  PolylineCommand.reset();
  PolygonCommand.reset();
  TextCommand.reset();
  AreaCommand.reset();
  ClipBoardCommand.reset();
  SymbolCommand.reset();
  SelectorCommand.reset();
  IteratorCommand.reset();
  CommandBuffer.reset();
  selection_.reset();
  MoveCommand.reset();
}

// Slots are numbered from 1: slot 1 is slots_[0] and slot 10 is slots_[9], while 0 and 11 throw.
TCommandSet::Slot& TCommandSet::slot(std::uint8_t index) {
  if (index < 1 || index > kSlots) throw ERangeError();
  return slots_[index - 1];
}

// The cast only lets this const method share the range check in slot; nothing is changed.
TCommandProcessor* TCommandSet::ActiveCommand() const {
  return const_cast<TCommandSet*>(this)->slot(top_).command;
}

// Overwrites the top slot without saving anything, so a command that should wait must be pushed
// over first.
void TCommandSet::SetActiveCommand(TCommandProcessor* command) { slot(top_).command = command; }

void TCommandSet::PushActiveCommand() {
  Traced("Command.TCommandSet.PushActiveCommand", [&] {
    // Tested before top_ moves, so a failed push leaves the stack as it was. As slot 1 stays
    // empty, nine commands fit at once.
    if (top_ == kSlots) throw EOutOfCommands("No more active command slots for push.");
    Slot& current = slot(top_);
    if (TCommandProcessor* command = current.command) {
      // The command object may be changed while it waits, so its step is kept in the slot. Text
      // and move commands also keep their own entry.
      current.step = command->Step;
      if (command == TextCommand.get()) current.text = TextCommand->EntryText;
      if (command == MoveCommand.get()) current.movePoint = MoveCommand->MovePoint;
    }
    ++top_;
  });
}

// Empties the top slot and hands control back to the command below. For a command in slot 2, top_
// goes to 1 and ActiveCommand then gives null.
void TCommandSet::PopActiveCommand() {
  Traced("Command.TCommandSet.PopActiveCommand", [&] {
    if (top_ == 0) throw ENoCommands("No active commands to pop.");
    slot(top_).command = nullptr;
    // The bottom slot is never removed, so there is a valid top even with no command active.
    if (top_ != 1) --top_;

    TCommandProcessor* resumed = ActiveCommand();
    std::int32_t saveStatus =
        State().VornwinRegistry ? State().VornwinRegistry->Integer(setting::cad::SaveStatus) : 0;
    // These two states mean that an outline is still being drawn beneath the command that ended.
    bool outlineGoesOn = resumed == PolylineCommand.get() ||
                         (resumed == TextCommand.get() && TextCommand->Step == 4);
    // At 2 each pop asks for a backup; at 1 it waits while an outline goes on; at other values, or
    // without a registry, none is asked for.
    if (saveStatus == 2 || (saveStatus == 1 && !outlineGoesOn)) AnnounceBackupPoint();

    if (resumed) {
      const Slot& saved = slot(top_);
      // The saved state goes back before Resume, which can then rely on it.
      resumed->Step = saved.step;
      if (resumed == TextCommand.get()) TextCommand->EntryText = saved.text.substr(0, 255);
      if (resumed == MoveCommand.get()) MoveCommand->MovePoint = saved.movePoint;
      resumed->Resume();
    } else if (panel_ && panel_->CrossHairCursor()) {
      panel_->UpdateCrossHairs(panel_->Input.LastMousePos.x, panel_->Input.LastMousePos.y);
    }
    // A grip edit lasts no longer than the command that ran it. Commands that act on this flag
    // must read it before they terminate.
    selection_->GripEdit = false;
  });
}

void TCommandSet::UpdateCursor() {
  if (!panel_) return;
  // The arrow is hidden only when the crosshairs stand in for it and the setting does not ask for
  // both. Without a registry it stays visible.
  bool hidden = panel_->CrossHairCursor() && State().VornwinRegistry &&
                !State().VornwinRegistry->Boolean(setting::cad::ShowMouseCursorWithCrosshairs);
  TCommandProcessor* command = ActiveCommand();
  panel_->SetCursorNumber(hidden ? crNone : command ? command->Cursor : crDefault);
}

void TCommandSet::Invalidate() {
  Traced("Command.TCommandSet.Invalidate", [&] {
    if (TCommandProcessor* command = ActiveCommand()) command->Invalidate();
    selection_->RedrawHandles();
  });
}

// Includes the commands waiting below the top, which would otherwise resume at the old scale.
void TCommandSet::RescaleAll() {
  for (std::uint8_t i = 1; i <= top_; ++i)
    if (TCommandProcessor* command = slot(i).command) command->Rescale();
}

void TCommandSet::OffsetAll(const pnt_2d& vector) {
  for (std::uint8_t i = 1; i <= top_; ++i)
    if (TCommandProcessor* command = slot(i).command) command->Offset(vector);
}

bool TCommandSet::Holds(const TCommandProcessor* command) const {
  for (std::uint8_t i = 1; i <= top_; ++i)
    if (slots_[i].command == command) return true;
  return false;
}

// Ends the top command only; those below it stay. An empty stack counts as success, so a new
// command can start.
bool TCommandSet::Terminate() {
  return Traced("Command.TCommandSet.Terminate", [&] {
    TCommandProcessor* command = ActiveCommand();
    return command ? command->Terminate() : true;
  });
}

// Commands find their page through this pointer, so until it is set they have no current page. The
// set does not own the instance.
void TCommandSet::SetData(WindowInstance* instance) {
  Traced("Command.TCommandSet.SetData", [&] {
    instance_ = instance;
    for (TCommandProcessor* command : std::initializer_list<TCommandProcessor*>{
             ZoomCommand.get(), PrintCommand.get(), LineCommand.get(), CircleCommand.get(),
             PolylineCommand.get(), PolygonCommand.get(), TextCommand.get(), AreaCommand.get(),
             ClipBoardCommand.get(), SymbolCommand.get(), SelectorCommand.get(),
             IteratorCommand.get(), CommandBuffer.get(), MoveCommand.get()})
      command->Instance = instance;
    if (panel_) selection_->SetWindow(panel_->hwnd());
  });
}

// The push comes first, as it saves the old top command; storing the new one before it would
// overwrite that command's slot. The cursor follows last because it is taken from the new top.
template <typename Command>
Command* TCommandSet::activate(Command* command) {
  PushActiveCommand();
  SetActiveCommand(command);
  UpdateCursor();
  return command;
}

template <typename Command>
Command* TCommandSet::tracedActivate(const char* where, Command* command) {
  return Traced(where, [&] { return activate(command); });
}

// With a text over an outline, the text ends, the outline resumes and the new command is then
// pushed above the outline. A refusal returns null, which callers must check.
template <typename Command>
Command* TCommandSet::activateAfterTerminate(const char* where, Command* command) {
  if (!Traced(where, [&] { return Terminate(); })) return nullptr;
  return tracedActivate(where, command);
}

TZoomCommand* TCommandSet::GetZoom() {
  return Traced("Command.TCommandSet.GetZoom", [&] {
    // A repeated zoom ends the first and goes over whatever resumes, like a first zoom.
    if (ActiveCommand() == ZoomCommand.get()) Terminate();
    if (ActiveCommand() == PolylineCommand.get()) {
      Invalidate();
      // Set before activate, whose push saves the step in the slot; the pop gives the same step
      // back when the outline resumes.
      PolylineCommand->Step = 12;
      PolylineCommand->Suspend();
    }
    // A text being placed waits under the zoom and shows again when it resumes.
    if (ActiveCommand() == TextCommand.get()) TextCommand->Suspend();
    return activate(ZoomCommand.get());
  });
}

TLineCommand* TCommandSet::GetLine() {
  return activateAfterTerminate("Command.TCommandSet.GetLine", LineCommand.get());
}

// Leaves the active command waiting below, to resume when the line ends.
TLineCommand* TCommandSet::GetPushLine() {
  return tracedActivate("Command.TCommandSet.GetPushLine", LineCommand.get());
}

TPolylineCommand* TCommandSet::GetPolyline() {
  return activateAfterTerminate("Command.TCommandSet.GetPolyline", PolylineCommand.get());
}

TPolylineCommand* TCommandSet::GetPushPolyline() {
  return tracedActivate("Command.TCommandSet.GetPolyline", PolylineCommand.get());
}

TPolygonCommand* TCommandSet::GetPolygon() {
  return activateAfterTerminate("Command.TCommandSet.GetPolygon", PolygonCommand.get());
}

TCircleCommand* TCommandSet::GetCircle() {
  return activateAfterTerminate("Command.TCommandSet.GetCircle", CircleCommand.get());
}

// Does not end the active command, so a text can be placed while an outline waits beneath it.
TTextCommand* TCommandSet::GetText() {
  return tracedActivate("Command.TCommandSet.GetText", TextCommand.get());
}

TAreaCommand* TCommandSet::GetArea() {
  return activateAfterTerminate("Command.TCommandSet.GetArea", AreaCommand.get());
}

TAreaCommand* TCommandSet::GetPushArea() {
  return tracedActivate("Command.TCommandSet.GetArea", AreaCommand.get());
}

// A started outline stays on the stack, under the area command, with its last segment saved.
// Otherwise the active command has to end first, and null is returned if it refuses.
TAreaCommand* TCommandSet::GetAreaMove() {
  return Traced("Command.TCommandSet.GetAreaMove ", [&]() -> TAreaCommand* {
    TPolylineCommand* polyline = PolylineCommand.get();
    if (ActiveCommand() == polyline && polyline->Started) {
      polyline->Step = 10;
      polyline->SaveLastSegment();
    } else {
      // Read before Terminate, after which another command, or none, is on top.
      bool wasPolyline = ActiveCommand() == polyline;
      if (!Terminate()) return nullptr;
      if (wasPolyline) {
        const InstanceBlock* block = instance_ ? instance_->Block.get() : nullptr;
        TSketchPage* page = block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
        if (page) page->AreaList.DropAreasWithoutOutline();
      }
    }
    return activate(AreaCommand.get());
  });
}

TSymbolCommand* TCommandSet::GetSymbol() {
  return activateAfterTerminate("Command.TCommandSet.GetSymbol", SymbolCommand.get());
}

TSymbolCommand* TCommandSet::GetPushSymbol() {
  return tracedActivate("Command.TCommandSet.GetSymbol", SymbolCommand.get());
}

TSelectorCommand* TCommandSet::GetSelector() {
  return activateAfterTerminate("Command.TCommandSet.GetSelector", SelectorCommand.get());
}

TIteratorCommand* TCommandSet::GetIterator() {
  return activateAfterTerminate("Command.TCommandSet.GetIterator", IteratorCommand.get());
}

TIteratorCommand* TCommandSet::GetPushIterator() {
  return tracedActivate("Command.TCommandSet.GetPushIterator", IteratorCommand.get());
}

TCommandBuffer* TCommandSet::GetBuffer() {
  return activateAfterTerminate("Command.TCommandSet.GetIterator", CommandBuffer.get());
}

// Remembers the unsnapped press in pixels and in sketch units: the pixels measure a later drag,
// the sketch point becomes the window's first corner.
void TCommandSet::recordPress(const SketchCursor& cursor) {
  PressPoint = cursor.ScreenRaw;
  PressWorldPoint = cursor.WorldRaw;
}

// A click that hits an entity ends here. One that hits nothing starts a line in free-form mode,
// with the clicked point as its first. A null selector means the active command refused to end.
void TCommandSet::pickOrStartFreeFormLine(TSelectorCommand* selector, const SketchCursor& cursor) {
  if (!selector || selector->PickEntityByPoint(cursor.WorldRaw)) return;
  if (!State().EnvironmentObject || !State().EnvironmentObject->FreeFormMode) return;
  State().EnvironmentObject->ClosePolylines = 0;
  if (TLineCommand* line = GetLine()) line->StartFreeFormLine(cursor);
}

// The caller presets the result to handled; only input with no default here sets it back to 0.
void TCommandSet::applyDefault(const SketchMessage& message, const SketchCursor& cursor,
                               std::int16_t& result) {
  switch (message.message) {
    case WM_KEYDOWN:
      // Enter acts like a click at the cursor, but leaves the selection uncleared.
      if (message.wParam == VK_RETURN) {
        recordPress(cursor);
        pickOrStartFreeFormLine(GetSelector(), cursor);
      } else if (message.wParam == VK_DELETE) {
        if (TSelectorCommand* selector = GetSelector()) selector->DeleteSelection();
      } else if (message.wParam != VK_ESCAPE) {
        result = 0;
      }
      break;
    case WM_MOUSEMOVE:
      // A zero PressPoint means no press is recorded. From (100, 100) a drag to (106, 108) is
      // exactly 10 pixels and starts nothing; (107, 108) is about 10.6 and starts the window.
      if (ActiveCommand() != IteratorCommand.get() && (message.wParam & MK_LBUTTON) &&
          !pointIsZero(PressPoint) && pixelDistance(PressPoint, cursor.ScreenRaw) > kDragThreshold)
        if (TSelectorCommand* selector = GetSelector()) selector->StartWindow(PressWorldPoint);
      break;
    case WM_LBUTTONDOWN:
      recordPress(cursor);
      // The first key that matches decides, so Ctrl wins over Shift and Shift over Alt.
      if (message.wParam & MK_CONTROL) {
        pickOrStartFreeFormLine(GetSelector(), cursor);
      } else if (message.wParam & MK_SHIFT) {
        if (TSelectorCommand* selector = GetSelector()) selector->ExtendSelection(cursor.WorldRaw);
      } else if (message.wParam & kAltFlag) {
        if (TSelectorCommand* selector = GetSelector()) selector->PickArea(cursor.WorldRaw);
      } else if (TSelectorCommand* selector = GetSelector();
                 selector && !selector->PickHandle(cursor.WorldRaw)) {
        // Only a plain click that misses the handles clears the selection; a hit on a handle must
        // keep it.
        selection_->Clear();
        pickOrStartFreeFormLine(selector, cursor);
      }
      break;
    case WM_LBUTTONUP:
      // Back to zero, so that later moves are not taken for a drag from this press.
      PressPoint = {};
      PressWorldPoint = {};
      break;
    default: result = 0;
  }
}

std::int16_t TCommandSet::ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) {
  return Traced("Command.TCommandSet.ProcessMessage", [&] {
    // Both the command and the defaults see the position the message came with, even if the
    // command moves the cursor.
    const SketchCursor copy = cursor;
    std::int16_t result = 0;
    if (TCommandProcessor* command = ActiveCommand())
      Handled("TCommandSet.ProcessMessage",
              [&] { result = command->ProcessMessage(message, copy); });
    if (result == 0) {
      result = -1;
      applyDefault(message, copy, result);
    }
    // Whatever the message changed, Undo and Redo show what they can do now.
    if (panel_ && message.message != WM_MOUSEMOVE) panel_->UpdateUndoItems();
    return result;
  });
}

}  // namespace vorn
