// The sketch window's keys and wheel: cursor steps and jumps, the typed entry line and
// its execution, key records for the active command, and the print scale by the wheel.

#include <QApplication>
#include <QMdiSubWindow>
#include <QString>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/window_instance.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/output/survey_text.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/polygon_command.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/sketch/virtual_keys.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

constexpr DWORD kCtrlFlag = 8, kShiftFlag = 4, kAltKey = 0x2000;
constexpr WORD kEnter = 13, kEscape = 27, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
               kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr double kFineStep = 0.1;

double real(const ProgramState& program, Setting<double> key) {
  return program.VornwinRegistry ? program.VornwinRegistry->Real(key) : 1;
}

// Up, Down, Left, Right, Home, Page Up, End, Page Down: the directions 1 to 8.
int directionOf(WORD key) {
  switch (key) {
    case kUp: return 1;
    case kDown: return 2;
    case kLeft: return 3;
    case kRight: return 4;
    case kHome: return 5;
    case kPageUp: return 6;
    case kEnd: return 7;
    case kPageDown: return 8;
    default: return 0;
  }
}

// The headings of the directions 1 to 8, degrees counter-clockwise from east.
constexpr double kHeadings[] = {0, 90, 270, 180, 0, 135, 45, 225, 315};

}  // namespace

void TSketchForm::FormKeyDown(WORD& key, Qt::KeyboardModifiers shift) {
  const bool capsLock = GetKeyState(VK_CAPITAL) & 1;
  FormKeyDown(key, shift, KeyCharacter(key, shift & Qt::ShiftModifier, capsLock));
}

void TSketchForm::FormKeyDown(WORD& key, Qt::KeyboardModifiers shift, char character) {
  // The blank before the colon is the trace line's own.
  Traced("Sktchfrm.TSketchForm.FormKeyDown ", [&] {
    KeyStateRecord state;
    state.Flags = (shift & Qt::ControlModifier ? kCtrlFlag : 0) |
                  (shift & Qt::ShiftModifier ? kShiftFlag : 0);
    state.Key = key + (shift & Qt::AltModifier ? kAltKey : 0);
    const Qt::KeyboardModifiers held =
        shift & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (held == (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier) && key == kPageUp) {
      Frame::Dialogs().ShowHiddenForm();
      return;
    }
    if (panel_ && HandleKey(key, state, character)) key = 0;
  });
}

bool TSketchForm::OutlineTakesKey(QKeyCombination key) const {
  if (!panel_ || key != QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)) return false;
  TCommandSet& commands = panel_->CommandSet();
  return commands.PolylineCommand && commands.ActiveCommand() == commands.PolylineCommand.get() &&
         commands.PolylineCommand->DrawingArea;
}

bool TSketchForm::HandleKey(WORD key, const KeyStateRecord& state, char character) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU: return false;
    case kEnter: {
      panel_->Input.PressCursor = panel_->Input.CurrentCursor;
      const bool done = ApplyEntry(0, state);
      if (!done) {
        SketchMessage record{};
        record.hwnd = panel_->hwnd();
        record.message = WM_KEYDOWN;
        record.wParam = kEnter;
        panel_->CommandSet().ProcessMessage(record, panel_->Input.CurrentCursor);
      }
      ClearCommandLine();
      return done;
    }
    case kEscape:
      if (panel_->CommandSet().ActiveCommand()) return ProcessTypedKey(key, state, character);
      // A typed entry is taken back first, as while a command runs: no entry may stay
      // shown that Esc cannot clear.
      if (FeedCommandLine(character)) return true;
      panel_->CommandSet().Selection().Clear();
      return true;
    case kPageUp:
    case kPageDown:
      // The panel fits the window: there is nothing to scroll.
      if (state.Key & kAltKey) return true;
      [[fallthrough]];
    case kEnd:
    case kHome:
    case kLeft:
    case kUp:
    case kRight:
    case kDown: {
      const bool done = ApplyEntry(directionOf(key), state);
      ClearCommandLine();
      return done;
    }
    default: return ProcessTypedKey(key, state, character);
  }
}

bool TSketchForm::ProcessTypedKey(WORD key, const KeyStateRecord& state, char character) {
  if (FeedCommandLine(character)) return true;
  SketchMessage record{};
  record.hwnd = panel_->hwnd();
  record.message = WM_KEYDOWN;
  record.wParam = key;
  record.lParam = state.Flags;
  panel_->CommandSet().ProcessMessage(record, panel_->Input.CurrentCursor);
  return false;
}

int TSketchForm::entryMode() const {
  return commandLine_.SomethingTyped() ? commandLine_.GetMode() : 0;
}

bool TSketchForm::FeedCommandLine(char ch) {
  bool handled = false;
  bool allowed = true;
  if (ch == 8 || ch == 27) {
    // A refused first key leaves a length with nothing in it: that entry is empty too,
    // so that Esc reaches the command.
    if (!commandLine_.SomethingTyped() ||
        QString::fromStdString(commandLine_.GetText()).trimmed().isEmpty())
      return false;
    if (entryMode() == 0 || entryMode() == 4) {
      ClearCommandLine();
      handled = true;
      allowed = false;
    }
  }
  const auto code = static_cast<unsigned char>(ch);
  if (code < 9 || (code >= 10 && code <= 26)) allowed = false;
  // A digit on a site plan is a bearing, typed into the survey input dialog.
  if (ch >= '0' && ch <= '9' &&
      State().VornwinRegistry->Integer(setting::survey::SurveyBearingType) != 1)
    if (const TDrawableAreaList* areas = SurveyAreaList();
        areas && areas->CurrentArea && IsSiteArea(*areas->CurrentArea)) {
      allowed = false;
      Frame::Dialogs().SurveyInput().ShowSurveyInputWithChar(ch,
                                                             window_ ? window_->window() : nullptr);
    }
  if (!allowed) {
    ClearCommandLine();
    return handled;
  }
  const bool accepted = commandLine_.KeyPress(ch);
  if (accepted) {
    const QString text = QString::fromStdString(commandLine_.GetText());
    Frame::Status().SetCommandLine(text, !text.isEmpty());
  }
  Frame::Status().SetPrompt(QString());
  return accepted;
}

void TSketchForm::ClearCommandLine() {
  commandLine_.Clear();
  Frame::Status().SetCommandLine(Frame::Status().CommandLineText(), false);
}

bool TSketchForm::ApplyEntry(int direction, const KeyStateRecord& state) {
  return Traced("Sktchfrm.TSketchForm.ApplyEntry", [&] {
    const int mode = entryMode();
    TSketchPanel& panel = *panel_;
    if (mode == 4 || (mode == 0 && direction != 0)) {
      if (direction == 0) return false;
      // A typed length steps as it is, whatever the modifiers.
      const bool shift = mode != 4 && (state.Flags & kShiftFlag);
      const bool ctrl = mode != 4 && (state.Flags & kCtrlFlag);
      const bool alt = mode != 4 && (state.Key & kAltKey);
      double horizontal = commandLine_.GetLength(), vertical = horizontal;
      if (mode != 4) {
        const bool snap = SettingOn(State(), setting::cad::SnapOn);
        horizontal = shift
                         ? kFineStep
                         : real(State(), snap ? setting::cad::SnapWidth : setting::cad::StepWidth);
        vertical = shift
                       ? kFineStep
                       : real(State(), snap ? setting::cad::SnapHeight : setting::cad::StepHeight);
      }
      panel.Input.NoSnapOnce = true;
      if (direction > 4) {
        if (ctrl) return false;
        panel.MoveCursor(horizontal, kHeadings[direction]);
      } else if (ctrl && alt) {
        panel.JumpToPOBLevel(direction);
      } else if (ctrl) {
        if (shift != SettingOn(State(), setting::cad::ControlForcedEnhancedPop))
          panel.JumpToNextLine(direction);
        else
          panel.JumpToNextVertexLevel(direction);
      } else {
        panel.MoveCursor(direction <= 2 ? vertical : horizontal, kHeadings[direction]);
      }
      return true;
    }
    if (direction != 0) return false;
    panel.Input.NoSnapOnce = true;
    const pnt_2d at = panel.Input.CurrentCursor.World;
    switch (mode) {
      case 1:
        if (TPolygonCommand* polygon = panel.CommandSet().GetPolygon())
          polygon->RectangleEx(at, commandLine_.GetLength(), commandLine_.GetSecondLength());
        return true;
      case 2: panel.MoveCursor(commandLine_.GetLength(), commandLine_.GetAngle()); return true;
      case 3: {
        const double base = panel.Input.LastLineAngle;
        const double turn = commandLine_.GetAngle();
        const bool left = commandLine_.Side == 1;
        const double heading = commandLine_.Interior
                                   ? (left ? base - turn + 180 : base + turn + 180)
                                   : (left ? base + turn : base - turn);
        panel.MoveCursor(commandLine_.GetLength(), heading);
        return true;
      }
      case 5:
        panel.MoveCursor(commandLine_.GetLength(), commandLine_.Side == 1 ? 180 : 0);
        return true;
      case 6:
        if (TPolygonCommand* polygon = panel.CommandSet().GetPolygon())
          polygon->EquilateralEx(at, commandLine_.Count, commandLine_.GetLength());
        return true;
      default: ClearCommandLine(); return false;
    }
  });
}

bool TSketchForm::FormMouseWheel(int delta) {
  InstanceBlock* block = Block();
  TSketchPage* page = block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
  if (!page || delta == 0) return false;
  const double step = 12.0 * QApplication::wheelScrollLines();
  const double scale = page->PrintScale + (delta > 0 ? step : -step);
  // The page reads 0 as 120 and a scale below it means nothing: the step is left out.
  if (scale <= 0) return true;
  page->SetPrintScale(scale);
  ++block->ChangeCount;
  RefreshScreen2Click();
  return true;
}

// A wheel step the print scale does not take scrolls nothing either.
void TSketchForm::FormMouseWheelDown(bool& handled) { handled = true; }

void TSketchForm::FormMouseWheelUp(bool& handled) { handled = true; }

void TSketchForm::CMDialogKey(WORD& charCode) {
  if (charCode == VK_TAB || (charCode >= kLeft && charCode <= kDown)) charCode = 0;
}

void TSketchForm::FormMouseDown(Qt::MouseButton button) {
  if (button == Qt::MiddleButton && panel_ && panel_->RescaleDrawing) panel_->RescaleDrawing();
}

void TSketchForm::JumptoCursor1Click() {
  if (TSketchPanel* panel = TargetForm()->Panel()) panel->JumpToClosestPosition();
}

void TSketchForm::JumptoMidpoint1Click() {
  if (TSketchPanel* panel = TargetForm()->Panel()) panel->JumpToClosestMidpoint();
}

}  // namespace vorn
