// The swept solids: bodies of revolution, the spherical dome and cup, and
// extruded bodies.

#include "kernel/kvpolygon.h"
#include "kernel/kvsolidgen.h"
#include "kernel/generators/tests/solid_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using std::numbers::pi;

// Builds solids of revolution, domes, cups and extruded bodies from small sections whose volumes
// are known by formula, then checks the finished bodies. Sections go in as kernel lists and come
// back as solids, both held by owning pointers, so an ASSERT that leaves a test early still frees
// them. Some checks read the counts, box and parameter record of the solid. Others convert it with
// meshOf and test closure, signed volume and vertex numbering, mostly through expectClosedOutward.
struct ListFree {
  void operator()(list_hdr* list) const { kv_purge_polygon(list); }
};
using ListPtr = std::unique_ptr<list_hdr, ListFree>;

ListPtr pointList(const std::vector<pnt_2d>& points, int32_t datatype) {
  return ListPtr{
      kv_pnt2d_array_to_list(points.data(), static_cast<int32_t>(points.size()), datatype, 0.0)};
}

// A rectangle of radius 1 and height 2 standing on the axis.
const std::vector<pnt_2d> cylinderProfile{{0, 0}, {1, 0}, {1, 2}, {0, 2}};

// The area of the regular n-gon of radius r, the part of it a partial sweep
// of k steps of the angle covers.
double polygonArea(double r, int n) { return n * r * r * std::sin(2 * pi / n) / 2; }
double sectorArea(double r, int steps, double step) { return steps * r * r * std::sin(step) / 2; }

// The expected volume is that of the faceted body, not of the smooth one, which is why 1e-9
// suffices as the default. Comparing the header counts with the mesh catches a body that announces
// more or fewer elements than it holds.
void expectClosedOutward(const solid& body, double volume, double tolerance = 1e-9) {
  const Mesh mesh = meshOf(body);
  EXPECT_EQ(closedMeshFault(mesh), "");
  EXPECT_NEAR(meshVolume(mesh), volume, tolerance);
  EXPECT_TRUE(numberedInOrder(mesh));
  EXPECT_EQ(body.vertex_count, static_cast<int32_t>(mesh.vertices.size()));
  EXPECT_EQ(body.face_count, static_cast<int32_t>(mesh.faces.size()));
}

TEST(Bodyrevolution, FullTurnOfProfileBetweenAxisPoints) {
  const ListPtr profile = pointList(cylinderProfile, LL_POLY_2D);
  const SolidPtr body{kv_bodyrevolution(profile.get(), 8, 360, nullptr, nullptr)};
  ASSERT_TRUE(body);
  EXPECT_EQ(body->solid_type, 15);
  // An axis point yields one vertex and any other point a ring of 8, so 1 + 8 + 8 + 1 = 18. Two
  // fans of 8 triangles and 8 side quads give the 24 faces.
  EXPECT_EQ(body->vertex_count, 18);
  EXPECT_EQ(body->face_count, 24);
  expectClosedOutward(*body, polygonArea(1, 8) * 2);
  const Mesh mesh = meshOf(*body);
  EXPECT_EQ(eulerCharacteristic(mesh), 2);
  expectListNormals(*body, mesh);
  // Vertex 0 is the bottom centre, 1 to 8 the lower ring, 9 to 16 the upper ring and 17 the top
  // centre. The start fan runs against the ring's order so that it faces down.
  EXPECT_EQ(mesh.faces[0].indices, (std::vector<int32_t>{0, 2, 1}));    // the start fan
  EXPECT_EQ(mesh.faces[8].indices, (std::vector<int32_t>{17, 9, 10}));  // the end fan
  EXPECT_EQ(mesh.faces[16].indices, (std::vector<int32_t>{1, 2, 10, 9}));
  EXPECT_EQ(mesh.faces[0].flags[0], 1);
  const auto& record = *static_cast<const bodyrev_rec*>(body->prim_data);
  EXPECT_EQ(record.segment_count, 8);
  EXPECT_EQ(record.sweep, 360);
  EXPECT_EQ(ll_get_list_count(record.profile), 4);
  EXPECT_EQ(body->box_min.x, -1);
  EXPECT_EQ(body->box_max.z, 2);

  // A sweep of 0 counts as a full turn and is recorded as 360.
  const SolidPtr none{kv_bodyrevolution(profile.get(), 8, 0, nullptr, nullptr)};
  ASSERT_TRUE(none);
  EXPECT_EQ(static_cast<const bodyrev_rec*>(none->prim_data)->sweep, 360);
  EXPECT_EQ(none->face_count, 24);
}

TEST(Bodyrevolution, PartialSweepClosedByCaps) {
  const ListPtr profile = pointList(cylinderProfile, LL_POLY_2D);
  // A partial sweep has sections at both ends, so 4 positions make 3 steps: vertices 1 to 4 stand
  // at 0, 60, 120 and 180 degrees. A full turn of n positions has n steps instead.
  const SolidPtr quarterSteps{kv_bodyrevolution(profile.get(), 4, 180, nullptr, nullptr)};
  ASSERT_TRUE(quarterSteps);
  const Mesh four = meshOf(*quarterSteps);
  EXPECT_NEAR(four.vertices[4].x, -1, 1e-9);  // point 1 turned by 3 steps of 60 degrees
  EXPECT_NEAR(four.vertices[2].x, 0.5, 1e-9);

  const SolidPtr body{kv_bodyrevolution(profile.get(), 8, 180, nullptr, nullptr)};
  ASSERT_TRUE(body);
  // Seven steps give 7 faces in each fan and 7 sides, 21 in all; the two caps account for the
  // other 4.
  EXPECT_EQ(body->face_count, 25);
  expectClosedOutward(*body, sectorArea(1, 7, pi / 7) * 2);
  EXPECT_EQ(eulerCharacteristic(meshOf(*body)), 2);
}

TEST(Bodyrevolution, ProfilesOfEveryTurnAndKindCloseOutwards) {
  const std::vector<pnt_2d> clockwise{{0, 2}, {1, 2}, {1, 0}, {0, 0}};
  // The counter-clockwise LL_POLY_2D case is left to the tests above. Reversing the profile must
  // not turn the faces inwards, which would make the volume negative.
  for (const auto& [points, datatype] :
       {std::pair{cylinderProfile, LL_PNT_2D}, std::pair{clockwise, LL_POLY_2D},
        std::pair{clockwise, LL_PNT_2D}})
    for (const double sweep : {90.0, 360.0}) {
      SCOPED_TRACE(testing::Message() << "datatype " << datatype << " sweep " << sweep);
      const ListPtr profile = pointList(points, datatype);
      const SolidPtr body{kv_bodyrevolution(profile.get(), 12, sweep, nullptr, nullptr)};
      ASSERT_TRUE(body);
      expectClosedOutward(
          *body, sweep == 360 ? polygonArea(1, 12) * 2 : sectorArea(1, 11, pi / 2 / 11) * 2);
    }
}

TEST(Bodyrevolution, ClosedProfileOffTheAxisMakesARing) {
  // The repeated first point closes the profile and gets no vertices of its own: 4 corners times
  // 16 positions make 64. With no point on the axis there are no fans, and the surface has a
  // torus's Euler characteristic of 0.
  const ListPtr profile = pointList({{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}}, LL_POLY_2D);
  const SolidPtr body{kv_bodyrevolution(profile.get(), 16, 360, nullptr, nullptr)};
  ASSERT_TRUE(body);
  EXPECT_EQ(body->vertex_count, 64);
  expectClosedOutward(*body, polygonArea(2, 16) - polygonArea(1, 16));
  EXPECT_EQ(eulerCharacteristic(meshOf(*body)), 0);
}

TEST(Bodyrevolution, BringsAnySweepWithinOneTurn) {
  const ListPtr profile = pointList(cylinderProfile, LL_POLY_2D);
  // Whole turns stay 360 instead of falling to 0, and -270 becomes 90. At 1e300 neighbouring
  // doubles lie far more than 360 apart, so no particular angle is meaningful; the -1 marks that
  // only the range is checked.
  for (const auto& [given, kept] : {std::pair{720.0, 360.0}, std::pair{-270.0, 90.0},
                                    std::pair{450.0, 90.0}, std::pair{1e300, -1.0}}) {
    const SolidPtr body{kv_bodyrevolution(profile.get(), 4, given, nullptr, nullptr)};
    ASSERT_TRUE(body);
    const double sweep = static_cast<const bodyrev_rec*>(body->prim_data)->sweep;
    if (kept >= 0) {
      EXPECT_NEAR(sweep, kept, 1e-9) << given;
    } else {
      EXPECT_GE(sweep, 0);
      EXPECT_LE(sweep, 360);
    }
  }
  EXPECT_EQ(kv_bodyrevolution(nullptr, 4, 360, nullptr, nullptr), nullptr);
}

TEST(SphericalDomeAndCup, TurnArcsOfTheSphere) {
  const SolidPtr dome{kv_spherical_dome_pnts(0, 1, 90, 4, 0, nullptr, nullptr)};
  const SolidPtr cup{kv_spherical_cup_pnts(0, 1, -90, 4, 0, nullptr, nullptr)};
  ASSERT_TRUE(dome && cup);
  for (const solid* shell : {dome.get(), cup.get()}) {
    EXPECT_EQ(shell->vertex_count, 17);
    EXPECT_EQ(shell->face_count, 16);
    const Mesh mesh = meshOf(*shell);
    EXPECT_EQ(boundaryEdges(mesh), 4);  // the open rim
    // The dome's sphere is centred on the origin, the cup's at height 1, which puts the cup's
    // lowest point at 0.
    for (const pnt_3d& v : mesh.vertices)
      EXPECT_NEAR(v.x * v.x + v.y * v.y + (shell == cup.get() ? (v.z - 1) * (v.z - 1) : v.z * v.z),
                  1, 1e-9);
  }
  EXPECT_EQ(meshOf(*dome).faces[0].indices[0], 16);  // the end fan about the top
  EXPECT_EQ(meshOf(*cup).faces[0].indices[0], 0);    // the start fan about the bottom

  const SolidPtr sphere{kv_spherical_cup_pnts(0, 1, 180, 32, 0, nullptr, nullptr)};
  ASSERT_TRUE(sphere);
  // The vertices lie on the sphere and the flat facets inside it, so the volume falls short of 4
  // pi / 3. The tolerance is the sphere's area times an allowance for the chords in both
  // directions.
  expectClosedOutward(*sphere, 4 * pi / 3, 4 * pi * (chordSag(1, 32) + chordSag(1, 64)));
}

const std::vector<pnt_2d> unitSquareSection{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};

TEST(ExtrudeSolid, SquareMakesBoxOfEightFaces) {
  const ListPtr section = pointList(unitSquareSection, LL_POLY_2D);
  const SolidPtr body{kv_extrude_solid(section.get(), 2, nullptr, nullptr)};
  ASSERT_TRUE(body);
  EXPECT_EQ(body->solid_type, 16);
  EXPECT_EQ(body->vertex_count, 8);
  // Four sides, and two triangles for each end.
  EXPECT_EQ(body->face_count, 8);
  expectClosedOutward(*body, 2);
  const Mesh mesh = meshOf(*body);
  EXPECT_EQ(eulerCharacteristic(mesh), 2);
  EXPECT_EQ(mesh.faces[2].indices, (std::vector<int32_t>{0, 1, 5, 4}));  // the first side
  EXPECT_EQ(body->box_max.z, 2);
  EXPECT_EQ(body->box_max.x, 1);
  const auto& record = *static_cast<const extbody_rec*>(body->prim_data);
  // The recorded origin is the middle of the box, here (0.5, 0.5, 1), not a corner of the section.
  EXPECT_EQ(record.origin.x, 0.5);
  EXPECT_EQ(record.origin.z, 1);
  EXPECT_EQ(record.depth, 2);
  EXPECT_EQ(ll_get_list_count(record.profile), 5);
}

TEST(ExtrudeSolid, SectionsOfEveryKindTurnAndDepthCloseOutwards) {
  const std::vector<pnt_2d> lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<pnt_2d> clockwise(lShape.rbegin(), lShape.rend());
  for (const auto& points : {lShape, clockwise})
    for (const int32_t datatype : {LL_PNT_2D, LL_PNT_3D, LL_POLY_2D, LL_POLY_3D})
      for (const double depth : {1.5, -1.5}) {
        SCOPED_TRACE(testing::Message() << "datatype " << datatype << " depth " << depth);
        const ListPtr section = pointList(points, datatype);
        const SolidPtr body{kv_extrude_solid(section.get(), depth, nullptr, nullptr)};
        ASSERT_TRUE(body);
        EXPECT_EQ(body->vertex_count, 12);
        EXPECT_EQ(body->box_min.z, std::min(0.0, depth));
        expectClosedOutward(*body, 3 * 1.5);
      }
  EXPECT_EQ(kv_extrude_solid(nullptr, 1, nullptr, nullptr), nullptr);
}

}  // namespace
