#pragma once
// What the renderings of a polyline share: its vertices read whatever their
// kind, the chords of a bulged side, and a path of world points drawn into
// every viewport.

#include "database/kventtypes.h"
#include "database/kvscreen.h"

#include <optional>
#include <span>
#include <vector>

namespace kvview {

// Bits of a polyline's flags beyond those kvbase names.
inline constexpr int32_t kCurveFit = 2;
inline constexpr int32_t kSplineFit = 4;
inline constexpr int32_t kClosedInN = 32;
inline constexpr int32_t kContinuousPattern = 128;
inline constexpr int32_t kFilled = 0x200;

// Vertex entity types beyond VERTEX, and the polyface face record.
inline constexpr int32_t kArcVertex = 44;
inline constexpr int32_t kWideVertex = 46;
inline constexpr int32_t kPointVertex = 47;
inline constexpr int32_t kPolyfaceFace = 64;
// VERTEX flags.
inline constexpr int32_t kSplineFrame = 16;
inline constexpr int32_t kMeshVertex = 64;
inline constexpr int32_t kFaceRecord = 128;

// A vertex entity of any kind: a VERTEX, an arc vertex, a wide vertex or a
// point vertex, with the bulge of the side that starts at it.
struct PolylineVertex {
  pnt_3d point;
  double bulge;
  // Arc vertices always draw their arc; other kinds only with a bulge.
  bool arc;
  int32_t flags;
  int32_t type;
};

// Nothing for entities of other kinds and for polyface face records.
std::optional<PolylineVertex> readVertex(const entity& item);

// The vertex entities of the list in order; items without data are skipped.
std::vector<const entity*> vertexEntities(const polyline_ent& polyline);

// The points of the side from `from` to `to` with the bulge, both ends
// exact, at the height of `from`: n chords, n the included angle over the
// degree increment.
std::vector<pnt_3d> arcPoints(const pnt_3d& from, const pnt_3d& to, double bulge,
                              double degree_increment);
// The number of chords of a bulged side. An increment that is not above 0
// or not finite counts as 7.5, and a side never gets more than one chord per
// tenth of a degree.
int32_t arcChords(double bulge, double degree_increment);

// Is the entity's flag or the drawing's fill mode asking for a fill?
bool filled(const scrn_glb& context, const entity& record, int32_t flags);

// Draws the world points as one polyline in every viewport: filled in the
// fill style when it is not 0, else as an outline. A filled path records its
// fill and, with outline_item, an outline item as well.
void drawPath(scrn_glb* context, std::span<const pnt_3d> points, int32_t fill_style,
              bool outline_item);

// The renderings by kind; the renderer's frame is set up.
void draw2dPolyline(scrn_glb* context, const entity& record, const polyline_ent& polyline);
void drawWidePolyline(scrn_glb* context, const entity& record, const polyline_ent& polyline);
void drawPointArrays(scrn_glb* context, const entity& record, const polyline_ent& polyline);
void draw3dPolyline(scrn_glb* context, const entity& record, const polyline_ent& polyline);
void drawPolygonMesh(scrn_glb* context, const polyline_ent& polyline);
void drawPolyfaceMesh(scrn_glb* context, const entity& record, const polyline_ent& polyline);

}  // namespace kvview
