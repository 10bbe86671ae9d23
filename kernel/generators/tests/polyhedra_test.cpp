// The regular polyhedra and their dispatcher.

#include "kernel/kvsolidgen.h"
#include "kernel/generators/tests/solid_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the five polyhedron generators, mostly through the dispatcher kv_regpolyhedronpnts, which
// picks one by a kind from 0 to 4. A table gives the expected type code, counts and volume for
// each kind, and the parameterised tests run once per row. They build a solid, hold it in a
// SolidPtr that purges it, and read it through meshOf into plain vectors to compare. The remaining
// tests pin down vertex order for two generators and the refusal of an unknown kind.
const double sqrt5 = std::sqrt(5.0);
// The edge of a pentagon of circumradius 1.
const double pentagonEdge = 2 * std::sin(0.62831853072);

// The counts are of mesh faces, not of geometric ones: the dodecahedron's 24 faces are its 12
// pentagons cut in two, which with 20 vertices and 42 edges still gives 20 - 42 + 24 = 2.
struct PolyhedronCase {
  const char* name;
  int32_t kind, type, faces, vertices;
  double unitVolume;  // at size 1
};

// GoogleTest finds this overload by argument lookup and prints the name in failure messages
// instead of the raw bytes of the row.
void PrintTo(const PolyhedronCase& c, std::ostream* out) { *out << c.name; }

const PolyhedronCase polyhedronCases[] = {
    {"tetrahedron", 0, 17, 4, 4, std::sqrt(3.0) / 4},
    {"hexahedron", 1, 18, 6, 8, 1.0},
    {"octahedron", 2, 19, 8, 6, 1.0 / 3},
    {"dodecahedron", 3, 20, 24, 20, (15 + 7 * sqrt5) / 4 * std::pow(pentagonEdge, 3)},
    {"icosahedron", 4, 21, 20, 12, 5 * (3 + sqrt5) / 12 * std::pow(pentagonEdge, 3)},
};

class Polyhedron : public testing::TestWithParam<PolyhedronCase> {};

// The coordinates are copied out before the solid is purged on return, so the result does not
// depend on its lifetime.
std::vector<pnt_3d> verticesAt(int32_t kind, double size) {
  const SolidPtr body{kv_regpolyhedronpnts(kind, &centre, size, nullptr, nullptr)};
  return body ? meshOf(*body).vertices : std::vector<pnt_3d>{};
}

TEST_P(Polyhedron, IsClosedOutwardMeshOfItsVolume) {
  const PolyhedronCase& c = GetParam();
  const SolidPtr body{kv_regpolyhedronpnts(c.kind, &centre, 2, nullptr, nullptr)};
  ASSERT_TRUE(body);
  EXPECT_EQ(body->solid_type, c.type);
  EXPECT_EQ(body->face_count, c.faces);
  EXPECT_EQ(body->vertex_count, c.vertices);
  const Mesh mesh = meshOf(*body);
  EXPECT_EQ(mesh.faces.size(), static_cast<std::size_t>(c.faces));
  EXPECT_EQ(mesh.vertices.size(), static_cast<std::size_t>(c.vertices));
  EXPECT_TRUE(numberedInOrder(mesh));
  EXPECT_EQ(closedMeshFault(mesh), "");
  EXPECT_EQ(eulerCharacteristic(mesh), 2);
  // Volume grows with the cube of the size, hence 8 for size 2. The sign counts too: faces wound
  // inwards would give a negative volume.
  EXPECT_NEAR(meshVolume(mesh), 8 * c.unitVolume, 1e-9);
  expectListNormals(*body, mesh);
  const auto& record = *static_cast<const polyhedron_rec*>(body->prim_data);
  EXPECT_EQ(record.centre.x, 1);
  EXPECT_EQ(record.size, 2);
}

TEST_P(Polyhedron, ScalesAboutItsCentreWithTheSize) {
  const int32_t kind = GetParam().kind;
  const std::vector<pnt_3d> unit = verticesAt(kind, 1), triple = verticesAt(kind, 3);
  ASSERT_EQ(unit.size(), triple.size());
  // Offsets from the centre are compared, not coordinates: with centre.x = 1, a vertex at 1.5 for
  // size 1 has to be at 2.5 for size 3.
  for (std::size_t k = 0; k < unit.size(); ++k) {
    EXPECT_NEAR(triple[k].x - centre.x, 3 * (unit[k].x - centre.x), 1e-12);
    EXPECT_NEAR(triple[k].y - centre.y, 3 * (unit[k].y - centre.y), 1e-12);
    EXPECT_NEAR(triple[k].z - centre.z, 3 * (unit[k].z - centre.z), 1e-12);
  }
}

TEST_P(Polyhedron, BoxHoldsItsVertices) {
  const SolidPtr body{kv_regpolyhedronpnts(GetParam().kind, &centre, 2, nullptr, nullptr)};
  ASSERT_TRUE(body);
  double low = 1e300, high = -1e300;
  for (const pnt_3d& v : meshOf(*body).vertices) {
    low = std::min(low, v.z);
    high = std::max(high, v.z);
  }
  // Equality is exact, so the box must carry the extreme vertex coordinate itself, with no margin
  // or separate rounding.
  EXPECT_EQ(body->box_min.z, low);
  EXPECT_EQ(body->box_max.z, high);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Polyhedron, testing::ValuesIn(polyhedronCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TetrahedronPnts, SizeTwoPutsTipOneAboveAndBaseOneBelow) {
  const pnt_3d at{0, 0, 0};
  const SolidPtr body{kv_tetrahedron_pnts(&at, 2, nullptr, nullptr)};
  ASSERT_TRUE(body);
  const Mesh mesh = meshOf(*body);
  EXPECT_EQ(mesh.vertices[0].z, 1);
  for (std::size_t k = 1; k < 4; ++k) {
    EXPECT_EQ(mesh.vertices[k].z, -1);
    EXPECT_NEAR(std::hypot(mesh.vertices[k].x, mesh.vertices[k].y), 2, 1e-12);
  }
}

TEST(IcosahedronPnts, PutsAllVerticesAtApexDistanceWithRingsHalfAStepApart) {
  const SolidPtr body{kv_icosahedron_pnts(&centre, 1.5, nullptr, nullptr)};
  ASSERT_TRUE(body);
  const Mesh mesh = meshOf(*body);
  const auto distance = [](const pnt_3d& v) {
    return std::sqrt((v.x - centre.x) * (v.x - centre.x) + (v.y - centre.y) * (v.y - centre.y) +
                     (v.z - centre.z) * (v.z - centre.z));
  };
  const double apex = mesh.vertices[0].z - centre.z;
  // The loop includes vertex 0, whose distance can equal its height above the centre only if it
  // lies on the vertical axis.
  for (const pnt_3d& v : mesh.vertices) EXPECT_NEAR(distance(v), apex, 1e-9);
  EXPECT_NEAR(std::atan2(mesh.vertices[1].y - centre.y, mesh.vertices[1].x - centre.x), 0, 1e-9);
  // Vertices 1 to 5 come before this one, so index 6 opens the second ring, turned by 36 degrees,
  // half of the 72 degree step.
  EXPECT_NEAR(std::atan2(mesh.vertices[6].y - centre.y, mesh.vertices[6].x - centre.x),
              0.62831853072, 1e-9);
}

TEST(RegpolyhedronPnts, OtherKindMakesNothing) {
  const SolidPtr given{kv_hexahedron_pnts(&centre, 1, nullptr, nullptr)};
  ASSERT_TRUE(given);
  // A refused kind leaves the passed solid with its owner and its contents as they were, which the
  // type and vertex count below confirm.
  EXPECT_EQ(kv_regpolyhedronpnts(5, &centre, 1, nullptr, given.get()), nullptr);
  EXPECT_EQ(kv_regpolyhedronpnts(-1, &centre, 1, nullptr, nullptr), nullptr);
  EXPECT_EQ(given->solid_type, 18);
  EXPECT_EQ(given->vertex_list->count, 8);
}

}  // namespace
