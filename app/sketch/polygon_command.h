#pragma once
// The polygon command: rectangles by two corners or placed with typed sizes, regular
// polygons by the ends of their first side or placed with a typed side length. Each is
// stored closed: as the current area's outline, as the outline of an area defined for
// it, or as a free polyline. Only the last side of a polygon and the right and top
// sides of a rectangle are labelled.

#include <cstdint>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber.h"

namespace vorn {

class TDDA;
class TDrawableArea;

class TPolygonCommand : public TEffectDCCommandProcessor {
 public:
  explicit TPolygonCommand(TCommandSet* owner);

  // A count outside 3 to 1001 starts nothing.
  void Polygon(std::int32_t sides);
  void Rectangle();
  // The point is the rectangle's upper left corner.
  void RectangleEx(const pnt_2d& point, double width, double height);
  // The count is rounded to a whole number first.
  void EquilateralEx(const pnt_2d& point, double sides, double sideLength);

  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  void Resume() override;
  void Offset(const pnt_2d& vector) override;
  bool Terminate() override;
  void Invalidate() override;
  // A figure given up before it was stored leaves no empty polyline behind.
  void DiscardEmptyPolyline() override { DiscardNewestEmptyPolyline(); }
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;

  // The rubber polygon's vertices, in its own order.
  void StorePolygon(const std::vector<pnt_2d>& vertices);
  void StoreRectangle(const pnt_2d& a, const pnt_2d& b);

  std::int16_t SavedCursor = 6;
  TDrawableArea* StoredArea = nullptr;
  TRubberPolygon RubberPolygon;
  TRubberBox RubberBox;
  std::int32_t SubStep = 1;
  double PlaceWidth = 0;
  double PlaceHeight = 0;
  bool AreaAtStart = false;

 private:
  // What every figure begins with; `placed` figures ignore a site-plan area.
  void begin(bool placed);
  void takeCursor(std::int16_t cursor);
  // Stores the active rubber figure and ends its step.
  void storeFromFeedback();
  void placeBox(const pnt_2d& point);
  // H, V and R: the placed figure turns, and a rectangle's sizes swap.
  void turnPlaced(double angle, const SketchCursor& cursor);
  bool sitePlan() const;
  // "Cannot add a zero-size ..." when the figure has no extent.
  bool refusedZeroSize(const TRubberPrimative& rubber, const char* text);
  // The area that receives the figure, asked for when none is current, and the
  // definition whose style it takes; the engine pen takes that style.
  TDrawableArea* prepareFigure(const TDDA*& definition);
  void labelSide(list_item* labelled, list_item* other, DimensionTypes kind);
  // Styles and closes the figure and draws it.
  void finishFigure(TDrawableArea* area, const TDDA* definition);
};

}  // namespace vorn
