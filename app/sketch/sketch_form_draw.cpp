// The sketch window's Draw menu: defining an area and drawing its outline, and open
// and closed polylines.

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <utility>

#include "app/model/area_code_table.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"

namespace vorn {
namespace {

constexpr int kNameLength = 20;

TSketchPage* currentPage(TSketchForm& form) {
  const InstanceBlock* block = form.Panel ? form.Panel->Instance.Block.get() : nullptr;
  return block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
}

}  // namespace

void TSketchForm::addDrawMenu() {
  QMenu* draw = MainMenu1[1];
  QAction* define = draw->addAction(QStringLiteral("&Define Area..."));
  define->setObjectName(QStringLiteral("DefineArea1"));
  define->setShortcut(QKeySequence(Qt::Key_F4));
  define->setStatusTip(QStringLiteral("Define an area"));
  QObject::connect(define, &QAction::triggered, Window,
                   [this] { TargetForm()->DefineArea1Click(false); });
  QAction* site = draw->addAction(QStringLiteral("DefineAreaSite"));
  site->setObjectName(QStringLiteral("DefineAreaSite1"));
  site->setVisible(false);
  site->setEnabled(false);
  QMenu* newItem = draw->addMenu(QStringLiteral("New Item"));
  newItem->menuAction()->setStatusTip(QStringLiteral("Draw a new item"));
  for (const auto& [name, caption, hint] :
       {std::tuple{"OpenPolyline1", "&Open Polyline", "New open area"},
        std::tuple{"ClosedPolyline1", "&Closed Polyline", "New closed area"}}) {
    QAction* item = newItem->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setStatusTip(QString::fromLatin1(hint));
    QObject::connect(item, &QAction::triggered, Window,
                     [this] { TargetForm()->OpenPolyline1Click(); });
  }
}

void TSketchForm::DefineArea1Click(bool siteRow) {
  if (!Frame) return;
  const std::optional<AreaDefinitionChoice> choice = Frame->ChooseAreaDefinitionInStyle(siteRow);
  TSketchPage* page = currentPage(*this);
  if (!choice || !Panel || !page) return;
  const TDDA& definition = *choice->Definition;
  const std::string name =
      (choice->NameTabActive ? choice->TypedName : definition.AreaName).substr(0, kNameLength);
  TCommandSet& commands = Panel->CommandSet();
  if (!commands.ActiveCommand()) commands.Selection().Clear();
  if (!page->AreaList.AddArea(name, definition.Name(), static_cast<std::uint8_t>(choice->PosNeg),
                              "", nullptr, definition.Multiplier))
    return;
  Frame->DisableLineTools();
  if (DDAList && DDAList->IsInCategory(kSiteCategory, definition)) EnableSurveyMenus();
  if (std::exchange(FirstAreaPending, false) && !HasEntities(page->DataArea)) CenterCursor1Click();
  if (EnvironmentObject->FreeFormMode) EnvironmentObject->FreeFormMode = 0;
  OpenPolyline1Click();
}

void TSketchForm::OpenPolyline1Click() {
  Handled("TSketchForm.OpenPolyline1Click", [&] {
    TSketchPanel* panel = Panel;
    TSketchPage* page = currentPage(*this);
    if (!panel || !page) return;
    EnvironmentObject->ClosePolylines =
        page->AreaList.CurrentArea && VornwinRegistry->Boolean("CAD", "Draw Polylines Closed");
    if (TPolylineCommand* polyline = panel->CommandSet().GetPolyline()) polyline->StartPolyline();
  });
}

}  // namespace vorn
