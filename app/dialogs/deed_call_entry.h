#pragma once
// A deed call typed prompt by prompt: each entry answers the prompt of the current state
// (0 to 30) and moves to the next, until a line or a curve call is complete. Refusals
// are message boxes; the entry then keeps its state.

#include <cstdint>
#include <string>

#include "app/model/survey_call.h"

namespace vorn {

struct ProgramState;

// What the entry needs to know of the drawing.
struct DeedCallContext {
  bool PobSet = false;           // the outline has its point of beginning
  std::int32_t VertexCount = 0;  // of the current area's outline
};

enum class DeedEntryResult {
  Next,        // taken; the state may have moved
  Invalid,     // "Invalid input."; the state stays
  Refused,     // another refusal was shown; the state stays
  Apply,       // the call is complete
  Close,       // the curve needs a point of beginning; the dialog closes
  GotoCorner,  // the sketch window's Goto Corner runs
};

class TDeedCallEntry {
 public:
  // The prompts and the call's text follow the state's survey settings.
  explicit TDeedCallEntry(ProgramState& state) : state_(state) {}

  DeedEntryResult Enter(const std::string& text, const DeedCallContext& context);
  // The state's prompt, the caption of the dialog.
  std::string Prompt() const;
  // The call typed so far.
  std::string CurrentCallText() const;
  // The call and the flags cleared, back at state 0.
  void Reset();

  int State = 0;
  SurveyCall Call;
  bool DegreesEntered = false, MinutesEntered = false, SecondsEntered = false;

 private:
  DeedEntryResult lineEntry(const std::string& text, const DeedCallContext& context);
  DeedEntryResult curveEntry(const std::string& text, const DeedCallContext& context);
  // States 16 to 30: a chord, radial or tangent bearing.
  DeedEntryResult bearingEntry(const std::string& text);

  ProgramState& state_;
};

}  // namespace vorn
