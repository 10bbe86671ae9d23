#pragma once
// The base of every command of a sketch window: how the command set drives it (input
// records, picks, suspension, termination, redrawing) and what all commands share
// (prompt line, measurement read-outs, crosshair switching, the end of an area).

#include <cstdint>
#include <string>

#include "app/model/window_instance.h"
#include "app/sketch/sketch_message.h"

struct list_item;

namespace vorn {

class TCommandSet;
class TDrawableArea;
class TSketchPage;
class TRubberPrimative;
class TSketchPanel;

// The mouse cursors a command can show: the arrow, none, or one of the main window's.
inline constexpr std::int16_t crDefault = 0;
inline constexpr std::int16_t crNone = -1;

class TCommandProcessor {
 public:
  explicit TCommandProcessor(TCommandSet* owner);
  virtual ~TCommandProcessor() = default;
  TCommandProcessor(const TCommandProcessor&) = delete;
  TCommandProcessor& operator=(const TCommandProcessor&) = delete;

  virtual void Cancel();
  virtual void ShowRubberStatus(const TRubberPrimative& rubber);
  virtual void ClearStatus();
  virtual void ResetStatus();
  virtual void Pick(const SketchCursor& cursor);
  virtual void MouseMove(const SketchCursor& cursor);
  virtual void Rescale() {}
  virtual void Suspend() {}
  virtual void Resume() {}
  virtual void Offset(const pnt_2d& vector);
  // False refuses to end; the command then stays active.
  virtual bool Terminate();
  // The polyline command takes back an outline of fewer than two vertices.
  virtual void DiscardEmptyPolyline() {}
  virtual void Invalidate() {}
  // 0: not handled.
  virtual std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor);

  void SetStatusLine(const std::string& text);
  void SetShowCrossHairs(bool on);
  void InvalidateOwner();
  // Tells the main window that an area was finished; the page then has no current area.
  void FinishAreaIfNeeded();
  // Asks whether a figure should become an area and, on Yes, lets the user define it.
  bool AskDefineArea(TDrawableArea*& area);
  void DeleteArea(TDrawableArea* area);
  // The area to reopen: the page's current area, the one selected area, or the one the
  // user chooses, confirmed unless an outline is being drawn; false for none, also on a
  // page without areas.
  bool AskReopenClosedArea(TDrawableArea*& area);
  // The direction arrows of the segment being drawn.
  void ShowDirection(double length, double angle);
  // Signed run and rise, the angle's whole degrees within a quadrant, and the dial.
  void ShowRunRiseAngle(double run, double rise, double angle);

  TCommandSet* CommandSet() const { return commandSet_; }
  TSketchPanel* Panel() const;
  ProgramState& State() const;
  // The sketch's current page, or none.
  TSketchPage* CurrentPage() const;
  // The current page's current area, or none.
  TDrawableArea* CurrentArea() const;

  std::string StatusText;
  bool ResetStep = true;
  WindowInstance* Instance = nullptr;
  std::string SavedPrompt;
  bool SavedCrossHair = false;
  bool ClosingSegment = false;
  pnt_2d MoveDisplacement{};
  list_item* LastVertex = nullptr;
  std::int32_t Step = 0;
  bool ToPob = false;
  std::int16_t Cursor = crDefault;

 private:
  TCommandSet* commandSet_;
};

}  // namespace vorn
