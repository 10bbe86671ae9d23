/*
 * Checks the surface routines through their C interface on small nets, borders and point files
 * whose results can be worked out by hand. Helpers turn vectors into lists and back, so the tests
 * compare plain points, face counts, return values and reported messages. Tests of written files
 * share a fixture that supplies a path, reads the raw bytes and removes the file afterwards; the
 * bytes are decoded independently of the host's byte order. Each test purges what it creates, and
 * lists hung on a surface are left to the purge of that surface.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/tests/engine_messages.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvsurface.h"

namespace {

list_hdr* pointList(const std::vector<pnt_3d>& points, int32_t datatype = LL_POLY_3D) {
  return kv_pnt3d_array_to_list(points.data(), static_cast<int32_t>(points.size()), datatype);
}

// Also checks that the records are poly_3d vertices numbered by their position, so every test that
// reads a grid this way checks the numbering too. The list itself must not be null.
std::vector<pnt_3d> vertexPoints(const list_hdr* list) {
  std::vector<pnt_3d> points;
  for (const list_item* item = list->head; item; item = item->next) {
    const auto* vertex = static_cast<const poly_3d*>(item->data);
    EXPECT_EQ(item->datatype, LL_POLY_3D);
    EXPECT_EQ(vertex->seqnr, static_cast<int32_t>(points.size()));
    points.push_back({vertex->x, vertex->y, vertex->z});
  }
  return points;
}

// The tolerance absorbs the rounding of parameters that are summed step by step.
void expectNear(const pnt_3d& actual, const pnt_3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

std::vector<int32_t> faceIndices(const polyface_3d* face) {
  return {face->vertex_index, face->vertex_index + face->vertex_count};
}

TEST(SurfaceFaceList, GridOfThreeRowsOfFourHasSixFacesInCellOrder) {
  list_hdr* vertices = pointList(std::vector<pnt_3d>(12));
  int32_t k = 0;
  // Vertex k gets number k and the position (k % 4, k / 4), which makes the indices in a face easy
  // to follow.
  for (list_item* item = vertices->head; item; item = item->next, ++k)
    *static_cast<poly_3d*>(item->data) = {k, double(k % 4), double(k / 4), 0};
  surface* mesh = kv_create_surface();
  mesh->vertices = vertices;
  mesh->faces = ll_create_list();
  list_hdr* faces = mesh->faces;
  EXPECT_EQ(kv_build_surface_face_list(3, 4, faces, vertices), 6);
  ASSERT_EQ(faces->count, 6);
  // Three cells lie in each row, so face 4 is the second cell of the second row. Its first corner
  // is 1 * 4 + 1 = 5, and the corners go round the cell: 5, 6, then 10 and 9 in the next row.
  const auto* face4 = static_cast<const polyface_3d*>(faces->head->next->next->next->next->data);
  EXPECT_EQ(face4->face_number, 4);
  EXPECT_EQ(faceIndices(face4), (std::vector<int32_t>{5, 6, 10, 9}));
  // All the points lie in the plane z = 0, so a usable normal must have a z part; its sign is left
  // open.
  EXPECT_NE(face4->normal.dz, 0.0);
  // A single row has no cells: the result is 0 and the six faces already in the list stay.
  EXPECT_EQ(kv_build_surface_face_list(1, 4, faces, vertices), 0);
  EXPECT_EQ(faces->count, 6);
  kv_purge_surface(mesh);
}

TEST(RuledSurface, JoinsTwoRowsAndFindsItsFaces) {
  list_hdr* first = pointList({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  // The second row uses the other record type, which shows that input lists may differ in type
  // while the mesh vertices are always poly_3d.
  list_hdr* second = pointList({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, LL_PNT_3D);
  surface* mesh = kv_ruled_surface(first, second);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->surf_type, 313);
  EXPECT_EQ(mesh->count_v, 2);
  EXPECT_EQ(mesh->count_u, 3);
  EXPECT_EQ(vertexPoints(mesh->vertices).size(), 6u);
  pnt_3d points[4];
  double normal[3];
  // Faces count from 0, so face 1 is the last of the two, and the numbers 2 and -1 below lie just
  // outside the range.
  ASSERT_EQ(kv_get_surface_face(mesh, 1, points, normal), 4);
  const pnt_3d expected[] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}};
  for (int k = 0; k < 4; ++k) expectNear(points[k], expected[k]);
  EXPECT_EQ(kv_get_surface_face(mesh, 2, points, normal), 0);
  EXPECT_EQ(kv_get_surface_face(mesh, -1, points, normal), 0);
  EXPECT_EQ(first->count, 3);  // the caller's lists stay the caller's
  EXPECT_EQ(second->count, 3);
  kv_purge_surface(mesh);

  // A shorter second row is continued with its last point.
  list_hdr* shortRow = pointList({{0, 1, 0}});
  mesh = kv_ruled_surface(first, shortRow);
  ASSERT_NE(mesh, nullptr);
  const auto grid = vertexPoints(mesh->vertices);
  ASSERT_EQ(grid.size(), 6u);
  // The first row takes positions 0 to 2, so position 5 ends the second row and must repeat its
  // only point. The cell count stays 2 although the second cell has two equal corners.
  expectNear(grid[5], {0, 1, 0});
  EXPECT_EQ(mesh->faces->count, 2);
  kv_purge_surface(mesh);

  list_hdr* empty = ll_create_list();
  EXPECT_EQ(kv_ruled_surface(first, empty), nullptr);
  EXPECT_EQ(kv_ruled_surface(nullptr, first), nullptr);
  for (list_hdr* list : {first, second, shortRow, empty}) kv_purge_polygon(list);
}

TEST(ExtrudedSurface, SecondRowIsTheFirstMovedAlongTheDirection) {
  list_hdr* row = pointList({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  // Five units long on purpose: with a length of 2 the row must move by 2, not by 5 or 10.
  const pnt_3d up{0, 0, 5};
  surface* mesh = kv_extrude_surface(row, 2, &up);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->surf_type, 314);
  const auto grid = vertexPoints(mesh->vertices);
  ASSERT_EQ(grid.size(), 6u);
  for (int k = 0; k < 3; ++k) expectNear(grid[3 + k], {double(k), 0, 2});
  EXPECT_EQ(mesh->faces->count, 2);
  kv_purge_surface(mesh);
  const pnt_3d zero{0, 0, 0};
  // A zero vector gives no direction to move along.
  EXPECT_EQ(kv_extrude_surface(row, 2, &zero), nullptr);
  kv_purge_polygon(row);
}

// Borders of the saddle z = x*y over the unit square, 3 rows of 4 points.
struct CoonsBorders {
  // The function is linear in x and in y, so blending the borders has to give back exactly this
  // surface.
  static pnt_3d at(double x, double y) { return {x, y, x * y}; }
  std::vector<pnt_3d> column(double x) const { return {at(x, 0), at(x, 0.5), at(x, 1)}; }
  std::vector<pnt_3d> row(double y) const {
    return {at(0, y), at(1 / 3.0, y), at(2 / 3.0, y), at(1, y)};
  }
  // Neighbouring borders share their corner points, as the blend requires: c1 and c3 both end at
  // (1, 1, 1).
  list_hdr* c0 = pointList(column(0));
  list_hdr* c1 = pointList(column(1), LL_PNT_3D);
  list_hdr* c2 = pointList(row(0));
  list_hdr* c3 = pointList(row(1));
  // Runs also when a failed ASSERT leaves the test early.
  ~CoonsBorders() {
    for (list_hdr* list : {c0, c1, c2, c3}) kv_purge_polygon(list);
  }
};

TEST(CoonsSurface, InterpolatesAllFourBordersAndTheBilinearInterior) {
  CoonsBorders borders;
  list_hdr* grid = kv_coonssurface(borders.c0, borders.c1, borders.c2, borders.c3, 3, 4);
  ASSERT_NE(grid, nullptr);
  const auto points = vertexPoints(grid);
  ASSERT_EQ(points.size(), 12u);
  // x runs along a row (over c2 and c3), y down the rows (over c0 and c1);
  // the bilinear patch x*y is reproduced everywhere, the last row and column included.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) expectNear(points[i * 4 + j], CoonsBorders::at(j / 3.0, i / 2.0));
  kv_purge_polygon(grid);

  surface* mesh = kv_coons_surface(borders.c0, borders.c1, borders.c2, borders.c3, 3, 4);
  ASSERT_NE(mesh, nullptr);
  // The surface variant covers the same 3 rows of 4 points, which have 2 * 3 = 6 cells.
  EXPECT_EQ(mesh->surf_type, 310);
  EXPECT_EQ(mesh->faces->count, 6);
  kv_purge_surface(mesh);
}

TEST(CoonsSurface, RejectsBordersTooShortForTheGrid) {
  CoonsBorders borders;
  // Four rows are asked for, but the borders c0 and c1 hold only three points each.
  EXPECT_EQ(kv_coonssurface(borders.c0, borders.c1, borders.c2, borders.c3, 4, 4), nullptr);
  EXPECT_EQ(kv_coonssurface(borders.c0, borders.c1, borders.c2, nullptr, 3, 4), nullptr);
  // One row would leave the parameter down the rows undefined, since it divides by rows - 1.
  EXPECT_EQ(kv_coons_surface(borders.c0, borders.c1, borders.c2, borders.c3, 1, 4), nullptr);
}

class SurfaceFile : public EngineMessages {
 protected:
  // The process number keeps test processes that run at the same time from sharing a file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("kv_grid_" + std::to_string(::getpid()) + ".bin"))
          .string();
  // The base class must still be called, because this override replaces its clean-up.
  void TearDown() override {
    std::filesystem::remove(path);
    EngineMessages::TearDown();
  }
  // A file that does not exist gives an empty vector, so a size check after the call notices it.
  std::vector<unsigned char> bytes() const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// Starts at the highest byte and shifts it upwards, so the bytes 3, 0, 0, 0 give 3 on any host.
int32_t int32At(const std::vector<unsigned char>& bytes, std::size_t at) {
  uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = value << 8 | bytes[at + k];
  return static_cast<int32_t>(value);
}

double doubleAt(const std::vector<unsigned char>& bytes, std::size_t at) {
  uint64_t value = 0;
  for (int k = 7; k >= 0; --k) value = value << 8 | bytes[at + k];
  // The eight bytes are the bit pattern of the double, so they are reinterpreted and not converted
  // as a number.
  return std::bit_cast<double>(value);
}

TEST_F(SurfaceFile, ThreeRowsOfFourGiveNineteenLittleEndianRecords) {
  std::vector<pnt_3d> grid;
  for (int k = 0; k < 12; ++k) grid.push_back({k % 4 + 0.5, k / 4 * 1.0, -k * 0.25});
  list_hdr* points = pointList(grid);
  // The row length comes before the number of rows. The result is one more than the number of
  // faces: 7 for six faces here, and 1 for the single row further down.
  EXPECT_EQ(kv_create_surface_file(points, 4, 3, path.c_str()), 7);
  const auto file = bytes();
  // One header, 12 vertices and 6 faces make 19 records of 32 bytes, or 608 bytes.
  ASSERT_EQ(file.size(), 608u);
  // The header holds the rows before the row length, the reverse of the argument order.
  EXPECT_EQ((std::vector<int32_t>{int32At(file, 0), int32At(file, 4), int32At(file, 8)}),
            (std::vector<int32_t>{0, 3, 4}));
  // Record 0 is the header, so vertex 6 is record 7. Its point is (6 % 4 + 0.5, 6 / 4, -6 * 0.25)
  // = (2.5, 1, -1.5).
  const std::size_t vertex6 = 32 * 7;
  EXPECT_EQ(int32At(file, vertex6), 1);
  EXPECT_EQ(int32At(file, vertex6 + 4), 6);
  EXPECT_EQ(doubleAt(file, vertex6 + 8), 2.5);
  EXPECT_EQ(doubleAt(file, vertex6 + 16), 1.0);
  EXPECT_EQ(doubleAt(file, vertex6 + 24), -1.5);
  // Faces follow the header and the 12 vertices, so they start at record 13. The fields read are
  // the record kind 2, the face number and the four corner indices.
  const std::size_t face5 = 32 * (13 + 4);  // the fifth face, numbered 5
  std::vector<int32_t> fields;
  for (int k = 0; k < 6; ++k) fields.push_back(int32At(file, face5 + 4 * k));
  EXPECT_EQ(fields, (std::vector<int32_t>{2, 5, 5, 6, 10, 9}));
  EXPECT_EQ(reports(), Reports{});

  EXPECT_EQ(kv_create_surface_file(points, 4, 1, path.c_str()), 1);
  EXPECT_EQ(bytes().size(), 13u * 32);  // header and vertices, no faces
  kv_purge_polygon(points);
}

TEST_F(SurfaceFile, BadPathOrInputWritesNothing) {
  list_hdr* points = pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // The directories in this path do not exist, so the output cannot be created.
  const std::string missing = path + ".d/none/grid.bin";
  EXPECT_EQ(kv_create_surface_file(points, 2, 2, missing.c_str()), 0);
  EXPECT_EQ(reports(), Reports{report("BADFILE", "kv_create_surface_file", 0)});
  EXPECT_EQ(kv_create_surface_file(nullptr, 2, 2, path.c_str()), 0);
  EXPECT_EQ(kv_create_surface_file(points, 0, 2, path.c_str()), 0);
  // A null list and a row length of 0 must be turned down before any output appears.
  EXPECT_FALSE(std::filesystem::exists(path));
  kv_purge_polygon(points);
}

}  // namespace

namespace {

// Geometry matrices of a net whose point (i, j) is f(i, j).
struct Net {
  double gx[16], gy[16], gz[16];
  template <class F>
  explicit Net(F f) {
    // The first index i changes every four entries and j with every entry, the row-major order in
    // which the patch routines read their matrices.
    for (int k = 0; k < 16; ++k) {
      const pnt_3d p = f(k / 4, k % 4);
      gx[k] = p.x;
      gy[k] = p.y;
      gz[k] = p.z;
    }
  }
};

// Evenly spaced Bezier control points make the patch linear in both parameters, so the net from 0
// to 3 evaluates to (3a, 3b, 0).
TEST(SurfacePatch, PlanarBezierNetEvaluatesToTheBilinearGrid) {
  const Net net([](int i, int j) { return pnt_3d{double(i), double(j), 0}; });
  list_hdr* points = ll_create_list();
  EXPECT_EQ(kv_bezsurfpatch(net.gx, net.gy, net.gz, points, 0.5, 0.25), 0);
  const auto grid = vertexPoints(points);
  ASSERT_EQ(grid.size(), 15u);
  for (int b = 0; b < 5; ++b)
    for (int a = 0; a < 3; ++a) expectNear(grid[b * 3 + a], {3 * a * 0.5, 3 * b * 0.25, 0});
  EXPECT_EQ(kv_bezsurfpatch(net.gx, net.gy, net.gz, nullptr, 0.5, 0.5), 1);
  kv_purge_polygon(points);

  // Steps of 0 are replaced by 0.1, which gives the nine inner steps checked below.
  surface* patch = kv_def_bezsurfpatch(net.gx, net.gy, net.gz, 0, 0);
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->surf_type, 300);
  EXPECT_EQ(patch->step_u, 0.1);
  EXPECT_EQ(patch->step_v, 0.1);
  EXPECT_EQ(patch->count_u, 9);
  EXPECT_EQ(patch->count_v, 9);
  EXPECT_EQ(patch->control_points->count, 16);
  // Before meshing, the box spans the control points, whose largest corner is (3, 3, 0).
  expectNear(patch->box_max, {3, 3, 0});
  // Five rows of three points have 4 * 2 = 8 cells.
  EXPECT_EQ(kv_mk_bezsurfpatch(patch, 0.5, 0.25), 8);
  const auto mesh = vertexPoints(patch->vertices);
  ASSERT_EQ(mesh.size(), 15u);
  expectNear(mesh[14], {3, 3, 0});
  expectNear(mesh[4], {1.5, 0.75, 0});  // row b = 0.25, a = 0.5
  EXPECT_EQ(kv_mk_bezsurfpatch(nullptr, 0.5, 0.5), 1);
  kv_purge_surface(patch);
}

// With equal control points the result is the point itself only if the factor 1/36 is applied
// exactly once. The direct evaluation applies it to each point and the defined patch carries it in
// its coefficients, so both ways are tried.
TEST(SurfacePatch, ConstantBSplineNetStaysAtItsPointBothWays) {
  const Net net([](int, int) { return pnt_3d{1, 2, 3}; });
  list_hdr* points = ll_create_list();
  EXPECT_EQ(kv_bsplinesurfpatch(net.gx, net.gy, net.gz, 0.25, 0.5, points), 0);
  EXPECT_EQ(points->count, 15);
  for (const pnt_3d& p : vertexPoints(points)) expectNear(p, {1, 2, 3});
  EXPECT_EQ(kv_bsplinesurfpatch(net.gx, net.gy, net.gz, 0.25, 0.5, nullptr), 0);
  kv_purge_polygon(points);

  surface* patch = kv_def_bsplsurfpatch(net.gx, net.gy, net.gz, 0.25, 0.25);
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->surf_type, 303);
  // Step 0.25 has the inner values 0.25, 0.5 and 0.75.
  EXPECT_EQ(patch->count_u, 3);
  EXPECT_EQ(kv_mk_bsplsurfpatch(patch, 0.25, 0.25), 16);
  for (const pnt_3d& p : vertexPoints(patch->vertices)) expectNear(p, {1, 2, 3});
  kv_purge_surface(patch);
}

// The outer control points only shape the patch. It therefore covers the cell from net point (1,
// 1) to (2, 2), and i * j is reproduced inside it.
TEST(SurfacePatch, CatmullRomPatchRunsFromTheSecondToTheThirdControlPoint) {
  const Net net([](int i, int j) { return pnt_3d{double(i), double(j), double(i * j)}; });
  surface* patch = kv_def_catromsurfpatch(net.gx, net.gy, net.gz, 0.5, 0.5);
  ASSERT_NE(patch, nullptr);
  // This is the fixed value from the definition; meshing replaces it with the real row length of
  // 5.
  EXPECT_EQ(patch->count_u, 4);
  // Outer a over 0.5 (3 rows), inner b over 0.25 (5 points a row).
  EXPECT_EQ(kv_mk_catromsurfpatch(patch, 0.5, 0.25), 8);
  EXPECT_EQ(patch->count_v, 3);
  EXPECT_EQ(patch->count_u, 5);
  const auto mesh = vertexPoints(patch->vertices);
  ASSERT_EQ(mesh.size(), 15u);
  expectNear(mesh[0], {1, 1, 1});
  expectNear(mesh[14], {2, 2, 4});
  expectNear(mesh[7], {1.5, 1.5, 2.25});  // b = 0.5, a = 0.5
  kv_purge_surface(patch);
}

// A net with point (r, c) at (c, r, c + 2r), row by row.
list_hdr* linearNet(int32_t rows, int32_t columns, int32_t datatype) {
  std::vector<pnt_3d> points;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) points.push_back({double(c), double(r), c + 2.0 * r});
  return pointList(points, datatype);
}

TEST(CatmullRomSurface, StitchesPatchesIntoOneGridOverTheInnerNet) {
  list_hdr* net = linearNet(5, 4, LL_PNT_3D);
  surface* mesh = kv_catromsurface(net, 5, 4, 0.5, 0.5);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->surf_type, 306);
  // Five net rows hold two patches and four columns hold one, so step 0.5 gives 2 * 2 + 1 = 5 rows
  // of 1 * 2 + 1 = 3 points.
  EXPECT_EQ(mesh->count_v, 5);
  EXPECT_EQ(mesh->count_u, 3);
  EXPECT_EQ(mesh->faces->count, 8);
  EXPECT_EQ(mesh->control_points->count, 20);
  // The control points keep the record type of the caller's list. That list is used again after
  // the mesh is purged, so the surface must not have taken it over.
  EXPECT_EQ(mesh->control_points->head->datatype, LL_PNT_3D);
  const auto grid = vertexPoints(mesh->vertices);
  ASSERT_EQ(grid.size(), 15u);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j) {
      // The grid starts at net point (1, 1), because the outer ring of the net is not reached.
      const double x = 1 + 0.5 * j;
      const double y = 1 + 0.5 * i;
      expectNear(grid[i * 3 + j], {x, y, x + 2 * y});
    }
  kv_purge_surface(mesh);
  EXPECT_EQ(kv_catromsurface(net, 5, 5, 0.5, 0.5), nullptr);  // 20 points for 25
  // A patch needs four rows, so three are too few.
  EXPECT_EQ(kv_catromsurface(net, 3, 4, 0.5, 0.5), nullptr);
  kv_purge_polygon(net);
}

TEST_F(SurfaceFile, BSplineSurfaceOfAPointFileWritesTheStitchedGrid) {
  const std::string input = path + ".net";
  {
    // The inner scope closes the stream, so the file is complete before the routine opens it.
    std::ofstream out(input, std::ios::binary);
    // Writes the lowest byte first. A record is a 4-byte number followed by three doubles, 28
    // bytes in all.
    auto put = [&](uint64_t bits, int size) {
      for (int k = 0; k < size; ++k) out.put(static_cast<char>(bits >> (8 * k)));
    };
    for (int position = 0; position < 20; ++position) {
      put(static_cast<uint32_t>(position), 4);
      const double point[] = {double(position % 4), double(position / 4), 7};
      for (double v : point) put(std::bit_cast<uint64_t>(v), 8);
    }
    // Four bytes are less than a record; the call must still succeed with the 20 whole ones.
    put(99, 4);  // a trailing partial record
  }
  // The step 0.5 runs within a row and 0.25 from row to row, which is why the grid has more rows
  // than columns.
  EXPECT_EQ(kv_bsplinesurface(input.c_str(), path.c_str(), 5, 4, 0.5, 0.25), 0);
  const auto file = bytes();
  // (5 - 3) * 4 + 1 = 9 rows of (4 - 3) * 2 + 1 = 3 points, 16 faces.
  ASSERT_EQ(file.size(), 32u * (1 + 27 + 16));
  EXPECT_EQ(int32At(file, 4), 9);
  EXPECT_EQ(int32At(file, 8), 3);
  // A uniform B-spline of a linear net is the net shifted by one: the
  // first grid point lies at (1, 1), the last at (2, 3).
  EXPECT_NEAR(doubleAt(file, 32 + 8), 1, 1e-9);
  EXPECT_NEAR(doubleAt(file, 32 + 16), 1, 1e-9);
  EXPECT_NEAR(doubleAt(file, 32 + 24), 7, 1e-9);
  // Record 0 is the header, so record 27 is the last of the 27 vertices.
  EXPECT_NEAR(doubleAt(file, 32 * 27 + 8), 2, 1e-9);
  EXPECT_NEAR(doubleAt(file, 32 * 27 + 16), 3, 1e-9);
  // The first face follows as record 28, and its number here is 0.
  EXPECT_EQ(int32At(file, 32 * 28), 2);
  EXPECT_EQ(int32At(file, 32 * 28 + 4), 0);

  // A missing input file and a net with only three rows both give 1, and neither reports a
  // message.
  EXPECT_EQ(kv_bsplinesurface((input + ".missing").c_str(), path.c_str(), 5, 4, 0.5, 0.5), 1);
  EXPECT_EQ(kv_bsplinesurface(input.c_str(), path.c_str(), 3, 4, 0.5, 0.5), 1);
  EXPECT_EQ(reports(), Reports{});
  std::filesystem::remove(input);
}

}  // namespace

namespace {

// Four points about a 2 x 2 grid of nodes 10 apart: one on node (0, 0); three
// round node (10, 0) at distances 1, 1 and 2 in different sectors with z 0,
// 0 and 3; none within reach of the nodes of the second row.
const std::vector<pnt_3d> kScattered = {{0, 0, 5}, {11, 0, 0}, {10, 1, 0}, {8, 0, 3}};
const double kOrigin[2] = {0, 0};
// The expected height at node (10, 0). The weights fall with the fourth power of the distance: 1,
// 1 and 1/16 for distances 1, 1 and 2. Only the farthest point has a height, so the result is
// (3/16) / (33/16) = 1/11.
const double kBlended = 3.0 / 16 / (1 + 1 + 1.0 / 16);

// Numbers the points from 0 and writes the same 28-byte records as the B-spline test above.
void writePointFile(const std::string& name, const std::vector<pnt_3d>& points) {
  std::ofstream out(name, std::ios::binary);
  auto put = [&](uint64_t bits, int size) {
    for (int k = 0; k < size; ++k) out.put(static_cast<char>(bits >> (8 * k)));
  };
  int32_t number = 0;
  for (const pnt_3d& p : points) {
    put(static_cast<uint32_t>(number++), 4);
    for (double v : {p.x, p.y, p.z}) put(std::bit_cast<uint64_t>(v), 8);
  }
}

TEST(GridSurface, NodesTakeHitsBlendNeighboursAndMarkTheUnreached) {
  list_hdr* points = pointList(kScattered);
  // The 5 is the margin around the grid and 2.5 the reach of a node. The margin lets in the point
  // at (11, 0), which lies beyond the last column at x = 10.
  surface* mesh = kv_gridsurface(points, 2, 2, 5, 2.5, kOrigin, 10, 10);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->surf_type, 315);
  EXPECT_EQ(mesh->count_v, 2);
  EXPECT_EQ(mesh->count_u, 2);
  EXPECT_EQ(mesh->faces->count, 1);
  const auto nodes = vertexPoints(mesh->vertices);
  ASSERT_EQ(nodes.size(), 4u);
  // A point lies exactly on this node, so its height is taken unchanged.
  EXPECT_EQ(nodes[0].z, 5);
  EXPECT_DOUBLE_EQ(nodes[1].z, kBlended);
  // The value 1.7e200 marks a node with no point within reach; the node keeps its x and y, as the
  // last one shows.
  EXPECT_EQ(nodes[2].z, 1.7e200);
  EXPECT_EQ(nodes[3].z, 1.7e200);
  expectNear({nodes[3].x, nodes[3].y, 0}, {10, 10, 0});
  kv_purge_surface(mesh);

  // Without the margin the point beyond the grid's last column takes no part.
  mesh = kv_gridsurface(points, 2, 2, 0, 2.5, kOrigin, 10, 10);
  ASSERT_NE(mesh, nullptr);
  // With (11, 0) gone, one neighbour at distance 1 and one at distance 2 remain: (3/16) / (17/16)
  // = 3/17.
  EXPECT_DOUBLE_EQ(vertexPoints(mesh->vertices)[1].z, 3.0 / 16 / (1 + 1.0 / 16));
  kv_purge_surface(mesh);

  // Three points are too few for an interpolation, whatever the grid.
  list_hdr* three = pointList({kScattered.begin(), kScattered.begin() + 3});
  EXPECT_EQ(kv_gridsurface(three, 2, 2, 5, 2.5, kOrigin, 10, 10), nullptr);
  kv_purge_polygon(three);
  kv_purge_polygon(points);
}

TEST_F(SurfaceFile, SurfaceMeshWritesTheInterpolatedGrid) {
  const std::string input = path + ".pts";
  writePointFile(input, kScattered);
  EXPECT_EQ(kv_surfacemesh(input.c_str(), path.c_str(), 2, 2, 5, 2.5, kOrigin, 10, 10), 0);
  const auto file = bytes();
  // One header, four vertices and one face make six records.
  ASSERT_EQ(file.size(), 32u * 6);
  EXPECT_EQ(int32At(file, 4), 2);
  EXPECT_EQ(doubleAt(file, 32 + 24), 5);
  // Record 2 is the second vertex, node (10, 0), and its z starts 24 bytes into the record.
  EXPECT_DOUBLE_EQ(doubleAt(file, 64 + 24), kBlended);
  EXPECT_EQ(int32At(file, 32 * 5), 2);
  EXPECT_EQ(int32At(file, 32 * 5 + 4), 0);
  EXPECT_EQ(reports(), Reports{});

  const std::string missing = path + ".d/none/grid.bin";
  EXPECT_EQ(kv_surfacemesh(input.c_str(), missing.c_str(), 2, 2, 5, 2.5, kOrigin, 10, 10), 1);
  // The message names the input file, although it is the output that cannot be created.
  EXPECT_EQ(reports(), Reports{report("BADFILE", "kv_surfmesh - " + input, 0)});
  std::filesystem::remove(input);
}

}  // namespace

namespace {

// Every value gets a number record of its own, as the weight and knot lists of a surface expect.
list_hdr* numbers(const std::vector<double>& values) {
  list_hdr* list = ll_create_list();
  for (double value : values) {
    double* number = kv_create_rnumber();
    *number = value;
    ll_add_list_item(list, LL_TAIL, number, LL_RNUMBER);
  }
  return list;
}

// A rational B-spline surface over a rows x 4 net with point (r, c) at
// (c, r, r * c) and every weight 2, domain knots 0, 1, ... only.
surface* rationalSurface(int32_t rows) {
  surface* source = kv_create_surface();
  source->count_v = rows;
  source->count_u = 4;
  source->step_u = 0.25;
  source->step_v = 0.5;
  source->control_points = linearNet(rows, 4, LL_POLY_3D);
  int32_t r = 0;
  // Replaces the plane heights of linearNet by row times column. Here r counts all the points, so
  // r / 4 is the row and r % 4 the column.
  for (list_item* item = source->control_points->head; item; item = item->next, ++r)
    static_cast<poly_3d*>(item->data)->z = (r / 4) * (r % 4);
  // Equal weights cancel, so the surface is the plain B-spline one. The value 2 instead of 1 shows
  // whether the weights are carried over and divided out properly.
  source->weights = numbers(std::vector<double>(rows * 4, 2));
  source->knots_u = numbers({0, 1});
  std::vector<double> knotsV;
  // Gives rows - 2 knots: five rows have 0, 1 and 2, which bound two spans.
  for (int k = 0; k + 3 <= rows; ++k) knotsV.push_back(k);
  source->knots_v = numbers(knotsV);
  return source;
}

TEST(RationalSurfaceConversion, GivesTheBezierNetOfEverySpan) {
  surface* source = rationalSurface(5);
  surface* target = kv_create_surface();
  ASSERT_EQ(kv_ratsurf_bspl_to_bezier(source, target), 0);
  EXPECT_EQ(target->surf_type, 301);
  EXPECT_EQ(target->count_v, 5);
  EXPECT_EQ(target->step_v, 0.5);
  // Two spans along v give 7 Bezier rows, one along u 4 points a row.
  const auto net = vertexPoints(target->control_points);
  // Neighbouring spans share a row, so two of them need 2 * 3 + 1 = 7 rows, and 7 * 4 = 28 points.
  ASSERT_EQ(net.size(), 28u);
  EXPECT_EQ(target->weights->count, 28);
  for (const list_item* item = target->weights->head; item; item = item->next)
    EXPECT_DOUBLE_EQ(*static_cast<const double*>(item->data), 2);
  // The first and last points stay at the corners of the original net, so the surface reaches its
  // outer control points.
  expectNear(net[0], {0, 0, 0});
  expectNear(net[27], {3, 4, 12});
  // The Bezier point joining the two spans is the surface's point at v = 1,
  // halfway up the symmetric net of five rows.
  expectNear(net[3 * 4], {0, 2, 0});
  EXPECT_EQ(target->knots_v->count, 3);
  // The conversion gives only the net, weights and knots; no mesh is made.
  EXPECT_EQ(target->vertices->count, 0);

  // Three rows are fewer than a cubic span needs and give 3, while a missing source gives 1.
  surface* small = rationalSurface(3);
  EXPECT_EQ(kv_ratsurf_bspl_to_bezier(small, target), 3);
  EXPECT_EQ(kv_ratsurf_bspl_to_bezier(nullptr, target), 1);
  for (surface* s : {source, target, small}) kv_purge_surface(s);
}

}  // namespace
