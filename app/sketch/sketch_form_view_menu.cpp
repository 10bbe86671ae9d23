// The sketch window's View menu: what is shown (crosshair, alignment, grid), the
// sketch mirrored, and the zooms.

#include <QAction>
#include <QMenu>

#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/entity_transforms.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/undo_manager.h"
#include "app/model/windows_text.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/menu_rows.h"
#include "app/sketch/sketch_form_page.h"
#include "app/sketch/traced.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"

namespace vorn {
namespace {

// Answers the View menu: a table ties each item to its function, and addViewMenu adds the table to
// the window's menus. The functions act on the current page or panel and do nothing when the one
// they need is absent; several finish with a redraw. Flipping is the one that alters the drawing
// itself, so it also closes a history step, recalculates the areas and counts a change.
void calculatedAreas(TSketchForm& form) {
  Handled("Sktchfrm.TSketchForm.CalculatedAreas1Click",
          [&] { Frame::Dialogs().ShowCalculatedAreas(form); });
}

void filter(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  // Redraws only when the dialog reports a change; a null page never reaches the dialog.
  if (page && Frame::Dialogs().EditPageFilter(*page)) form.RefreshScreen2Click();
}

void layers(TSketchForm& form) {
  Frame::Dialogs().ShowLayerConfiguration();
  form.GotoLastValidPoint();
  form.RefreshScreen2Click();
}

void crosshairCursor(TSketchForm& form) {
  TSketchPanel* panel = form.Panel();
  if (!panel) return;
  panel->SetCrossHairCursor(!panel->CrossHairCursor());
  // The mark is read back from the panel, so it shows the state the panel really has.
  if (QAction* action = form.Menus().Item("CrosshairCursor1"))
    action->setChecked(panel->CrossHairCursor());
}

void geometricAlign(TSketchForm& form) {
  // Toggled before the key is sent, so the command handling F8 finds the new setting.
  ToggleSettingItem(form, "GeometricAlignOn1", setting::cad::GeometricsOn);
  // The active command arms or drops its alignment.
  WORD key = VK_F8;
  form.FormKeyDown(key, Qt::NoModifier);
}

void grid(TSketchForm& form) {
  ToggleSettingItem(form, "Grid1", setting::cad::GridOn);
  // Reads the setting just toggled, so it has to follow the toggle. Without a current drawing only
  // the setting changes.
  if (CurrentDrawing()) ApplyGridSettings(CurrentDrawing(), *form.State().VornwinRegistry);
  form.RefreshScreen2Click();
}

// Every entity and text of the current page mirrored across the middle of the entities'
// extents; a page of texts alone, across the middle of the texts' places.
void flip(TSketchForm& form, bool vertically) {
  // Both lists are needed, because entities and texts must be flipped together to stay in place to
  // each other.
  if (!CurrentDataArea() || !CurrentTextList()) return;
  Extents extents = EmptyExtents;
  GetEntityListExtents(extents, EntitiesOf(CurrentDataArea()));
  // Still empty means that no entity gave an extent, so the texts have to supply the box.
  if (extents == EmptyExtents) {
    if (!CurrentTextList()->Head) return;
    const auto place = [](void* text) {
      const pnt_2d at = static_cast<TWindowsText*>(text)->TextPosition;
      return pnt_3d{at.x, at.y, 0};
    };
    // Begun at a text's place: an empty box would keep its corner at the origin.
    const pnt_3d first = place(CurrentTextList()->Head->Data);
    // Starts as a single point and grows with each text: places (2,3) and (10,7) give a box from
    // (2,3) to (10,7), whose middle lies at x = 6, y = 5.
    extents = {first.x, first.y, 0, first.x, first.y, 0};
    CurrentTextList()->ForEach([&](void* text) { UpdateBoundary(extents, place(text)); });
  }
  // The same extents serve both lists; separate boxes would mirror texts and entities across
  // different lines.
  FlipEntityList(EntitiesOf(CurrentDataArea()), extents, vertically);
  FlipTextList(*CurrentTextList(), extents, vertically);
  // Ended after both lists are flipped, so one undo step covers entities and texts.
  if (TSketchPage* page = form.CurrentPage()) EndPageHistory(*page);
  form.RecalcAreaSizes();
  CountChange(form);
  if (form.Panel()) form.Panel()->CommandSet().Selection().ShowHandles();
  form.RefreshScreen2Click();
}

void zoomWindow(TSketchForm& form) {
  if (!form.Panel()) return;
  // GetKeyState is negative while the key is down. With Control held, the item does what UnZoom
  // does.
  if (GetKeyState(VK_CONTROL) < 0)
    form.Panel()->mnuZoomLimitsClick();
  else
    form.Panel()->mnuZoomWindowClick();
}

// The panel's method is a template argument, so the All, UnZoom and Pan rows share one null check.
template <void (TSketchPanel::*zoom)()>
void panelZoom(TSketchForm& form) {
  if (form.Panel()) (form.Panel()->*zoom)();
}

// Rows between a submenu row and its end row belong to that submenu, so moving one past the end
// row changes its menu.
const MenuRow kViewMenu[] = {
    {{"CalculatedAreas1", "&Calculated Areas", Qt::Key_F6, 5001, "Calculate area data"},
     calculatedAreas},
    {{"CrosshairCursor1", "Crosshair C&ursor", {}, 5002, "Toggle crosshair cursor"},
     crosshairCursor,
     MenuRow::Checkable},
    {{"Filter1", "Fil&ter...", {}, 0, "Filter visibility of sketch items"}, filter},
    {{"Layers1", "&Layers...", {}, 0, "Manipulate layer information"}, layers, MenuRow::Disabled},
    {{"GeometricAlignOn1", "&Geometric Align On", Qt::Key_F8, 5003, "Toggle geometric align"},
     geometricAlign,
     MenuRow::Checkable},
    SeparatorRow("N7"),
    {{"Grid1", "Gr&id", {}, 5004, "Toggle drawing grid on/off"}, grid, MenuRow::Checkable},
    SeparatorRow("N8"),
    {{"RefreshScreen1", "&Refresh Screen", Qt::Key_F10, 5005, "Redraw the screen"},
     [](TSketchForm& form) { form.RefreshScreen2Click(); }},
    SubmenuRow({"Flip1", "&Flip", {}, 5006, "Flip the sketch"}),
    {{"Horizontally1", "&Left / Right", {}, 5006, "Left to right"},
     [](TSketchForm& form) { flip(form, false); }},
    {{"Vertically1", "&Top / Bottom", {}, 5006, "Top to bottom"},
     [](TSketchForm& form) { flip(form, true); }},
    EndSubmenuRow(),
    SubmenuRow({"Zoom2", "&Zoom", {}, 5007, "Zoom the sketch"}),
    {{"Window2", "&Zoom Window", Qt::Key_Z, 5007, "To a specified window"}, zoomWindow},
    {{"Extents1", "&All", {}, 5007, "Entire sketch"},
     panelZoom<&TSketchPanel::mnuZoomExtentsClick>},
    {{"PrintableArea2", "&UnZoom", Qt::Key_U, 5007, "Only what is printable"},
     panelZoom<&TSketchPanel::mnuZoomLimitsClick>},
    SeparatorRow("N13"),
    {{"PageWidth1", "Pa&ge Width", {}, 5007, "Page width"},
     [](TSketchForm& form) { form.PageWidth1Click(); },
     MenuRow::Checkable},
    {{"WholePage1", "W&hole Page", {}, 5007, "Whole page"},
     [](TSketchForm& form) { form.WholePage1Click(); },
     MenuRow::Checkable},
    EndSubmenuRow(),
    {{"Pan2", "P&an", {}, 5008, "Pan the sketch"}, panelZoom<&TSketchPanel::mnuZoomPanClick>},
};

}  // namespace

// Index 2 is the View menu's place among the main menus, just before Tools at 3.
void TSketchMenus::addViewMenu(TSketchForm& form) { AddMenuRows(*mainMenu1_[2], kViewMenu, form); }

}  // namespace vorn
