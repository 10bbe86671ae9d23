// A rational cubic B-spline surface turned into rational Bezier patches: the
// rows of its net converted as curves over knots_u, then the columns of the
// result over knots_v.

#include <cstddef>
#include <vector>

#include "kernel/curves/curve_support.h"
#include "kernel/kvcurve.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvsurface.h"
#include "kernel/surfaces/surface_points.h"
#include "kernel/lists/vertex_records.h"

namespace {

// Reported when a list, a curve or the target's contents could not be made, and handed to the
// guard as its failure value.
constexpr int32_t kOutOfMemory = 80;

// The weight at an index belongs to the point at the same index, so both must be filled and
// reordered together.
struct WeightedPoints {
  std::vector<pnt_3d> points;
  std::vector<double> weights;
};

// Stops at the first value that cannot be added; those already added stay in the list, which the
// caller must release.
bool appendNumbers(list_hdr* list, const std::vector<double>& values) {
  for (double value : values)
    if (!kv::addRecord(list, LL_TAIL, kv::newNumber(value), LL_RNUMBER)) return false;
  return true;
}

list_hdr* numberList(const std::vector<double>& values) {
  list_hdr* list = ll_create_list();
  // Null covers both failures, no list and a partly filled one, so callers test only the pointer.
  if (list && !appendNumbers(list, values)) {
    kv_purge_polygon(list);
    return nullptr;
  }
  return list;
}

// The Bezier points and weights of one rational cubic B-spline; the curve
// conversion's result code on failure.
int32_t convertCurve(const WeightedPoints& spline, const std::vector<double>& knots,
                     WeightedPoints& bezier) {
  list_hdr* control = kv_pnt3d_array_to_list(
      spline.points.data(), static_cast<int32_t>(spline.points.size()), LL_POLY_3D);
  list_hdr* knotList = numberList(knots);
  list_hdr* weightList = numberList(spline.weights);
  curve* bspline = kv_create_curve();
  curve* out = kv_create_curve();
  // Stands unless all five objects were made. They are created first and tested together, so that
  // a single cleanup below serves every outcome.
  int32_t result = kOutOfMemory;
  if (control && knotList && weightList && bspline && out) {
    result = kv_def_nurb_curve3d(control, knotList, weightList, 3, 0, bspline);
    // The definition adopts the three lists only when it succeeds.
    if (result == 0) control = knotList = weightList = nullptr;
    if (result == 0) result = kv_rat_bspl_to_bezier_curve3d(bspline, out);
    if (result == 0) {
      // Copied out now because the curve that holds them is purged before the return.
      bezier.points = kv::pointsOf(out->ctrl_pnts);
      bezier.weights = kv::numbersOf(out->weights);
    }
  }
  // After a successful definition the three pointers are null and the curve owns the lists;
  // purging them here as well would free them twice.
  for (list_hdr* list : {control, knotList, weightList})
    if (list) kv_purge_polygon(list);
  if (bspline) kv_purge_curve(bspline);
  if (out) kv_purge_curve(out);
  return result;
}

// Converts every line of a rows x columns net (along the rows when byRows,
// else along the columns) and returns the net of the converted lines.
int32_t convertLines(const WeightedPoints& net, std::size_t rows, std::size_t columns, bool byRows,
                     const std::vector<double>& knots, WeightedPoints& result,
                     std::size_t& convertedLength) {
  const std::size_t lines = byRows ? rows : columns;
  const std::size_t length = byRows ? columns : rows;
  // The converted lines are held separately because their length is known only after the
  // conversion.
  std::vector<WeightedPoints> converted(lines);
  for (std::size_t line = 0; line < lines; ++line) {
    WeightedPoints spline;
    for (std::size_t k = 0; k < length; ++k) {
      const std::size_t at = byRows ? line * columns + k : k * columns + line;
      spline.points.push_back(net.points[at]);
      spline.weights.push_back(net.weights[at]);
    }
    if (const int32_t code = convertCurve(spline, knots, converted[line])) return code;
  }
  // The first line's length stands for all of them, which relies on lines of equal length over the
  // same knots converting to equally many points. There must be at least one line.
  convertedLength = converted[0].points.size();
  result.points.assign(lines * convertedLength, pnt_3d{});
  result.weights.assign(lines * convertedLength, 0);
  for (std::size_t line = 0; line < lines; ++line)
    for (std::size_t k = 0; k < convertedLength; ++k) {
      const std::size_t at = byRows ? line * convertedLength + k : k * lines + line;
      result.points[at] = converted[line].points[k];
      result.weights[at] = converted[line].weights[k];
    }
  return 0;
}

bool fillTarget(surface& target, const surface& source, const WeightedPoints& bezier,
                const std::vector<double>& knotsU, const std::vector<double>& knotsV) {
  // The steps and counts of the source are read after this clear, so source and target must be
  // different surfaces.
  kv_clear_surface(&target);
  target.surf_type = KV_SURF_RATIONAL_BEZIER;
  target.step_u = source.step_u;
  target.step_v = source.step_v;
  // These remain the counts of the B-spline net, not the dimensions of the converted net stored in
  // control_points.
  target.count_v = source.count_v;
  target.count_u = source.count_u;
  // Lists the target still has are reused and only absent ones are created. Vertices and faces get
  // a list too, though nothing is added to them here.
  for (list_hdr* surface::*list : {&surface::control_points, &surface::vertices, &surface::faces,
                                   &surface::weights, &surface::knots_u, &surface::knots_v})
    if (!(target.*list) && !(target.*list = ll_create_list())) return false;
  return kv::appendGrid(target.control_points, bezier.points) &&
         appendNumbers(target.weights, bezier.weights) && appendNumbers(target.knots_u, knotsU) &&
         appendNumbers(target.knots_v, knotsV);
}

int32_t convertSurface(const surface& source, surface& target) {
  const WeightedPoints net{kv::pointsOf(source.control_points), kv::numbersOf(source.weights)};
  // Code 3 stands for a net under 4 x 4 as well as for too few points or weights; surplus ones are
  // ignored.
  if (source.count_v < 4 || source.count_u < 4) return 3;
  const auto rows = static_cast<std::size_t>(source.count_v);
  const auto columns = static_cast<std::size_t>(source.count_u);
  if (net.points.size() < rows * columns || net.weights.size() < rows * columns) return 3;
  const std::vector<double> knotsU = kv::numbersOf(source.knots_u);
  const std::vector<double> knotsV = kv::numbersOf(source.knots_v);
  // The first pass makes rows x rowLength points out of rows x columns. The second converts those
  // rowLength columns over knots_v, giving columnLength x rowLength.
  WeightedPoints byRows;
  std::size_t rowLength = 0;
  if (const int32_t code = convertLines(net, rows, columns, true, knotsU, byRows, rowLength))
    return code;
  WeightedPoints patches;
  std::size_t columnLength = 0;
  if (const int32_t code =
          convertLines(byRows, rows, rowLength, false, knotsV, patches, columnLength))
    return code;
  // The target is not touched before this step, so a failed conversion leaves it as it was. A
  // failure while filling clears it, so that no half-filled surface remains.
  if (!fillTarget(target, source, patches, knotsU, knotsV)) {
    kv_clear_surface(&target);
    return kOutOfMemory;
  }
  return 0;
}

}  // namespace

// Returns 0 on success, 1 for a missing argument, control net or weights, 3 for a net that is too
// small, 80 when something could not be made, and otherwise the code of the failed curve
// conversion.
extern "C" int32_t kv_ratsurf_bspl_to_bezier(const surface* source, surface* target) {
  if (!source || !target || !source->control_points || !source->weights) return 1;
  return kv::guarded("kv_ratsurf_bspl_to_bezier", kOutOfMemory,
                     [&] { return convertSurface(*source, *target); });
}
