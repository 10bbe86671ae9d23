#pragma once
// An independent geometry library's answers, for the engine's tests to check
// against. Its templates are heavy to compile, so they stay behind this
// header in one source compiled once for every test program.

#include "kernel/kvrecord.h"

#include <string>
#include <vector>

namespace geometry_oracle {

// A polyline through its points.
using Path = std::vector<pnt_2d>;

// A closed outline, either way round, its first point repeated at the end or
// not. The rings of results are open: their first point is not repeated.
using Ring = std::vector<pnt_2d>;

struct Polygon {
  Ring outer;
  std::vector<Ring> holes;
};

// Results of the operations below; given back to them, they are taken as
// they are, not turned round again.
using Polygons = std::vector<Polygon>;

// A path of one point is that point.
double distance(const pnt_2d& point, const Path& path);

bool intersects(const line_2d& a, const line_2d& b);
std::vector<pnt_2d> crossings(const line_2d& a, const line_2d& b);
std::vector<pnt_2d> crossings(const Path& a, const Path& b);

// The pieces of the path within the outline.
std::vector<Path> clip(const Path& path, const Ring& outline);

Polygons intersection(const Ring& a, const Ring& b);
Polygons difference(const Ring& a, const Ring& b);
Polygons unite(const Ring& a, const Ring& b);
Polygons unite(const Polygons& a, const Ring& b);
Polygons symmetricDifference(const Polygons& a, const Polygons& b);

// The area within the distance of the path, with mitred joins (limit 10) and
// flat ends.
Polygons buffer(const Path& path, double distance);

double area(const Ring& outline);
double area(const Polygons& polygons);
bool coveredBy(const Ring& inner, const Ring& outer);

// The outline in well-known text, for failure messages.
std::string wkt(const Ring& outline);

}  // namespace geometry_oracle
