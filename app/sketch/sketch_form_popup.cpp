// The popup of the area around the drawing panel: a few items of the menus again, the
// pages, saving, and the properties of what is selected.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include "app/model/advise.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/windows_text.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/menu_rows.h"
#include "app/sketch/sketch_form_page.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Fills the popup from a table of rows and answers its Properties item. Most repeated items
// trigger an action of the window's own menus, looked up by name, so their work is done in one
// place. Right-clicking the owner shows the popup, and its aboutToShow signal redraws the
// selection's handles. Properties looks at the first selected item alone and goes on to line
// attributes, the icon size dialog, or the text commands. The window's menus have to be filled
// before addPopup runs, because it borrows their dimension-type actions.
constexpr std::int32_t kInsert = 23;

// The item of the window's menus that the popup repeats.
template <const char* item>
void asMenuItem(TSketchForm& form) {
  // A name the menus do not hold leaves the popup item without effect.
  if (QAction* action = form.Menus().Item(item)) action->trigger();
}

// Named arrays, because a string literal cannot be a template argument. Each holds the name of the
// menu item triggered, not the popup row's own: row Pan1 triggers Pan2.
constexpr char kZoomWindow[] = "Window2";
constexpr char kZoomAll[] = "Extents1";
constexpr char kUnZoom[] = "PrintableArea2";
constexpr char kPan[] = "Pan2";
constexpr char kDefineArea[] = "DefineArea1";
constexpr char kRescale[] = "RescaleDrawing1";
constexpr char kRepeatIcon[] = "RepeatLastIcon1";
constexpr char kRepeatText[] = "RepeatLastText1";
constexpr char kLineAttributes[] = "LineAttributes1";

void saveFile(TSketchForm& form) { Frame::Windows().SaveSketchForm(form); }

// The icon's size in the icon size dialog; the insert takes the scales it answers.
void iconProperties(TSketchForm& form, TSelection& selection, entity* insert) {
  selection.RedrawHandles();
  auto* geometry = GeometryOf<insert_ent>(insert);
  // The insert knows its block by name only, so the block is looked up in the current data area.
  block_ent* block =
      CurrentDataArea() ? FindBlockByName(CurrentDataArea(), geometry->name) : nullptr;
  if (!block) return;
  // Measured over the block's own entities, so the dialog gets the box before the insert's scales
  // apply.
  Extents extents = EmptyExtents;
  GetEntityListExtents(extents, block->entities);
  double xScale = geometry->xscale;
  double yScale = geometry->yscale;
  // The dialog works on copies of the scales; a refused dialog leaves the insert as it was.
  if (!Frame::Dialogs().AskIconSize(xScale, yScale, extents)) {
    // Pending events, such as repaints after the dialog closes, are handled before the handles are
    // drawn.
    QCoreApplication::processEvents();
    selection.RedrawHandles();
    return;
  }
  geometry->xscale = xScale;
  geometry->yscale = yScale;
  selection.RedrawHandles();
  form.RefreshScreen2Click();
  selection.ShowHandles();
}

const MenuRow kPopup[] = {
    SubmenuRow({"Zoom1", "&Zoom"}),
    {{"Window1", "&Zoom Window"}, asMenuItem<kZoomWindow>},
    {{"All1", "&All"}, asMenuItem<kZoomAll>},
    {{"PrintableArea1", "&UnZoom"}, asMenuItem<kUnZoom>},
    {{"Pan1", "&Pan"}, asMenuItem<kPan>},
    EndSubmenuRow(),
    SeparatorRow("N10"),
    {{"DefineArea2", "&Define Area..."}, asMenuItem<kDefineArea>},
    {{"RescaleDrawing2", "&Rescale Drawing..."}, asMenuItem<kRescale>},
    SeparatorRow("N18"),
    // Holds the Survey menu's dimension-type items themselves.
    SubmenuRow({"DimensionType1", "Di&mension Type"}),
    EndSubmenuRow(),
    SeparatorRow("N3"),
    {{"RepeatIcon1", "Repeat Last &Icon"}, asMenuItem<kRepeatIcon>},
    {{"RepeatText1", "Repeat Last &Text"}, asMenuItem<kRepeatText>},
    SeparatorRow("N20"),
    // One item per page, filled by the frame.
    SubmenuRow({"Pages1", "P&age(s)"}),
    EndSubmenuRow(),
    SeparatorRow("N1"),
    {{"ReadOnly1", "Read &Only"}, nullptr, MenuRow::Disabled},
    {{"SaveFile1", "&Save File"}, saveFile},
    SeparatorRow("N2"),
    {{"Properties1", "Pr&operties"}, FormHandler<&TSketchForm::PropertiesClick>},
};

}  // namespace

void TSketchMenus::addPopup(TSketchForm& form, QWidget& owner) {
  sketchAreaPopup_ = new QMenu(&owner);
  AddMenuRows(*sketchAreaPopup_, kPopup, form);
  // The result of findChild is used unchecked, so the rows must be added first and kPopup must
  // keep both submenu names.
  const auto submenu = [this](const char* name) {
    return sketchAreaPopup_->findChild<QAction*>(QString::fromLatin1(name))->menu();
  };
  QMenu* dimensionTypes = submenu("DimensionType1");
  // The empty name stands for a separator: four items, a line, then two. The actions are shared
  // with the window's menus, so a check mark shows alike in both.
  for (const char* name :
       {"Feet1", "Bearing1", "Azimuth1", "Radians1", "", "Enumerated1", "Hide1"}) {
    if (!*name)
      dimensionTypes->addSeparator();
    else if (QAction* item = Item(name))
      dimensionTypes->addAction(item);
  }
  pages1_ = submenu("Pages1");
  QObject::connect(sketchAreaPopup_, &QMenu::aboutToShow, sketchAreaPopup_,
                   [&form] { form.SketchAreaPopupPopup(); });
  // The window's own area around the panel opens it, not the frame's popup behind.
  owner.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(
      &owner, &QWidget::customContextMenuRequested, sketchAreaPopup_,
      [this, &owner](const QPoint& at) { sketchAreaPopup_->popup(owner.mapToGlobal(at)); });
}

void TSketchForm::SketchAreaPopupPopup() {
  if (panel_) panel_->CommandSet().Selection().RedrawHandles();
}

void TSketchForm::PropertiesClick() {
  if (!panel_) return;
  TSelection& selection = panel_->CommandSet().Selection();
  // The first item decides for the whole selection: a text followed by two lines is handled as
  // text.
  TSelectionNode* first = selection.Item(0);
  if (!first) {
    AdviseMessage("Nothing selected to show properties of.");
    return;
  }
  if (first->Kind == TSelectionNode::kEntity) {
    switch (EntityType(first->Entity)) {
      case 2:
      case 3:
      case 4:
      case 13:
      // Nothing is passed on; the menu item finds the selection itself.
      case 14: asMenuItem<kLineAttributes>(*this); break;
      case kInsert:
        if (selection.Count() == 1)
          iconProperties(*this, selection, first->Entity);
        else
          MessageBoxA(panel_->hwnd(), "Only one selection allowed.", "Icon Size Error",
                      MB_OK | MB_ICONERROR);
        break;
      default: break;
    }
    return;
  }
  // Whatever is not an entity is taken for a text here, so a new node kind needs its own branch
  // before this cast.
  const auto* text = static_cast<TDrawableWindowsText*>(first->TextNode->Data);
  // Several items, or a single dimension, get only a font change; one plain text goes to the
  // iterator command for editing.
  if (selection.Count() > 1 || dynamic_cast<const TWindowsDimension*>(text)) {
    selection.ChangeTextFont();
  } else if (TIteratorCommand* iterator = panel_->CommandSet().GetIterator()) {
    iterator->EditTextProperties(first->TextNode);
  }
  CountChange(*this);
}

}  // namespace vorn
