// Bodies of revolution: a profile in the x-z half plane turned about the z
// axis, and the spherical dome and cup turned from an arc.

#include "kernel/generators/cap_triangles.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolidgen.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/generators/primitive_frame.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using kv::eps;
// A sweep this close to 360 degrees is a full turn.
constexpr double kTurnTolerance = (360.0 + 1.0) * eps;

// The sweep brought into (0, 360 + tolerance]: whole turns are taken off or
// added, and no turn at all is a full one.
double sweepWithinTurn(double sweep) {
  const double wrapped = std::fmod(sweep, 360.0);
  if (vorn::kEngineTolerance.gt(sweep, 360.0))
    sweep = wrapped <= kTurnTolerance ? wrapped + 360.0 : wrapped;
  else if (sweep < -eps)
    sweep = wrapped < -eps ? wrapped + 360.0 : wrapped;
  return kv_parmzero(sweep, eps) ? 360.0 : sweep;
}

// The vertices of a swept profile and the faces between them. A point on the
// axis is one vertex; any other point a ring of one vertex per rotation.
class Sweep {
 public:
  Sweep(kv::SolidBuilder& builder, std::vector<pnt_2d> points, int32_t rotations, bool full)
      : builder_(builder),
        points_(std::move(points)),
        rotations_(rotations),
        full_(full),
        clockwise_(kv::twiceSignedArea(points_) < 0) {}

  bool onAxis(std::size_t i) const { return std::fabs(points_[i].x) <= eps; }
  // The vertex of point i at rotation k.
  int32_t at(std::size_t i, int32_t k) const { return first_[i] + (onAxis(i) ? 0 : k); }

  // The profile at each of the rotations about the z axis by k step degrees.
  bool addVertices(double step) {
    std::vector<std::array<double, 16>> turns;
    if (!kv::orMemoryFailure("bodyrevolution - 1", false, [&] {
          turns.resize(static_cast<std::size_t>(rotations_));
          return true;
        }))
      return false;
    for (int32_t k = 0; k < rotations_; ++k) {
      double* turn = turns[static_cast<std::size_t>(k)].data();
      kv_getidmatrix3d(turn);
      kv_rotationmatrix3d(2, k * step, nullptr, turn);
    }
    if (!kv::orMemoryFailure("kv_bodyrevolution - ct", false, [&] {
          first_.resize(points_.size());
          return true;
        }))
      return false;
    for (std::size_t i = 0; i < points_.size(); ++i) {
      first_[i] = builder_.vertexCount();
      const pnt_3d point{points_[i].x, 0.0, points_[i].y};
      for (int32_t k = 0; k < (onAxis(i) ? 1 : rotations_); ++k) {
        pnt_3d turned;
        kv_transformpnt3d(turns[static_cast<std::size_t>(k)].data(), &point, &turned);
        if (!builder_.addVertex(turned)) return false;
      }
    }
    return true;
  }

  // The cap at the first rotation as the decomposition gave it, and its
  // mirror image at the last rotation.
  bool addCaps(const std::vector<kv::CapTriangle>& triangles, int32_t& number) {
    std::vector<std::array<int32_t, 3>> corners;
    if (!kv::cornerPlaces(triangles, points_, corners)) return false;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
      const auto& c = corners[t];
      const int32_t face[] = {at(c[0], 0), at(c[1], 0), at(c[2], 0)};
      if (!builder_.addFace(number++, face, triangles[t].flag, triangles[t].normal)) return false;
    }
    const int32_t last = rotations_ - 1;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
      const auto& c = corners[t];
      const auto& f = triangles[t].flag;
      const int32_t face[] = {at(c[0], last), at(c[2], last), at(c[1], last)};
      const int32_t flags[] = {f[2], f[1], f[0]};
      if (!builder_.addFace(number++, face, flags, triangles[t].normal)) return false;
    }
    return true;
  }

  // The faces the segment from point i to point j sweeps: quads between two
  // rings, a fan when one end lies on the axis, nothing when both do.
  bool addSegment(std::size_t i, std::size_t j, int32_t& number) {
    const int32_t steps = full_ ? rotations_ : rotations_ - 1;
    for (int32_t k = 0; k < steps; ++k) {
      const int32_t next = (k + 1) % rotations_;
      bool made = true;
      if (!onAxis(i) && !onAxis(j))
        made = addSwept(number, std::array{at(i, k), at(i, next), at(j, next), at(j, k)}, false);
      else if (onAxis(i) && !onAxis(j))
        made = addSwept(number, std::array{at(i, 0), at(j, next), at(j, k)}, true);
      else if (!onAxis(i) && onAxis(j))
        made = addSwept(number, std::array{at(j, 0), at(i, k), at(i, next)}, true);
      if (!made) return false;
    }
    return true;
  }

  // The fan at the first point, the fan at the last, then every other
  // segment in profile order, the closing one of a closed profile last.
  bool addSegments(bool closed, int32_t& number) {
    const std::size_t n = points_.size();
    if (n < 2) return true;
    const std::size_t last = n - 2;
    const bool startFan = onAxis(0), endFan = onAxis(n - 1);
    if ((startFan && !addSegment(0, 1, number)) ||
        (endFan && !(last == 0 && startFan) && !addSegment(last, n - 1, number)))
      return false;
    for (std::size_t i = 0; i <= last; ++i)
      if (!(i == 0 && startFan) && !(i == last && endFan) && !addSegment(i, i + 1, number))
        return false;
    return !closed || n < 3 || addSegment(n - 1, 0, number);
  }

 private:
  // A swept face, turned round when the profile runs clockwise so that it
  // looks outwards; a fan's spokes are inner edges.
  template <std::size_t N>
  bool addSwept(int32_t& number, std::array<int32_t, N> face, bool fan) {
    std::array<int32_t, N> flags{};
    if (fan) flags = {1, 0, 1};
    if (clockwise_) {
      std::reverse(face.begin() + 1, face.end());
      std::reverse(flags.begin(), flags.end());
    }
    return builder_.addFace(number++, face, flags);
  }

  kv::SolidBuilder& builder_;
  std::vector<pnt_2d> points_;
  int32_t rotations_;
  bool full_;
  // The profile, closed along the axis, runs clockwise.
  bool clockwise_;
  std::vector<int32_t> first_;
};

kv::Build buildBody(kv::SolidBuilder& builder, bodyrev_rec& record, const list_hdr* profile,
                    int32_t segments, double sweep) {
  const int32_t n = std::max(segments, 4);
  sweep = sweepWithinTurn(sweep);
  const bool full = kv_parmeq(sweep, 360.0, eps);
  record.origin = {0, 0, 0};
  record.segment_count = n;
  record.sweep = sweep;
  record.profile = ll_create_list();
  if (!record.profile || kv_copy_polygon(profile, record.profile) < 0) return kv::Build::kEnded;

  // A closing point that repeats the first is the first point's vertices.
  std::vector<pnt_2d> points = kv::polygonOf(profile);
  const bool closed = points.size() > 1 && kv_samepnt(&points.front(), &points.back());
  if (closed) points.pop_back();
  Sweep body(builder, std::move(points), n, full);

  int32_t number = 0;
  bool made = body.addVertices(full ? sweep / n : sweep / (n - 1));
  if (made && !full) {
    const std::vector<kv::CapTriangle> caps = kv::capTriangles(record.profile, 0);
    if (caps.empty()) kv_memerr("kv_bodyrevolution");
    made = !caps.empty() && body.addCaps(caps, number);
  }
  made = made && body.addSegments(closed, number);
  solid& swept = builder.body();
  swept.vertex_count = builder.vertexCount();
  swept.face_count = builder.facesMade();
  builder.fitBoxToVertices();
  return kv::completeIf(made);
}

// The arc turned a full turn about the z axis.
solid* revolveArc(const arc_2d& arc, int32_t segments, const pnt_3d* axis, solid* body) {
  const kv::OwnedPolygon profile{ll_create_list()};
  if (!profile) return nullptr;
  int32_t count = 0;
  kv_arcpnts(&arc, segments, profile.get(), &count);
  return kv_bodyrevolution(profile.get(), segments, 360.0, axis, body);
}

}  // namespace

extern "C" {

solid* kv_bodyrevolution(const list_hdr* profile, int32_t segments, double sweep,
                         const pnt_3d* axis, solid* body) {
  if (!profile) return nullptr;
  return kv::generateSolid(KV_SOLID_BODYREV, "kv_bodyrevolution", kv_create_bodyrev, axis, body,
                           [&](kv::SolidBuilder& builder, bodyrev_rec& record) {
                             return buildBody(builder, record, profile, segments, sweep);
                           });
}

// From the equator (radius, 0) up the arc angle.
solid* kv_spherical_dome_pnts(int32_t, double radius, double arc_angle, int32_t segments, int32_t,
                              const pnt_3d* axis, solid* body) {
  return revolveArc({0.0, 0.0, radius, 1, 0.0, std::fabs(arc_angle)}, segments, axis, body);
}

// From the south pole at the origin up the arc angle.
solid* kv_spherical_cup_pnts(int32_t, double radius, double arc_angle, int32_t segments, int32_t,
                             const pnt_3d* axis, solid* body) {
  return revolveArc({0.0, radius, radius, 1, 270.0, 270.0 + std::fabs(arc_angle)}, segments, axis,
                    body);
}

}  // extern "C"
