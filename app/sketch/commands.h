#pragma once
// The commands of a sketch window. Each exists once per window; the command set makes
// them all and drives the one on top of its stack. The drawing, selection and editing
// behaviour of each grows from the base classes' in its own file.

#include <string>
#include <vector>

#include "app/sketch/area_command.h"
#include "app/sketch/command_buffer.h"
#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber.h"
#include "app/sketch/selector_command.h"
#include "app/sketch/symbol_command.h"
#include "app/sketch/text_command.h"
#include "app/sketch/zoom_command.h"

namespace vorn {

class TPrintCommand : public TDCCommandProcessor {
 public:
  using TDCCommandProcessor::TDCCommandProcessor;
};

class TLineCommand : public TEffectDCCommandProcessor {
 public:
  explicit TLineCommand(TCommandSet* owner);
  // A line by two picks: Draw, New Item, Line.
  void StartLine();
  // A line by two picks that the menu keeps hidden.
  void StartLineByMidpoint();
  // A line whose first point is the cursor: the command set's free-form click.
  void StartFreeFormLine(const SketchCursor& cursor);
  // The end grip of a line: a new line is dragged from the point, which stays.
  void StartLineFromPoint(const pnt_2d& point);
  // The middle grip of a line: the segment follows the cursor by its midpoint.
  void StartLinePlacement(const pnt_2d& start, const pnt_2d& end);
  // The iterator's side edit: a line from the vertex that only ends on its second pick,
  // leaving its end in the rubber line.
  void StartSegmentFromVertex(const pnt_2d& vertex);
  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  bool Terminate() override;
  // Esc and the right button: the line left undone, the prompt from before it back.
  void Cancel() override;
  // The rubber line again after a repaint wiped it.
  void Invalidate() override;
  // Delete, F7 (the curve of the line), F8 (alignment) and the right button (cancel).
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;
  // The rubber line becomes an arc of the environment's angle and side.
  virtual void SetActionToArc(const SketchCursor& cursor);
  // The newest entity goes when it is a polyline without vertices.
  void PurgeEmptyPolyline();

  std::int32_t SubStep = 0;
  TRubberLine RubberLine;
  // The segment from a vertex was ended by its pick, not cancelled.
  bool SegmentEnded = false;

  // What the pick ending a line does; each way of starting a line has its own.
  struct LineEnd {
    // Two picks at one point beep and wait: a placed or midpoint line takes any length.
    bool beepsAtZeroLength;
    // A segment from a vertex adds nothing: the iterator takes its end from the rubber line.
    bool appendsLine;
    // Only a line of two picks (or from an end grip) carries the arc that F7 made of it.
    bool keepsArc;
    // A placed line is the grip's edit itself; the others hand it to ModifyFreeFormLine.
    bool modifiesOnGripEdit;
    // A line by midpoint never turns the alignment on.
    bool releasesAlignment;
    // A line of two picks or from a vertex ends the area that was current.
    bool endsCurrentArea;
  };

 private:
  // The prompt shown before the line, to come back to when it ends.
  void keepPrompt();
  // A line started by picks: the prompt kept to come back to, the first pick awaited.
  void beginPicks(const char* prompt, std::int32_t step);
  // The rubber line's segment as the last pick left it; the line ends, the prompt
  // from before it comes back.
  struct PickedLine {
    pnt_2d from;
    pnt_2d to;
    double angle;
    bool direction;
  };
  PickedLine takeLine();
  // The last pick of a line from two points, by its midpoint, from a vertex, or of a
  // moved line; the command ends.
  void finishLine(const LineEnd& end);
  // The second pick of a free-form line: the line is kept and the next one starts
  // where it ended, until a pick adds nothing.
  void chainLine(SketchCursor cursor);
  void armAlignment();
  // Delete in a chain of lines: the cursor back on the line's anchor, and the selector's
  // Delete that follows keeps the segment drawn last.
  std::int16_t prepareSegmentDelete();
  void showCurveProperties(const SketchCursor& cursor);
  void toggleAlignment(const SketchCursor& cursor);
};

// Made with the other commands and never started; the stack keeps its point.
class TMoveCommand : public TCommandProcessor {
 public:
  explicit TMoveCommand(TCommandSet* owner) : TCommandProcessor(owner) {}
  POINT MovePoint{};
};

// Made with the other commands and never started.
class TClipBoardCommand : public TCommandProcessor {
 public:
  explicit TClipBoardCommand(TCommandSet* owner);
};

}  // namespace vorn
