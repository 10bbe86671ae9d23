// Undo and redo of the engine's last change on the panel's current page. The engine
// knows nothing of areas nor labels: afterwards an area whose outline went is parked
// with the page, a closed outline that came back takes a parked area, and the labels
// of the vertices that went go with them.

#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_manager.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_menus.h"
#include "app/sketch/sketch_panel.h"
#include "database/kvdata.h"

namespace vorn {
namespace {

TSketchPage* currentPage(const WindowInstance& instance) {
  return instance.Block && instance.Block->SketchFile ? instance.Block->SketchFile->CurrentPage
                                                      : nullptr;
}

// Whether the engine holds a change to step over in the history list.
bool hasStep(const data_area& area, list_hdr* data_area::*history) {
  return area.header && area.header->undoflag == 1 && area.*history && (area.*history)->head;
}

}  // namespace

template <typename Step>
bool TSketchPanel::changePage(Step&& step, list_hdr* data_area::*history) {
  TSketchPage* page = currentPage(Instance);
  // With nothing to step over the sketch stays as it is, and unmodified.
  if (!page || !page->DataArea || !hasStep(*page->DataArea, history)) return false;
  // A command in progress holds entities the step may free, and so may the selection.
  if (commandSet_->ActiveCommand() && !commandSet_->Terminate()) return false;
  commandSet_->Selection().Clear();
  StepPageHistory(*page, step);
  ++Instance.Block->ChangeCount;
  RefreshSketch();
  return true;
}

void TSketchPanel::UpdateUndoItems() {
  const TSketchPage* page = currentPage(Instance);
  const data_area* data = page ? page->DataArea : nullptr;
  const bool undo = data && hasStep(*data, &data_area::undo_list);
  const bool redo = data && hasStep(*data, &data_area::redo_list);
  if (Form) {
    Form->Menus().Enable("Undo1", Form->Menus().HistoryItems() && undo);
    Form->Menus().Enable("Redo1", Form->Menus().HistoryItems() && redo);
  }
  HistoryShown& shown = historyShown_;
  const bool samePage = shown.page == page;
  if (samePage && (shown.undo || shown.redo) && !undo && !redo)
    Frame::Status().SetPrompt(
        QStringLiteral("Undo history cleared: a change to the whole sketch cannot be undone."));
  else if (samePage && shown.undo && !undo && shown.full)
    Frame::Status().SetPrompt(QStringLiteral("Nothing more to undo: the history keeps the last %1 "
                                             "changes.")
                                  .arg(data->header->undosize));
  const bool full = undo && data->undo_list->count >= data->header->undosize;
  shown = {page, undo, redo, undo && ((samePage && shown.full) || full)};
}

bool TSketchPanel::UndoLastAction() {
  return changePage(kv_undo_last_action, &data_area::undo_list);
}

bool TSketchPanel::RedoLastAction() {
  return changePage(kv_redo_last_action, &data_area::redo_list);
}

}  // namespace vorn
