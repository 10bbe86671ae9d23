#pragma once
// The frame's buffer of area copies and the command that pastes them: copied or
// cut in one sketch window, the areas follow the pointer as rubber outlines in any
// window, can be turned, and a click places copies of them on the current page.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/sketch/area_buffer.h"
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
  // A copy of the area of a sketch drawn in the unit.
  static void AddToBuffer(const TArea& area, std::int32_t unit);
  static bool HasBuffer();
  // 3 pastes, 4 pastes as non-calculated areas; any other mode starts nothing. Areas of
  // a sketch in another unit are pasted as copies converted to this sketch's unit.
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

  std::vector<BufferedArea*> pasted_;  // the buffered areas or their converted copies
  std::vector<std::unique_ptr<BufferedArea>> converted_;
  std::vector<TArea*> shown_;  // the pasted areas, as the rubber reads them
};

}  // namespace vorn
