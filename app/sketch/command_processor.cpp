#include "app/sketch/command_processor.h"

#include <QLabel>

#include "app/model/exceptions.h"
#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/main_form.h"
#include "app/model/area_code_table.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "platform/ui/window_api.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {

TCommandProcessor::TCommandProcessor(TCommandSet* owner) : commandSet_(owner) {}

TSketchPanel* TCommandProcessor::Panel() const { return commandSet_ ? commandSet_->Panel() : nullptr; }

TSketchPage* TCommandProcessor::CurrentPage() const {
  const InstanceBlock* block = Instance ? Instance->Block.get() : nullptr;
  return block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
}

TDrawableArea* TCommandProcessor::CurrentArea() const {
  TSketchPage* page = CurrentPage();
  return page ? page->AreaList.CurrentArea : nullptr;
}

void TCommandProcessor::Cancel() {
  Traced("CmdProc.TCommandProcessor.Cancel", [&] { Terminate(); });
}

void TCommandProcessor::ResetStatus() { ClearStatus(); }

void TCommandProcessor::Pick(const SketchCursor&) {
  Traced("CmdProc.TCommandProcessor.Pick", [&] {
    InstanceBlock* block = Instance ? Instance->Block.get() : nullptr;
    if (!block) return;
    if (block->ChangeCount == INT32_MAX) throw EIntOverflow();
    ++block->ChangeCount;
  });
}

void TCommandProcessor::MouseMove(const SketchCursor&) {}

void TCommandProcessor::Offset(const pnt_2d& vector) {
  TSketchPanel* panel = Panel();
  if (!panel) return;
  const pnt_2d& at = panel->Input.CurrentCursor.World;
  panel->Input.NoSnapOnce = true;
  panel->MoveCursorEx({at.x - vector.x, at.y - vector.y});
}

bool TCommandProcessor::Terminate() {
  return Traced("CmdProc.TCommandProcessor.Terminate", [&] {
    DiscardEmptyPolyline();
    if (commandSet_) {
      commandSet_->PopActiveCommand();
      commandSet_->UpdateCursor();
    }
    if (ResetStep) Step = 0;
    if (!commandSet_ || !commandSet_->ActiveCommand()) ResetStatus();
    return true;
  });
}

void TCommandProcessor::DiscardEmptyPolyline() {
  if (!dynamic_cast<TPolylineCommand*>(this) || !CurrentDataArea) return;
  list_hdr* entities = CurrentDataArea->entities;
  if (!entities || !entities->tail) return;
  auto* newest = static_cast<entity*>(entities->tail->data);
  if (!newest || newest->entity_type != ENTITY_POLYLINE) return;
  auto* polyline = static_cast<polyline_ent*>(newest->geometry);
  if (polyline && polyline->vertices && polyline->vertices->count >= 2) return;
  // An area keeping the freed outline would free it a second time.
  if (TSketchPage* page = CurrentPage())
    if (TDrawableArea* area = FindAreaByOutline(page->AreaList, newest)) area->Outline = nullptr;
  kv_update_entity_list(CurrentDataArea, 2, newest);
}

std::int16_t TCommandProcessor::ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) {
  return Traced("CmdProc.TCommandProcessor.ProcessMessage", [&]() -> std::int16_t {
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
      case WM_MOUSEMOVE:
        MouseMove(copy);
        return -1;
      case WM_LBUTTONDOWN:
        Pick(copy);
        return -1;
      default:
        return 0;
    }
  });
}

void TCommandProcessor::SetStatusLine(const std::string& text) {
  if (!commandSet_ || !MainForm) return;
  StatusText = text;
  MainForm->lStatus->setText(QString::fromStdString(win::cp1252ToUtf8(text)));
}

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
  if (TSketchPanel* panel = Panel()) panel->update();
}

void TCommandProcessor::FinishAreaIfNeeded() {
  Traced("CmdProc.TCommandProcessor.FinishAreaIfNeeded", [&] {
    TSketchPage* page = CurrentPage();
    if (!page) return;
    if (page->AreaList.CurrentArea && MainForm) SendMessageA(MainForm->Handle(), WM_VNWAREADONE, 0, 0);
    page->AreaList.CurrentArea = nullptr;
  });
}

bool TCommandProcessor::AskDefineArea(TDrawableArea*& area) {
  area = nullptr;
  if (MessageBoxA(nullptr, "Do you wish to make this an area?", "Define Area", MB_YESNO) != IDYES) return false;
  TSketchPage* page = CurrentPage();
  TNewDefineAreaDialog dialog(MainForm);
  if (!page || dialog.exec() != QDialog::Accepted) return false;
  const TDDA* definition = dialog.SelectedDefinition();
  if (!definition) return false;
  if (!page->AreaList.AddArea(dialog.AreaNameText(), definition->Name(), static_cast<std::uint8_t>(dialog.GetPosNeg()),
                              "", nullptr, definition->Multiplier))
    return false;
  area = page->AreaList.CurrentArea;
  return area != nullptr;
}

void TCommandProcessor::DeleteArea(TDrawableArea* area) {
  if (TSketchPage* page = CurrentPage()) page->AreaList.DeleteArea(area);
}

}  // namespace vorn
