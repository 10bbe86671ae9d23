// The curved solids: sphere, ellipsoid, paraboloid, torus and hyperboloids.

#include "kernel/kvsolidgen.h"
#include "kernel/generators/tests/solid_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using std::numbers::pi;
// Gives the hyperbolas semi-axes of 1. A length of 1 then takes the one-sheet profile from x = 1
// to 2, where z = sqrt(4 - 1); a length of 2 takes the two-sheet profile from z = 1 to 3, where r
// = sqrt(9 - 1).
const rect_2d unitSquare{-1, -1, 1, 1};

// The gap between an ellipse of semi-axes up to 1 and the chords of its n
// points at equal steps of x: the widest step spans acos(1 - 4 / n).
double equalStepSag(int n) { return 1 - std::cos(std::acos(1 - 4.0 / n) / 2); }

// One solid with its expected figures. make is a function so that the solid is built inside the
// test and not during static initialisation; its caller owns the result. The tolerance is an
// absolute volume, and euler is 2 for a sphere-like surface and 0 for a torus.
struct CurvedCase {
  const char* name;
  std::function<solid*()> make;
  int32_t type, faces, vertices;
  double volume, tolerance;
  int euler;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CurvedCase; without it a failing case would be shown as raw bytes.
void PrintTo(const CurvedCase& c, std::ostream* out) { *out << c.name; }

// A mesh within a gap g of a surface of area A encloses the volume within
// A g; for a sphere of radius r that is 3 V g / r.
const CurvedCase curvedCases[] = {
    {"sphere", [] { return kv_sphere_pnts(&centre, 2, 64, 32, nullptr); }, 1, 2048, 1986,
     32 * pi / 3, 32 * pi*(chordSag(1, 64) + chordSag(1, 64)), 2},
    {"ellipsoid",
     [] {
       // The counts are variables because the generator writes them back. The sizes 4, 2 and 6 are
       // full lengths, so the semi-axes are 2, 1 and 3 and the volume is 4/3 pi * 6 = 8 pi. The
       // vertices are 127 rings of 256 and two poles, 32514.
       int32_t around = 256, bands = 128;
       return kv_ellipsoid_pnts(&centre, 4, 2, 6, &around, &bands, nullptr, nullptr);
     },
     3, 32768, 32514, 8 * pi, 24 * pi * 2 * equalStepSag(256), 2},
    {"torus", [] { return kv_torus_pnts(&centre, 1, 3, 64, 32, nullptr, nullptr); }, 13, 2048, 2048,
     6 * pi* pi, 12 * pi* pi*(chordSag(4, 64) + chordSag(1, 32)), 0},
    // x^2 - z^2 = 1 for |z| up to sqrt(3): the longest profile chord, at the
    // waist, is below 0.26 and the radius of curvature at least 1.
    {"one_sheet",
     [] {
       // 64 bands of 64 quads and two end polygons make the faces, 65 rings of 64 the vertices.
       // The volume is the integral of pi (1 + z^2) from -sqrt(3) to sqrt(3).
       const int32_t axisCount = 64, around = 64;
       return kv_hyperboloid1s(&unitSquare, 1, &axisCount, &around, nullptr, nullptr);
     },
     9, 64 * 64 + 2, 65 * 64, 4 * std::sqrt(3.0) * pi,
     2 * pi * 2 * 2 * std::sqrt(3.0) * (chordSag(2, 64) + 0.26 * 0.26 / 8), 2},
    // z^2 - r^2 = 1 from z = 1 to 3: the longest chord, at the tip, is below
    // 0.26; the profile is shorter than the sum of its rise and run.
    {"sheet_of_two",
     [] {
       // An axis count of 128 gives 64 rings on this one sheet. Its 64 * 64 faces and the 64 that
       // close the open end make 64 * 65; the volume is the integral of pi (z^2 - 1) from 1 to 3.
       const int32_t axisCount = 128, around = 64;
       return kv_hyperboloid_pnts(1, &unitSquare, 2, &axisCount, &around, nullptr, nullptr);
     },
     10, 64 * 65, 64 * 64 + 1, 20 * pi / 3,
     2 * pi* std::sqrt(8.0) * (std::sqrt(8.0) + 2) *
         (chordSag(std::sqrt(8.0), 64) + 0.26 * 0.26 / 8),
     2},
};

class CurvedSolid : public testing::TestWithParam<CurvedCase> {};

TEST_P(CurvedSolid, IsClosedOutwardMeshOfStatedCountsAndVolume) {
  const CurvedCase& c = GetParam();
  const SolidPtr body{c.make()};
  // The solid is dereferenced below, so a null result has to stop the test here.
  ASSERT_TRUE(body);
  EXPECT_EQ(body->solid_type, c.type);
  EXPECT_EQ(body->face_count, c.faces);
  EXPECT_EQ(body->vertex_count, c.vertices);
  const Mesh mesh = meshOf(*body);
  EXPECT_TRUE(numberedInOrder(mesh));
  EXPECT_EQ(closedMeshFault(mesh), "");
  EXPECT_EQ(eulerCharacteristic(mesh), c.euler);
  // The expected volume is positive, so a mesh whose faces are all wound inwards fails here
  // although it is closed.
  EXPECT_NEAR(meshVolume(mesh), c.volume, c.tolerance);
  expectListNormals(*body, mesh);
}

// The case names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Generators, CurvedSolid, testing::ValuesIn(curvedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpherePnts, EightAroundFourBands) {
  // 8 * 4 faces and 3 * 8 + 2 vertices: the top pole is 0, the rings are 1 to 8, 9 to 16 and 17 to
  // 24, and the bottom pole is 25.
  const SolidPtr body{kv_sphere_pnts(&origin, 1, 8, 4, nullptr)};
  ASSERT_TRUE(body);
  EXPECT_EQ(body->face_count, 32);
  EXPECT_EQ(body->vertex_count, 26);
  const Mesh mesh = meshOf(*body);
  ASSERT_EQ(mesh.vertices.size(), 26u);
  // These three faces sit where the numbering turns over: the last triangle of the top cap wraps
  // from 8 to 1, the first quad follows it, and the last triangle of the bottom cap wraps between
  // 24 and 17.
  EXPECT_EQ(mesh.faces[7].indices, (std::vector<int32_t>{0, 8, 1}));
  EXPECT_EQ(mesh.faces[8].indices, (std::vector<int32_t>{1, 9, 10, 2}));
  EXPECT_EQ(mesh.faces[31].indices, (std::vector<int32_t>{25, 17, 24}));
  EXPECT_NEAR(mesh.vertices[9].z, 0, 1e-9);  // the equator
  EXPECT_NEAR(mesh.vertices[1].z, std::sqrt(0.5), 1e-9);
}

TEST(SpherePnts, RaisesCountsToTheFewestThatCloseIt) {
  // Counts of 0 become 3 around and 2 bands, which leaves one ring between the poles: 3 * 2 faces
  // and 3 + 2 vertices.
  const SolidPtr body{kv_sphere_pnts(&origin, 1, 0, 0, nullptr)};
  ASSERT_TRUE(body);
  const auto& record = *static_cast<const sphere_rec*>(body->prim_data);
  EXPECT_EQ(record.around_count, 3);
  EXPECT_EQ(record.lat_count, 2);
  EXPECT_EQ(body->face_count, 6);
  EXPECT_EQ(body->vertex_count, 5);
  const Mesh mesh = meshOf(*body);
  EXPECT_EQ(closedMeshFault(mesh), "");
  // So coarse a mesh is far from the sphere's volume, so the sign alone is tested, which shows
  // that the faces point outwards.
  EXPECT_GT(meshVolume(mesh), 0);
}

TEST(EllipsoidPnts, WritesRaisedCountsBack) {
  // Neither count is a multiple of 4, so both are raised, 6 to 8 and 3 to 4, in these variables as
  // well as in the record.
  int32_t around = 6, bands = 3;
  const SolidPtr body{kv_ellipsoid_pnts(&centre, 2, 4, 6, &around, &bands, nullptr, nullptr)};
  EXPECT_EQ(around, 8);
  EXPECT_EQ(bands, 4);
  ASSERT_TRUE(body);
  const auto& record = *static_cast<const ellipsoid_rec*>(body->prim_data);
  EXPECT_EQ(record.around_count, 8);
  EXPECT_EQ(record.lat_count, 4);
  EXPECT_EQ(record.size_z, 6);
  EXPECT_EQ(record.axis.z, 0);
  // The box ends half the size of 4 above the centre in y and half the size of 6 below it in z, so
  // both zeros depend on the shared centre.
  EXPECT_EQ(body->box_max.y, 0);
  EXPECT_EQ(body->box_min.z, 0);
  const Mesh mesh = meshOf(*body);
  // The cap triangle names the pole last, whereas the sphere's cap triangles above start with it.
  EXPECT_EQ(mesh.faces[0].indices, (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(closedMeshFault(mesh), "");
}

TEST(EllipsoidPnts, ScalesOneMeshAlongEachAxis) {
  // Both counts are multiples of 4 already, so the first call leaves them unchanged and both
  // solids get the same mesh.
  int32_t around = 16, bands = 8;
  const SolidPtr unit{kv_ellipsoid_pnts(&origin, 2, 2, 2, &around, &bands, nullptr, nullptr)};
  const SolidPtr stretched{kv_ellipsoid_pnts(&origin, 4, 2, 6, &around, &bands, nullptr, nullptr)};
  ASSERT_TRUE(unit && stretched);
  const Mesh a = meshOf(*unit), b = meshOf(*stretched);
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  for (std::size_t k = 0; k < a.vertices.size(); ++k) {
    // The sizes 4, 2 and 6 against 2, 2 and 2 give the factors 2, 1 and 3. Vertices are compared
    // by index, so both meshes must also be numbered alike.
    EXPECT_NEAR(b.vertices[k].x, 2 * a.vertices[k].x, 1e-12);
    EXPECT_NEAR(b.vertices[k].y, a.vertices[k].y, 1e-12);
    EXPECT_NEAR(b.vertices[k].z, 3 * a.vertices[k].z, 1e-12);
  }
}

TEST(ParaboloidPnts, FailsForFlatParabolaLeavingNothing) {
  int32_t axisCount = 3, around = 6;
  // The given solid starts out as a block, so the null pointers checked below show that the failed
  // build emptied it.
  const SolidPtr given{kv_block_pnts(&origin, 1, 1, 1, nullptr, nullptr)};
  ASSERT_TRUE(given);
  EXPECT_EQ(kv_paraboloid_pnts(2, &centre, 0, 4, &axisCount, &around, nullptr, given.get()),
            nullptr);
  // The raised counts are written back even though no solid is made.
  EXPECT_EQ(axisCount, 4);
  EXPECT_EQ(around, 8);
  EXPECT_EQ(given->vertex_list, nullptr);
  EXPECT_EQ(given->prim_data, nullptr);
  // A length of 0 fails in the same way when the generator has to make the solid itself.
  EXPECT_EQ(kv_paraboloid_pnts(2, &centre, 1, 0, &axisCount, &around, nullptr, nullptr), nullptr);
}

TEST(ParaboloidPnts, OpensBowlFromTipAtCentreAlongModesAxis) {
  for (const int32_t mode : {0, 1, 2})
    for (const double focal : {0.5, -0.5}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " focal " << focal);
      int32_t axisCount = 8, around = 12;
      const SolidPtr body{
          kv_paraboloid_pnts(mode, &centre, focal, 4, &axisCount, &around, nullptr, nullptr)};
      ASSERT_TRUE(body);
      EXPECT_EQ(body->solid_type, 11);
      // An axis count of 8 gives four rings of 12 behind the tip: 12 triangles and 3 * 12 quads
      // make 48 faces, and 1 + 4 * 12 makes 49 vertices.
      EXPECT_EQ(body->face_count, 48);
      EXPECT_EQ(body->vertex_count, 49);
      const auto& record = *static_cast<const paraboloid_rec*>(body->prim_data);
      EXPECT_EQ(record.axis_count, 8);
      EXPECT_EQ(record.around_count, 12);
      EXPECT_EQ(record.focal, focal);
      const Mesh mesh = meshOf(*body);
      ASSERT_EQ(mesh.vertices.size(), 49u);
      EXPECT_NEAR(mesh.vertices[0].x, centre.x, 1e-12);
      EXPECT_NEAR(mesh.vertices[0].y, centre.y, 1e-12);
      EXPECT_NEAR(mesh.vertices[0].z, centre.z, 1e-12);
      // The bowl is left open, so the 12 edges of its last ring belong to one face each.
      EXPECT_EQ(boundaryEdges(mesh), 12);  // the rim
      EXPECT_EQ(mesh.faces[0].number, 1);
      EXPECT_EQ(mesh.faces[47].number, 48);
      // Every vertex lies on the paraboloid of its axis: along the axis the
      // distance from the tip is the radius squared over 4 |p|, up to 4.
      for (const pnt_3d& v : mesh.vertices) {
        const double d[3] = {v.x - centre.x, v.y - centre.y, v.z - centre.z};
        const int along = mode == 0 ? 0 : mode == 1 ? 1 : 2;
        // Taking the square along the axis off the full squared distance leaves the squared
        // radius. With |p| = 0.5 the divisor 4 |p| is 2.
        const double radius2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - d[along] * d[along];
        // The absolute value accepts a bowl opening either way, so this check does not tell the
        // two signs of the focal length apart.
        EXPECT_NEAR(std::fabs(d[along]), radius2 / 2, 1e-9);
        EXPECT_LE(std::fabs(d[along]), 4 + 1e-9);
      }
    }
}

TEST(TorusPnts, TakesTheLargerRadiusAsMajor) {
  // The radii are passed smaller first, and the counts 2 and 1 lie below the least of 3, so one
  // call covers both the ordering and the raising.
  const SolidPtr body{kv_torus_pnts(&centre, 1, 3, 2, 1, nullptr, nullptr)};
  ASSERT_TRUE(body);
  const auto& record = *static_cast<const torus_rec*>(body->prim_data);
  EXPECT_EQ(record.major_radius, 3);
  EXPECT_EQ(record.tube_radius, 1);
  EXPECT_EQ(record.ring_count, 3);
  EXPECT_EQ(record.tube_count, 3);
  // The outermost reach is 3 + 1 in x, while in z it is the tube radius alone.
  EXPECT_EQ(body->box_max.x, centre.x + 4);
  EXPECT_EQ(body->box_max.z, centre.z + 1);
  const Mesh mesh = meshOf(*body);
  EXPECT_NEAR(mesh.vertices[0].x, centre.x + 4, 1e-12);  // the tube starts outside
  EXPECT_NEAR(mesh.vertices[0].y, centre.y, 1e-12);
  EXPECT_EQ(closedMeshFault(mesh), "");
}

TEST(Hyperboloid1s, RaisesCountsInRecordOnly) {
  // The counts are passed as pointers to const, so the raised values 4 and 8 can be read from the
  // record but not from these variables.
  const int32_t axisCount = 3, around = 6;
  const SolidPtr body{kv_hyperboloid1s(&unitSquare, 1, &axisCount, &around, nullptr, nullptr)};
  ASSERT_TRUE(body);
  const auto& record = *static_cast<const hyperboloid_rec*>(body->prim_data);
  EXPECT_EQ(record.kind, 9);
  EXPECT_EQ(record.axis_count, 4);
  EXPECT_EQ(record.around_count, 8);
  EXPECT_EQ(record.length, 1);
  EXPECT_EQ(record.rect.x2, 1);
  // Four bands of eight quads and two end polygons give 34 faces; five rings of eight give 40
  // vertices.
  EXPECT_EQ(body->face_count, 4 * 8 + 2);
  EXPECT_EQ(body->vertex_count, 5 * 8);
  EXPECT_EQ(body->box_max.x, 2);
  EXPECT_NEAR(body->box_min.z, -std::sqrt(3.0), 1e-12);
  const Mesh mesh = meshOf(*body);
  EXPECT_EQ(mesh.faces.front().indices.size(), 8u);  // the top polygon
  EXPECT_EQ(closedMeshFault(mesh), "");
}

TEST(Hyperboloid2s, BuildsSheetAndItsMirrorImage) {
  // The smallest counts give a sheet of one ring of four points, so its figures can be worked out
  // by hand.
  const int32_t axisCount = 2, around = 4;
  const SolidPtr first{kv_create_solid()}, second{kv_create_solid()};
  ASSERT_EQ(
      kv_hyperboloid2s(&unitSquare, 2, &axisCount, &around, nullptr, first.get(), second.get()), 0);
  const double r = std::sqrt(8.0);
  for (const solid* sheet : {first.get(), second.get()}) {
    EXPECT_EQ(sheet->solid_type, 10);
    EXPECT_EQ(sheet->face_count, 8);
    EXPECT_EQ(sheet->vertex_count, 5);
    const Mesh mesh = meshOf(*sheet);
    // The list holds the tip, the ring of four and the centre of the closing fan, six in all,
    // while the expected vertex_count is 5.
    EXPECT_EQ(mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh.faces.size(), 8u);
    EXPECT_EQ(closedMeshFault(mesh), "");
    // The square in a circle of radius sqrt(8) has the area 2 * 8 = 16, and the height from z = 1
    // to 3 is 2. The same positive volume is expected of the mirror image, so its faces must be
    // wound the other way to point outwards.
    EXPECT_NEAR(meshVolume(mesh), 16 * 2 / 3.0, 1e-9);  // a pyramid over the ring's square
    EXPECT_NEAR(sheet->box_max.x, r, 1e-12);
    EXPECT_NEAR(sheet->box_min.y, -r, 1e-12);
  }
  EXPECT_EQ(first->box_min.z, 1);
  EXPECT_EQ(first->box_max.z, 3);
  EXPECT_EQ(second->box_min.z, -3);
  EXPECT_EQ(second->box_max.z, -1);
  EXPECT_NEAR(meshOf(*first).vertices[1].x, -r, 1e-12);  // the ring starts on the -x side
  EXPECT_NEAR(meshOf(*second).vertices[5].z, -3, 1e-12);
}

TEST(Hyperboloid2s, RebuildsSolidsThatHeldOtherBodies) {
  const int32_t axisCount = 16, around = 16;
  // Both solids hold a sphere of 26 vertices beforehand; the exact vertex count below would show
  // any that were left over.
  const SolidPtr first{kv_sphere_pnts(&origin, 1, 8, 4, nullptr)};
  const SolidPtr second{kv_sphere_pnts(&origin, 1, 8, 4, nullptr)};
  ASSERT_EQ(
      kv_hyperboloid2s(&unitSquare, 2, &axisCount, &around, nullptr, first.get(), second.get()), 0);
  for (const solid* sheet : {first.get(), second.get()}) {
    EXPECT_EQ(sheet->solid_type, 10);
    const Mesh mesh = meshOf(*sheet);
    // An axis count of 16 gives 8 rings of 16 on a sheet, with the tip and the closing centre
    // added: 130.
    EXPECT_EQ(mesh.vertices.size(), 16u * 8 + 2);
    EXPECT_EQ(closedMeshFault(mesh), "");
  }
  // The cast holds because the rebuild replaced the sphere's record with one of the hyperboloid's
  // type.
  EXPECT_EQ(static_cast<const hyperboloid_rec*>(first->prim_data)->around_count, 16);
}

TEST(Hyperboloid2s, TurnsBothSheetsInPlace) {
  const int32_t axisCount = 4, around = 8;
  const pnt_3d axis{1, 0, 0};
  const SolidPtr first{kv_create_solid()}, second{kv_create_solid()};
  ASSERT_EQ(kv_hyperboloid2s(&unitSquare, 2, &axisCount, &around, &axis, first.get(), second.get()),
            0);
  for (const solid* sheet : {first.get(), second.get()}) {
    // The sheet's height of 3 - 1 = 2 along z has to appear along x after the turn, in the box of
    // the very solid that was passed in.
    EXPECT_NEAR(sheet->box_max.x - sheet->box_min.x, 2, 1e-9);
    EXPECT_EQ(closedMeshFault(meshOf(*sheet)), "");
  }
}

TEST(Hyperboloid2s, RefusesMissingSolidsAndBadHyperbolas) {
  const int32_t axisCount = 2, around = 4;
  const SolidPtr first{kv_create_solid()}, second{kv_create_solid()};
  // A missing solid and the same solid given twice share the status 80, since the two sheets need
  // two separate solids.
  EXPECT_EQ(kv_hyperboloid2s(&unitSquare, 2, &axisCount, &around, nullptr, first.get(), nullptr),
            80);
  EXPECT_EQ(
      kv_hyperboloid2s(&unitSquare, 2, &axisCount, &around, nullptr, first.get(), first.get()), 80);
  EXPECT_EQ(
      kv_hyperboloid2s(&unitSquare, 0, &axisCount, &around, nullptr, first.get(), second.get()),
      74);
  // The corners are swapped, so the rectangle has negative width and height; this has a status of
  // its own, apart from the 74 for a length of 0.
  const rect_2d flipped{1, 1, -1, -1};
  EXPECT_EQ(kv_hyperboloid2s(&flipped, 2, &axisCount, &around, nullptr, first.get(), second.get()),
            75);
}

}  // namespace
