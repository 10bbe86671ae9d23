#pragma once
// An icon shown while it is placed, scaled and turned: its engine entities as rubber
// lines and circles, blocks of inserts opened up. Of two collinear overlapping lines and
// of two equal circles only one item is kept, since their XOR images would cancel.

#include <memory>
#include <vector>

#include "app/sketch/rubber.h"

struct arc_ent;
struct entity;
struct insert_ent;
struct list_hdr;

namespace vorn {

using RubberItems = std::vector<std::unique_ptr<TRubberPrimative>>;

// Frees the items of an entity-list primitive.
void DisposeRubberEntityListData(RubberItems& items);

// A point scaled (two zero factors count as 1) or turned about the base.
pnt_2d ScalePoint(const pnt_2d& point, const pnt_2d& base, double xScale, double yScale);
pnt_2d RotatePoint(const pnt_2d& point, const pnt_2d& base, double angle);

// Where the entities go: moved by `shift` when `shifted`, then scaled and turned about
// the base.
struct EntityPlacement {
  pnt_2d Base{};
  pnt_2d Shift{};
  bool Shifted = false;
  double Rotation = 0;
  double XScale = 0;
  double YScale = 0;
};

class TRubberEntityList : public TDCRubberPrimative {
 public:
  explicit TRubberEntityList(TSketchPanel* panel = nullptr);
  ~TRubberEntityList() override;
  using TDCRubberPrimative::Activate;

  // The entities' points are relative to the base point when an offset is given.
  void Activate(HDC dc, const list_hdr* entities, const pnt_2d& base, double xOffset,
                double yOffset, double rotation, double xScale, double yScale);
  void Deactivate() override;
  void Draw() override;
  void Clear() override;
  void Size(const pnt_2d& point) override;
  void SnapSize(const pnt_2d& point, const pnt_2d& reference) override;
  void SizeEx(const pnt_2d& point, const pnt_2d* reference, bool snap) override;
  void RotateEntity(const pnt_2d& centre, double angle) override;
  void Move(const pnt_2d& anchor, const pnt_2d& point) override;
  void Rotate(const pnt_2d& point) override;
  void SetAngle(double angle);

  double ListAngle = 0;
  RubberItems Items;

 private:
  void RubberizeEntityList(const list_hdr* entities, const EntityPlacement& placement);
  // `direction` false runs the arc clockwise from start to end.
  void AddRubberLine(pnt_2d start, pnt_2d end, double arcAngle, bool direction,
                     const EntityPlacement& placement);
  void AddRubberArc(const arc_ent& arc, const EntityPlacement& placement);
  void AddRubberPolyLine(const entity& polyline, const EntityPlacement& placement);
  void AddRubberCircle(pnt_2d centre, double radius, const EntityPlacement& placement);
  // The block's entities at the insert's place, turn and scale.
  void AddRubberInsert(const insert_ent& insert, const EntityPlacement& placement);
  pnt_2d AdjustPoint(pnt_2d point, const EntityPlacement& placement) const;
  // True when an item took the segment in.
  bool FilterRubberLine(const pnt_2d& start, const pnt_2d& end, double arcAngle);
  bool FilterRubberCircle(const pnt_2d& centre, double radius) const;
};

}  // namespace vorn
