#pragma once
// The pieces of a handheld outline: each segment holds its own start point and a link
// to the start point of the segment after it, which is its end point.

#include <cstdint>

#include "handheld/geometry/plane_geometry.h"

namespace pvfiles {

class HandheldSegment {
 public:
  HandheldSegment() = default;
  HandheldSegment(const HandheldSegment&) = delete;
  HandheldSegment& operator=(const HandheldSegment&) = delete;
  virtual ~HandheldSegment() = default;

  virtual int32_t GetType() const { return type_; }
  virtual const HandheldPoint* GetData() const { return link_; }
  virtual int32_t SetData(const HandheldPoint* link) {
    link_ = link;
    return 0;
  }
  virtual HandheldPoint* GetPoints() { return &start_; }
  virtual int32_t SetPoints(double x, double y) {
    start_ = {x, y};
    return 0;
  }

  // The start point and the linked point, (0, 0) without a link.
  HandheldLine GetLineRecord() const { return {start_, End()}; }

 protected:
  explicit HandheldSegment(int32_t type) : type_(type) {}
  HandheldPoint End() const { return link_ ? *link_ : HandheldPoint{}; }

 private:
  HandheldPoint start_;
  const HandheldPoint* link_ = nullptr;
  int32_t type_ = 0;
};

inline constexpr int32_t kLineSegmentType = 0;
inline constexpr int32_t kArcSegmentType = 1;

class HandheldLineSegment : public HandheldSegment {
 public:
  HandheldLineSegment() : HandheldSegment(kLineSegmentType) {}
};

class HandheldArcSegment : public HandheldSegment {
 public:
  HandheldArcSegment() : HandheldSegment(kArcSegmentType) {}

  void SetArc(double angle, int32_t direction) {
    angle_ = angle;
    direction_ = direction;
  }
  double Angle() const { return angle_; }
  int32_t Direction() const { return direction_; }
  HandheldArc GetArcRecord() const { return {GetLineRecord().Start, End(), angle_, direction_, 0}; }

 private:
  double angle_ = 0;
  int32_t direction_ = 0;
};

}  // namespace pvfiles
