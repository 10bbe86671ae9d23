// The behaviour the line, selector and iterator commands add to their base classes.

#include "app/sketch/commands.h"

#include "app/model/environment.h"
#include "app/sketch/command_set.h"

namespace vorn {

void TLineCommand::StartFreeFormLine(const SketchCursor& cursor) {
  SubStep = 1;
  SetStatusLine("Pick first point on line:");
  SavedPrompt = StatusText;
  Step = 2;
  GetSketchDC();
  Pick(cursor);
}

void TLineCommand::Pick(const SketchCursor& cursor) {
  TEffectDCCommandProcessor::Pick(cursor);
  if (SubStep != 1 || (Step != 1 && Step != 2 && Step != 11)) return;
  RubberLine.Anchor = RubberLine.Current = cursor.World;
  if (RubberLine.Origin.x == 0 && RubberLine.Origin.y == 0) RubberLine.Origin = cursor.World;
  SubStep = 2;
  SetStatusLine("Pick the second point on line:");
  Cursor = 6;
  if (CommandSet()) CommandSet()->UpdateCursor();
}

bool TSelectorCommand::PickEntityByPoint(const pnt_2d&) {
  if (EnvironmentObject && EnvironmentObject->FreeFormMode) return false;
  // Nothing of the page is pickable until the pick tests exist.
  return false;
}

bool TSelectorCommand::PickHandle(const pnt_2d&) { return false; }

void TSelectorCommand::ExtendSelection(const pnt_2d&) {}

void TSelectorCommand::PickArea(const pnt_2d&) {}

void TSelectorCommand::StartWindow(const pnt_2d& corner) {
  Windowing = true;
  WindowCorner = corner;
}

bool TSelectorCommand::DeleteSelection() { return false; }

std::int16_t TIteratorCommand::ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) {
  if (message.message == WM_LBUTTONDOWN || (message.message == WM_KEYDOWN && message.wParam == VK_RETURN)) {
    Pick(cursor);
    return -1;
  }
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
    Cancel();
    return -1;
  }
  return 0;
}

}  // namespace vorn

namespace vorn {

void TPolygonCommand::RectangleEx(const pnt_2d& corner, double width, double height) {
  Requests.push_back({corner, width, height, 0});
  Terminate();
}

void TPolygonCommand::EquilateralEx(const pnt_2d& centre, double side, std::int32_t count) {
  Requests.push_back({centre, side, 0, count});
  Terminate();
}

}  // namespace vorn
