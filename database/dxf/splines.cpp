// SPLINE, read and written: degree, knots, control points with their
// weights, and fit points with their tangents.

#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"
#include "database/dxf/list_items.h"

#include <array>
#include <vector>

namespace {

using kv::dxf::readInt;
using kv::dxf::readPoint;
using kv::dxf::readReal;
using kv::dxf::Writer;

// Points whose x, y and z groups are counted apart: the k-th group of an axis
// goes to the k-th point, whichever axis makes the point first.
class PointRun {
 public:
  // Takes axis 0, 1 or 2 for x, y or z. The groups 10, 10, 20, 20 make two points at the two 10s,
  // then the first 20 sets y of point 0 and the second y of point 1.
  void read(list_hdr& list, int axis, const char* value) {
    const size_t k = counters_[axis]++;
    pnt_3d* point = k < points_.size() ? points_[k] : append(list);
    if (point) (axis == 0 ? point->x : axis == 1 ? point->y : point->z) = kv::dxf::toReal(value);
  }

 private:
  // The list holds the point; points_ borrows the pointer so that later groups can find it by
  // number. Points must therefore stay in the list while the run is being read.
  pnt_3d* append(list_hdr& list) {
    pnt_3d* point = kv_create_pnt_3d();
    if (!point || !kv::dxf::appendOwned(&list, point, LL_PNT_3D)) return nullptr;
    points_.push_back(point);
    return point;
  }

  std::vector<pnt_3d*> points_;
  std::array<size_t, 3> counters_{};
};

// Numbers keep the order of the file, which is what ties a knot or weight to its place. One that
// cannot be allocated is left out.
void appendNumber(list_hdr& list, const char* value) {
  double* number = kv_create_rnumber();
  if (!number) return;
  *number = kv::dxf::toReal(value);
  kv::dxf::appendOwned(&list, number, LL_RNUMBER);
}

// Holds the counters of one spline. A second spline read through the same object would go on
// counting and write into the points of the first.
class SplineReading {
 public:
  void read(spline_ent& spline, int32_t code, const char* value) {
    switch (code) {
      // The point groups come before the test for an empty value, so an empty coordinate still
      // advances its counter and the later ones stay with their points.
      case 10:
      case 20:
      // Integer division turns the code into an axis: 10 gives 0, 20 gives 1, 30 gives 2, and
      // likewise 11, 21 and 31 below.
      case 30: return ctrl_.read(spline.ctrl, code / 10 - 1, value);
      case 11:
      case 21:
      case 31: return fit_.read(spline.fit, code / 10 - 1, value);
      case 40: return appendNumber(spline.knots, value);
      case 41: return appendNumber(spline.weights, value);
      default: break;
    }
    // The remaining groups are taken only with a value.
    if (!*value || readPoint(spline.start_tangent, 12, code, value) ||
        readPoint(spline.end_tangent, 13, code, value))
      return;
    switch (code) {
      case 70: readInt(spline.flags, value); break;
      case 71: readInt(spline.degree, value); break;
      case 72: readInt(spline.nknots, value); break;
      case 73: readInt(spline.nctrl, value); break;
      case 74: readInt(spline.nfit, value); break;
      case 42: readReal(spline.knot_tol, value); break;
      case 43: readReal(spline.ctrl_tol, value); break;
      case 44: readReal(spline.fit_tol, value); break;
      default: break;
    }
  }

 private:
  PointRun ctrl_;
  PointRun fit_;
};

// Each point goes out whole, so code 11 yields 11, 21, 31 and then 11 again for the next point.
void writePoints(Writer& out, int32_t code, const list_hdr& points) {
  kv::dxf::forEachData(points, [&](const void* data) {
    const auto& point = *static_cast<const pnt_3d*>(data);
    out.real(code, point.x, 15);
    out.real(code + 10, point.y, 15);
    out.real(code + 20, point.z, 15);
  });
}

void writeNumbers(Writer& out, int32_t code, const list_hdr& numbers) {
  kv::dxf::forEachData(
      numbers, [&](const void* data) { out.real(code, *static_cast<const double*>(data)); });
}

}  // namespace

extern "C" {

int32_t kv_dxfi_get_spline(FILE* file, entity* record, int32_t* code, char* value) {
  // Made anew for each entity and captured by reference, so that the counters carry over from one
  // group to the next.
  SplineReading reading;
  return kv::dxf::readEntity(
      file, record, code, value, ENTITY_SPLINE, kv_create_spline_ent, kv_purge_spline_ent,
      [&](spline_ent& spline, int32_t c, const char* v) { reading.read(spline, c, v); });
}

int32_t kv_dxfo_put_spline_entity(FILE* file, const entity* record) {
  const auto* spline = kv::dxf::typeRecord<spline_ent>(file, record, ENTITY_SPLINE);
  if (!spline) return 1;
  Writer out(file);
  out.start("SPLINE");
  kv_dxfo_put_bentity(file, record);
  out.integer(70, spline->flags, 3);
  out.integer(71, spline->degree, 3);
  // The counts of what follows, not the counts the record was read with.
  out.integer(72, kv::dxf::dataCount(spline->knots), 3);
  out.integer(73, kv::dxf::dataCount(spline->ctrl), 3);
  out.integer(74, kv::dxf::dataCount(spline->fit), 3);
  out.real(42, spline->knot_tol, 7);
  out.real(43, spline->ctrl_tol, 7);
  out.real(44, spline->fit_tol, 7);
  out.point(12, spline->start_tangent);
  out.point(13, spline->end_tangent);
  // SplineReading fills the four lists independently, so their order among themselves does not
  // matter to it; the order within each list does.
  writeNumbers(out, 40, spline->knots);
  writePoints(out, 10, spline->ctrl);
  writeNumbers(out, 41, spline->weights);
  writePoints(out, 11, spline->fit);
  return 0;
}

}  // extern "C"
