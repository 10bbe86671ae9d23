#pragma once
// The pieces of a handheld outline: each segment holds its own start point; an arc
// segment also its included angle and direction.

#include <cstdint>

namespace pvfiles {

// y grows upward.
struct HandheldPoint {
  double x = 0;
  double y = 0;
};

class HandheldSegment {
 public:
  HandheldSegment(const HandheldSegment&) = delete;
  HandheldSegment& operator=(const HandheldSegment&) = delete;
  virtual ~HandheldSegment() = default;

  virtual int32_t GetType() const { return type_; }
  virtual HandheldPoint* GetPoints() { return &start_; }
  virtual int32_t SetPoints(double x, double y) {
    start_ = {x, y};
    return 0;
  }

 protected:
  explicit HandheldSegment(int32_t type) : type_(type) {}

 private:
  HandheldPoint start_;
  int32_t type_ = 0;
};

inline constexpr int32_t kLineSegmentType = 0;
inline constexpr int32_t kArcSegmentType = 1;

class HandheldLineSegment : public HandheldSegment {
 public:
  HandheldLineSegment() : HandheldSegment(kLineSegmentType) {}
};

// Angle in radians; direction 1 counter-clockwise, -1 clockwise.
class HandheldArcSegment : public HandheldSegment {
 public:
  HandheldArcSegment() : HandheldSegment(kArcSegmentType) {}

  void SetArc(double angle, int32_t direction) {
    angle_ = angle;
    direction_ = direction;
  }
  double Angle() const { return angle_; }
  int32_t Direction() const { return direction_; }

 private:
  double angle_ = 0;
  int32_t direction_ = 0;
};

}  // namespace pvfiles
