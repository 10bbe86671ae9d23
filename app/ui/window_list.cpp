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

void TMainForm::buildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  const struct {
    const char* caption;
    void (TMainForm::*handler)();
  } items[] = {{"&New File", &TMainForm::mnuNewClick},
               {"&Open File", &TMainForm::mnuOpenClick},
               {"&Save File", &TMainForm::mnuSaveClick},
               {"C&lose File", &TMainForm::mnuCloseClick}};
  for (const auto& item : items) {
    QAction* action = PopupMenu1->addAction(QString::fromLatin1(item.caption));
    connect(action, &QAction::triggered, this,
            [this, handler = item.handler] { (this->*handler)(); });
    if (item.handler == &TMainForm::mnuSaveClick || item.handler == &TMainForm::mnuCloseClick)
      sketchOnlyItems_.push_back(action);
  }
  ClientArea->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ClientArea, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(ClientArea->viewport()->mapToGlobal(at)); });
}

void TMainForm::AddToWindowList(TSketchForm& form) {
  TSketchPanel* panel = form.Panel();
  QAction* item = panel ? panel->WindowMenuItem : nullptr;
  if (!item) return;
  try {
    if (FWindowListCount == 0) {
      PopupMenu1->addSeparator();
      FWindowListStart = static_cast<std::int32_t>(PopupMenu1->actions().size());
    }
    const QList<QAction*> listed = PopupMenu1->actions();
    for (qsizetype index = FWindowListStart; index < listed.size(); ++index)
      panel->AddToPopupMenu(listed[index]);
    item->setData(static_cast<int>(listed.size()));
    MirrorMenuItem(*PopupMenu1, *item);
    ++FWindowListCount;
    for (TSketchForm* other : SketchForms())
      if (other != &form && other->Panel()) other->Panel()->AddToPopupMenu(item);
  } catch (const std::exception&) {
    DebugMessage("TMenuItem.Create failed in TMainForm.AddToWindowList");
  }
}

}  // namespace vorn
