#pragma once
// The frame's buffer of area copies and the command that pastes them: copied or
// cut in one sketch window, the areas follow the pointer as rubber outlines in any
// window, can be turned, and a click places copies of them on the current page.

#include <cstdint>
#include <vector>

#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber_poly.h"

namespace vorn {

class TArea;

class TCommandBuffer : public TDCCommandProcessor {
 public:
  static constexpr std::int32_t kPaste = 3;
  static constexpr std::int32_t kPasteAsNca = 4;

  explicit TCommandBuffer(TCommandSet* owner);

  static void ClearBuffer();
  static void AddToBuffer(const TArea& area);
  static bool HasBuffer();
  // 3 pastes, 4 pastes as non-calculated areas; any other mode starts nothing.
  void StartMode(std::int32_t mode);
  void SaveClones();
  // Hands the side labels of a placed copy's outline to the current page's texts.
  void AddCloneDimensions(entity* outline);

  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  void Offset(const pnt_2d& vector) override;
  bool Terminate() override;
  void Invalidate() override;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;

  bool Rotated = false;
  TRubberPoly Rubber;

 private:
  // Turns the rubber by the step about the pivot; the point it follows stays.
  void turn(double step, const pnt_2d& pivot);

  std::vector<TArea*> shown_;  // the buffered areas, as the rubber reads them
};

}  // namespace vorn
