// Draw: what is placed on or changed in the current page by dialog or again as last
// time: line attributes, icons, texts, fills, and the free-form mode.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>

#include <algorithm>
#include <filesystem>

#include "app/model/area_code_table.h"
#include "app/model/entity_tables.h"
#include "app/model/environment.h"
#include "app/model/icon_files.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/area_pen.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_form_page.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/symbol_command.h"
#include "app/sketch/text_command.h"
#include "app/sketch/traced.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr const char* kFreeFormPrompt = "Click first point of free form line";
// The define-area styles below this one fill through the fill pattern dialog.
constexpr std::int32_t kFillDialogStyles = 3;

// Ends the active command; false when it refuses to end.
bool endActiveCommand(TCommandSet& commands) {
  if (commands.ActiveCommand()) commands.Terminate();
  return commands.ActiveCommand() == nullptr;
}

}  // namespace

bool TSketchForm::entryTakesKey(WORD key) {
  std::string typed = commandLine_.GetText();
  std::erase(typed, ' ');
  if (typed.empty() || typed == "0'") return false;
  FormKeyDown(key, Qt::NoModifier);
  return true;
}

void TSketchForm::LineAttributes1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->LineAttributes1Click();
  if (!panel_ || entryTakesKey('L')) return;
  TSelection& selection = panel_->CommandSet().Selection();
  TDrawableArea* area = nullptr;
  bool cancelled = false;
  if (selection.Count() == 0) {
    try {
      area = ChooseArea(false);
      cancelled = !area;
    } catch (...) {
    }
  }
  if (area || selection.Count() > 0) {
    Handled("Sktchfrm.TSketchForm.LineAttributes1Click", [&] {
      if (Frame::Dialogs().EditLineStyle(area, &selection)) {
        RefreshScreen2Click();
        CountChange(*this);
      }
    });
  } else if (!cancelled) {
    ShowInformation(*this, "No entities selected to change", "line/wall attributes of.");
  }
  GotoLastValidPoint();
}

void TSketchForm::Icons1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Icons1Click();
  if (!panel_ || entryTakesKey('I') || !endActiveCommand(panel_->CommandSet())) return;
  if (TSketchPage* page = CurrentPage()) page->AreaList.DropAreasWithoutOutline();
  Frame::Dialogs().OpenIconSelection();
}

void TSketchForm::RepeatLastIcon1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->RepeatLastIcon1Click();
  if (!panel_) return;
  if (EnvironmentObject->LastIcon.empty()) {
    ShowInformation(*this, "No previous icon to redo.", "Icon");
    return;
  }
  Handled("TSketchForm.RepeatLastIcon1Click", [&] {
    const std::string& file = EnvironmentObject->LastIcon;
    const std::string name = std::filesystem::path(file).stem().string();
    // A page that never held the icon, or holds it no more, takes its block from the
    // file again, as the icon library does; else the key would start nothing.
    block_ent* block = FindBlockByName(name.c_str());
    Extents extents{};
    if (!block && InsertIconFileAsBlock(file, block, extents, CurrentDataArea()) != 0) {
      ShowInformation(*this, "No icon is selected.", "Icon Error");
      return;
    }
    IconScaleX = EnvironmentObject->LastIconScaleX;
    IconScaleY = EnvironmentObject->LastIconScaleY;
    if (TSymbolCommand* symbol = panel_->CommandSet().GetSymbol())
      symbol->PlaceSymbol(name, panel_, EnvironmentObject->LastIconAngle);
  });
}

void TSketchForm::Text1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Text1Click();
  if (!panel_ || !endActiveCommand(panel_->CommandSet())) return;
  if (TSketchPage* page = CurrentPage()) page->AreaList.DropAreasWithoutOutline();
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QStringLiteral("TTextEntryDialog")) {
      window->activateWindow();
      QCoreApplication::postEvent(window, new QEvent(TextEntryFocusEvent));
      return;
    }
  Frame::Dialogs().OpenTextEntry();
}

void TSketchForm::RepeatLastText1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->RepeatLastText1Click();
  TSketchPage* page = CurrentPage();
  if (!page) return;
  if (EnvironmentObject->LastText.empty()) {
    ShowInformation(*this, "No previous text to redo.", "Text");
    return;
  }
  Handled("TSketchForm.RepeatLastText1Click", [&] {
    if (TTextCommand* text = panel_->CommandSet().GetText())
      text->PlaceText(EnvironmentObject->LastText, page->TextFont.Handle(), panel_, 0,
                      EnvironmentObject->LastTextColor);
    // The text shows at the pointer at once, not at the pointer's next move.
    panel_->Input.LastMousePos.x = -1;
    const QPoint pointer = panel_->mapFromGlobal(QCursor::pos());
    panel_->PanelMouseMove(Qt::NoButton, pointer.x(), pointer.y());
  });
}

void TSketchForm::FillArea1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->FillArea1Click();
  TSketchPage* page = CurrentPage();
  if (!page) return;
  Handled("Sktchfrm.TSketchForm.FillArea1Click", [&] {
    try {
      fillAreas(*page);
      RefreshScreen2Click();
    } catch (const EAreaNotFound&) {
      ShowInformation(*this, "No available areas to fill.", "Fill Area");
    } catch (const ENoClosedAreasFound&) {
      ShowInformation(*this, "No closed areas to fill.", "Fill Area");
    }
  });
}

// The selected areas, or one chosen, take the pattern and colour the dialog gives.
void TSketchForm::fillAreas(TSketchPage& page) {
  std::vector<TDrawableArea*> areas =
      panel_->CommandSet().Selection().AreasOfSelection(page.AreaList);
  if (areas.empty())
    if (TDrawableArea* chosen = ChooseArea(false)) areas = {chosen};
  if (areas.empty()) {
    GotoLastValidPoint();
    return;
  }
  if (VornwinRegistry->Integer(setting::v2::TrazelMode) >= kFillDialogStyles) return;
  const TDrawableArea& first = *areas.front();
  const std::optional<FillChoice> fill =
      Frame::Dialogs().ChooseFillPattern(first.FillPattern, first.FillColor);
  if (!fill) return;
  CountChange(*this);
  for (TDrawableArea* area : areas) area->SetFill(fill->Pattern, fill->Color, page.PrintScale / 12);
}

void TSketchForm::FreeFormOn1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->FreeFormOn1Click();
  if (!panel_) return;
  Handled("TSketchForm.FreeFormOn1Click", [&] {
    if (endActiveCommand(panel_->CommandSet())) {
      const bool on = !EnvironmentObject->FreeFormMode;
      EnvironmentObject->FreeFormMode = on;
      if (on && FreeFormAreaType) SetPenFromDefinition(*FreeFormAreaType);
      Frame::Status().SetPrompt(on ? kFreeFormPrompt : QString::fromStdString(GetIdleStatusText()));
    }
    // The item checks itself when clicked, and the summary is filled again; the mode
    // alone decides.
    if (QAction* item = menus_.Item("FreeFormOn1"))
      item->setChecked(EnvironmentObject->FreeFormMode);
    Frame::AreaSummary().ShowFreeFormSummary(EnvironmentObject->FreeFormMode);
  });
}

}  // namespace vorn
