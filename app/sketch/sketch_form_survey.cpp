// The sketch window's survey entry points: the survey input dialog and the deed-call
// window opened on it, and what they ask of the window in return.

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/dialogs/deed_call_dialog.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/command_set.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"

namespace vorn {
namespace {

// Connects the sketch window with the survey input dialog and the deed-call table. Both are opened
// with the top-level window around the MDI child, or null when there is no child. In return they
// can ask for the page's areas, ask whether an outline is under way, and change calls through the
// polyline command. Without a panel or that command, the edits answer false.
QWidget* mainWindowOf(const QMdiSubWindow* window) { return window ? window->window() : nullptr; }

}  // namespace

void TSketchForm::ShowSurveyInput(std::uint8_t direction) {
  Frame::Dialogs().SurveyInput().ShowSurveyInput(direction, mainWindowOf(window_));
}

void TSketchForm::ShowDeedCallTable(bool expanded) {
  Frame::Dialogs().DeedCalls().ShowDeedCallTable(expanded, mainWindowOf(window_));
}

void TSketchForm::RefreshDeedCallTable() { Frame::Dialogs().DeedCalls().RefreshDeedCallTable(); }

// The list belongs to the current page, so the pointer must not be kept past a change of page.
TDrawableAreaList* TSketchForm::SurveyAreaList() {
  TSketchPage* page = CurrentPage();
  return page ? &page->AreaList : nullptr;
}

bool TSketchForm::OutlineStarted() {
  if (!panel_) return false;
  TCommandSet& commands = panel_->CommandSet();
  const TPolylineCommand* polyline = commands.PolylineCommand.get();
  // True only when the polyline command exists, is the active one and has started.
  return polyline && commands.ActiveCommand() == polyline && polyline->Started;
}

void TSketchForm::ApplySurveyCall(const SurveyCall& call, bool closesTract) {
  if (!panel_) return;
  panel_->ApplySurveyCall(call, closesTract);
  // Refreshed after the panel has taken the call, so the table can show it.
  RefreshDeedCallTable();
}

TPolylineCommand* TSketchForm::polylineCommand() const {
  return panel_ ? panel_->CommandSet().PolylineCommand.get() : nullptr;
}

bool TSketchForm::EditCall(std::int16_t n, SurveyCall& call) {
  TPolylineCommand* polyline = polylineCommand();
  return polyline && polyline->EditCall(n, call);
}

bool TSketchForm::InsertCall(std::int16_t n, SurveyCall& call) {
  TPolylineCommand* polyline = polylineCommand();
  return polyline && polyline->InsertCall(n, call);
}

bool TSketchForm::DeleteCall(std::int16_t n) {
  TPolylineCommand* polyline = polylineCommand();
  return polyline && polyline->DeleteCall(n);
}

// Runs the Tools menu's own action, and with it the same handler and messages.
void TSketchForm::GotoCorner1Click() {
  if (QAction* item = menus_.Item("GotoCorner1")) item->trigger();
}

void TSketchForm::CheckAbbreviateCalls(bool checked) {
  // The item is found by its label, ampersand included, and only directly in a main menu, not in a
  // submenu. Changing the label there means changing it here.
  for (const QMenu* menu : menus_.MainMenu1())
    for (QAction* item : menu->actions())
      if (item->text() == QStringLiteral("&Abbreviate Calls")) item->setChecked(checked);
}

}  // namespace vorn
