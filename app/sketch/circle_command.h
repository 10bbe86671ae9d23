#pragma once
// The circle command: circles by centre and radius, arcs by their two ends (a
// two-vertex polyline whose first vertex bulges by the environment's arc angle and
// side), and the grip edits of an existing circle or arc, which keep the entity and
// change its geometry only.

#include <cstdint>

#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber.h"

struct entity;

namespace vorn {

class TCircleCommand : public TEffectDCCommandProcessor {
 public:
  explicit TCircleCommand(TCommandSet* owner);

  void Circle();
  void CircleRadius(const pnt_2d& centre, entity* circle);
  void MoveCircle(const pnt_2d& centre, entity* circle, double radius);
  void Arc();
  // The kept end stays; `startMoves` is 1 when the arc's start point is dragged.
  void EditArc(const pnt_2d& kept, std::uint8_t startMoves, entity* arc);
  // Only an ARC moves.
  void MoveArc(const pnt_2d& start, const pnt_2d& end, entity* arc);

  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  void Resume() override;
  void Offset(const pnt_2d& vector) override;
  bool Terminate() override;
  void Invalidate() override;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;

  TRubberCircle RubberCircle;
  TRubberLine RubberLine;
  std::int32_t SubStep = 1;
  entity* EditedEntity = nullptr;

 private:
  void start(std::int32_t step, std::int32_t subStep);
  void pickCircle(const SketchCursor& cursor);
  void pickArc(const SketchCursor& cursor);
  // The ARC takes the arc the rubber line shows; an angle of nothing leaves it as it was.
  void reshapeArc();
  void placeMovedCircle();
  void ending();
  void showCurveProperties();
};

}  // namespace vorn
