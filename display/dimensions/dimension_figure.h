#pragma once
// What the dimension kinds build their figures from: the style's settings,
// the text box, solid segments, arrowheads, and the crossings of a line or
// arc with the text box, where the line is broken to leave room for the text.

#include "database/kventtypes.h"
#include "database/kvscreen.h"
#include "kernel/support/angles.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace kvview {

struct DimSettings {
  double arrow, offset, beyond, gap, text_height, centre_mark;
  bool text_above;
};
DimSettings dimSettings(const scrn_glb* context);

struct TextBox {
  pnt_2d corners[4];
  pnt_3d text_point;
};
// The box of the dimension's text at point 11, turned by the angle (degrees),
// at the height z.
TextBox textBox(scrn_glb* context, const dim_ent& dimension, const DimSettings& settings,
                double angle, double z);

// The dimension's text box in space for a dimension off the XY plane: at
// point 11 of its entity coordinate system, turned by the angle (degrees)
// about the system's z axis; the eight corners and the text point in world
// coordinates.
std::array<pnt_3d, 9> spaceTextBox(scrn_glb* context, const dim_ent& dimension,
                                   const DimSettings& settings, const ecs_def& coordsys,
                                   double angle);

// Which way a radius dimension's leader turns at its end for the direction
// from the centre (degrees): +1 right, -1 left, 0 straight on near an axis.
int shoulderSide(double degrees);

void segment(scrn_glb* context, const pnt_3d& from, const pnt_3d& to);

// Where a figure built in a plane is drawn: the world's XY plane as it
// stands, or a dimension's own plane carried into the world by a matrix.
class FigureOut {
 public:
  explicit FigureOut(scrn_glb* context, const double* plane_to_world = nullptr)
      : c_(context), to_world_(plane_to_world) {}
  void segment(const pnt_3d& from, const pnt_3d& to) const;
  void arrowhead(double radians, double size, const pnt_3d& tip) const;
  // Counterclockwise from start to end (degrees) in conic_chords pieces.
  void arc(pnt_2d centre, double radius, double start, double end, double z) const;

 private:
  pnt_3d world(const pnt_3d& p) const;

  scrn_glb* c_;
  const double* to_world_;
};

std::vector<pnt_2d> lineCrossings(const TextBox& box, pnt_2d from, pnt_2d to);
std::vector<pnt_2d> arcCrossings(const TextBox& box, pnt_2d centre, double radius, double start,
                                 double end);
// The crossing nearest the point.
pnt_2d nearest(const std::vector<pnt_2d>& crossings, pnt_2d to);

// The arc about the centre, broken around the box at the crossings nearest
// its two ends.
void brokenArc(const FigureOut& out, const TextBox& box, pnt_2d centre, double radius, double a1,
               double a2, pnt_2d end1, pnt_2d end2, double z);

// The dimension line from a to b, or with two crossings or more the piece
// from each end to the crossing nearest it, the piece at a left out when asked.
void brokenLine(scrn_glb* context, const TextBox& box, const pnt_3d& a, const pnt_3d& b,
                bool leave_out_a);

// The layer and colour of the dimension current while its figure is drawn;
// the text is written after they are put back.
class DimensionFrame {
 public:
  DimensionFrame(scrn_glb* context, entity* dimension);
  ~DimensionFrame();
  DimensionFrame(const DimensionFrame&) = delete;
  DimensionFrame& operator=(const DimensionFrame&) = delete;

 private:
  scrn_glb* c_;
  int32_t layer_, color_;
};

inline const dim_ent& dimensionOf(const entity* dimension) {
  return *static_cast<const dim_ent*>(dimension->geometry);
}

// A point moved by the distance per axis, in the sign of the direction's
// components (a component within 1e-7 of 0 does not move it); z only when
// asked, as the figures off the XY plane do.
pnt_3d movedAlong(const pnt_3d& p, const pnt_3d& direction, double distance, bool along_z = false);

inline pnt_3d minus(const pnt_3d& a, const pnt_3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline pnt_2d flat(const pnt_3d& p) { return {p.x, p.y}; }
inline double direction(pnt_2d from, pnt_2d to) { return std::atan2(to.y - from.y, to.x - from.x); }
// The direction from one point to another in degrees, 0 to 360.
inline double degreesOf(pnt_2d from, pnt_2d to) {
  const double a = direction(from, to) * vorn::kDegreesPerRadian;
  return a < 0 ? a + 360.0 : a;
}

}  // namespace kvview
