// The context's colour and fill settings are restored after every record
// and after the interior.

#include "display/wide/record_painter.h"

#include "display/kvattrib.h"
#include "display/kvface.h"
#include "display/kvrender.h"
#include "display/render/viewport_walk.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <array>
#include <cmath>

namespace kvview {

namespace {

// Makes the colour current for the life of the object, and gives back the
// colour and fill settings the drawing found.
class ColourScope {
 public:
  ColourScope(scrn_glb* context, int32_t color)
      : context_(context),
        color_(context->color),
        fill_style_(context->fill_style),
        fill_color_(context->fill_color) {
    kv_set_current_color(context, color);
  }
  ~ColourScope() {
    context_->color = color_;
    kv_setfillstyle(context_, fill_style_, fill_color_);
  }
  ColourScope(const ColourScope&) = delete;
  ColourScope& operator=(const ColourScope&) = delete;

 private:
  scrn_glb* context_;
  int32_t color_, fill_style_, fill_color_;
};

pnt_3d sideMiddle(const pnt_3d& a, const pnt_3d& b) {
  const line_3d side{a, b};
  pnt_3d middle;
  kv_mplinespace(&side, &middle);
  return middle;
}

// The point at the fraction along the edge; its start when it has no length.
pnt_3d along(const pnt_3d& from, const pnt_3d& to, double fraction) {
  if (kv_samepnt3d(&from, &to)) return from;
  ple_3d line{};
  kv_lineeqspace(&from, &to, &line);
  pnt_3d point;
  kv_get_point_on_line(&line, fraction, &point);
  return point;
}

bool collapsed(const std::array<pnt_3d, 8>& c) {
  return kv_samepnt3d(&c[0], &c[3]) && kv_samepnt3d(&c[1], &c[2]);
}

void drawFace(scrn_glb* context, const std::array<pnt_3d, 8>& c, std::array<int, 4> order,
              int32_t fill_style) {
  const std::array<pnt_3d, 4> face{c[order[0]], c[order[1]], c[order[2]], c[order[3]]};
  kv_draw_thick_pline(context, face.data(), fill_style);
}

}  // namespace

RecordPainter::RecordPainter(scrn_glb* context, vport_tbl& viewport, std::vector<Segment>* dashed)
    : context_(context), viewport_(viewport), dashed_(dashed) {}

void RecordPainter::draw(const WideRecord& record) {
  const ColourScope colour(context_, record.color);
  if (record.kind == kBandRecord)
    drawBand(record);
  else
    drawLine(record);
}

void RecordPainter::solidLine(const pnt_3d& from, const pnt_3d& to) {
  drawSegment(context_, viewport_, {from, to}, 1);
}

// Patterned while a line type is current.
void RecordPainter::edge(const pnt_3d& from, const pnt_3d& to) {
  if (context_->current_line_style_slot == 0) return solidLine(from, to);
  if (dashed_) dashed_->push_back({from, to});
}

void RecordPainter::drawLine(const WideRecord& record) {
  const auto& c = record.corners;
  edge(c[0], c[1]);
  if (!record.thick()) return;
  edge(c[4], c[5]);
  edge(c[5], c[1]);
  edge(c[4], c[0]);
}

void RecordPainter::outline(const WideRecord& record) {
  const auto& c = record.corners;
  for (std::size_t k = 0; k < 4; ++k) edge(c[k], c[(k + 1) % 4]);
  if (!record.thick()) return;
  for (std::size_t k = 4; k < 8; ++k) edge(c[k], c[4 + (k + 1) % 4]);
  for (std::size_t k = 0; k < 4; ++k) edge(c[k], c[k + 4]);
}

void RecordPainter::drawBand(const WideRecord& record) {
  if (context_->fill_mode == 0) return outline(record);
  // A band of no width is its right edge.
  if (collapsed(record.corners)) return solidLine(record.corners[0], record.corners[1]);
  const double a = record.split_start, b = record.split_end;
  if (std::fabs(a) <= KV_TOLERANCE && std::fabs(b) <= KV_TOLERANCE) return outline(record);
  const bool whole = std::fabs(a - 1.0) <= 2e-7 && std::fabs(b - 1.0) <= 2e-7;
  if (whole || record.thick()) return drawFilled(record);
  drawParts(record);
}

void RecordPainter::drawFilled(const WideRecord& record) {
  const auto& c = record.corners;
  if (collapsed(c)) return solidLine(c[0], c[1]);
  drawFace(context_, c, {0, 1, 2, 3}, 1);
  if (!record.thick()) return;
  drawFace(context_, c, {0, 1, 5, 4}, 1);
  drawFace(context_, c, {1, 2, 6, 5}, 1);
  drawFace(context_, c, {3, 2, 6, 7}, 1);
  drawFace(context_, c, {3, 0, 4, 7}, 1);
  drawFace(context_, c, {4, 5, 6, 7}, 1);
}

// The right part runs from the right edge to the line that divides the band,
// the left part from there to the left edge, each in its style and colour.
void RecordPainter::drawParts(const WideRecord& record) {
  const auto& c = record.corners;
  const pnt_3d a = along(c[0], c[3], record.split_start);
  const pnt_3d b = along(c[1], c[2], record.split_end);
  const auto part = [&](const std::array<pnt_3d, 4>& corners, int32_t fill_style, int32_t color) {
    kv_setfillstyle(context_, fill_style, color);
    kv_set_current_color(context_, color);
    kv_draw_thick_pline(context_, corners.data(), fill_style);
  };
  part({c[0], c[1], b, a}, record.fill_style_a, record.color_a);
  part({a, b, c[2], c[3]}, record.fill_style_b, record.color_b);
}

// A band gives the middle of its start edge, its left edge and the middle of
// its end edge; a line its two ends.
void RecordPainter::fillInterior(std::span<const WideRecord> records, int32_t color,
                                 int32_t fill_style) {
  const ColourScope colour(context_, color);
  std::vector<pnt_3d> world;
  std::vector<pnt_2d> views, device;
  const auto add = [&](const pnt_3d& point) {
    const pnt_3d view = viewPoint(context_, viewport_, point);
    const pnt_2d at = viewportPoint(viewport_, view.x, view.y);
    if (!device.empty() && kv_samepnt(&device.back(), &at)) return;
    world.push_back(point);
    views.push_back({view.x, view.y});
    device.push_back(at);
  };
  for (const WideRecord& record : records) {
    const auto& c = record.corners;
    if (record.kind == kLineRecord) {
      add(c[0]);
      add(c[1]);
      continue;
    }
    add(sideMiddle(c[0], c[3]));
    add(c[3]);
    add(c[2]);
    add(sideMiddle(c[1], c[2]));
  }
  if (device.size() < 3) return;
  if (fill_style == 0 && !kv_samepnt(&device.front(), &device.back())) {
    world.push_back(world.front());
    views.push_back(views.front());
    device.push_back(device.front());
  }
  const auto count = static_cast<int32_t>(device.size());
  if (context_->measuring != 1 && kv_draw_poly(context_, device.data(), count, fill_style) == 1) {
    const auto [first, second] = context_->pick_hit_index;
    if (first >= 0 && first < count && second >= 0 && second < count) {
      context_->pick_hit_points[0] = world[static_cast<std::size_t>(first)];
      context_->pick_hit_points[1] = world[static_cast<std::size_t>(second)];
    }
  }
  if (context_->replaying != 1)
    kv_AddDrawList(context_, views.data(), count, context_->color, fill_style);
}

}  // namespace kvview
