/*
 * Answers geometric questions with Boost.Geometry, so that the engine's results can be checked
 * against an independent computation. Each function converts its arguments to Boost types, runs
 * one Boost algorithm and converts any geometry back. Boost's default polygon wants closed,
 * clockwise outer rings, while the rings handed out here are open. Outlines from a test therefore
 * go through a correcting conversion, and earlier results are merely closed again. No state is
 * kept between calls.
 */
#include "kernel/tests/geometry_oracle.h"

#include <boost/geometry.hpp>

#include <sstream>

namespace geometry_oracle {
namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgSegment = bg::model::segment<BgPoint>;
using BgPath = bg::model::linestring<BgPoint>;
using BgPaths = bg::model::multi_linestring<BgPath>;
using BgPolygon = bg::model::polygon<BgPoint>;
using BgRing = BgPolygon::ring_type;
using BgPolygons = bg::model::multi_polygon<BgPolygon>;

BgPoint pointOf(const pnt_2d& p) { return {p.x, p.y}; }

pnt_2d pointOf(const BgPoint& p) { return {p.x(), p.y()}; }

std::vector<pnt_2d> pointsOf(const std::vector<BgPoint>& points) {
  std::vector<pnt_2d> result;
  for (const BgPoint& p : points) result.push_back(pointOf(p));
  return result;
}

BgSegment segmentOf(const line_2d& s) { return {pointOf(s.start), pointOf(s.end)}; }

BgPath pathOf(const Path& path) {
  BgPath result;
  for (const pnt_2d& p : path) bg::append(result, pointOf(p));
  return result;
}

// A ring from a test, closed and turned the library's way round.
BgPolygon polygonOf(const Ring& outline) {
  BgPolygon polygon;
  for (const pnt_2d& p : outline) bg::append(polygon.outer(), pointOf(p));
  // Repeats the first point at the end where that is missing and reverses a counter-clockwise
  // ring: (0,0), (1,0), (1,1), (0,1) becomes five points running clockwise. Uncorrected, such a
  // ring would have a negative area and the set operations would misread its inside.
  bg::correct(polygon);
  return polygon;
}

// A ring of a result, already the right way round, closed again.
BgRing closed(const Ring& ring) {
  BgRing result;
  for (const pnt_2d& p : ring) bg::append(result, pointOf(p));
  if (!ring.empty()) bg::append(result, pointOf(ring.front()));
  return result;
}

Ring open(const BgRing& ring) {
  Ring result;
  // Comparing i + 1 with the size, rather than i with size() - 1, keeps the unsigned size of an
  // empty ring from wrapping round.
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) result.push_back(pointOf(ring[i]));
  return result;
}

// Nothing is corrected here: the holes of a result already run against their outer ring, and the
// negative areas this gives them are what area() takes off.
BgPolygons polygonsOf(const Polygons& polygons) {
  BgPolygons result;
  for (const Polygon& polygon : polygons) {
    BgPolygon& added = result.emplace_back();
    added.outer() = closed(polygon.outer);
    for (const Ring& hole : polygon.holes) added.inners().push_back(closed(hole));
  }
  return result;
}

Polygons polygonsOf(const BgPolygons& polygons) {
  Polygons result;
  for (const BgPolygon& polygon : polygons) {
    Polygon& added = result.emplace_back();
    added.outer = open(polygon.outer());
    for (const BgRing& hole : polygon.inners()) added.holes.push_back(open(hole));
  }
  return result;
}

}  // namespace

double distance(const pnt_2d& point, const Path& path) {
  // A linestring needs two points to be a line, so a single point is measured as a point.
  return path.size() == 1 ? bg::distance(pointOf(point), pointOf(path[0]))
                          : bg::distance(pointOf(point), pathOf(path));
}

bool intersects(const line_2d& a, const line_2d& b) {
  return bg::intersects(segmentOf(a), segmentOf(b));
}

std::vector<pnt_2d> crossings(const line_2d& a, const line_2d& b) {
  std::vector<BgPoint> points;
  // A plain crossing gives one point; collinear segments that overlap give the two ends of the
  // shared stretch.
  bg::intersection(segmentOf(a), segmentOf(b), points);
  return pointsOf(points);
}

std::vector<pnt_2d> crossings(const Path& a, const Path& b) {
  std::vector<BgPoint> points;
  bg::intersection(pathOf(a), pathOf(b), points);
  return pointsOf(points);
}

std::vector<Path> clip(const Path& path, const Ring& outline) {
  BgPaths inside;
  bg::intersection(pathOf(path), polygonOf(outline), inside);
  std::vector<Path> pieces;
  for (const BgPath& piece : inside) pieces.push_back(pointsOf(piece));
  return pieces;
}

Polygons intersection(const Ring& a, const Ring& b) {
  BgPolygons result;
  bg::intersection(polygonOf(a), polygonOf(b), result);
  return polygonsOf(result);
}

Polygons difference(const Ring& a, const Ring& b) {
  BgPolygons result;
  bg::difference(polygonOf(a), polygonOf(b), result);
  return polygonsOf(result);
}

Polygons unite(const Ring& a, const Ring& b) {
  BgPolygons result;
  bg::union_(polygonOf(a), polygonOf(b), result);
  return polygonsOf(result);
}

Polygons unite(const Polygons& a, const Ring& b) {
  BgPolygons result;
  bg::union_(polygonsOf(a), polygonOf(b), result);
  return polygonsOf(result);
}

Polygons symmetricDifference(const Polygons& a, const Polygons& b) {
  BgPolygons result;
  bg::sym_difference(polygonsOf(a), polygonsOf(b), result);
  return polygonsOf(result);
}

Polygons buffer(const Path& path, double distance) {
  namespace strategy = bg::strategy::buffer;
  BgPolygons result;
  // The distance applies to each side, so a straight path 10 long with distance 1 gives a 10 by 2
  // rectangle; the flat ends add nothing to its length.
  bg::buffer(pathOf(path), result, strategy::distance_symmetric<double>(distance),
             strategy::side_straight(), strategy::join_miter(10), strategy::end_flat(),
             strategy::point_square());
  return polygonsOf(result);
}

double area(const Ring& outline) { return bg::area(polygonOf(outline)); }

double area(const Polygons& polygons) { return bg::area(polygonsOf(polygons)); }

// Points of the inner outline that lie on the border of the outer one count as covered.
bool coveredBy(const Ring& inner, const Ring& outer) {
  return bg::covered_by(polygonOf(inner), polygonOf(outer));
}

// The text shows the corrected ring, so its points may run in the opposite order to those given.
std::string wkt(const Ring& outline) {
  std::ostringstream text;
  text << bg::wkt(polygonOf(outline));
  return text.str();
}

}  // namespace geometry_oracle
