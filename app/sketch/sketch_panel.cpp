// The drawing panel of a sketch window: mouse and key events as input records, the snapped
// drawing cursor, painting, the popup menu and the crosshair.

#include "app/sketch/sketch_panel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>

#include <optional>
#include <utility>

#include "app/model/exceptions.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/undo_manager.h"
#include "app/model/window_instance.h"
#include "app/sketch/command_set.h"
#include "app/sketch/feedback_canvas.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/grid_snap.h"
#include "app/sketch/screen_cursors.h"
#include "app/sketch/traced.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/window_api.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

constexpr COLORREF kPanelColor = RGB(251, 255, 250);
constexpr COLORREF kGray = RGB(128, 128, 128);

DWORD buttonFlags(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? MK_LBUTTON : 0) |
         (buttons & Qt::RightButton ? MK_RBUTTON : 0) |
         (buttons & Qt::MiddleButton ? MK_MBUTTON : 0);
}

DWORD modifierFlags(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ControlModifier ? MK_CONTROL : 0) |
         (modifiers & Qt::ShiftModifier ? MK_SHIFT : 0) |
         (modifiers & Qt::AltModifier ? kAltFlag : 0);
}

}  // namespace

TMyPanel::TMyPanel(QWidget* owner) : ui::SurfaceWidget(owner) {
  platformWindow().setPaintHandler([this] {
    PAINTSTRUCT paint{};
    BeginPaint(hwnd(), &paint);
    EndPaint(hwnd(), &paint);
    if (OnPaint) OnPaint(this);
  });
}

TSketchPanel::TSketchPanel(QWidget* owner, ProgramState& state) : TMyPanel(owner), Instance(state) {
  Traced("Skpanel.TSketchPanel.Create", [&] {
    hide();
    OnPaint = [this](TMyPanel*) { FormPaint(); };
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Input.PressCursor.Screen = {(x() + width()) / 2, (y() + height()) / 2};
    platformWindow().setBackground(kPanelColor);
    SetCrossHairCursor(SettingOn(State(), setting::cad::ShowCrosshairCursors));
    geoSnap_ = std::make_unique<TGeoSnap>(this);
    commandSet_ = std::make_unique<TCommandSet>(this);
    undoManager_ = std::make_unique<TUndoManager>();
  });
}

TSketchPanel::~TSketchPanel() {
  undoManager_.reset();
  if (State().VornwinRegistry &&
      State().VornwinRegistry->Boolean(setting::cad::ShowCrosshairCursors) != crossHairCursor_)
    State().VornwinRegistry->SetBoolean(setting::cad::ShowCrosshairCursors, crossHairCursor_);
  commandSet_.reset();
  geoSnap_.reset();
}

void TSketchPanel::SetCursorNumber(std::int16_t number) {
  cursorNumber_ = number;
  setCursor(ScreenCursor(number));
}

QAction* MirrorMenuItem(QMenu& menu, QAction& source) {
  // Owned by the item it copies, so it leaves every menu together with it.
  auto* item = new QAction(source.text(), &source);
  item->setData(source.data());
  QObject::connect(item, &QAction::triggered, &source, &QAction::trigger);
  menu.addAction(item);
  return item;
}

void TSketchPanel::AddToPopupMenu(QAction* source) {
  Traced("Skpanel.TSketchPanel.AddToPopupMenu", [&] {
    if (!PopupMenu) return;
    if (popupItemCount_ == 0) {
      PopupMenu->addSeparator();
      popupBaseIndex_ = static_cast<std::int32_t>(PopupMenu->actions().size());
    }
    MirrorMenuItem(*PopupMenu, *source);
    ++popupItemCount_;
  });
}

void TSketchPanel::SetCrossHairCursor(bool value) {
  Traced("Skpanel.TSketchPanel.SetCrossHairCursor", [&] {
    if (!value) {
      SetCursorNumber(crDefault);
      if (crossHairDrawn_) ClearPreviousCrossHair();
    } else {
      SetCursorNumber(SettingOn(State(), setting::cad::ShowMouseCursorWithCrosshairs) ? crDefault
                                                                                      : crNone);
      if (!crossHairCursor_ && Input.CurrentCursor.Screen.x != 0 &&
          Input.CurrentCursor.Screen.y != 0)
        UpdateCrossHairs(Input.CurrentCursor.Screen.x, Input.CurrentCursor.Screen.y);
    }
    crossHairCursor_ = value;
  });
}

void TSketchPanel::drawCrossHair(int x, int y) {
  TFeedbackCanvas canvas(hwnd());
  canvas.SetPen(kGray, R2_NOTXORPEN);
  canvas.Line({x, 0}, {x, height()});
  canvas.Line({0, y}, {width(), y});
}

void TSketchPanel::UpdateCrossHairs(int x, int y) {
  Traced("Skpanel.TSketchPanel.UpdateCrossHairs", [&] {
    if (commandSet_ && commandSet_->ActiveCommand() == commandSet_->TextCommand.get()) {
      if (crossHairDrawn_) ClearPreviousCrossHair();
      return;
    }
    if (crossHairDrawn_) ClearPreviousCrossHair();
    drawCrossHair(x, y);
    crossHairAt_ = {x, y};
    crossHairDrawn_ = true;
  });
}

void TSketchPanel::ClearPreviousCrossHair() {
  Traced("Skpanel.TSketchPanel.ClearPreviousCrossHair", [&] {
    drawCrossHair(crossHairAt_.x, crossHairAt_.y);
    crossHairDrawn_ = false;
  });
}

void TSketchPanel::CorrectMousePointForSnap(const POINT& raw, POINT& snapped, bool snap,
                                            pnt_2d& world) {
  if (snap) ConvertToPnt2D(CurrentDrawing(), raw, world);
  world = {RoundToTenThousandth(world.x), RoundToTenThousandth(world.y)};
  if (!snap) return;
  if (!Input.SyntheticMovePending)
    vorn::CorrectWorldPointForSnap(Input, world, false, *State().VornwinRegistry);
  ConvertFromPnt2D(CurrentDrawing(), world, snapped);
}

void TSketchPanel::CorrectWorldPointForSnap(pnt_2d& point) {
  vorn::CorrectWorldPointForSnap(Input, point, false, *State().VornwinRegistry);
}

void TSketchPanel::SetupMousePoints(SketchCursor& cursor, int x, int y, bool snap) {
  cursor.ScreenRaw = {x, y};
  ConvertToPnt2D(CurrentDrawing(), cursor.ScreenRaw, cursor.WorldRaw);
  CorrectMousePointForSnap(cursor.ScreenRaw, cursor.ScreenSnapped, snap, cursor.WorldSnapped);
  cursor.World = cursor.WorldSnapped;
  cursor.Screen = cursor.ScreenSnapped;
}

void TSketchPanel::PanelMouseMove(Qt::MouseButtons buttons, int x, int y) {
  SketchMessage record{};
  bool samePosition = false;
  // While the program is busy the toolkit folds a move into the one behind it, so the
  // pointer's own move after a placement can come merged into the hand's next one: a
  // move that arrives anywhere but on the placed pixel is the hand's.
  if (const std::optional<POINT> placed = std::exchange(Input.PlacedPointer, std::nullopt);
      placed && (placed->x != x || placed->y != y))
    Input.SyntheticMovePending = false;
  if (crossHairCursor_) UpdateCrossHairs(x, y);
  // Only the program's own placement keeps its point unsnapped; the hand's move, even
  // the first after a placement (a single jump of the pointer), is snapped.
  if (!Input.KeyboardMoved || !Input.SyntheticMovePending) Input.NoSnapOnce = false;
  if (!Input.SyntheticMovePending) Input.KeyboardMoved = false;
  try {
    if (x == Input.LastMousePos.x && y == Input.LastMousePos.y) {
      Input.KeyboardMoved = samePosition = Input.SyntheticMovePending = true;
      SetupMousePoints(Input.CurrentCursor, x, y, false);
    } else {
      SetupMousePoints(Input.CurrentCursor, x, y, !Input.KeyboardMoved);
    }
  } catch (const ECoordOutOfRange&) {
    // A pixel the page cannot place (a drag past the panel's edge) moves nothing.
    Input.LastMousePos = {x, y};
    if (!samePosition) Input.SyntheticMovePending = false;
    return;
  }
  Input.LastMousePos = {x, y};
  if (!Input.SyntheticMovePending) {
    record.hwnd = hwnd();
    record.message = WM_MOUSEMOVE;
    record.wParam = buttonFlags(buttons);
    record.lParam = PackPosition(x, y);
    commandSet_->ProcessMessage(record, Input.CurrentCursor);
  }
  if (!samePosition) Input.SyntheticMovePending = false;
}

SketchMessage TSketchPanel::buttonRecord(UINT code, Qt::KeyboardModifiers modifiers, int x,
                                         int y) const {
  SketchMessage record{};
  record.hwnd = hwnd();
  record.message = code;
  record.wParam = modifierFlags(modifiers);
  record.lParam = PackPosition(x, y);
  return record;
}

void TSketchPanel::PanelMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                                  int y) {
  UINT code = button == Qt::LeftButton    ? WM_LBUTTONDOWN
              : button == Qt::RightButton ? WM_RBUTTONDOWN
                                          : WM_MBUTTONDOWN;
  if (!commandSet_->ActiveCommand()) Input.PressCursor = Input.CurrentCursor;
  std::int16_t result =
      commandSet_->ProcessMessage(buttonRecord(code, modifiers, x, y), Input.CurrentCursor);
  if (result == 0 && button == Qt::MiddleButton && RescaleDrawing) RescaleDrawing();
}

void TSketchPanel::PanelMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                                int y) {
  UINT code = button == Qt::LeftButton    ? WM_LBUTTONUP
              : button == Qt::RightButton ? WM_RBUTTONUP
                                          : WM_MBUTTONUP;
  commandSet_->ProcessMessage(buttonRecord(code, modifiers, x, y), Input.CurrentCursor);
}

void TSketchPanel::MoveCursorEx(const pnt_2d& point) {
  Traced("Skpanel.TSketchPanel.MoveCursorEx", [&] {
    Input.CurrentCursor.WorldRaw = point;
    pnt_2d snapped = point;
    if (!Input.NoSnapOnce) CorrectWorldPointForSnap(snapped);
    Input.CurrentCursor.WorldSnapped = snapped;
    try {
      ConvertFromPnt2D(CurrentDrawing(), Input.CurrentCursor.WorldRaw,
                       Input.CurrentCursor.ScreenRaw);
    } catch (const ECoordOutOfRange&) {
      Input.CurrentCursor.ScreenRaw = {};
      return;
    }
    try {
      ConvertFromPnt2D(CurrentDrawing(), Input.CurrentCursor.WorldSnapped,
                       Input.CurrentCursor.ScreenSnapped);
    } catch (const ECoordOutOfRange&) {
      Input.CurrentCursor.ScreenSnapped = {};
      return;
    }
    Input.CurrentCursor.World = Input.CurrentCursor.WorldSnapped;
    Input.CurrentCursor.Screen = Input.CurrentCursor.ScreenSnapped;
    POINT screen = Input.CurrentCursor.Screen;
    ClientToScreen(hwnd(), &screen);
    Input.KeyboardMoved = true;
    Input.SyntheticMovePending = true;
    SketchMessage record{};
    record.hwnd = hwnd();
    record.message = WM_MOUSEMOVE;
    commandSet_->ProcessMessage(record, Input.CurrentCursor);
    // The pointer's own move message follows only when the pointer really moves; when
    // it already stands on the placed pixel or cannot be moved, none comes and the next
    // move is the hand's, which must not be taken for it.
    POINT pointer{};
    const bool moves = !(GetCursorPos(&pointer) && pointer.x == screen.x && pointer.y == screen.y);
    Input.SyntheticMovePending = moves && SetCursorPos(screen.x, screen.y);
    if (Input.SyntheticMovePending) Input.PlacedPointer = Input.CurrentCursor.Screen;
  });
}

void TSketchPanel::RefreshSketch() {
  if (Instance.Block) Instance.Block->RepaintPending = 1;
  // The widget's own update would only show the surface again, as it was.
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void TSketchPanel::FormPaint() {
  Handled("Skpanel.TSketchPanel.FormPaint", [&] {
    crossHairDrawn_ = false;
    HDC dc = GetDC(hwnd());
    if (Instance.Block) {
      Instance.Block->RepaintPending = 1;
      PaintWindowInstance(Instance, dc);
    }
    // The repaint wiped the guides' markers; the active command's feedback follows.
    if (geoSnap_->Active()) {
      geoSnap_->MarkersWiped();
      geoSnap_->Redraw();
    }
    commandSet_->Selection().HandlesWiped();
    commandSet_->Invalidate();
    if (crossHairCursor_)
      UpdateCrossHairs(Input.CurrentCursor.Screen.x, Input.CurrentCursor.Screen.y);
    ReleaseDC(hwnd(), dc);
  });
}

void TSketchPanel::resizeEvent(QResizeEvent* event) {
  TMyPanel::resizeEvent(event);
  PanelResize();
}

void TSketchPanel::PanelResize() {
  if (Instance.Block) Resize(Instance, width(), height());
}

void TSketchPanel::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  PanelMouseMove(event->buttons(), at.x(), at.y());
}

// A tap, or a pointer that jumps, can press or release where no move was handled: the
// pick is where the left button went down or came up, unless that is the pixel the
// program placed the cursor on, whose exact point it keeps.
void TSketchPanel::moveToLeftButton(const QMouseEvent& event, Qt::MouseButtons held) {
  const QPoint at = event.position().toPoint();
  const bool moved = at.x() != Input.LastMousePos.x || at.y() != Input.LastMousePos.y;
  const bool onPlaced = Input.KeyboardMoved && at.x() == Input.CurrentCursor.Screen.x &&
                        at.y() == Input.CurrentCursor.Screen.y;
  if (event.button() == Qt::LeftButton && moved && !onPlaced) PanelMouseMove(held, at.x(), at.y());
}

void TSketchPanel::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  moveToLeftButton(*event, event->buttons() & ~event->button());
  if (event->button() == Qt::RightButton) {
    WMRButtonDown(event);
    return;
  }
  PanelMouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TSketchPanel::WMRButtonDown(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (commandSet_->ActiveCommand() == commandSet_->PolylineCommand.get()) {
    popupSuppressed_ = true;
    PanelMouseDown(Qt::RightButton, Qt::NoModifier, at.x(), at.y());
    return;
  }
  popupSuppressed_ = false;
  PanelMouseDown(Qt::RightButton, event->modifiers(), at.x(), at.y());
  commandSet_->Invalidate();
}

void TSketchPanel::contextMenuEvent(QContextMenuEvent* event) {
  bool suppressed = std::exchange(popupSuppressed_, false);
  if (!suppressed && PopupMenu) PopupMenu->popup(event->globalPos());
}

void TSketchPanel::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A drag ends where the left button comes up, also when the pointer jumped there.
  moveToLeftButton(*event, event->buttons() | event->button());
  PanelMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

}  // namespace vorn
