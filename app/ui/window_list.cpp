// The frame's popup menu with its list of the open sketch windows, mirrored in each
// sketch window's own popup. A window's items go when the window goes.

#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include "app/model/trace.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"

namespace vorn {

// Fills the frame's popup menu with four file commands and opens it on a context-menu request in
// the client area; sketch windows are then listed below a separator. The menu has to be built
// before the first window is added. The list's start index and count are shared state: the start
// is fixed when the first window joins an empty list, and later additions read from there to find
// the windows already listed.
void TMainForm::buildPopupMenu() {
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  const struct {
    const char* caption;
    void (TMainForm::*handler)();
  } items[] = {{"&New File", &TMainForm::mnuNewClick},
               {"&Open File", &TMainForm::mnuOpenClick},
               {"&Save File", &TMainForm::mnuSaveClick},
               {"C&lose File", &TMainForm::mnuCloseClick}};
  for (const auto& item : items) {
    QAction* action = popupMenu1_->addAction(QString::fromLatin1(item.caption));
    // The handler is captured by value because the table it comes from is gone once this function
    // returns.
    connect(action, &QAction::triggered, this,
            [this, handler = item.handler] { (this->*handler)(); });
    if (item.handler == &TMainForm::mnuSaveClick || item.handler == &TMainForm::mnuCloseClick)
      sketchOnlyItems_.push_back(action);
  }
  clientArea_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(clientArea_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // For a scroll area such as this one, Qt gives the position in viewport coordinates, so the
    // viewport does the mapping.
    popupMenu1_->popup(clientArea_->viewport()->mapToGlobal(at));
  });
}

void TMainForm::AddToWindowList(TSketchForm& form) {
  TSketchPanel* panel = form.Panel();
  QAction* item = panel ? panel->WindowMenuItem : nullptr;
  if (!item) return;
  try {
    if (FWindowListCount == 0) {
      popupMenu1_->addSeparator();
      // Taken after the separator is added, so it is the index of the first window item: 5 when
      // the menu holds just the four commands and the separator.
      FWindowListStart = static_cast<std::int32_t>(popupMenu1_->actions().size());
    }
    // Read before the new item joins, so the new window's popup receives only the items of the
    // windows listed earlier. Its own item then carries this count as data.
    const QList<QAction*> listed = popupMenu1_->actions();
    for (qsizetype index = FWindowListStart; index < listed.size(); ++index)
      panel->AddToPopupMenu(listed[index]);
    item->setData(static_cast<int>(listed.size()));
    MirrorMenuItem(*popupMenu1_, *item);
    ++FWindowListCount;
    // The other half of the exchange: windows already open receive the new item, and those without
    // a panel are skipped.
    for (TSketchForm* other : windows_->SketchForms())
      if (other != &form && other->Panel()) other->Panel()->AddToPopupMenu(item);
  } catch (const std::exception&) {
    DebugMessage("TMenuItem.Create failed in TMainForm.AddToWindowList");
  }
}

}  // namespace vorn
