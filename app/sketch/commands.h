#pragma once
// The commands of a sketch window. Each exists once per window; the command set makes
// them all and drives the one on top of its stack. The drawing, selection and editing
// behaviour of each grows from the base classes' in its own file.

#include <string>

#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber.h"
#include "app/sketch/text_command.h"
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
