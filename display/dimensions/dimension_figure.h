#pragma once
// What the dimension kinds build their figures from: the style's settings,
// the text box, solid segments, arrowheads, and the crossings of a line or
// arc with the text box, where the line is broken to leave room for the text.

#include "database/kventtypes.h"
#include "database/kvscreen.h"

#include <cmath>
#include <optional>
#include <vector>

namespace kvview {

constexpr double kDegreesToRadians = 0.01745329252;
constexpr double kRadiansToDegrees = 57.2957795131;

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

void segment(scrn_glb* context, const pnt_3d& from, const pnt_3d& to);
void arrowhead(scrn_glb* context, double radians, double size, const pnt_3d& tip);
// A counterclockwise arc from start to end (degrees) in conic_chords pieces.
void arcSegments(scrn_glb* context, pnt_2d centre, double radius, double start, double end,
                 double z);

std::vector<pnt_2d> lineCrossings(const TextBox& box, pnt_2d from, pnt_2d to);
std::vector<pnt_2d> arcCrossings(const TextBox& box, pnt_2d centre, double radius, double start,
                                 double end);
// The crossing nearest the point.
pnt_2d nearest(const std::vector<pnt_2d>& crossings, pnt_2d to);

// The dimension line from a to b, or with two crossings or more the piece
// from each end to the crossing nearest it, the piece at a left out when asked.
void brokenLine(scrn_glb* context, const TextBox& box, const pnt_3d& a, const pnt_3d& b,
                bool leave_out_a);

inline pnt_2d flat(const pnt_3d& p) { return {p.x, p.y}; }
inline double direction(pnt_2d from, pnt_2d to) { return std::atan2(to.y - from.y, to.x - from.x); }

}  // namespace kvview
