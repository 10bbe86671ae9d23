#pragma once
// The commands of a sketch window. Each exists once per window; the command set makes
// them all and drives the one on top of its stack. The drawing, selection and editing
// behaviour of each grows from the base classes' in its own file.

#include <string>
#include <vector>

#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber.h"
#include "app/sketch/zoom_command.h"

namespace vorn {

class TSelection;

class TPrintCommand : public TDCCommandProcessor {
 public:
  using TDCCommandProcessor::TDCCommandProcessor;
};

class TLineCommand : public TEffectDCCommandProcessor {
 public:
  using TEffectDCCommandProcessor::TEffectDCCommandProcessor;
  // A line whose first point is the cursor: the command set's free-form click.
  void StartFreeFormLine(const SketchCursor& cursor);
  void Pick(const SketchCursor& cursor) override;

  std::int32_t SubStep = 0;
  TRubberPrimative RubberLine;
};

class TCircleCommand : public TEffectDCCommandProcessor {
 public:
  using TEffectDCCommandProcessor::TEffectDCCommandProcessor;
};

class TPolygonCommand : public TEffectDCCommandProcessor {
 public:
  using TEffectDCCommandProcessor::TEffectDCCommandProcessor;
  // A rectangle of typed sides from a corner, and a regular polygon of a typed side
  // and count at a point. Until the polygons are drawn they keep what they were asked
  // and end the command.
  void RectangleEx(const pnt_2d& corner, double width, double height);
  void EquilateralEx(const pnt_2d& centre, double side, std::int32_t count);
  struct Request {
    pnt_2d Point{};
    double First = 0;
    double Second = 0;
    std::int32_t Count = 0;
  };
  std::vector<Request> Requests;
};

class TTextCommand : public TDCCommandProcessor {
 public:
  using TDCCommandProcessor::TDCCommandProcessor;
  // Gives up: the command ends and the area summary is refilled.
  void Abort();
  // Places a side's length label by hand.
  void PlaceDimText(const std::string& text, HFONT font, HWND owner, double angle, std::uint8_t justification,
                    const pnt_2d& point, bool closingSegment, COLORREF color);
  std::string EntryText;  // kept across a suspension, at most 255 characters
};

class TAreaCommand : public TEffectDCCommandProcessor {
 public:
  using TEffectDCCommandProcessor::TEffectDCCommandProcessor;
};

class TSymbolCommand : public TDCCommandProcessor {
 public:
  using TDCCommandProcessor::TDCCommandProcessor;
};

// Picks and window selections fill the selection set; grips start editing commands.
class TSelectorCommand : public TDCCommandProcessor {
 public:
  using TDCCommandProcessor::TDCCommandProcessor;
  // Whether an item at the point was picked; never in free-form mode.
  bool PickEntityByPoint(const pnt_2d& point);
  bool PickHandle(const pnt_2d& point);
  void ExtendSelection(const pnt_2d& point);
  void PickArea(const pnt_2d& point);
  // A selection box grows from the corner until the button is released.
  void StartWindow(const pnt_2d& corner);
  // True when items were deleted.
  bool DeleteSelection();

  TSelection* Selection = nullptr;
  bool Windowing = false;
  pnt_2d WindowCorner{};
};

// Steps through the page's outline vertices; the keys and the left press are its own.
class TIteratorCommand : public TEffectDCCommandProcessor {
 public:
  using TEffectDCCommandProcessor::TEffectDCCommandProcessor;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;
};

class TCommandBuffer : public TDCCommandProcessor {
 public:
  using TDCCommandProcessor::TDCCommandProcessor;
};

// Made with the other commands and never started; the stack keeps its point.
class TMoveCommand : public TCommandProcessor {
 public:
  using TCommandProcessor::TCommandProcessor;
  POINT MovePoint{};
};

// Made with the other commands and never started.
class TClipBoardCommand : public TCommandProcessor {
 public:
  using TCommandProcessor::TCommandProcessor;
};

}  // namespace vorn
