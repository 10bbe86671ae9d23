#pragma once
// The zoom command: what part of the current page the panel shows. It works on viewport
// slot 0 of the current drawing and keeps the view before its last change, so that
// Previous can go back to it once.

#include <cstdint>

#include "app/model/exceptions.h"
#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber.h"
#include "database/kvtable.h"

namespace vorn {

// Passed on by a window zoom picked with the mouse; every other error of it is dropped.
class EZoomRange : public Exception {
 public:
  using Exception::Exception;
};

class TZoomCommand : public TDCCommandProcessor {
 public:
  explicit TZoomCommand(TCommandSet* owner);

  // Immediate zooms: each finishes and ends the command, also when it fails.
  void ZoomExtents();
  void ZoomLimits();
  void ZoomPercent(double percent);
  void ZoomPrevious();
  // Moves the sketch, not the view, so that the middle of its entities is the view's
  // centre; `offset` is the move before grid snapping. Refused while the iterator is
  // stacked; an empty page zooms to its limits.
  void CenterSketch(bool repaint, pnt_2d& offset);
  // Zooms picked with the mouse: a window by two corners, a new centre, a pan by two
  // points.
  void StartZoomWindow();
  void StartZoomCenter();
  void StartPan();

  void ZoomToWindow(const pnt_2d& p1, const pnt_2d& p2);
  void CenterAt(const pnt_2d& centre);
  // The drawing follows the drag from a to b.
  void PanBy(const pnt_2d& a, const pnt_2d& b);

  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  void ShowRubberStatus(const TRubberPrimative& rubber) override;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;
  void Invalidate() override;
  bool Terminate() override;

  bool ViewSaved = false;
  std::int32_t SubStep = 1;
  vport_tbl* CurrentViewport = nullptr;
  // A copy of the record: only its values are read, never its lists.
  vport_tbl SavedViewport{};
  TRubberLine PanLine;
  TRubberBox ZoomBox;

 private:
  void saveView();
  // Grips, repaint and the end of the command.
  void finish();
  // An immediate zoom: the command ends whatever happens.
  template <typename Body>
  void immediate(Body&& body);
  pnt_2d viewCentre() const;
};

}  // namespace vorn
