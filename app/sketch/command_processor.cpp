// What every command of a sketch window shares: being driven by the command set, the prompt
// line, measurement read-outs, crosshair switching and the end of an area.

#include "app/sketch/command_processor.h"

#include "app/model/exceptions.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/model/area_code_table.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {

// Gives sketch commands their default reactions to input and the services they share.
// ProcessMessage turns Enter and a left click into Pick, mouse moves into MouseMove and Escape
// into Cancel; these are virtual, so a derived command's own versions run. Cancel leads to
// Terminate, which takes the command off the set's stack. Page and current area are looked up
// afresh through Instance, which the command set fills in, while panel and stack are reached
// through the owning set.
TCommandProcessor::TCommandProcessor(TCommandSet* owner) : commandSet_(owner) {}

TSketchPanel* TCommandProcessor::Panel() const {
  return commandSet_ ? commandSet_->Panel() : nullptr;
}

// Needs a command set; only Panel copes with having none.
ProgramState& TCommandProcessor::State() const { return commandSet_->State(); }

TSketchPage* TCommandProcessor::CurrentPage() const {
  const InstanceBlock* block = Instance ? Instance->Block.get() : nullptr;
  return block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
}

TDrawableArea* TCommandProcessor::CurrentArea() const {
  TSketchPage* page = CurrentPage();
  return page ? page->AreaList.CurrentArea : nullptr;
}

// Goes through the virtual Terminate, so a derived command's clean-up runs too. The result is
// dropped: a command that refuses to end simply stays active.
void TCommandProcessor::Cancel() {
  Traced("CmdProc.TCommandProcessor.Cancel", [&] { Terminate(); });
}

void TCommandProcessor::ResetStatus() { ClearStatus(); }

void TCommandProcessor::Pick(const SketchCursor&) {
  Traced("CmdProc.TCommandProcessor.Pick", [&] {
    InstanceBlock* block = Instance ? Instance->Block.get() : nullptr;
    if (!block) return;
    // Tested before the increment, because overflowing a signed integer is undefined in C++.
    if (block->ChangeCount == INT32_MAX) throw EIntOverflow();
    ++block->ChangeCount;
  });
}

void TCommandProcessor::MouseMove(const SketchCursor&) {}

void TCommandProcessor::Offset(const pnt_2d& vector) {
  TSketchPanel* panel = Panel();
  if (!panel) return;
  const pnt_2d& at = panel->Input.CurrentCursor.World;
  // Set before the move, so that the shifted position is not snapped elsewhere. With the cursor at
  // (10, 5) and a vector of (2, 1) it goes to (8, 4).
  panel->Input.NoSnapOnce = true;
  panel->MoveCursorEx({at.x - vector.x, at.y - vector.y});
}

bool TCommandProcessor::Terminate() {
  return Traced("CmdProc.TCommandProcessor.Terminate", [&] {
    DiscardEmptyPolyline();
    if (commandSet_) {
      // The pop may resume the command below, so the cursor is updated after it, from the new top
      // command.
      commandSet_->PopActiveCommand();
      commandSet_->UpdateCursor();
    }
    if (ResetStep) Step = 0;
    // The status is cleared only when no command resumed, or the resumed one would lose its
    // prompt.
    if (!commandSet_ || !commandSet_->ActiveCommand()) ResetStatus();
    return true;
  });
}

std::int16_t TCommandProcessor::ProcessMessage(const SketchMessage& message,
                                               const SketchCursor& cursor) {
  return Traced("CmdProc.TCommandProcessor.ProcessMessage", [&]() -> std::int16_t {
    // Keeps this message's position even if a handler moves the panel's cursor while the caller's
    // reference points at it.
    const SketchCursor copy = cursor;
    switch (message.message) {
      case WM_KEYDOWN:
        if (message.wParam == VK_RETURN) {
          Pick(copy);
          return -1;
        }
        if (message.wParam == VK_ESCAPE) {
          Cancel();
          return -1;
        }
        return 0;
      case WM_MOUSEMOVE: MouseMove(copy); return -1;
      case WM_LBUTTONDOWN: Pick(copy); return -1;
      default: return 0;
    }
  });
}

void TCommandProcessor::SetStatusLine(const std::string& text) {
  if (!commandSet_) return;
  StatusText = text;
  Frame::Status().SetPrompt(QString::fromStdString(win::cp1252ToUtf8(text)));
}

// Off remembers whether the crosshairs showed and on brings that state back, so on does not force
// them to appear. Call off once before each on.
void TCommandProcessor::SetShowCrossHairs(bool on) {
  TSketchPanel* panel = Panel();
  if (!panel) return;
  if (on) {
    panel->SetCrossHairCursor(SavedCrossHair);
  } else {
    SavedCrossHair = panel->CrossHairCursor();
    panel->SetCrossHairCursor(false);
  }
}

void TCommandProcessor::InvalidateOwner() {
  if (TSketchPanel* panel = Panel()) panel->RefreshSketch();
}

void TCommandProcessor::FinishAreaIfNeeded() {
  Traced("CmdProc.TCommandProcessor.FinishAreaIfNeeded", [&] {
    TSketchPage* page = CurrentPage();
    if (!page) return;
    // Announced while the page still has its current area; without one nothing was finished and
    // nothing is announced.
    if (page->AreaList.CurrentArea) Frame::Status().AreaDone();
    page->AreaList.SetCurrentArea(nullptr);
  });
}

bool TCommandProcessor::AskDefineArea(TDrawableArea*& area) {
  area = nullptr;
  if (MessageBoxA(nullptr, "Do you wish to make this an area?", "Define Area", MB_YESNO) != IDYES)
    return false;
  TSketchPage* page = CurrentPage();
  if (!page) return false;
  const std::optional<AreaDefinitionChoice> choice = Frame::Dialogs().ChooseAreaDefinition(false);
  if (!choice) return false;
  const TDDA& definition = *choice->Definition;
  if (!page->AreaList.AddArea(choice->TypedName, definition.Name(),
                              static_cast<std::uint8_t>(choice->PosNeg), "", nullptr,
                              definition.Multiplier))
    return false;
  // The new area is read back as the page's current one, so the caller gets null and false if the
  // page has none after adding.
  area = page->AreaList.CurrentArea;
  return area != nullptr;
}

void TCommandProcessor::DeleteArea(TDrawableArea* area) {
  if (TSketchPage* page = CurrentPage()) page->AreaList.DeleteArea(area);
}

bool TCommandProcessor::AskReopenClosedArea(TDrawableArea*& area) {
  area = nullptr;
  TSketchPage* page = CurrentPage();
  if (!page) return false;
  TDrawableArea* candidate = page->AreaList.CurrentArea;
  if (!candidate && commandSet_) {
    const std::vector<TDrawableArea*> selected =
        commandSet_->Selection().AreasOfSelection(page->AreaList);
    // Cleared whatever it held: with two areas selected neither is taken, the selection goes and
    // the user is asked to choose.
    commandSet_->Selection().Clear();
    if (selected.size() == 1) candidate = selected.front();
  }
  if (!candidate) {
    try {
      candidate = page->AreaList.SelectArea(ChooseAreaInFrame);
    } catch (const EAreaNotFound&) {
      return false;
    }
  }
  if (!candidate) return false;
  // With an outline started, both the question and the survey menu step are skipped.
  const bool drawing = page->AreaList.CurrentArea && commandSet_ && commandSet_->PolylineCommand &&
                       commandSet_->PolylineCommand->Started;
  if (!drawing) {
    TSketchPanel* panel = Panel();
    const std::string question = "Do you wish to reopen area " + candidate->AreaName + "?";
    if (MessageBoxA(panel ? panel->hwnd() : nullptr, question.c_str(), "Reopen Closed Area",
                    MB_YESNO) != IDYES)
      return false;
    if (AreaInCategory(candidate, kSiteCategory))
      if (TSketchForm* form = GetActiveSketchForm()) form->EnableSurveyMenus();
  }
  area = candidate;
  return true;
}

}  // namespace vorn
