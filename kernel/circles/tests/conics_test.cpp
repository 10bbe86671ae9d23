// Ellipses, parabolas, hyperbolas and cycloids: points, point sets, offsets
// and the tangent and normal at a point.

#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/tests/engine_messages.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using std::numbers::pi;

// Checks the conic and cycloid generators by flattening the vertices they append into this one
// form and comparing them with values worked out by hand. The fixture supplies two lists, so one
// test can look at two point sets or at both hyperbola branches. Generators append and do not
// clear, so a test that reuses a list clears it first. Segment counts go in by pointer and may
// come back adjusted, which is why tests set them again between calls. The last tests check
// tangents and normals without lists.
struct Vertex {
  int32_t seqnr;
  double x, y, z;
};

std::vector<Vertex> verticesOf(const list_hdr* list) {
  std::vector<Vertex> found;
  for (list_item* item : vorn::items(list)) {
    // The item's type tag decides the cast. Anything not tagged LL_POLY_2D is read as a poly_3d,
    // so lists passed here may hold just these two kinds. Plane vertices get z = 0, which lets one
    // comparison serve both.
    if (item->datatype == LL_POLY_2D) {
      const auto* v = static_cast<const poly_2d*>(item->data);
      found.push_back({v->seqnr, v->x, v->y, 0.0});
    } else {
      const auto* v = static_cast<const poly_3d*>(item->data);
      found.push_back({v->seqnr, v->x, v->y, v->z});
    }
  }
  return found;
}

void expectVertices(const list_hdr* list, const std::vector<Vertex>& expected) {
  const auto found = verticesOf(list);
  // Must stop here on a size mismatch, since the loop indexes both vectors. ASSERT leaves only
  // this helper; the calling test goes on.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].seqnr, expected[i].seqnr) << i;
    EXPECT_NEAR(found[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(found[i].y, expected[i].y, 1e-9) << i;
    EXPECT_NEAR(found[i].z, expected[i].z, 1e-9) << i;
  }
}

class Conics : public EngineMessages {
 protected:
  void TearDown() override {
    // The lists are emptied and released before the base class finishes its own teardown.
    kv_purge_polygon(list);
    kv_purge_polygon(other);
    EngineMessages::TearDown();
  }
  list_hdr* list = ll_create_list();
  list_hdr* other = ll_create_list();
};

const double r3 = std::sqrt(3.0);

TEST_F(Conics, EllipsePoint) {
  pnt_2d out{7, 7};
  // A full turn has to land exactly on the starting point, hence the exact comparison.
  EXPECT_EQ(kv_ellipse_pnt2d(0, 0, 2, 1, KV_TWO_PI, &out), 0);
  EXPECT_EQ(out.x, 2.0);
  EXPECT_EQ(out.y, 0.0);
  out = {7, 7};
  // A semi-axis of 1e-7 already counts as degenerate. The plane version returns 75 without a
  // report, while the space version returns the same code and reports it.
  EXPECT_EQ(kv_ellipse_pnt2d(0, 0, 1e-7, 1, 1, &out), 75);
  EXPECT_EQ(out.x, 7.0);
  pnt_3d space{};
  EXPECT_EQ(kv_ellipse_pnt_3d(1, 1, 4, 2, 1, pi / 2, &space), 0);
  EXPECT_NEAR(space.x, 1, 1e-9);
  EXPECT_NEAR(space.y, 2, 1e-9);
  EXPECT_EQ(space.z, 4.0);
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(kv_ellipse_pnt_3d(1, 1, 4, -2, 1, 1, &space), 75);
  EXPECT_EQ(reports(), Reports{report("BADRECT", "kv_ellipse_pnt_3d", 75)});
}

TEST_F(Conics, WholeEllipseAtEqualStepsOfX) {
  const rect_2d rect{-2, -1, 2, 1};
  int32_t segments = 5, count = 0;
  EXPECT_EQ(kv_ellipsepnts(&rect, &segments, &count, list), 0);
  // Five segments are raised to eight, a multiple of four, and written back; the closing vertex
  // makes nine. x moves in equal steps, not the angle: with semi-axes 2 and 1, x = 1 gives y =
  // sqrt(1 - 1/4), which is h.
  EXPECT_EQ(segments, 8);
  EXPECT_EQ(count, 9);
  const double h = r3 / 2;
  expectVertices(list, {{1, 2, 0, 0},
                        {1, 1, h, 0},
                        {1, 0, 1, 0},
                        {1, -1, h, 0},
                        {1, -2, 0, 0},
                        {1, -1, -h, 0},
                        {1, 0, -1, 0},
                        {1, 1, -h, 0},
                        {1, 2, 0, 0}});

  const rect_2d exchanged{2, 1, -2, -1};
  // Exchanged corners are refused, not sorted, and count is cleared.
  EXPECT_EQ(kv_ellipsepnts(&exchanged, &segments, &count, other), 75);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(other->count, 0);
}

TEST_F(Conics, WholeEllipseInSpaceCentredFromTheFirstCorner) {
  const pnt_3d p1{2, 1, 3}, p2{-2, -1, 0};
  int32_t segments = 4, count = 0;
  EXPECT_EQ(kv_ellipsepnts_3d(&p1, &p2, &segments, &count, list), 0);
  EXPECT_EQ(count, 5);
  // The half sizes 2 and 1 are added to p1, which puts the centre at (4, 2). z comes from p1
  // alone.
  expectVertices(list, {{1, 6, 2, 3}, {1, 4, 3, 3}, {1, 2, 2, 3}, {1, 4, 1, 3}, {1, 6, 2, 3}});
  const pnt_3d flat{-2, 1, 0};
  EXPECT_EQ(kv_ellipsepnts_3d(&p1, &flat, &segments, &count, other), 75);
  EXPECT_EQ(reports(), Reports{report("BADRECT", "kv_ellipsepnts", 75)});
}

TEST_F(Conics, EllipticArcs) {
  const pnt_3d p1{-2, -1, 5}, p2{2, 1, 0};
  int32_t segments = 2;
  // The start angle is larger than the end, so the arc runs on through 0 from the bottom to the
  // top. Numbering starts at 0 here, while the plane version below gives each vertex 1.
  EXPECT_EQ(kv_elliptic_arc_3d(&p1, &p2, &segments, 3 * pi / 2, pi / 2, list), 0);
  expectVertices(list, {{0, 0, -1, 5}, {1, 2, 0, 5}, {2, 0, 1, 5}});
  segments = 0;
  // Equal angles do not mean a whole ellipse: the call raises 0 segments to 1 and yields two
  // vertices at the same place.
  EXPECT_EQ(kv_elliptic_arc_3d(&p1, &p2, &segments, 1, 1, other), 0);
  EXPECT_EQ(segments, 1);
  const auto same = verticesOf(other);
  ASSERT_EQ(same.size(), 2u);
  EXPECT_EQ(same[0].x, same[1].x);

  const rect_2d rect{0, 0, 4, 2};
  kv_clear_polygon(list);
  segments = 2;
  EXPECT_EQ(kv_elliptic_arc2d(&rect, &segments, 0, pi, list), 0);
  expectVertices(list, {{1, 4, 1, 0}, {1, 2, 2, 0}, {1, 0, 1, 0}});
  const rect_2d thin{0, 0, 4, 0};
  EXPECT_EQ(kv_elliptic_arc2d(&thin, &segments, 0, pi, list), 75);
  EXPECT_EQ(kv_elliptic_arc2d(&rect, &segments, 0, pi, nullptr), 40);
}

TEST(ConicOffsets, EllipticArcOffset) {
  struct Case {
    double a, b, offset;
    int32_t result;
    double aOut, bOut;
  };
  // The offset is added to both semi-axes. Shrinking 3 and 2 by 2 leaves 1 and 0, which is
  // accepted; by 2.5 the smaller would be -0.5, so the call returns 1 and both outputs keep their
  // -9.
  const Case cases[] = {{3, 2, -2, 0, 1, 0}, {3, 2, -2.5, 1, -9, -9}, {3, 2, 1, 0, 4, 3}};
  for (const Case& c : cases) {
    double a = -9, b = -9;
    EXPECT_EQ(kv_offset_elliptic_arc_2d(c.a, c.b, c.offset, &a, &b), c.result);
    EXPECT_EQ(a, c.aOut);
    EXPECT_EQ(b, c.bOut);
  }
}

TEST_F(Conics, ParabolaPointsAndArcs) {
  pnt_2d out;
  // With a = 0.5 and t = 1 the point lies a·t² = 0.5 along the axis and 2·a·t = 1 across it. The
  // last argument chooses the axis: 0 for x, 1 for y.
  kv_parabola_pnt2d(1, 2, 0.5, 1, 0, &out);
  EXPECT_EQ(out.x, 1.5);
  EXPECT_EQ(out.y, 3.0);
  kv_parabola_pnt2d(1, 2, 0.5, 1, 1, &out);
  EXPECT_EQ(out.x, 2.0);
  EXPECT_EQ(out.y, 2.5);
  kv_parabola_pnt2d(1, 2, 0.5, 0, 1, &out);
  EXPECT_EQ(out.x, 1.0);
  EXPECT_EQ(out.y, 2.0);

  // The limits are given as 1 and -1, yet the vertices run from t = -1 upwards, so the order of
  // the limits does not matter.
  EXPECT_EQ(kv_parabolic_arc2d(0, 0, 1, 0, 2, 1, -1, list), 0);
  expectVertices(list, {{1, 1, -2, 0}, {1, 0, 0, 0}, {1, 1, 2, 0}});
  // On success the space version returns the number of vertices instead of 0. Given -2 segments,
  // it returns -2.
  EXPECT_EQ(kv_parabolic_arc_3d(0, 0, 3, 1, 1, 2, -1, 1, other), 3);
  expectVertices(other, {{1, -2, 1, 3}, {1, 0, 0, 3}, {1, 2, 1, 3}});
  EXPECT_EQ(kv_parabolic_arc_3d(0, 0, 3, 1, 1, -2, -1, 1, other), -2);
  EXPECT_EQ(kv_parabolic_arc2d(0, 0, 1, 0, 2, 1, -1, nullptr), 40);
}

TEST_F(Conics, ParabolaAboutItsVertex) {
  const pnt_2d vertex{0, 0};
  int32_t segments = 3, count = 0;
  EXPECT_EQ(kv_parabolapnts(0, &vertex, 1, 4, &segments, &count, list), 0);
  EXPECT_EQ(segments, 4);
  EXPECT_EQ(count, 5);
  const double s8 = std::sqrt(8.0);
  // The curve is y² = 4·p·x, so with p = 1 the length 4 gives y = 4 and half of it gives sqrt(8).
  // Three segments became four, which puts a vertex on the turning point.
  expectVertices(list, {{1, 4, 4, 0}, {2, 2, s8, 0}, {3, 0, 0, 0}, {4, 2, -s8, 0}, {5, 4, -4, 0}});

  const pnt_3d high{1, 1, 2};
  segments = 2;
  EXPECT_EQ(kv_parabolapnts_3d(1, &high, -0.25, 1, &segments, &count, other), 0);
  // Mode 1 turns the axis along y, and the negative p makes the curve open downwards: 4 · 0.25 · 1
  // = 1 across on either side, one unit below the vertex.
  expectVertices(other, {{1, 2, 0, 2}, {2, 1, 1, 2}, {3, 0, 0, 2}});

  kv_clear_polygon(list);
  segments = 3;
  // Mode 2 returns 0 and works out the counts, but appends no vertices.
  EXPECT_EQ(kv_parabolapnts(2, &vertex, 1, 4, &segments, &count, list), 0);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(list->count, 0);
  struct Failure {
    int32_t mode;
    double p, length;
    int32_t result;
  };
  for (const Failure& f : {Failure{4, 1, 4, 1}, Failure{0, 0, 4, 73}, Failure{0, 1, 0, 74}}) {
    // Set again for each case, because a failure clears both segments and count.
    segments = 6;
    EXPECT_EQ(kv_parabolapnts(f.mode, &vertex, f.p, f.length, &segments, &count, list), f.result);
    EXPECT_EQ(segments, 0);
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(kv_parabolapnts_3d(0, &high, 1, 4, &segments, &count, nullptr), 40);
}

TEST_F(Conics, HyperbolaPoint) {
  pnt_2d out{9, 9};
  EXPECT_EQ(kv_hyperbola_pnt2d(1, 2, 3, 4, 0, &out), 0);
  EXPECT_EQ(out.x, 4.0);
  EXPECT_EQ(out.y, 2.0);
  EXPECT_EQ(kv_hyperbola_pnt2d(1, 2, 3, 4, 0.5, &out), 0);
  // Puts the point back into the hyperbola's equation, so the check does not depend on how t maps
  // to a position.
  EXPECT_NEAR(std::pow((out.x - 1) / 3, 2) - std::pow((out.y - 2) / 4, 2), 1, 1e-12);
  out = {9, 9};
  // t must stay strictly between -1 and 1, since the coordinates divide by 1 - t². The plane call
  // leaves its output alone on failure; the space call zeroes the point and reports.
  EXPECT_EQ(kv_hyperbola_pnt2d(1, 2, 3, 4, 1, &out), 80);
  EXPECT_EQ(kv_hyperbola_pnt2d(1, 2, 3, 4, -1, &out), 80);
  EXPECT_EQ(kv_hyperbola_pnt2d(1, 2, 0, 4, 0.5, &out), 75);
  EXPECT_EQ(out.x, 9.0);
  pnt_3d space{5, 5, 5};
  EXPECT_EQ(kv_hyperbola_pnt_3d(0, 0, 1, 1, 1, 2, &space), 80);
  EXPECT_EQ(space.x, 0.0);
  EXPECT_EQ(space.z, 0.0);
  EXPECT_EQ(reports(), Reports{report("BADTVALUE", "kv_hyperbola_pnt_3d", 80)});
}

TEST_F(Conics, HyperbolicArcs) {
  int32_t segments = 2;
  EXPECT_EQ(kv_hyperbolic_arc2d(0, 0, 1, 1, &segments, -0.5, 0.5, list), 0);
  // These are (1 + t²) / (1 - t²) and 2t / (1 - t²) at t = 0.5, that is 5/3 and 4/3, and 25/9 -
  // 16/9 = 1.
  const double x = (1 + 0.25) / 0.75, y = 1 / 0.75;
  expectVertices(list, {{1, x, -y, 0}, {1, 1, 0, 0}, {1, x, y, 0}});
  EXPECT_EQ(kv_hyperbolic_arc2d(0, 0, 1, 1, &segments, 0, 1, list), 40);
  // A degenerate semi-axis gives no points rather than points at the origin.
  EXPECT_EQ(kv_hyperbolic_arc2d(0, 0, 0, 1, &segments, 0, 0.5, other), 75);
  EXPECT_EQ(other->count, 0);

  // A limit of 1 gives 80 here but 40 in the plane version. For the zero semi-axis below, the
  // report names the point routine, so the fault is found there and the arc call passes its code
  // on. That check sees one report, so reading the reports also takes them away.
  EXPECT_EQ(kv_hyperbolic_arc_3d(0, 0, 1, 1, 1, &segments, 0, 1, other), 80);
  EXPECT_EQ(reports(), Reports{report("BADTVALUE", "kv_hyperbolic_arc_3d", 80)});
  EXPECT_EQ(kv_hyperbolic_arc_3d(0, 0, 1, 1, 0, &segments, 0, 0.5, other), 75);
  EXPECT_EQ(reports(), Reports{report("BADTVALUE", "kv_hyperbola_pnt_3d", 75)});
  EXPECT_EQ(other->count, 0);
  EXPECT_EQ(kv_hyperbolic_arc_3d(0, 0, 1, 1, 1, &segments, 0, 0.5, nullptr), 40);
}

TEST_F(Conics, HyperbolaBranches) {
  const rect_2d rect{-1, -1, 1, 1};
  int32_t segments = 2, count = 0;
  EXPECT_EQ(kv_hyperbolapnts(0, &rect, 1, &segments, &count, list, other), 0);
  EXPECT_EQ(count, 3);
  // The branch runs one unit past its vertex at x = 1, to x = 2, where y = sqrt(4 - 1). The first
  // list gets the positive branch from top to bottom, the second the other branch from bottom to
  // top, and count covers one branch.
  expectVertices(list, {{1, 2, r3, 0}, {2, 1, 0, 0}, {3, 2, -r3, 0}});
  expectVertices(other, {{1, -2, -r3, 0}, {2, -1, 0, 0}, {3, -2, r3, 0}});

  const pnt_3d p1{0, 0, 7}, p2{4, 2, 0};
  list_hdr* upper = ll_create_list();
  list_hdr* lower = ll_create_list();
  segments = 1;
  EXPECT_EQ(kv_hyperbolapnts_3d(1, &p1, &p2, 1, &segments, &count, upper, lower), 0);
  EXPECT_EQ(segments, 2);
  // Transverse axis along y: a = 1 along y, b = 2 across, centre (2, 1).
  const double across = 2 * std::sqrt(3.0);
  // The length 1 past the vertex puts y two units from the centre, so the width is 2 · sqrt(2² -
  // 1). z comes from p1.
  expectVertices(upper, {{1, 2 - across, 3, 7}, {2, 2, 2, 7}, {3, 2 + across, 3, 7}});
  expectVertices(lower, {{1, 2 + across, -1, 7}, {2, 2, 0, 7}, {3, 2 - across, -1, 7}});
  kv_purge_polygon(upper);
  kv_purge_polygon(lower);
}

TEST_F(Conics, HyperbolaBranchFailures) {
  const rect_2d rect{-1, -1, 1, 1}, flipped{1, -1, -1, 1};
  const pnt_3d p1{-1, -1, 0}, p2{1, 1, 0};
  int32_t segments = 4, count = -1;
  // A bad mode is 40 in the plane and 1 in space. The plane failures leave count at -1 and report
  // nothing; the three space failures are collected and read together, in call order.
  EXPECT_EQ(kv_hyperbolapnts(2, &rect, 1, &segments, &count, list, other), 40);
  EXPECT_EQ(segments, 0);
  EXPECT_EQ(kv_hyperbolapnts(0, &rect, 0, &segments, &count, list, other), 74);
  EXPECT_EQ(kv_hyperbolapnts(0, &flipped, 1, &segments, &count, list, other), 75);
  EXPECT_EQ(kv_hyperbolapnts(0, &rect, 1, &segments, &count, list, nullptr), 40);
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(kv_hyperbolapnts_3d(2, &p1, &p2, 1, &segments, &count, list, other), 1);
  EXPECT_EQ(kv_hyperbolapnts_3d(0, &p1, &p2, 0, &segments, &count, list, other), 74);
  EXPECT_EQ(kv_hyperbolapnts_3d(0, &p2, &p1, 1, &segments, &count, list, other), 75);
  EXPECT_EQ(reports(), (Reports{report("BADMODE", "kv_hyperpolapnts_3d", 1),
                                report("LENGTHZERO", "kv_hyperpolapnts_3d", 74),
                                report("BADRECT", "kv_hyperpolapnts_3d", 75)}));
  EXPECT_EQ(kv_hyperbolapnts_3d(0, &p1, &p2, 1, &segments, &count, nullptr, other), 40);
  EXPECT_EQ(list->count + other->count, 0);
}

TEST_F(Conics, CycloidArch) {
  const pnt_2d start{0, 0};
  int32_t segments = 4, count = 0;
  EXPECT_EQ(kv_cycloidpnts(&start, 1, &segments, list, &count), 0);
  EXPECT_EQ(count, 5);
  // Each vertex is at t - sin t along and 1 - cos t up, with t in quarter turns: t = pi / 2 gives
  // (pi / 2 - 1, 1). Numbering starts at 0.
  const std::vector<Vertex> up{{0, 0, 0, 0},
                               {1, pi / 2 - 1, 1, 0},
                               {2, pi, 2, 0},
                               {3, 3 * pi / 2 + 1, 1, 0},
                               {4, 2 * pi, 0, 0}};
  expectVertices(list, up);
  std::vector<Vertex> down = up;
  // A negative radius mirrors only the height; the arch still advances towards larger x.
  for (Vertex& v : down) v.y = -v.y;
  EXPECT_EQ(kv_cycloidpnts(&start, -1, &segments, other, &count), 0);
  expectVertices(other, down);

  segments = 1;
  kv_clear_polygon(list);
  EXPECT_EQ(kv_cycloidpnts(&start, 1, &segments, list, &count), 0);
  EXPECT_EQ(segments, 2);
  const pnt_3d high{1, 2, 3};
  kv_clear_polygon(other);
  // Zero segments give the start point alone and a negative number gives nothing, both with result
  // 0, whereas a single segment is raised to two.
  segments = 0;
  EXPECT_EQ(kv_cycloidpnts_3d(&high, 1, &segments, other, &count), 0);
  EXPECT_EQ(count, 1);
  expectVertices(other, {{0, 1, 2, 3}});
  segments = -1;
  EXPECT_EQ(kv_cycloidpnts_3d(&high, 1, &segments, other, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(kv_cycloidpnts_3d(&high, 1, &segments, nullptr, &count), 40);
}

// The tangent is checked against the derivative of the curve's own
// parametrisation, and the normal against the tangent.
TEST(ConicStats, TangentFollowsTheCurve) {
  struct Sample {
    double px, py, tx, ty;  // a point of the curve and a tangent direction there
  };
  auto check = [](const vector_2d& tangent, const vector_2d& normal, const Sample& s) {
    EXPECT_NEAR(std::hypot(tangent.dx, tangent.dy), 1, 1e-12);
    EXPECT_NEAR(std::hypot(normal.dx, normal.dy), 1, 1e-12);
    // The cross product vanishes when the two directions are parallel, so the sample's tangent
    // needs neither unit length nor a matching sign.
    EXPECT_NEAR(tangent.dx * s.ty - tangent.dy * s.tx, 0, 1e-9) << s.px << " " << s.py;
    // The tangent is the left normal of the normal.
    EXPECT_NEAR(tangent.dx, -normal.dy, 1e-12);
    EXPECT_NEAR(tangent.dy, normal.dx, 1e-12);
    EXPECT_EQ(tangent.angle, 0.0);
  };
  const ellipse_2d ellipse{1, 2, 3000, 2000, {0, 0}};
  for (double theta : {0.0, 0.3, pi / 2, 2.0, pi, 4.0}) {
    vector_2d tangent{}, normal{};
    ASSERT_EQ(kv_ellipse_stats(&ellipse, 1 + 3000 * std::cos(theta), 2 + 2000 * std::sin(theta),
                               &tangent, &normal),
              0);
    // The curve's derivative by theta. The sample's first two fields only label failure messages,
    // so zeros do.
    check(tangent, normal, {0, 0, -3000 * std::sin(theta), 2000 * std::cos(theta)});
  }
  const parabola_2d parabola{1, 1, 0.5, 0, 0};
  for (double t : {-2.0, 0.0, 1.5}) {
    vector_2d tangent{}, normal{};
    // (y - 1)^2 = 2 (x - 1): x = 1 + t^2 / 2, y = 1 + t.
    ASSERT_EQ(kv_parabola_stats(&parabola, 1 + t * t / 2, 1 + t, &tangent, &normal), 0);
    check(tangent, normal, {0, 0, t, 1});
  }
  const hyperbola_2d hyperbola{0, 0, 2, 1, 1, 0};
  for (double t : {-0.5, 0.0, 0.7}) {
    vector_2d tangent{}, normal{};
    // Transverse axis along y: y = 2 cosh u, x = sinh u.
    ASSERT_EQ(kv_hyperbola_stats(&hyperbola, std::sinh(t), 2 * std::cosh(t), &tangent, &normal), 0);
    check(tangent, normal, {0, 0, std::cosh(t), 2 * std::sinh(t)});
  }
}

TEST(ConicStats, DegenerateCurvesAndPointsOffThePlane) {
  // Filled with ones so that a failed call can be seen to leave them alone.
  vector_3d tangent{1, 1, 1, 1, 1}, normal{1, 1, 1, 1, 1};
  EXPECT_EQ(kv_ellipse_stats_3d(0, 0, 0, 2, 1, 2, 0, 1e-3, &tangent, &normal), 82);
  EXPECT_EQ(tangent.dx, 1.0);
  EXPECT_EQ(kv_ellipse_stats_3d(0, 0, 0, 0, 1, 2, 0, 0, &tangent, &normal), 81);
  // Codes differ between the curves: 82 means a point off the plane for the ellipse and hyperbola
  // but a zero parameter for the parabola, whose off-plane code is 83.
  EXPECT_EQ(kv_parabola_stats_3d(0, 0, 0, 0, 0, 0, 0, 0, &tangent, &normal), 82);
  EXPECT_EQ(kv_parabola_stats_3d(0, 0, 0, 1, 0, 0, 0, 1, &tangent, &normal), 83);
  EXPECT_EQ(kv_hyperbola_stats_3d(0, 0, 0, 1, 0, 0, 1, 0, 0, &tangent, &normal), 81);
  EXPECT_EQ(kv_hyperbola_stats_3d(0, 0, 5, 1, 1, 0, 1, 0, 0, &tangent, &normal), 82);
  EXPECT_EQ(normal.dx, 1.0);
  const hyperbola_2d flat{0, 0, 1, 0, 0, 0};
  vector_2d t2{}, n2{};
  // A zero semi-axis gives 40 from the plane hyperbola call but 81 from the space one; the ellipse
  // gives 81 in both.
  EXPECT_EQ(kv_hyperbola_stats(&flat, 1, 0, &t2, &n2), 40);
  const ellipse_2d point{0, 0, 0, 1, {0, 0}};
  EXPECT_EQ(kv_ellipse_stats(&point, 1, 0, &t2, &n2), 81);

  // In space the outputs lie in the curve's plane.
  ASSERT_EQ(kv_ellipse_stats_3d(0, 0, 2, 2, 1, 0, 1, 2, &tangent, &normal), 0);
  EXPECT_NEAR(tangent.dx, -1, 1e-12);
  EXPECT_NEAR(tangent.dy, 0, 1e-12);
  EXPECT_EQ(tangent.dz, 0.0);
  EXPECT_NEAR(normal.dy, 1, 1e-12);
}

}  // namespace
