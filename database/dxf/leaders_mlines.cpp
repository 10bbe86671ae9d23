// LEADER and MLINE, read and written: runs of vertices with data of their own.

#include "database/dxf/dxf_writers.h"
#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"
#include "database/dxf/list_items.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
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
// point group goes to the k-th record. Each vertex gives a set of values for
// every element of its style in turn, a 74 opening the next element's
// parameters, a 75 its fill; the values go to the vertex of the latest 11.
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
      case 74: params_.open(vertexOfSets(mline)); break;
      case 75: fills_.open(vertexOfSets(mline)); break;
      case 41: params_.add(value); break;
      case 42: fills_.add(value); break;
      default: readPointGroup(mline, code, value); break;
    }
  }

 private:
  static constexpr int32_t kPointCodes[] = {11, 21, 31, 12, 22, 32, 13, 23, 33};

  // The values of one kind, parameters or fill, of the element being read.
  class ElementValues {
   public:
    ElementValues(int32_t mlvert::*count, double (mlvert::*values)[kMlineParams],
                  int32_t (mlvert::*shares)[kMlineParams])
        : count_(count), values_(values), shares_(shares) {}

    // The vertex's next element; past the sixteenth an element keeps nothing.
    void open(mlvert* vertex) {
      follow(vertex);
      element_ = vertex && opened_ < kMlineParams ? opened_++ : -1;
      if (element_ >= 0) vertex->nelems = std::max(vertex->nelems, opened_);
    }

    // Values beyond the vertex's sixteen are dropped; a value before any
    // count of its vertex belongs to the vertex's first element.
    void add(const char* value) {
      if (!vertex_) return;
      if (opened_ == 0) open(vertex_);
      int32_t& held = vertex_->*count_;
      if (element_ < 0 || held >= kMlineParams) return;
      (vertex_->*values_)[held++] = kv::dxf::toReal(value);
      ++(vertex_->*shares_)[element_];
    }

    // A new vertex begins with its first element.
    void follow(mlvert* vertex) {
      if (vertex == vertex_) return;
      vertex_ = vertex;
      opened_ = 0;
      element_ = -1;
    }

   private:
    int32_t mlvert::*count_;
    double (mlvert::*values_)[kMlineParams];
    int32_t (mlvert::*shares_)[kMlineParams];
    mlvert* vertex_ = nullptr;
    int32_t opened_ = 0;
    int32_t element_ = -1;
  };

  void readPointGroup(mline_ent& mline, int32_t code, const char* value) {
    const auto* found = std::find(std::begin(kPointCodes), std::end(kPointCodes), code);
    if (found == std::end(kPointCodes)) return;
    mlvert* vertex = record(mline, ++counters_[found - std::begin(kPointCodes)]);
    if (!vertex) return;
    if (code == 11) {
      params_.follow(vertex);
      fills_.follow(vertex);
    }
    pnt_3d& point = code % 10 == 1   ? vertex->pnt
                    : code % 10 == 2 ? vertex->direction
                                     : vertex->miter;
    (code < 20 ? point.x : code < 30 ? point.y : point.z) = kv::dxf::toReal(value);
  }

  // The vertex of the latest 11, the first before any; made when missing.
  mlvert* vertexOfSets(mline_ent& mline) { return record(mline, std::max(counters_[0], 1)); }

  // The k-th record (from 1), appended zeroed when the list holds fewer.
  mlvert* record(mline_ent& mline, int32_t k) {
    if (k <= static_cast<int32_t>(vertices_.size())) return vertices_[k - 1];
    mlvert* vertex = kv_create_mlvert();
    if (!vertex || !kv::dxf::appendOwned(&mline.vertices, vertex, 0)) return nullptr;
    vertices_.push_back(vertex);
    return vertex;
  }

  std::vector<mlvert*> vertices_;
  std::array<int32_t, std::size(kPointCodes)> counters_{};
  ElementValues params_{&mlvert::nparams, &mlvert::params, &mlvert::elem_nparams};
  ElementValues fills_{&mlvert::nfill, &mlvert::fill, &mlvert::elem_nfill};
};

// One kind of a vertex's values as they are written, element by element:
// counts that never reach past the values the record holds.
class ValuesWritten {
 public:
  ValuesWritten(const double* values, int32_t held, const int32_t* shares)
      : values_(values), left_(std::clamp(held, 0, kMlineParams)), shares_(shares) {}

  // Without shares the one set is all the values held.
  void write(Writer& out, int32_t count_code, int32_t value_code, int32_t element) {
    const int32_t share = shares_ ? std::clamp(shares_[element], 0, left_) : left_;
    out.integer(count_code, share, 6);
    for (int32_t i = 0; i < share; ++i) out.real(value_code, *values_++);
    left_ -= share;
  }

 private:
  const double* values_;
  int32_t left_;
  const int32_t* shares_;
};

// The written file's style of the name: the OBJECTS section holds only
// "STANDARD". A handle from the file the drawing came from would name
// nothing in it, or another object.
uint32_t writtenStyleHandle(const mline_ent& mline) {
  const std::string_view standard = "STANDARD";
  const std::string_view name = mline.style;
  const bool is_standard =
      name.empty() || std::equal(name.begin(), name.end(), standard.begin(), standard.end(),
                                 [](char a, char b) { return std::toupper(a) == b; });
  return is_standard ? kv::dxf::kStandardMlstyleHandle : 0;
}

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
  out.hex(340, writtenStyleHandle(*mline));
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
    // A vertex made without elements holds one set of values.
    const bool by_element = vertex.nelems > 0;
    ValuesWritten params(vertex.params, vertex.nparams, by_element ? vertex.elem_nparams : nullptr);
    ValuesWritten fills(vertex.fill, vertex.nfill, by_element ? vertex.elem_nfill : nullptr);
    const int32_t elements = by_element ? std::min(vertex.nelems, kMlineParams) : 1;
    for (int32_t element = 0; element < elements; ++element) {
      params.write(out, 74, 41, element);
      fills.write(out, 75, 42, element);
    }
  });
  return 0;
}

}  // extern "C"
