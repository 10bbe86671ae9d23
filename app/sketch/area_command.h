#pragma once
// Moving, turning and mirroring whole areas or the whole sketch with the moving-areas
// feedback: one pick writes the change into the page's areas, entities and texts.

#include <cstdint>
#include <vector>

#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber_poly.h"

namespace vorn {

class TArea;
class TDrawableAreaList;
class TDrawableTextList;

class TAreaCommand : public TEffectDCCommandProcessor {
 public:
  explicit TAreaCommand(TCommandSet* owner);

  void MoveArea(TArea* area);
  void MoveSketch(std::vector<TArea*> areas, TDrawableTextList* texts);
  void MoveAreas(std::vector<TArea*> areas, TDrawableTextList* texts);
  void RotateAreas(std::vector<TArea*> areas, TDrawableTextList* texts);
  void RotateSketch(std::vector<TArea*> areas, TDrawableTextList* texts);
  // The source's shape, as the feedback shows it, becomes the outline of the page's
  // newest area, defined for it.
  void CloneArea(TArea* source);
  // The outline's corners numbered on screen and the cursor to the one the frame's
  // corner dialog gives.
  void GotoCorner(TArea* area);
  void DrawCornerNumbers(const TArea& area);

  void Cancel() override;
  void ShowRubberStatus(const TRubberPrimative& rubber) override;
  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  void Offset(const pnt_2d& vector) override;
  bool Terminate() override;
  void Invalidate() override;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;

  std::int16_t SavedCursor = crDefault;
  TDrawableTextList* TextList = nullptr;
  pnt_2d StartPoint{};
  pnt_2d MoveOffset{};
  pnt_2d RotationCentre{};
  double RotationAngle = 0;
  bool RotationChanged = false;
  bool Flipped = false;
  TArea* CornerArea = nullptr;
  TRubberPoly RubberPoly;

 private:
  // True when nothing may move: the iterator is on the stack and the user was told.
  bool editing() const;
  // Prompt, step and feedback; false, starting nothing, when the outline has no vertex.
  bool start(std::int32_t step, const char* prompt, TArea* area, std::vector<TArea*> areas);
  void startMove(const pnt_2d& reference);
  void startRotation(const pnt_2d& reference);
  // The first side's direction of the first area; 0 without a second vertex.
  double firstSideAngle() const;
  void turnBy(double step);
  void apply();
  void SaveValues();
  void SaveSomeValues();
  void SaveAllValues();
  void SaveSomeRotatedValues();
  void SaveRotatedValues();
  void CloneValues(TDrawableAreaList& areas, TDrawableTextList& texts);
  // The feedback's lines and the areas it was given go.
  void release();
  // The ending of a pick: grips anew, no current area unless an outline is being drawn.
  void finish();
  // Every ending, Esc too, gives the window its one-letter shortcuts back.
  void restoreShortCutsAndRepaint();

  std::vector<TArea*> areas_;
};

}  // namespace vorn
