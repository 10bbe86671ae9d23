// The sketch window's Draw menu: its items and what each starts; New Item's lines,
// regular polygons, rectangles, circles and arcs, and the curve key handed to the
// command drawing.

#include <QAction>
#include <QMenu>

#include "app/model/settings.h"
#include "app/model/program_state.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/menu_rows.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_form_places.h"
#include "app/sketch/sketch_menus.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "platform/win/messages.h"

namespace vorn {
namespace {

// A window without a panel has no command set to ask, so the handler leaves at once. GetLine may
// also return null, and then nothing starts. The other drawing handlers here keep to the same two
// tests.
void Line1Click(TSketchForm& form) {
  if (!form.Panel()) return;
  Handled("TSketchForm.Line1Click", [&] {
    if (TLineCommand* line = form.Panel()->CommandSet().GetLine()) line->StartLine();
  });
}

// Stores "Polygon Sides" and starts a regular polygon of that many sides.
void PolygonClick(TSketchForm& form, int sides) {
  if (!form.Panel()) return;
  Handled("TSketchForm.PolygonClick", [&] {
    // The count is stored before the command is asked for, so the setting changes even when
    // GetPolygon returns null and no drawing starts. Choosing "&6" stores 6 and then calls
    // Polygon(6).
    form.State().VornwinRegistry->SetInteger(setting::cad::PolygonSides, sides);
    if (TPolygonCommand* polygon = form.Panel()->CommandSet().GetPolygon()) polygon->Polygon(sides);
  });
}

// Asks for a side count and passes it to PolygonClick, so a custom count is stored and drawn in
// the same way as the fixed ones. A dialog that returns no number leaves the setting as it was.
void Custom1Click(TSketchForm& form) {
  if (!form.Panel()) return;
  if (const std::optional<int> sides = Frame::Dialogs().AskPolygonSides())
    PolygonClick(form, *sides);
  // This runs whether or not a count was given, because the dialog has taken the mouse away from
  // the drawing in both cases.
  form.GotoLastValidPoint();
}

// A rectangle comes from the same command object as the regular polygons, but leaves the stored
// side count alone.
void Rectangle1Click(TSketchForm& form) {
  if (!form.Panel()) return;
  Handled("TSketchForm.Rectangle1Click", [&] {
    if (TPolygonCommand* polygon = form.Panel()->CommandSet().GetPolygon()) polygon->Rectangle();
  });
}

// Circle and arc share one command object, and the method called on it decides which of the two is
// drawn.
void Circle1Click(TSketchForm& form) {
  if (!form.Panel()) return;
  Handled("TSketchForm.Circle1Click", [&] {
    if (TCircleCommand* circle = form.Panel()->CommandSet().GetCircle()) circle->Circle();
  });
}

void Arc1Click(TSketchForm& form) {
  if (!form.Panel()) return;
  Handled("TSketchForm.Arc1Click", [&] {
    if (TCircleCommand* circle = form.Panel()->CommandSet().GetCircle()) circle->Arc();
  });
}

// Starts no command itself: it passes F7 without modifiers to the form's key handling, so what
// happens depends on how FormKeyDown treats that key at the time.
void Curve1Click(TSketchForm& form) {
  WORD key = VK_F7;
  form.FormKeyDown(key, Qt::NoModifier);
}

// A row's action receives only the form, so the side count has to be part of the function itself.
// The row for 8 sides holds polygon<8>, which calls PolygonClick(form, 8).
template <int sides>
void polygon(TSketchForm& form) {
  PolygonClick(form, sides);
}

// Rows appear in table order, and each SubmenuRow needs its own EndSubmenuRow. Polygon1 lies
// inside NewItem1, so the end row after Custom1 closes Polygon1 and the one after Arc1 closes
// NewItem1. Dropping either would put the rows that follow one level too deep.
const MenuRow kDrawMenu[] = {
    {{"DefineArea1", "&Define Area...", Qt::Key_F4, 4001, "Define an area"},
     [](TSketchForm& form) { form.DefineArea1Click(false); }},
    {{"DefineAreaSite1", "DefineAreaSite"},
     [](TSketchForm& form) { form.DefineArea1Click(true); },
     MenuRow::Hidden | MenuRow::Disabled},
    SubmenuRow({"NewItem1", "New Item", {}, 4002, "Draw a new item"}),
    {{"Line1", "&Line", {}, 4002, "New line"}, Line1Click},
    // Open and closed polylines start alike.
    {{"OpenPolyline1", "&Open Polyline", {}, 4002, "New open area"},
     FormHandler<&TSketchForm::OpenPolyline1Click>},
    {{"ClosedPolyline1", "&Closed Polyline", {}, 4002, "New closed area"},
     FormHandler<&TSketchForm::OpenPolyline1Click>},
    SubmenuRow({"Polygon1", "&Polygon", {}, 4002, "New equilateral"}),
    {{"N3Sided1", "&3 Sided", {}, 4002, "Triangle (Trigon)"}, polygon<3>},
    {{"N41", "&4", {}, 4002, "Quadrilateral (Tetragon)"}, polygon<4>},
    {{"N51", "&5", {}, 4002, "Pentagon"}, polygon<5>},
    {{"N61", "&6", {}, 4002, "Hexagon"}, polygon<6>},
    {{"N71", "&7", {}, 4002, "Heptagon"}, polygon<7>},
    {{"N81", "&8", {}, 4002, "Octagon"}, polygon<8>},
    {{"N91", "&9", {}, 4002, "Nonagon"}, polygon<9>},
    {{"N101", "&10", {}, 4002, "Decagon"}, polygon<10>},
    {{"N111", "&11", {}, 4002, "Hendecagon"}, polygon<11>},
    {{"N121", "&12", {}, 4002, "Dodecagon"}, polygon<12>},
    {{"Custom1", "&Custom", {}, 4002, "Custom sided polygon (n-Gon)"}, Custom1Click},
    EndSubmenuRow(),
    {{"Rectangle1", "&Rectangle", {}, 4002, "New rectangle"}, Rectangle1Click},
    {{"Circle1", "C&ircle", {}, 4002, "New circle"}, Circle1Click},
    {{"Arc1", "&Arc", {}, 4002, "New arc"}, Arc1Click},
    EndSubmenuRow(),
    {{"LineAttributes1", "&Line Attributes...", Qt::Key_L, 4003, "Change line attributes"},
     LineAttributes1Click},
    {{"Icons1", "&Icons...", Qt::Key_I, 4004, "Place an icon"}, Icons1Click},
    {{"RepeatLastIcon1", "Repeat Last Icon", Qt::SHIFT | Qt::Key_I, 4005, "Repeat last icon"},
     RepeatLastIcon1Click},
    {{"Text1", "&Text", Qt::Key_T, 4006, "Place text"}, Text1Click},
    {{"RepeatLastText1", "Repeat Last Text", Qt::SHIFT | Qt::Key_T, 4007, "Repeat last text"},
     RepeatLastText1Click},
    {{"FillArea1", "&Fill", Qt::Key_F, 0, "Fill an area"}, FillArea1Click},
    {{"FreeFormOn1", "Free Form On", Qt::Key_F5, 4009, "Toggle free-form mode"},
     FormHandler<&TSketchForm::FreeFormOn1Click>,
     MenuRow::Checkable},
    {{"Curve1", "&Curve...", Qt::Key_F7, 4010, "Draw a curve"}, Curve1Click},
    SeparatorRow("N6"),
    SubmenuRow({"Pages2", "&Page(s)", {}, 4011, "Manipulate pages"}),
    {{"Insert1", "&Insert", {}, 0, "Insert a page before current page"},
     FormHandler<&TSketchForm::Insert1Click>},
    {{"Add1", "&Add", {}, 4011, "Add a page"}, FormHandler<&TSketchForm::Add1Click>},
    {{"Delete1", "&Delete", {}, 4011, "Delete current page"},
     FormHandler<&TSketchForm::Delete1Click>},
    EndSubmenuRow(),
    // One item per page, filled by the frame.
    SubmenuRow({"Pages3", "&Page(s)", {}, 4011, "Change to page"}),
    EndSubmenuRow(),
};

}  // namespace

// The Draw rows go into the second main menu, index 1, which must exist before this call.
void TSketchMenus::addDrawMenu(TSketchForm& form) {
  AddMenuRows(*mainMenu1_[1], kDrawMenu, form);
  // The lookup goes by the row's name, so it has to follow AddMenuRows, and renaming "Pages3" in
  // the table means renaming it here. The submenu is kept because its page items are added later.
  pages3_ = Item("Pages3")->menu();
}

}  // namespace vorn
