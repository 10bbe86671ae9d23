// LEADER and MLINE, read and written: runs of vertices with data of their own.

#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"
#include "database/dxf/list_items.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using kv::dxf::readInt;
using kv::dxf::readPoint;
using kv::dxf::readReal;
using kv::dxf::Writer;

// A leader keeps at most this many vertices.
constexpr size_t kLeaderVertices = 100;
// An MLINE vertex holds this many element and fill parameters.
constexpr int32_t kMlineParams = 16;

// The x, y and z values of a leader's vertices, each counted on its own.
class LeaderVertices {
 public:
  // True when the code is one of 10, 20 and 30.
  bool read(int32_t code, const char* value) {
    if (code != 10 && code != 20 && code != 30) return false;
    std::vector<double>& axis = axes_[(code - 10) / 10];
    if (axis.size() < kLeaderVertices) axis.push_back(kv::dxf::toReal(value));
    return true;
  }

  // The vertex count is that of the x values; missing y and z values are 0.
  void attachTo(leader_ent& leader) const {
    const auto& [xs, ys, zs] = axes_;
    leader.nverts = static_cast<int32_t>(xs.size());
    if (xs.empty()) return;
    leader.verts = kv_create_pnt_3d_array(leader.nverts);
    if (!leader.verts) return;
    for (size_t i = 0; i < xs.size(); ++i)
      leader.verts[i] = {xs[i], i < ys.size() ? ys[i] : 0.0, i < zs.size() ? zs[i] : 0.0};
  }

 private:
  std::array<std::vector<double>, 3> axes_;
};

void readLeaderGroup(leader_ent& leader, int32_t code, const char* value) {
  if (readPoint(leader.hdir, 211, code, value) || readPoint(leader.blockoffset, 212, code, value) ||
      readPoint(leader.annoffset, 213, code, value))
    return;
  switch (code) {
    case 3: kv::dxf::copyName(TABLE_DIMSTYLE, leader.dimstyle, value); break;
    case 71: readInt(leader.arrowhead, value); break;
    case 72: readInt(leader.pathtype, value); break;
    case 73: readInt(leader.creation, value); break;
    case 74: readInt(leader.hookdir, value); break;
    case 75: readInt(leader.hookline, value); break;
    // The text's size is kept in whole units.
    case 40: readInt(leader.textheight, value); break;
    case 41: readInt(leader.textwidth, value); break;
    case 76: readInt(leader.nverts, value); break;
    case 340: leader.annotation = kv_hex2uint(value); break;
    default: break;
  }
}

// The vertex records of an MLINE as they are read: the k-th occurrence of a
// vertex group goes to the k-th record, parameters to the record of the
// latest 74 or 75.
class MlineReading {
 public:
  void read(mline_ent& mline, int32_t code, const char* value) {
    if (readPoint(mline.start, 10, code, value)) return;
    switch (code) {
      case 2:
        if (*value) kv::dxf::copyName(TABLE_MLSTYLE, mline.style, value);
        break;
      case 340: mline.style_handle = kv_hex2uint(value); break;
      case 40: readReal(mline.scale, value); break;
      case 70: readInt(mline.justification, value); break;
      case 71: readInt(mline.flags, value); break;
      case 72: readInt(mline.nverts, value); break;
      case 73: readInt(mline.nelems, value); break;
      case 41: addParameter(params_, lastOf(74), value, &mlvert::params); break;
      case 42: addParameter(fills_, lastOf(75), value, &mlvert::fill); break;
      default: readVertexGroup(mline, code, value); break;
    }
  }

 private:
  static constexpr int32_t kVertexCodes[] = {11, 21, 31, 12, 22, 32, 13, 23, 33, 74, 75};

  void readVertexGroup(mline_ent& mline, int32_t code, const char* value) {
    const auto* found = std::find(std::begin(kVertexCodes), std::end(kVertexCodes), code);
    if (found == std::end(kVertexCodes)) return;
    int32_t& counter = counters_[found - std::begin(kVertexCodes)];
    mlvert* vertex = ++counter <= static_cast<int32_t>(vertices_.size()) ? vertices_[counter - 1]
                                                                         : appendVertex(mline);
    if (!vertex) return;
    const double real = kv::dxf::toReal(value);
    switch (code) {
      case 74:
        vertex->nparams = kv::dxf::toInt(value);
        params_ = 0;
        break;
      case 75:
        vertex->nfill = kv::dxf::toInt(value);
        fills_ = 0;
        break;
      default: {
        pnt_3d& point = code % 10 == 1   ? vertex->pnt
                        : code % 10 == 2 ? vertex->direction
                                         : vertex->miter;
        (code < 20 ? point.x : code < 30 ? point.y : point.z) = real;
      }
    }
  }

  mlvert* appendVertex(mline_ent& mline) {
    mlvert* vertex = kv_create_mlvert();
    if (!vertex || !kv::dxf::appendOwned(&mline.vertices, vertex, 0)) return nullptr;
    vertices_.push_back(vertex);
    return vertex;
  }

  // The record the latest group of this code went to; the first before any.
  mlvert* lastOf(int32_t code) const {
    if (vertices_.empty()) return nullptr;
    const auto index = std::find(std::begin(kVertexCodes), std::end(kVertexCodes), code) -
                       std::begin(kVertexCodes);
    const size_t k = std::clamp<size_t>(counters_[index], 1, vertices_.size());
    return vertices_[k - 1];
  }

  // Values beyond the record's sixteen are dropped.
  static void addParameter(int32_t& counter, mlvert* vertex, const char* value,
                           double (mlvert::*values)[kMlineParams]) {
    if (!vertex) return;
    if (++counter <= kMlineParams) (vertex->*values)[counter - 1] = kv::dxf::toReal(value);
  }

  std::vector<mlvert*> vertices_;
  std::array<int32_t, std::size(kVertexCodes)> counters_{};
  int32_t params_ = 0;
  int32_t fills_ = 0;
};

// The parameters a record holds, as many as the writer can give.
int32_t heldParameters(int32_t count) { return std::clamp(count, 0, kMlineParams); }

}  // namespace

extern "C" {

int32_t kv_dxfi_get_leader(FILE* file, entity* record, int32_t* code, char* value) {
  LeaderVertices vertices;
  const int32_t result = kv::dxf::readEntity(
      file, record, code, value, ENTITY_LEADER, kv_create_leader_ent, kv_purge_leader_ent,
      [&](leader_ent& leader, int32_t c, const char* v) {
        if (!*v) return;
        // The leader's colour group.
        if (c == 77) c = 62;
        if (kv::dxf::isCommonGroup(c))
          kv_dxfi_get_b_groups(record, c, v);
        else if (!vertices.read(c, v))
          readLeaderGroup(leader, c, v);
      },
      kv::dxf::takesNoCommonGroup);
  if (result == 0) vertices.attachTo(*static_cast<leader_ent*>(record->geometry));
  return result;
}

int32_t kv_dxfi_get_mline(FILE* file, entity* record, int32_t* code, char* value) {
  MlineReading reading;
  return kv::dxf::readEntity(
      file, record, code, value, ENTITY_MLINE, kv_create_mline_ent, kv_purge_mline_ent,
      [&](mline_ent& mline, int32_t c, const char* v) { reading.read(mline, c, v); });
}

int32_t kv_dxfo_put_leader_entity(FILE* file, const entity* record) {
  const auto* leader = kv::dxf::typeRecord<leader_ent>(file, record, ENTITY_LEADER);
  if (!leader) return 1;
  Writer out(file);
  out.start("LEADER");
  kv_dxfo_put_bentity(file, record);
  out.text(3, *leader->dimstyle ? leader->dimstyle : " ");
  out.integer(71, leader->arrowhead, 3);
  out.integer(72, leader->pathtype, 3);
  out.integer(73, leader->creation, 3);
  out.integer(74, leader->hookdir, 3);
  out.integer(75, leader->hookline, 3);
  out.real(40, leader->textheight);
  out.real(41, leader->textwidth);
  // A count without its vertices would have readers take later groups for them.
  const int32_t written = leader->verts ? std::max(leader->nverts, 0) : 0;
  out.integer(76, written, 3);
  for (int32_t i = 0; i < written; ++i) out.point(10, leader->verts[i]);
  out.hex(340, leader->annotation);
  out.point(211, leader->hdir);
  out.point(212, leader->blockoffset);
  out.point(213, leader->annoffset);
  return 0;
}

int32_t kv_dxfo_put_mline_entity(FILE* file, const entity* record) {
  const auto* mline = kv::dxf::typeRecord<mline_ent>(file, record, ENTITY_MLINE);
  if (!mline) return 1;
  Writer out(file);
  out.start("MLINE");
  kv_dxfo_put_bentity(file, record);
  out.text(2, *mline->style ? mline->style : " ");
  out.hex(340, mline->style_handle);
  out.real(40, mline->scale);
  out.integer(70, mline->justification, 3);
  out.integer(71, mline->flags, 3);
  out.integer(72, mline->nverts, 3);
  out.integer(73, mline->nelems, 3);
  out.point(10, mline->start);
  kv::dxf::forEachData(mline->vertices, [&](const void* data) {
    const auto& vertex = *static_cast<const mlvert*>(data);
    out.point(11, vertex.pnt);
    out.point(12, vertex.direction);
    out.point(13, vertex.miter);
    const int32_t params = heldParameters(vertex.nparams);
    out.integer(74, params, 6);
    for (int32_t i = 0; i < params; ++i) out.real(41, vertex.params[i]);
    const int32_t fills = heldParameters(vertex.nfill);
    out.integer(75, fills, 6);
    for (int32_t i = 0; i < fills; ++i) out.real(42, vertex.fill[i]);
  });
  return 0;
}

}  // extern "C"
