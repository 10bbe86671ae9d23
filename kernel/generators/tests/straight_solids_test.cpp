// The frame of the generators, the fan builder and the straight-sided
// primitives: block, cone, cylinder, prism, pyramid and hollow cylinder.

#include "kernel/kvpolygon.h"
#include "kernel/kvsolidgen.h"
#include "kernel/generators/tests/solid_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using std::numbers::pi;

// The largest gap between an ellipse and the chords of its n points, which
// lie at equal steps of x: the widest step spans the parameter from 0 to
// acos(1 - 4 / n).
double ellipseSag(double a, double b, int n) {
  // A chord is farthest from its arc at the middle of its parameter span, hence the half angle,
  // and the longer semi-axis bounds the stretch. For a = 2, b = 1, n = 64 the span is acos(0.9375)
  // and the result about 0.0315. Below n = 2 the acos argument leaves its range.
  return std::max(a, b) * (1 - std::cos(std::acos(1 - 4.0 / n) / 2));
}

// The make function returns a new solid that the caller must own. The faces and vertices fields
// are the totals stored in the solid, which can be smaller than the list lengths: a cylinder
// leaves out its two cap centres and counts each cap as one face.
struct StraightCase {
  const char* name;
  std::function<solid*()> make;
  int32_t type, faces, vertices;
  double volume, tolerance;
  int euler = 2;  // 0 for a solid with a hole through it
};

void PrintTo(const StraightCase& c, std::ostream* out) { *out << c.name; }

// The three coordinates differ and none is zero, so a swapped axis or a forgotten offset changes
// the result.
const pnt_3d elsewhere{1, 2, 3};

// Volumes are those of the ideal curved solids, and the tolerance bounds what the inscribed chords
// cut off: perimeter times sag times height, with a third of that for cones. For the 48-sided
// cylinder this allows about 0.027, while the real loss is about 0.018. The cone and cylinder take
// full widths, so 2 means radius 1, but the hollow cylinder takes semi-axes.
const StraightCase straightCases[] = {
    {"block", [] { return kv_block_pnts(&elsewhere, 2, 3, 4, nullptr, nullptr); }, 5, 6, 8, 24.0,
     1e-9},
    {"cone", [] { return kv_cone_pnts(&origin, 2, 2, 3, 64, nullptr, nullptr); }, 7, 65, 65, pi,
     2 * pi* chordSag(1, 64) * 3 / 3},
    {"elliptic_cone", [] { return kv_cone_pnts(&elsewhere, 4, 2, 3, 64, nullptr, nullptr); }, 7, 65,
     65, 2 * pi, 2 * pi * 2 * ellipseSag(2, 1, 64) * 3 / 3},
    {"cylinder",
     [] {
       // The generator takes the count by pointer and may raise it, so it needs a variable. The
       // expected 50 faces and 96 vertices rely on 48 being kept.
       int32_t n = 48;
       return kv_cylinder_pnts(&elsewhere, 2, 2, 2, &n, nullptr, nullptr);
     },
     2, 50, 96, 2 * pi, 2 * pi* chordSag(1, 48) * 2},
    {"elliptic_cylinder",
     [] {
       int32_t n = 64;
       return kv_cylinder_pnts(&origin, 4, 2, 2, &n, nullptr, nullptr);
     },
     2, 66, 128, 4 * pi, 2 * pi * 2 * ellipseSag(2, 1, 64) * 2},
    {"oblique_prism",
     [] {
       // The far end is shifted sideways as well as up. Leaning does not change the volume, which
       // stays the hexagon's area times the height of 5.
       const pnt_3d second{1, 1, 5};
       int32_t n = 6;
       return kv_prism_pnts(&origin, &second, 1, 0, &n, nullptr, nullptr);
     },
     6, 8, 12, 3 * std::sqrt(3.0) / 2 * 5, 1e-9},
    {"pyramid", [] { return kv_pyramid_pnts(&elsewhere, 1, 3, nullptr, nullptr); }, 12, 5, 5, 2.0,
     1e-9},
    {"hollow_cylinder",
     [] { return kv_hcylinder_pnts(&elsewhere, 2, 2, 1, 1, 2, 48, nullptr, nullptr); }, 8, 98, 192,
     6 * pi, 2 * pi*(2 * chordSag(2, 48) + chordSag(1, 48)) * 2, 0},
    {"hollow_cylinder_elliptic_bore",
     [] { return kv_hcylinder_pnts(&origin, 3, 3, 1, 2, 2, 64, nullptr, nullptr); }, 8, 130, 256,
     14 * pi, 2 * pi*(3 * chordSag(3, 64) + 2 * ellipseSag(1, 2, 64)) * 2, 0},
};

class StraightSolid : public testing::TestWithParam<StraightCase> {};

TEST_P(StraightSolid, IsClosedOutwardMeshOfStatedCountsAndVolume) {
  const StraightCase& c = GetParam();
  const SolidPtr body{c.make()};
  ASSERT_TRUE(body);
  EXPECT_EQ(body->solid_type, c.type);
  EXPECT_EQ(body->face_count, c.faces);
  EXPECT_EQ(body->vertex_count, c.vertices);
  const Mesh mesh = meshOf(*body);
  EXPECT_EQ(closedMeshFault(mesh), "");
  // Euler's formula is applied to the list contents, cap centres and fan triangles included, not
  // to the stored totals. A hole through the solid lowers the result from 2 to 0.
  EXPECT_EQ(eulerCharacteristic(mesh), c.euler);
  EXPECT_NEAR(meshVolume(mesh), c.volume, c.tolerance);
  expectListNormals(*body, mesh);
  // The box is tested as a bound, not for tightness, because the prism's box is widened by its
  // radius on every axis and so reaches past the vertices.
  for (const pnt_3d& v : mesh.vertices) {
    EXPECT_GE(v.x, body->box_min.x - 1e-9);
    EXPECT_LE(v.x, body->box_max.x + 1e-9);
    EXPECT_GE(v.y, body->box_min.y - 1e-9);
    EXPECT_LE(v.y, body->box_max.y + 1e-9);
    EXPECT_GE(v.z, body->box_min.z - 1e-9);
    EXPECT_LE(v.z, body->box_max.z + 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Generators, StraightSolid, testing::ValuesIn(straightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcFaces, ClosesRingAroundCentreWithInnerSpokes) {
  list_hdr* vertices = ll_create_list();
  const pnt_3d centre{0, 0, 1};
  // Starting at -1 gives the centre number 0 and the ring 1 to 4, the numbers that the index
  // checks below expect.
  int32_t seqnr = -1;
  kv_regpolyxyzpnts(&centre, 0.0, 1, &seqnr, 0.0, vertices);
  kv_regpolyxyzpnts(&centre, 2.0, 4, &seqnr, 0.0, vertices);
  list_hdr* faces = ll_create_list();
  // A stack solid lends its list pointers to meshOf and the normal check. It is emptied with
  // kv_clear_solid at the end, since purging is for solids from the heap.
  solid holder{};
  holder.face_list = faces;
  holder.vertex_list = vertices;

  int32_t number = 7;
  // The third argument is the number of the centre vertex and the ring is taken to follow it
  // directly. The result is the next free face number, 7 + 4 = 11, which is also written back to
  // the variable.
  EXPECT_EQ(kv_arc_faces(&number, 4, 0, 0, vertices, faces), 11);
  EXPECT_EQ(number, 11);
  // A fourth argument of 1 reverses the winding, so the same ring gives {0, 2, 1} where it gave
  // {0, 1, 2}. This is how a cap can be made to face the other way.
  EXPECT_EQ(kv_arc_faces(&number, 4, 0, 1, vertices, faces), 15);
  const Mesh mesh = meshOf(holder);
  ASSERT_EQ(mesh.faces.size(), 8u);
  EXPECT_TRUE(numberedInOrder(mesh, 7));
  EXPECT_EQ(mesh.faces[0].indices, (std::vector<int32_t>{0, 1, 2}));
  // The last triangle wraps from ring vertex 4 back to 1. Without that step the fan would have a
  // gap.
  EXPECT_EQ(mesh.faces[3].indices, (std::vector<int32_t>{0, 4, 1}));
  EXPECT_EQ(mesh.faces[4].indices, (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(mesh.faces[7].indices, (std::vector<int32_t>{0, 1, 4}));
  // Edges 0 and 2 of a triangle are the spokes to the centre and carry the flag; edge 1 lies on
  // the ring and does not. This holds for both windings, as the centre comes first in either.
  for (const MeshFace& face : mesh.faces) {
    EXPECT_EQ(face.flags[0], 1);
    EXPECT_EQ(face.flags[1], 0);
    EXPECT_EQ(face.flags[2], 1);
  }
  expectListNormals(holder, mesh);

  // A count of zero adds nothing and returns the number unchanged, whereas a null face list
  // returns 1, the same value as when a face cannot be made.
  EXPECT_EQ(kv_arc_faces(&number, 0, 0, 0, vertices, faces), 15);
  EXPECT_EQ(kv_arc_faces(&number, 4, 0, 0, vertices, nullptr), 1);
  EXPECT_EQ(faces->count, 8);
  kv_clear_solid(&holder);
}

TEST(CylinderPnts, RaisesSideCountInPlace) {
  const pnt_3d centre{1, 2, 3};
  int32_t n = 2;
  // Two sides cannot enclose anything, so the count is raised to 3 in the caller's variable. That
  // gives 3 + 2 = 5 faces and 2 * 3 = 6 counted vertices, while the list holds 8 with the two cap
  // centres.
  SolidPtr round{kv_cylinder_pnts(&centre, 2, 2, 4, &n, nullptr, nullptr)};
  EXPECT_EQ(n, 3);
  ASSERT_TRUE(round);
  EXPECT_EQ(round->face_count, 5);
  EXPECT_EQ(round->vertex_count, 6);
  const Mesh triangle = meshOf(*round);
  ASSERT_EQ(triangle.vertices.size(), 8u);
  // The given point is the middle of the cylinder: 3 + 4 / 2 = 5.
  EXPECT_EQ(triangle.vertices[0].z, 5);           // the top centre
  EXPECT_NEAR(triangle.vertices[1].x, 2, 1e-12);  // the top ring starts at angle 0
  EXPECT_NEAR(triangle.vertices[1].y, 2, 1e-12);

  n = 5;
  // Unequal sizes make the ring elliptic, and its count of 5 is rounded up to 8. The list then has
  // 2 * 8 + 2 = 18 vertices.
  SolidPtr elliptic{kv_cylinder_pnts(&centre, 4, 2, 4, &n, nullptr, nullptr)};
  EXPECT_EQ(n, 8);
  ASSERT_TRUE(elliptic);
  const auto& record = *static_cast<const cone_rec*>(elliptic->prim_data);
  EXPECT_EQ(record.side_count, 8);
  EXPECT_EQ(record.size_x, 4);
  EXPECT_EQ(record.size_y, 2);
  EXPECT_EQ(record.height, 4);
  EXPECT_EQ(meshOf(*elliptic).vertices.size(), 18u);
}

TEST(CylinderPnts, NumbersTopFanSidesThenBottomFan) {
  int32_t n = 4;
  const SolidPtr body{kv_cylinder_pnts(&origin, 2, 2, 2, &n, nullptr, nullptr)};
  ASSERT_TRUE(body);
  const Mesh mesh = meshOf(*body);
  ASSERT_EQ(mesh.faces.size(), 12u);
  EXPECT_TRUE(numberedInOrder(mesh));
  // Vertex 0 is the top centre, 1 to 4 the top ring, 5 the bottom centre and 6 to 9 the bottom
  // ring. Faces 3 and 7 are the ones that close the circle, returning to vertices 1 and 6.
  EXPECT_EQ(mesh.faces[3].indices, (std::vector<int32_t>{0, 4, 1}));
  EXPECT_EQ(mesh.faces[4].indices, (std::vector<int32_t>{1, 6, 7, 2}));
  EXPECT_EQ(mesh.faces[7].indices, (std::vector<int32_t>{4, 9, 6, 1}));
  // The bottom fan runs against the ring order so that it faces down, out of the solid.
  EXPECT_EQ(mesh.faces[8].indices, (std::vector<int32_t>{5, 7, 6}));
  EXPECT_EQ(mesh.faces[4].flags[0], 0);
  EXPECT_EQ(mesh.faces[8].flags[0], 1);
}

std::vector<pnt_3d> cylinderVertices(const pnt_3d* axis) {
  int32_t n = 6;
  const SolidPtr body{kv_cylinder_pnts(&elsewhere, 2, 2, 4, &n, axis, nullptr)};
  return body ? meshOf(*body).vertices : std::vector<pnt_3d>{};
}

// Coordinates are compared without tolerance, because a solid that is left unturned must not pass
// through a rotation, even one of a tiny angle.
bool sameVertices(const std::vector<pnt_3d>& a, const std::vector<pnt_3d>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].x != b[k].x || a[k].y != b[k].y || a[k].z != b[k].z) return false;
  return true;
}

TEST(GeneratorFrame, AxisNearZLeavesSolidUnturned) {
  const std::vector<pnt_3d> built = cylinderVertices(nullptr);
  // Six sides give 2 * 6 + 2 = 14 vertices. The check also keeps two empty lists from comparing as
  // equal below.
  ASSERT_EQ(built.size(), 14u);
  // The downward axis does not flip the solid, and a tilt of 1e-8 counts as vertical.
  for (const pnt_3d& axis : {pnt_3d{0, 0, 1}, pnt_3d{0, 0, -1}, pnt_3d{1e-8, -1e-8, 1}})
    EXPECT_TRUE(sameVertices(cylinderVertices(&axis), built));
}

TEST(GeneratorFrame, TurnsSolidOntoAxisAndLeavesGivenSolidEmpty) {
  const pnt_3d axis{1, 0, 0};
  solid* given = kv_create_solid();
  int32_t n = 32;
  // Turning yields a new solid and empties the one passed in without freeing it. The caller then
  // owns both, which is why the given one is purged separately.
  const SolidPtr turned{kv_cylinder_pnts(&elsewhere, 2, 2, 6, &n, &axis, given)};
  ASSERT_TRUE(turned);
  EXPECT_NE(turned.get(), given);
  EXPECT_EQ(given->face_list, nullptr);
  EXPECT_EQ(given->vertex_list, nullptr);
  EXPECT_EQ(given->prim_data, nullptr);
  kv_purge_solid(given);

  const Mesh mesh = meshOf(*turned);
  EXPECT_EQ(closedMeshFault(mesh), "");
  // This is the exact volume of the 32-sided prism, n / 2 * sin(2 * pi / n) for the base of radius
  // 1 times the height of 6, so no chord allowance is needed.
  EXPECT_NEAR(meshVolume(mesh), 32 * std::sin(2 * pi / 32) * 6 / 2, 1e-9);
  // The height of 6 now lies along x, and the diameter of 2 shows in z.
  EXPECT_NEAR(turned->box_max.x - turned->box_min.x, 6, 1e-9);
  EXPECT_NEAR(turned->box_max.z - turned->box_min.z, 2, 1e-9);

  // A solid the generator made itself is freed when the turn replaces it.
  const SolidPtr own{kv_cone_pnts(&elsewhere, 2, 2, 3, 8, &axis, nullptr)};
  ASSERT_TRUE(own);
  EXPECT_EQ(closedMeshFault(meshOf(*own)), "");
}

TEST(GeneratorFrame, RebuildsGivenSolidInPlace) {
  int32_t n = 8;
  const SolidPtr body{kv_cylinder_pnts(&origin, 2, 2, 2, &n, nullptr, nullptr)};
  ASSERT_TRUE(body);
  // With no axis the given solid is reused and the same pointer comes back, so it stays with its
  // SolidPtr and must not be wrapped in a second one.
  EXPECT_EQ(kv_block_pnts(&origin, 1, 1, 1, nullptr, body.get()), body.get());
  EXPECT_EQ(body->solid_type, 5);
  EXPECT_EQ(body->face_count, 6);
  EXPECT_EQ(meshOf(*body).vertices.size(), 8u);
  EXPECT_EQ(closedMeshFault(meshOf(*body)), "");
}

TEST(BlockPnts, TakesSizesInItsOwnOrderAndKeepsRecordAxis) {
  const pnt_3d axis{1, 0, 0};
  const SolidPtr body{kv_block_pnts(&elsewhere, 2, 3, 4, &axis, nullptr)};
  ASSERT_TRUE(body);
  const auto& record = *static_cast<const block_rec*>(body->prim_data);
  // The sizes are passed in the order y, z, x, so 2, 3, 4 ends with 4 along x.
  EXPECT_EQ(record.size_y, 2);
  EXPECT_EQ(record.size_z, 3);
  EXPECT_EQ(record.size_x, 4);
  // The record keeps the upright axis although the solid was turned onto x.
  EXPECT_EQ(record.axis.x, 0);
  EXPECT_EQ(record.axis.z, 1);
  // Block faces are numbered from 1, unlike the cylinder and prism, which start at 0.
  EXPECT_TRUE(numberedInOrder(meshOf(*body), 1));

  const SolidPtr upright{kv_block_pnts(&elsewhere, 2, 3, 4, nullptr, nullptr)};
  ASSERT_TRUE(upright);
  // The block is centred on the given point: x runs from 1 - 4 / 2 = -1 to 3, and z ends at 3 + 3
  // / 2 = 4.5.
  EXPECT_EQ(upright->box_min.x, -1);
  EXPECT_EQ(upright->box_max.y, 3);
  EXPECT_EQ(upright->box_max.z, 4.5);
  EXPECT_EQ(meshOf(*upright).vertices[0].x, 3);  // (X, y, z)
}

TEST(ConePnts, MovesVerticesByBaseCentreAwayFromOrigin) {
  const SolidPtr atOrigin{kv_cone_pnts(&origin, 2, 2, 3, 6, nullptr, nullptr)};
  const SolidPtr moved{kv_cone_pnts(&elsewhere, 2, 2, 3, 6, nullptr, nullptr)};
  ASSERT_TRUE(atOrigin && moved);
  const Mesh a = meshOf(*atOrigin), b = meshOf(*moved);
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  // The tip is at the full height above the given point, so that point is the centre of the base,
  // not the middle of the solid as for the cylinder. The ring starts at index 2.
  EXPECT_EQ(a.vertices[0].z, 3);
  EXPECT_EQ(a.vertices[2].x, 1);
  EXPECT_EQ(a.vertices[2].y, 0);
  for (std::size_t k = 0; k < a.vertices.size(); ++k) {
    EXPECT_EQ(b.vertices[k].x, a.vertices[k].x + 1);
    EXPECT_EQ(b.vertices[k].y, a.vertices[k].y + 2);
    EXPECT_EQ(b.vertices[k].z, a.vertices[k].z + 3);
  }
}

TEST(ConePnts, CountsTheEllipticRingAsRounded) {
  const SolidPtr body{kv_cone_pnts(&origin, 4, 2, 3, 5, nullptr, nullptr)};
  ASSERT_TRUE(body);
  const auto& record = *static_cast<const cone_rec*>(body->prim_data);
  // The requested 5 sides become 8, and the record and totals must follow the rounded count. It
  // stores half sizes, 2 and 1, though the cylinder keeps full ones in the same record type. The
  // list has one vertex more than the total, 10 against 9.
  EXPECT_EQ(record.side_count, 8);
  EXPECT_EQ(record.size_x, 2);
  EXPECT_EQ(record.size_y, 1);
  EXPECT_EQ(body->face_count, 9);
  EXPECT_EQ(body->vertex_count, 9);
  EXPECT_EQ(meshOf(*body).vertices.size(), 10u);
}

TEST(PrismPnts, RefusesFewerThanThreeSides) {
  const pnt_3d second{0, 0, 1};
  int32_t n = 2;
  const SolidPtr given{kv_block_pnts(&origin, 1, 1, 1, nullptr, nullptr)};
  ASSERT_TRUE(given);
  // Unlike the cylinder, which raises a low count to 3, the prism returns null and leaves the
  // given solid untouched.
  EXPECT_EQ(kv_prism_pnts(&origin, &second, 1, 0, &n, nullptr, given.get()), nullptr);
  EXPECT_EQ(given->solid_type, 5);
  EXPECT_EQ(given->vertex_list->count, 8);
}

TEST(PrismPnts, NamesEveryFaceByItsOwnNumberAndSpansBothEnds) {
  const pnt_3d first{1, -1, 0}, second{-2, 3, 4};
  int32_t n = 5;
  const SolidPtr body{kv_prism_pnts(&first, &second, 0.5, 7, &n, nullptr, nullptr)};
  ASSERT_TRUE(body);
  EXPECT_TRUE(numberedInOrder(meshOf(*body)));
  // The box takes the extremes of both end centres and widens them by the radius: min(1, -2) - 0.5
  // = -2.5. The same is done along z.
  EXPECT_EQ(body->box_min.x, -2.5);
  EXPECT_EQ(body->box_min.z, -0.5);
  EXPECT_EQ(body->box_max.y, 3.5);
  EXPECT_EQ(body->box_max.z, 4.5);
  const auto& record = *static_cast<const prism_rec*>(body->prim_data);
  // The two sevens are unrelated: this one is the argument stored as given, the next is 5 sides
  // plus 2 ends.
  EXPECT_EQ(record.extra, 7);
  EXPECT_EQ(record.face_count, 7);
}

TEST(HcylinderPnts, StoresSameRecordForRadiiInEitherOrder) {
  // Inner and outer are sorted separately on each axis. Here x gets 1 and 3 and y gets 4 and 2, so
  // the inner semi-axes become 1 and 2 although they came from different pairs.
  const SolidPtr a{kv_hcylinder_pnts(&elsewhere, 1, 4, 3, 2, 2, 6, nullptr, nullptr)};
  const SolidPtr b{kv_hcylinder_pnts(&elsewhere, 3, 2, 1, 4, 2, 6, nullptr, nullptr)};
  ASSERT_TRUE(a && b);
  for (const solid* body : {a.get(), b.get()}) {
    const auto& record = *static_cast<const hcylinder_rec*>(body->prim_data);
    EXPECT_EQ(record.inner_x, 1);
    EXPECT_EQ(record.inner_y, 2);
    EXPECT_EQ(record.outer_x, 3);
    EXPECT_EQ(record.outer_y, 4);
    EXPECT_EQ(record.side_count, 8);
  }
}

TEST(HcylinderPnts, GivesCircularAndEllipticRingsOneCount) {
  const SolidPtr body{kv_hcylinder_pnts(&origin, 3, 3, 1, 2, 2, 5, nullptr, nullptr)};
  ASSERT_TRUE(body);
  // The round outer ring could keep 5 sides, but the elliptic bore needs 8. Both must use the
  // larger count, or the end faces could not pair their vertices; four rings of 8 make the 32
  // below.
  EXPECT_EQ(static_cast<const hcylinder_rec*>(body->prim_data)->side_count, 8);
  const Mesh mesh = meshOf(*body);
  EXPECT_EQ(mesh.vertices.size(), 32u);
  EXPECT_EQ(closedMeshFault(mesh), "");
  EXPECT_GT(meshVolume(mesh), 0);
}

}  // namespace
