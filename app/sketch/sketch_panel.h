#pragma once
// The drawing surface of a sketch window: it binds the window to its sketch, turns
// mouse events into input records for the command set, keeps the drawing cursor in
// screen and world coordinates, paints the page and draws the optional crosshair.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/model/window_instance.h"
#include "app/model/survey_call.h"
#include "app/sketch/sketch_message.h"
#include "platform/ui/surface_widget.h"

class QAction;
class QMenu;

namespace vorn {

class TCommandSet;
class TDrawableArea;
class TGeoSnap;
class TSketchForm;
class TSketchPage;
class TUndoManager;

// A panel with a paint event: after the panel's own painting, OnPaint runs.
class TMyPanel : public ui::SurfaceWidget {
 public:
  explicit TMyPanel(QWidget* owner);
  std::function<void(TMyPanel* sender)> OnPaint;
};

// A copy of the item at the end of the menu (caption, tag, click) that goes when the
// item goes.
QAction* MirrorMenuItem(QMenu& menu, QAction& source);

class TSketchPanel : public TMyPanel {
 public:
  TSketchPanel(QWidget* owner, ProgramState& state);
  ~TSketchPanel() override;

  // The program's state, which the panel's window hands it.
  ProgramState& State() const { return Instance.State; }

  // Binds the panel to a new sketch, or to the sketch of the file, whose name the
  // window-list item takes: "Successful", or "CLOSEMENOW!" when the file holds no sketch
  // this program reads.
  std::string BlankDataArea();
  std::string SetFileName(const std::string& fileName);
  // True when none of the sketch's subject fields holds text.
  bool IsSubjectEmpty() const;
  // Keys handed on to the sketch window, which previews the panel's keys itself.
  void FormKeyDown(WORD& key, Qt::KeyboardModifiers shift);
  void FormKeyPress(char& key);

  bool CrossHairCursor() const { return crossHairCursor_; }
  void SetCrossHairCursor(bool value);
  void UpdateCrossHairs(int x, int y);
  void ClearPreviousCrossHair();
  // Places the drawing cursor at a world point and tells the active command.
  void MoveCursorEx(const pnt_2d& point);
  void SetupMousePoints(SketchCursor& cursor, int x, int y, bool snap);
  void CorrectMousePointForSnap(const POINT& raw, POINT& snapped, bool snap, pnt_2d& world);
  void CorrectWorldPointForSnap(pnt_2d& point);
  void RefreshSketch();
  // Moves the drawing cursor from its world point by a length (survey units on a site
  // area) in a direction, degrees counter-clockwise from east.
  void MoveCursor(double length, double direction);
  static void PolarOffset(const pnt_2d& base, double direction, double length, pnt_2d& out);
  // Jumps along one axis (1 up, 2 down, 3 left, 4 right): to the nearest outline crossed,
  // to the level of the nearest vertex beyond the cursor, to the level of the current
  // area's first vertex.
  void JumpToNextLine(int direction);
  void JumpToNextVertexLevel(int direction);
  void JumpToPOBLevel(int direction);
  // Jumps to the drawn point, or side's middle, nearest the pointer.
  void JumpToClosestPosition();
  void JumpToClosestMidpoint();

  // Survey calls: the end point of a call from a start point, moving the cursor there
  // when asked; a call placed from the outline's last vertex; and a call applied,
  // which draws the side, or closes the tract when the call is the closing one.
  void PlaceCall(const pnt_2d& start, const SurveyCall& record, pnt_2d& end, bool move);
  void PlaceSurveyCall(const SurveyCall& record);
  void ApplySurveyCall(const SurveyCall& record, bool closesTract);
  // The last vertex of the current area's outline; (0, 0) when there is none.
  pnt_2d LastOutlineVertex() const;
  // The direction in which the outline arrives at the start of a curve, and the point
  // it is taken from; false, advised, without an outline.
  bool CurveStartDirection(const pnt_2d& start, pnt_2d& reference, double& direction);
  pnt_2d CurveEndPoint(const SurveyCall& call, const pnt_2d& start, const pnt_2d& reference,
                       double startDirection, double bulge, double centralAngle);
  // The mouse cursor: an arrow, none, or one of the main window's by number.
  void SetCursorNumber(std::int16_t number);
  std::int16_t CursorNumber() const { return cursorNumber_; }
  // Mirrors a menu item in the popup menu, below a separator the first copy adds.
  void AddToPopupMenu(QAction* source);
  std::int16_t PopupItemCount() const { return popupItemCount_; }
  std::int32_t PopupBaseIndex() const { return popupBaseIndex_; }

  void PanelMouseMove(Qt::MouseButtons buttons, int x, int y);
  void PanelMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void PanelMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void FormPaint();
  void PanelResize();

  // Makes the page current; false when the active command refuses to end.
  bool GotoPage(std::int16_t index);
  // A page item's click: the page named by its caption "Page n".
  void PageMenuItemClick(QObject* sender);
  // One item "Page n" per page of the sketch, each making its page current.
  void FillPageMenu(QMenu* menu);

  // The engine's undo and redo on the current page; the areas stay bound to their
  // outlines. False when the active command refuses to end or there is no page.
  bool UndoLastAction();
  bool RedoLastAction();
  // Edit > Undo and Redo are enabled while the current page's history holds a step to
  // take back or make again, and the facility was on when the window opened. When the
  // history of the page ends with a change to the whole sketch, or the last step it kept
  // is undone, the status line says so.
  void UpdateUndoItems();

  void mnuZoomExtentsClick();
  void mnuZoomLimitsClick();
  void mnuZoomWindowClick();
  void mnuZoom200Click();
  void mnuZoom50Click();
  void mnuZoomPreviousClick();
  void mnuZoomCenterClick();
  void mnuZoomPanClick();

  TCommandSet& CommandSet() { return *commandSet_; }
  TGeoSnap& GeoSnap() { return *geoSnap_; }
  // Binds the sketch window to its sketch.
  WindowInstance Instance;
  // The drawing cursor and what steers it between events.
  PanelInputState Input;
  // The sketch window that owns the panel.
  TSketchForm* Form = nullptr;
  // The sketch window's popup menu, shown on a right click unless a command takes it.
  QMenu* PopupMenu = nullptr;
  // Stands for the window in the window lists; owned by the panel.
  QAction* WindowMenuItem = nullptr;
  // Runs when a middle click is left to the panel: the sketch window's rescale.
  std::function<void()> RescaleDrawing;
  std::uint8_t CurveTangentMode = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Tab moves the focus only as a dialog key, which the sketch window keeps it from being.
  bool focusNextPrevChild(bool next) override;

 private:
  // BlankDataArea without a file; a failure is traced under the routine's name.
  std::string bindSketch(const std::string* fileName, const char* routine);
  void WMRButtonDown(QMouseEvent* event);
  // Handles a move to where the left button went down or came up, holding the buttons.
  void moveToLeftButton(const QMouseEvent& event, Qt::MouseButtons held);
  void drawCrossHair(int x, int y);
  // Runs one of the zoom command's operations; a failure is traced and dropped.
  template <typename Operation>
  void zoom(const char* handler, Operation&& operation);
  // Runs an undo or redo step on the current page's drawing; false when the history list
  // holds nothing, the active command refuses to end or there is no page.
  template <typename Step>
  bool changePage(Step&& step, list_hdr* data_area::*history);
  SketchMessage buttonRecord(UINT code, Qt::KeyboardModifiers modifiers, int x, int y) const;
  // What Undo and Redo offered at the last update, and on which page.
  struct HistoryShown {
    const TSketchPage* page = nullptr;
    bool undo = false;
    bool redo = false;
    // The history held as many steps as it keeps, since it was last empty.
    bool full = false;
  };
  HistoryShown historyShown_;
  TDrawableArea* currentArea() const;
  list_hdr* outlineVertices() const;
  // Solves a curve call and computes its end from the start; false without an outline.
  bool curveEnd(SurveyCall& call, const pnt_2d& start, pnt_2d& end, ArcSolution& arc);
  // The pointer's world point; the drawing cursor's where there is no pointer.
  pnt_2d pointerWorld() const;
  void jumpAlongAxis(int direction, double level);
  void jumpToLevel(int direction, const std::vector<pnt_2d>& points);
  // Jumps to the nearest of the points the candidates offer, none closer than 0.1.
  void jumpToNearest(
      const std::function<void(const std::function<void(const pnt_2d&)>&)>& candidates);

  bool crossHairCursor_ = false;
  std::int16_t cursorNumber_ = 0;
  POINT crossHairAt_{};
  bool crossHairDrawn_ = false;
  bool popupSuppressed_ = false;
  std::int16_t popupItemCount_ = 0;
  std::int32_t popupBaseIndex_ = 0;
  std::unique_ptr<TGeoSnap> geoSnap_;
  std::unique_ptr<TCommandSet> commandSet_;
  std::unique_ptr<TUndoManager> undoManager_;
};

}  // namespace vorn
