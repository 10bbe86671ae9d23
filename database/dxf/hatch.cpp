// HATCH: the pattern, its definition lines, the boundary paths with their
// vertices or edges and source handles, and the seed points.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/entity_reading.h"
#include "database/dxf/hatch_reading.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace kv::dxf {

namespace {

struct PathDeleter {
  void operator()(boundary_path* path) const { kv_purge_boundary_path(path); }
};
using PathHolder = std::unique_ptr<boundary_path, PathDeleter>;

// The groups of the common entity record; 48 and 60 are not among them.
bool isHatchCommonGroup(int32_t code) { return isCommonGroupButScale(code) && code != 100; }

// The definition lines of a pattern. A line ends after its dashes; other
// groups inside a line are skipped.
void kv_dxfi_get_hatch_pattern(PairCursor& pairs, hatch_ent& hatch) {
  for (int32_t n = 0; n < hatch.nlines; ++n) {
    fill_pattern line{};
    bool complete = false;
    bool counted = false;
    int32_t dashes = 0;
    while (!complete && pairs.next()) {
      const char* value = pairs.value();
      switch (pairs.code()) {
        case 0: pairs.handBack(); return;
        case 53: line.angle = kv_dxfi_real_value(value); break;
        case 43: line.base_x = kv_dxfi_real_value(value); break;
        case 44: line.base_y = kv_dxfi_real_value(value); break;
        case 45: line.offset_x = kv_dxfi_real_value(value); break;
        case 46: line.offset_y = kv_dxfi_real_value(value); break;
        case 79:
          line.ndash = kv_dxfi_int_value(value);
          counted = true;
          break;
        // A seventh and later dash has no slot.
        case 49:
          if (counted && dashes < 6) line.dash[dashes] = kv_dxfi_real_value(value);
          dashes += counted;
          break;
        default: break;
      }
      complete = counted && dashes >= line.ndash;
    }
    if (!complete) return;
    fill_pattern* record = kv_create_fill_pattern();
    if (!record) continue;
    *record = line;
    appendOwned(&hatch.lines, record, 0);
  }
}

// As many 330 handles as the count; a pair of another code drops them all.
void kv_dxfi_get_hatch_handles(PairCursor& pairs, boundary_path& path) {
  std::vector<uint32_t> handles;
  for (int32_t n = 0; n < path.nsources; ++n) {
    if (!pairs.nextIs(330)) return;
    handles.push_back(kv_hex2uint(pairs.value()));
  }
  for (const uint32_t handle : handles) {
    int32_t* cell = kv_create_handle();
    if (!cell) return;
    *cell = static_cast<int32_t>(handle);
    // Handle cells are listed as numbers.
    appendOwned(&path.sources, cell, LL_RNUMBER);
  }
}

// From the path's 97: the source count and the handles.
void readSources(PairCursor& pairs, boundary_path& path) {
  path.nsources = kv_dxfi_int_value(pairs.value());
  kv_dxfi_get_hatch_handles(pairs, path);
}

boundary_path* newPath(int32_t flags) {
  auto* path = kv::createRecord<boundary_path>("kv_dxfi_get_hatch_paths");
  if (path) path->path_flags = flags;
  return path;
}

// From the 92: vertices of x, y and, when the path has bulges, a bulge, up to
// the 97 that gives the sources. Without a 97 no path is made.
boundary_path* kv_dxfi_get_hatch_polyline_path(PairCursor& pairs) {
  PathHolder path(newPath(kv_dxfi_int_value(pairs.value())));
  if (!path) return nullptr;
  pnt_3d vertex{};
  bool pending = false;
  auto append = [&] {
    if (!pending) return;
    pending = false;
    if (auto* item = kv_create_pnt_3d()) {
      *item = vertex;
      appendOwned(&path->vertices, item, LL_PNT_3D);
    }
  };
  while (pairs.next()) {
    const char* value = pairs.value();
    switch (pairs.code()) {
      case 72: path->has_bulge = kv_dxfi_int_value(value); break;
      case 73: path->is_closed = kv_dxfi_int_value(value); break;
      case 93: path->nverts = kv_dxfi_int_value(value); break;
      case 10:
        append();
        vertex = {kv_dxfi_real_value(value), 0.0, 0.0};
        pending = true;
        break;
      case 20:
        vertex.y = kv_dxfi_real_value(value);
        if (!path->has_bulge) append();
        break;
      case 42:
        vertex.z = kv_dxfi_real_value(value);
        append();
        break;
      case 97:
        // A last vertex without its bulge is kept too.
        append();
        readSources(pairs, *path);
        return path.release();
      default: pairs.handBack(); return nullptr;
    }
  }
  return nullptr;
}

void* readEdge(PairCursor& pairs, int32_t kind, int32_t& datatype) {
  switch (kind) {
    case 1: datatype = DATATYPE_LINE_EDGE; return kv_dxfi_get_hatch_line_edge(pairs);
    case 2: datatype = DATATYPE_ARC_PATH; return kv_dxfi_get_hatch_arc_edge(pairs);
    case 3: datatype = DATATYPE_ELLIPSE_PATH; return kv_dxfi_get_hatch_ellipse_edge(pairs);
    case 4: datatype = DATATYPE_SPLINE_PATH; return kv_dxfi_get_hatch_spline_edge(pairs);
    default: return nullptr;
  }
}

// From the 92: the 93 count of edges, each introduced by its 72, then the 97
// sources.
boundary_path* kv_dxfi_get_hatch_path(PairCursor& pairs) {
  PathHolder path(newPath(kv_dxfi_int_value(pairs.value())));
  if (!path) return nullptr;
  if (pairs.nextIs(93)) {
    path->nedges = kv_dxfi_int_value(pairs.value());
    for (int32_t n = 0; n < path->nedges && pairs.nextIs(72); ++n) {
      int32_t datatype = 0;
      void* edge = readEdge(pairs, kv_dxfi_int_value(pairs.value()), datatype);
      if (edge) appendOwned(&path->edges, edge, datatype);
    }
  }
  if (pairs.nextIs(97)) readSources(pairs, *path);
  return path.release();
}

// As many paths as the count, each from its 92; bit 2 of the 92 marks a
// polyline path.
void kv_dxfi_get_hatch_paths(PairCursor& pairs, hatch_ent& hatch) {
  for (int32_t n = 0; n < hatch.npaths && pairs.nextIs(92); ++n) {
    const bool polyline = kv_dxfi_int_value(pairs.value()) & 2;
    boundary_path* path =
        polyline ? kv_dxfi_get_hatch_polyline_path(pairs) : kv_dxfi_get_hatch_path(pairs);
    if (path) appendOwned(&hatch.paths, path, 0);
  }
}

// count points of a 10 and a 20 each; a pair of another code, or unequally
// many x and y values, gives no seed at all.
void kv_dxfi_get_hatch_seeds(PairCursor& pairs, hatch_ent& hatch, int32_t count) {
  std::vector<double> xs, ys;
  for (int64_t n = 0; n < 2 * static_cast<int64_t>(count); ++n) {
    if (!pairs.next()) return;
    if (pairs.code() == 10)
      xs.push_back(kv_dxfi_real_value(pairs.value()));
    else if (pairs.code() == 20)
      ys.push_back(kv_dxfi_real_value(pairs.value()));
    else {
      pairs.handBack();
      return;
    }
  }
  if (xs.size() != ys.size()) return;
  for (size_t i = 0; i < xs.size(); ++i) {
    auto* seed = kv_create_pnt_2d();
    if (!seed) return;
    *seed = {xs[i], ys[i]};
    appendOwned(&hatch.seeds, seed, LL_PNT_2D);
  }
}

void readHatchGroup(PairCursor& pairs, entity& record, hatch_ent& hatch) {
  const int32_t code = pairs.code();
  const char* value = pairs.value();
  if (isHatchCommonGroup(code)) return kv_dxfi_get_b_groups(&record, code, value);
  switch (code) {
    case 2: kv_strcpy(hatch.name, sizeof hatch.name, value); break;
    case 41: hatch.scale = kv_dxfi_real_value(value); break;
    case 47: hatch.pixel_size = kv_dxfi_real_value(value); break;
    case 52: hatch.angle = kv_dxfi_real_value(value); break;
    case 70: hatch.solid = kv_dxfi_int_value(value); break;
    case 71: hatch.assoc = kv_dxfi_int_value(value); break;
    case 75: hatch.style = kv_dxfi_int_value(value); break;
    case 76: hatch.ptype = kv_dxfi_int_value(value); break;
    case 77: hatch.pdouble = kv_dxfi_int_value(value); break;
    case 78:
      hatch.nlines = kv_dxfi_int_value(value);
      kv_dxfi_get_hatch_pattern(pairs, hatch);
      break;
    case 91:
      hatch.npaths = kv_dxfi_int_value(value);
      kv_dxfi_get_hatch_paths(pairs, hatch);
      break;
    case 98: {
      const int32_t count = kv_dxfi_int_value(value);
      hatch.nseeds = static_cast<int32_t>(
          std::clamp<int64_t>(int64_t{hatch.nseeds} + count, INT32_MIN, INT32_MAX));
      kv_dxfi_get_hatch_seeds(pairs, hatch, count);
      break;
    }
    default: break;
  }
}

}  // namespace

}  // namespace kv::dxf

int32_t kv_dxfi_get_hatch(FILE* file, entity* record, int32_t* code, char* value) {
  if (!record) return -1;
  hatch_ent* hatch = kv_create_hatch_ent("NoName");
  if (!hatch) return -2;
  kv::dxf::PairCursor pairs(file, code, value);
  while (pairs.next()) {
    if (pairs.code() == 0) {
      record->entity_type = ENTITY_HATCH;
      record->geometry = hatch;
      return 0;
    }
    kv::dxf::readHatchGroup(pairs, *record, *hatch);
  }
  kv_purge_hatch_ent(hatch);
  return -2;
}
