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
#include "app/sketch/sketch_form_places.h"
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

// L and I typed into an entry mean Left and Interior: true when the key went there.
bool entryTakesKey(TSketchForm& form, WORD key) {
  std::string typed = form.CommandLine().GetText();
  std::erase(typed, ' ');
  if (typed.empty() || typed == "0'") return false;
  form.FormKeyDown(key, Qt::NoModifier);
  return true;
}

// The selected areas, or one chosen, take the pattern and colour the dialog gives.
void fillAreas(TSketchForm& form, TSketchPage& page) {
  std::vector<TDrawableArea*> areas =
      form.Panel()->CommandSet().Selection().AreasOfSelection(page.AreaList);
  if (areas.empty())
    if (TDrawableArea* chosen = form.ChooseArea(false)) areas = {chosen};
  if (areas.empty()) {
    form.GotoLastValidPoint();
    return;
  }
  if (form.State().VornwinRegistry->Integer(setting::v2::TrazelMode) >= kFillDialogStyles) return;
  const TDrawableArea& first = *areas.front();
  const std::optional<FillChoice> fill =
      Frame::Dialogs().ChooseFillPattern(first.FillPattern, first.FillColor);
  if (!fill) return;
  CountChange(form);
  for (TDrawableArea* area : areas) area->SetFill(fill->Pattern, fill->Color, page.PrintScale / 12);
}

}  // namespace

void LineAttributes1Click(TSketchForm& form) {
  if (!form.Panel() || entryTakesKey(form, 'L')) return;
  TSelection& selection = form.Panel()->CommandSet().Selection();
  TDrawableArea* area = nullptr;
  bool cancelled = false;
  if (selection.Count() == 0) {
    try {
      area = form.ChooseArea(false);
      cancelled = !area;
    } catch (...) {
    }
  }
  if (area || selection.Count() > 0) {
    Handled("Sktchfrm.TSketchForm.LineAttributes1Click", [&] {
      if (Frame::Dialogs().EditLineStyle(area, &selection)) {
        form.RefreshScreen2Click();
        CountChange(form);
      }
    });
  } else if (!cancelled) {
    ShowInformation(form, "No entities selected to change", "line/wall attributes of.");
  }
  form.GotoLastValidPoint();
}

void Icons1Click(TSketchForm& form) {
  if (!form.Panel() || entryTakesKey(form, 'I') || !endActiveCommand(form.Panel()->CommandSet()))
    return;
  if (TSketchPage* page = form.CurrentPage()) page->AreaList.DropAreasWithoutOutline();
  Frame::Dialogs().OpenIconSelection();
}

void RepeatLastIcon1Click(TSketchForm& form) {
  if (!form.Panel()) return;
  if (form.State().EnvironmentObject->LastIcon.empty()) {
    ShowInformation(form, "No previous icon to redo.", "Icon");
    return;
  }
  Handled("TSketchForm.RepeatLastIcon1Click", [&] {
    const std::string& file = form.State().EnvironmentObject->LastIcon;
    const std::string name = std::filesystem::path(file).stem().string();
    // A page that never held the icon, or holds it no more, takes its block from the
    // file again, as the icon library does; else the key would start nothing.
    block_ent* block = FindBlockByName(name.c_str());
    Extents extents{};
    if (!block && InsertIconFileAsBlock(file, block, extents, CurrentDataArea()) != 0) {
      ShowInformation(form, "No icon is selected.", "Icon Error");
      return;
    }
    form.State().IconScaleX = form.State().EnvironmentObject->LastIconScaleX;
    form.State().IconScaleY = form.State().EnvironmentObject->LastIconScaleY;
    if (TSymbolCommand* symbol = form.Panel()->CommandSet().GetSymbol())
      symbol->PlaceSymbol(name, form.Panel(), form.State().EnvironmentObject->LastIconAngle);
  });
}

void Text1Click(TSketchForm& form) {
  if (!form.Panel() || !endActiveCommand(form.Panel()->CommandSet())) return;
  if (TSketchPage* page = form.CurrentPage()) page->AreaList.DropAreasWithoutOutline();
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QStringLiteral("TTextEntryDialog")) {
      window->activateWindow();
      QCoreApplication::postEvent(window, new QEvent(TextEntryFocusEvent));
      return;
    }
  Frame::Dialogs().OpenTextEntry();
}

void RepeatLastText1Click(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  if (!page) return;
  if (form.State().EnvironmentObject->LastText.empty()) {
    ShowInformation(form, "No previous text to redo.", "Text");
    return;
  }
  Handled("TSketchForm.RepeatLastText1Click", [&] {
    if (TTextCommand* text = form.Panel()->CommandSet().GetText())
      text->PlaceText(form.State().EnvironmentObject->LastText, page->TextFont.Handle(),
                      form.Panel(), 0, form.State().EnvironmentObject->LastTextColor);
    // The text shows at the pointer at once, not at the pointer's next move.
    form.Panel()->Input.LastMousePos.x = -1;
    const QPoint pointer = form.Panel()->mapFromGlobal(QCursor::pos());
    form.Panel()->PanelMouseMove(Qt::NoButton, pointer.x(), pointer.y());
  });
}

void FillArea1Click(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  if (!page) return;
  Handled("Sktchfrm.TSketchForm.FillArea1Click", [&] {
    try {
      fillAreas(form, *page);
      form.RefreshScreen2Click();
    } catch (const EAreaNotFound&) {
      ShowInformation(form, "No available areas to fill.", "Fill Area");
    } catch (const ENoClosedAreasFound&) {
      ShowInformation(form, "No closed areas to fill.", "Fill Area");
    }
  });
}

void TSketchForm::FreeFormOn1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->FreeFormOn1Click();
  if (!panel_) return;
  Handled("TSketchForm.FreeFormOn1Click", [&] {
    if (endActiveCommand(panel_->CommandSet())) {
      const bool on = !State().EnvironmentObject->FreeFormMode;
      State().EnvironmentObject->FreeFormMode = on;
      if (const TDDA* freeForm = FreeFormDefinition(State()); on && freeForm)
        SetPenFromDefinition(*freeForm);
      Frame::Status().SetPrompt(on ? kFreeFormPrompt : QString::fromStdString(GetIdleStatusText()));
    }
    // The item checks itself when clicked, and the summary is filled again; the mode
    // alone decides.
    if (QAction* item = menus_.Item("FreeFormOn1"))
      item->setChecked(State().EnvironmentObject->FreeFormMode);
    Frame::AreaSummary().ShowFreeFormSummary(State().EnvironmentObject->FreeFormMode);
  });
}

}  // namespace vorn
