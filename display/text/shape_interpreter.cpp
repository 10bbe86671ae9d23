// The shape interpreter: runs the pen records of a glyph or shape. The pen
// moves in font units scaled by glyph_scale * x_scale alike in x and y, so
// that the width factor scales whole characters and arcs stay circular.
//
// Records that would misbehave are refused: a direction code above 15 and a
// scale factor of 0 do nothing, and a sub-glyph that is already running is
// not run again, which bounds the nesting by the 260 codes. A glyph stops
// after kMostRecords records, sub-glyphs' included: nine glyphs each calling
// the next ten times ask for a billion, where the largest glyph of a real
// font runs a few hundred.

#include "display/kvtext.h"
#include "display/text/glyph_output.h"

#include "kernel/kvcircle.h"
#include "kernel/support/angles.h"

#include <bitset>
#include <cmath>
#include <cstdint>

namespace kvview {
namespace {

constexpr double kTurnTolerance = 3.61e-5;
constexpr int32_t kMostRecords = 65536;

enum Opcode : int32_t {
  OctantArc = 1,
  Vector = 2,
  Displacement = 3,
  Stack = 4,
  Pen = 5,
  Scale = 6,
  DisplacementStep = 8,
  BulgeArc = 9,
  SubGlyph = 11,
  FractionalArc = 13,
  BulgeStep = 14,
  VerticalOnly = 15
};

constexpr pnt_2d kDirections[16] = {{1, 0},  {1, 0.5},  {1, 1},  {0.5, 1},   {0, 1},   {-0.5, 1},
                                    {-1, 1}, {-1, 0.5}, {-1, 0}, {-1, -0.5}, {-1, -1}, {-0.5, -1},
                                    {0, -1}, {0.5, -1}, {1, -1}, {1, -0.5}};

using Running = std::bitset<KV_SHAPE_CODES>;

int signedByte(const uint8_t* data, int k) { return static_cast<int8_t>(data[k]); }

pnt_2d polar(pnt_2d centre, double radius, double degrees) {
  return {centre.x + radius * std::cos(degrees * vorn::kRadiansPerDegree),
          centre.y + radius * std::sin(degrees * vorn::kRadiansPerDegree)};
}

class Interpreter {
 public:
  Interpreter(scrn_glb* context, list_hdr** table)
      : c_(context), table_(table), strokes_(GlyphStrokes::of(context)) {
    findScale();
  }

  void run(int32_t code, pnt_3d* pen) {
    if (code < 0 || code >= KV_SHAPE_CODES || running_[code]) return;
    const list_hdr* list = table_[code];
    if (!list) return;
    running_.set(code);
    // The pen is kept here and given back when a sub-glyph runs and at the end.
    pnt_2d p{pen->x, pen->y};
    const list_item* item = list->head;
    for (int32_t n = list->count; n > 0 && item && records_left_ > 0; --n, item = item->next) {
      --records_left_;
      p = record(pen, p, item->datatype, static_cast<const uint8_t*>(item->data));
    }
    pen->x = p.x;
    pen->y = p.y;
    running_.reset(code);
  }

 private:
  // glyph_scale * x_scale, found again whenever a record changes x_scale: nothing else
  // changes either while a glyph runs.
  void findScale() { scale_ = c_->glyph_scale * c_->x_scale; }
  double s() const { return scale_; }

  // The pen after the record.
  pnt_2d record(pnt_3d* pen, pnt_2d p, int32_t opcode, const uint8_t* data) {
    if (c_->skip_next_record == 1) {
      c_->skip_next_record = 0;
      return p;
    }
    if (!data && opcode != VerticalOnly) return p;
    // The records of nearly every stroke of a glyph, taken without a call, the commonest
    // first.
    if (opcode == Displacement)
      return displacement(p, signedByte(data, 0), signedByte(data, 1), opcode);
    switch (opcode) {
      case Vector: return vector(p, data);
      case Displacement:
      case DisplacementStep:
        return displacement(p, signedByte(data, 0), signedByte(data, 1), opcode);
      case Pen: c_->pen_down = data[0]; return p;
      default: return step(pen, p, opcode, data);
    }
  }

  // The pen after one of the other records.
  pnt_2d step(pnt_3d* pen, pnt_2d p, int32_t opcode, const uint8_t* data) {
    switch (opcode) {
      case OctantArc: return octantArc(p, data);
      case Stack: return stack(p, data[0] != 0);
      case Scale:
        if (data[1] == 0) return p;
        if (data[0] == 3)
          c_->x_scale /= data[1];
        else
          c_->x_scale *= data[1];
        findScale();
        return p;
      case BulgeArc:
      case BulgeStep: return bulgeArc(p, data);
      case SubGlyph:
        pen->x = p.x;
        pen->y = p.y;
        run(data[0], pen);
        return {pen->x, pen->y};
      case FractionalArc: return fractionalArc(p, data);
      case VerticalOnly:
        c_->skip_next_record = (c_->font_modes == 2 && c_->vertical_text == 1) ? 0 : 1;
        return p;
      default: return p;
    }
  }

  pnt_2d vector(pnt_2d p, const uint8_t* data) {
    if (data[0] > 15) return p;
    const pnt_2d unit = kDirections[data[0]];
    return segment(p, {p.x + unit.x * data[1] * s(), p.y + unit.y * data[1] * s()});
  }

  [[gnu::always_inline]] pnt_2d segment(pnt_2d from, pnt_2d to) {
    if (strokes_)
      strokes_->segment(from, to);
    else
      glyphSegment(c_, nullptr, from, to);
    return to;
  }

  pnt_2d displacement(pnt_2d p, int dx, int dy, int32_t opcode) {
    if (opcode == DisplacementStep && dx == 0 && dy == 0) return p;
    return segment(p, {p.x + s() * dx, p.y + s() * dy});
  }

  pnt_2d stack(pnt_2d p, bool pop) {
    pnt_2d* entries = c_->pen_stack;
    if (!pop) {
      for (int k = 3; k > 0; --k) entries[k] = entries[k - 1];
      entries[0] = p;
      return p;
    }
    const pnt_2d top = entries[0];
    for (int k = 0; k < 3; ++k) entries[k] = entries[k + 1];
    entries[3] = {0.0, 0.0};
    return top;
  }

  // An arc whose start lies on the pen at angle a from its centre, sweeping w
  // degrees (clockwise when asked); the pen moves to its end.
  pnt_2d arcFromPen(pnt_2d p, double radius, double a, double w, bool clockwise) {
    const pnt_2d centre = polar(p, radius, a + 180.0);
    const double start = clockwise ? a - w : a;
    glyphArc(c_, strokes_, centre, radius, start, w);
    return polar(centre, radius, clockwise ? a - w : a + w);
  }

  pnt_2d octantArc(pnt_2d p, const uint8_t* data) {
    const double w = (data[2] == 0 ? 8 : data[2]) * 45.0;
    double a = data[1] * 45.0;
    if (std::fabs(a - 360.0) <= kTurnTolerance) a = 0.0;
    return arcFromPen(p, s() * data[0], a, w, data[3] != 0);
  }

  pnt_2d fractionalArc(pnt_2d p, const uint8_t* data) {
    const double a = data[4] * 45.0 + data[0] * 45.0 / 256.0;
    double w = (data[5] == 0 ? 8 : data[5]) * 45.0 + data[1] * 45.0 / 256.0;
    while (w > 360.0 + kTurnTolerance) w -= 360.0;
    const double radius = s() * (256 * data[2] + data[3]);
    return arcFromPen(p, radius, a, w, data[6] == 1);
  }

  pnt_2d bulgeArc(pnt_2d p, const uint8_t* data) {
    const pnt_2d e{p.x + s() * signedByte(data, 0), p.y + s() * signedByte(data, 1)};
    const int bulge = signedByte(data, 2);
    if (bulge == 0) return segment(p, e);
    const pnt_2d m{(p.x + e.x) / 2, (p.y + e.y) / 2};
    const double half = std::hypot(e.x - p.x, e.y - p.y) / 2;
    const double height = s() * std::abs(bulge);
    double start, end, radius;
    pnt_2d centre;
    if (std::fabs(height - half) <= (height + 1.0) * KV_TOLERANCE) {
      centre = m;
      radius = half;
      start = std::atan2(p.y - m.y, p.x - m.x) * vorn::kDegreesPerRadian;
      end = std::atan2(e.y - m.y, e.x - m.x) * vorn::kDegreesPerRadian;
      if (bulge < 0) std::swap(start, end);
    } else {
      const double chord = std::atan2(e.y - p.y, e.x - p.x) * vorn::kDegreesPerRadian;
      const pnt_2d crown = polar(m, height, bulge > 0 ? chord - 90.0 : chord + 90.0);
      arc_2d arc{};
      if (kv_arc_3pnts(&p, &crown, &e, &arc) != 0) return segment(p, e);
      centre = {arc.cx, arc.cy};
      radius = arc.radius;
      start = arc.start_angle * vorn::kDegreesPerRadian;
      end = arc.end_angle * vorn::kDegreesPerRadian;
    }
    double sweep = std::fmod(end - start, 360.0);
    if (sweep <= 0.0) sweep += 360.0;
    glyphArc(c_, strokes_, centre, radius, start, sweep);
    return e;
  }

  scrn_glb* c_;
  list_hdr** table_;
  GlyphStrokes* strokes_;
  double scale_ = 0.0;
  Running running_;
  int32_t records_left_ = kMostRecords;
};

}  // namespace
}  // namespace kvview

extern "C" {

void kv_draw_shape(scrn_glb* context, list_hdr** table, int32_t code, pnt_3d* pen) {
  if (!context || !table || !pen) return;
  kvview::Interpreter(context, table).run(code, pen);
}

}  // extern "C"
