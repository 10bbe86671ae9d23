// Draw, New Item: lines, regular polygons, rectangles, circles and arcs, and the curve
// key handed to the command drawing.

#include "app/model/settings.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "platform/win/messages.h"

namespace vorn {

// Starts the drawing commands for lines, polygons, rectangles, circles and arcs, and passes the
// curve key on. Each handler first gives the click to the window TargetForm names and goes on only
// when that is this one. The command set then supplies the command, and when it gives none,
// nothing starts. Rectangles share the polygon command, and arcs share the circle command.
void TSketchForm::Line1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Line1Click();
  if (!panel_) return;
  Handled("TSketchForm.Line1Click", [&] {
    if (TLineCommand* line = panel_->CommandSet().GetLine()) line->StartLine();
  });
}

void TSketchForm::PolygonClick(int sides) {
  if (TSketchForm* target = TargetForm(); target != this) return target->PolygonClick(sides);
  if (!panel_) return;
  Handled("TSketchForm.PolygonClick", [&] {
    // The number of sides is stored before the command is asked for, so it is kept even when no
    // command is given.
    VornwinRegistry->SetInteger(setting::cad::PolygonSides, sides);
    if (TPolygonCommand* polygon = panel_->CommandSet().GetPolygon()) polygon->Polygon(sides);
  });
}

void TSketchForm::Custom1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Custom1Click();
  if (!panel_) return;
  // An empty answer draws nothing, but the pointer still goes back to the last valid point.
  if (const std::optional<int> sides = Frame::Dialogs().AskPolygonSides()) PolygonClick(*sides);
  GotoLastValidPoint();
}

void TSketchForm::Rectangle1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Rectangle1Click();
  if (!panel_) return;
  Handled("TSketchForm.Rectangle1Click", [&] {
    if (TPolygonCommand* polygon = panel_->CommandSet().GetPolygon()) polygon->Rectangle();
  });
}

void TSketchForm::Circle1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Circle1Click();
  if (!panel_) return;
  Handled("TSketchForm.Circle1Click", [&] {
    if (TCircleCommand* circle = panel_->CommandSet().GetCircle()) circle->Circle();
  });
}

void TSketchForm::Arc1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Arc1Click();
  if (!panel_) return;
  Handled("TSketchForm.Arc1Click", [&] {
    if (TCircleCommand* circle = panel_->CommandSet().GetCircle()) circle->Arc();
  });
}

void TSketchForm::Curve1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Curve1Click();
  // The menu item acts as a press of F7, so the item and the key follow one path to the active
  // command.
  WORD key = VK_F7;
  FormKeyDown(key, Qt::NoModifier);
}

}  // namespace vorn
