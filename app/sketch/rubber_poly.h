#pragma once
// Areas shown while they are moved or turned: one rubber line per outline side, arcs
// with their bulge's direction, and a gray pivot line from the areas' centre to the
// cursor while they turn.

#include <memory>
#include <vector>

#include "app/sketch/rubber.h"

namespace vorn {

class TArea;

using RubberLines = std::vector<std::unique_ptr<TRubberLine>>;

// Frees the lines of a moving-areas primitive.
void DisposeRubberPolyData(RubberLines& lines);

class TRubberPoly : public TDCRubberPrimative {
 public:
  explicit TRubberPoly(TSketchPanel* panel = nullptr);
  ~TRubberPoly() override;

  // One area, turned as its fill is; its first vertex is the reference point.
  void SetArea(TArea* area);
  // Several areas; the reference point is the first area's last vertex under "Move
  // State", its first vertex otherwise.
  void SetAreaList(const std::vector<TArea*>* areas);
  void Size(const pnt_2d& point) override;
  // Turns the lines about the centre by the cursor's direction past the base angle.
  void Rotate(const pnt_2d& point) override;
  void RotateTo(double angle);
  // Mirrors the lines about the vertical middle of their extent.
  void FlipHorizontal();
  void Offset(const pnt_2d& displacement) override;
  void Draw() override;
  void Clear() override;
  void Deactivate() override;
  void DrawPivot();

  pnt_2d ReferencePoint{};
  const std::vector<TArea*>* AreaList = nullptr;
  double Bounds[6] = {2147483647, 2147483647, 0, 0, 0, 0};  // minimum x, y, z, maximum x, y, z
  TArea* Area = nullptr;
  RubberLines Lines;
  double BaseAngle = 0;
  double Rotation = 0;
  double TurnAngle = 0;
  bool ShowPivot = false;
  pnt_2d Centre{};

 private:
  // Lines for the outline's sides, counting vertices on from `counter`; the first side
  // of all gives the rotation (several areas) or the turn angle (one area).
  void addOutline(const TArea& area, int& counter, bool firstAreaTurns);
};

}  // namespace vorn
