/*
 * Defines the value types and free functions that outlines are measured with. The structs are
 * aggregates filled by position, so the order of their fields is part of the interface. Arcs
 * travel as chord plus angle, and their centre, radius and samples are derived on demand rather
 * than stored.
 */
#pragma once
// The handheld's plane geometry: points with y growing upward, angles in radians,
// arcs given by their chord and included angle.

#include <cstdint>
#include <vector>

namespace pvfiles {

struct HandheldPoint {
  double x = 0;
  double y = 0;
};

struct HandheldLine {
  HandheldPoint Start;
  HandheldPoint End;
};

// Angle 0 is a straight segment; Direction 1 counter-clockwise, -1 clockwise.
struct HandheldArc {
  HandheldPoint Start;
  HandheldPoint End;
  // Up to pi the arc is the smaller one over its chord; above pi the centre moves to the chord's
  // other side.
  double Angle = 0;
  int32_t Direction = 0;
  int32_t Reserved = 0;
};

// Top is the larger y and Bottom the smaller in an ordered rectangle. The functions that build one
// fill the four fields by position, so reordering them would swap edges silently.
struct HandheldRect {
  double Top = 0;
  double Left = 0;
  double Bottom = 0;
  double Right = 0;
};

struct HandheldIntPoint {
  int32_t x = 0;
  int32_t y = 0;
};

inline constexpr double kPi = 3.141592653589793;

double Distance(const HandheldPoint& p, const HandheldPoint& q);
int32_t Quadrant(const HandheldPoint& p, const HandheldPoint& q);
double LineAngle(const HandheldPoint& p, const HandheldPoint& q);
HandheldPoint PointOnCircle(const HandheldPoint& centre, double angle, double radius);

HandheldPoint ArcCentre(const HandheldArc& arc);
double ArcRadius(const HandheldArc& arc);
double ArcLength(const HandheldArc& arc);
double ArcSegmentArea(const HandheldArc& arc);
HandheldPoint ArcMidpoint(const HandheldArc& arc);
// Angle 0: the two chord ends; otherwise n points (at least 2) from the start.
std::vector<HandheldPoint> ArcToPoints(const HandheldArc& arc, int32_t n);
// Coordinates lose their fraction toward zero and are clamped to the int32_t range.
std::vector<HandheldIntPoint> ArcToIntPoints(double x1, double y1, double x2, double y2,
                                             double angle, int32_t direction, int32_t n);
// Either output pointer may be null.
void ArcQuarterPoints(const HandheldArc& arc, HandheldPoint* first, HandheldPoint* second);

// An arc and the number of points it samples to.
class ArcSampler {
 public:
  void SetCount(int32_t count) { count_ = count; }
  void SetArc(const HandheldArc& arc) { arc_ = arc; }
  int32_t Size() const { return count_ + 1; }
  std::vector<HandheldPoint> Points() const { return ArcToPoints(arc_, count_); }

 private:
  int32_t count_ = 0;
  // The default arc has angle 0, so Points gives its two ends, both (0, 0), whatever the count.
  HandheldArc arc_;
};

HandheldPoint MaxPoint(const HandheldPoint& p, const HandheldPoint& q);
HandheldPoint MinPoint(const HandheldPoint& p, const HandheldPoint& q);
HandheldRect NormalRect(const HandheldPoint& p, const HandheldPoint& q);
HandheldRect RectOfPoints(const HandheldPoint& p, const HandheldPoint& q);
HandheldRect RectOfEdges(const HandheldLine& first, const HandheldLine& second);
HandheldRect RectOfFourPoints(const HandheldPoint& p1, const HandheldPoint& p2,
                              const HandheldPoint& p3, const HandheldPoint& p4);
int32_t PointInRect(double x, double y, const HandheldRect& rect);
int32_t PointInRectInt(int32_t x, int32_t y, int32_t top, int32_t left, int32_t bottom,
                       int32_t right);
int32_t PointsEqualTo(const HandheldPoint& p, const HandheldPoint& q, int32_t decimals);
// A zero-initialised rect already covers the origin, so growing from one keeps (0, 0) inside.
void ExpandRectToPoint(HandheldRect& rect, const HandheldPoint& point, double margin);
void ExpandRectToRect(HandheldRect& rect, const HandheldRect& other, double margin);
void MatchAspect(HandheldRect& rect, const HandheldRect& model);
// Unlike MatchAspect, this one can also shrink the rectangle.
void MatchAspectWidth(HandheldRect& rect, const HandheldRect& model);
void MatchAspectHeight(HandheldRect& rect, const HandheldRect& model);

}  // namespace pvfiles
