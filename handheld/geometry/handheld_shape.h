#pragma once
// An open or closed outline chained from segments, with its measures. Each segment
// links to the start of the next; the last links to the shape's own start point
// while the shape is open and to the first segment once it is closed.

#include <cstdint>
#include <vector>

#include "handheld/geometry/handheld_segment.h"
#include "handheld/lists/cursor_list.h"

namespace pvfiles {

class HandheldShape {
 public:
  HandheldShape() = default;
  HandheldShape(const HandheldShape&) = delete;
  HandheldShape& operator=(const HandheldShape&) = delete;
  virtual ~HandheldShape();

  void SetStartPoint(double x, double y) { start_.SetPoints(x, y); }
  HandheldSegment* AddLineSegment(double x, double y);
  HandheldSegment* AddArcSegment(double x, double y, double angle, int32_t direction);
  // Takes ownership; 1, or 0 (nothing taken) for none or a closed shape.
  int32_t AppendSegment(HandheldSegment* segment);
  // Detach and hand back a segment, which the caller then owns.
  HandheldSegment* RemoveLastSegment();
  HandheldSegment* RemoveSegment(HandheldSegment* segment);
  bool MakeFirstSegment(HandheldSegment* segment);
  void Close();
  bool IsClosed() const { return closed_; }

  HandheldPoint FirstPoint();
  HandheldPoint LastPoint();
  double Area();
  double Perimeter();
  int32_t PointCount();
  std::vector<HandheldPoint> ToPoints();

 private:
  HandheldSegment* Add(HandheldSegment* segment);
  void Relink();
  std::vector<HandheldSegment*> Segments();

  CursorList segments_;
  HandheldLineSegment start_;
  bool closed_ = false;
};

}  // namespace pvfiles
