// Point chains through the render primitives' transforms.

#include "display/curves/point_chains.h"

#include "display/kvrender.h"
#include "display/render/device_polyline.h"
#include "display/render/segments.h"
#include "display/render/viewport_walk.h"
#include "display/transforms/view_rules.h"

#include <vector>

namespace kvview {
namespace {

// An icon inserted a thousand times draws its curves a thousand times: a chain's
// points go into buffers kept from one chain to the next, each with room for the
// chain's points and the one that closes it, which grow but are never cleared. Out of
// line, so that the thread's buffers are looked up once a chain: inlined, the look-up
// (a call in a shared library) came back for every point.
struct ChainBuffers {
  std::vector<pnt_2d> view, device;
};

[[gnu::noinline]] ChainBuffers& chainBuffers(std::size_t points) {
  thread_local ChainBuffers buffers;
  if (buffers.view.size() <= points) {
    buffers.view.resize(points + 1);
    buffers.device.resize(points + 1);
  }
  return buffers;
}

}  // namespace

void drawChain(scrn_glb* context, vport_tbl& viewport, std::span<const pnt_3d> points, bool closed,
               int32_t fill_style) {
  if (points.empty()) return;
  const std::size_t size = points.size();
  ChainBuffers& buffers = chainBuffers(size);
  pnt_2d* view = buffers.view.data();
  pnt_2d* device = buffers.device.data();
  viewChain(context, viewport, points, {view, size});
  for (std::size_t i = 0; i < size; ++i) device[i] = viewportPoint(viewport, view[i].x, view[i].y);
  if (context->measuring == 1) return;
  if (closed) {
    view[size] = view[0];
    device[size] = device[0];
  }
  const auto count = static_cast<int32_t>(closed ? size + 1 : size);
  if (kv_device_polyline(context, device, count, context->color) == 1) {
    const std::size_t first = static_cast<std::size_t>(context->pick_hit_index[0]) % points.size();
    const std::size_t second = static_cast<std::size_t>(context->pick_hit_index[1]) % points.size();
    context->pick_hit_points[0] = points[first];
    context->pick_hit_points[1] = points[second];
  }
  if (fill_style != 0) kv_fill_poly(context, device, count, fill_style);
  if (context->replaying != 1) kv_AddDrawList(context, view, count, context->color, fill_style);
}

// The chain's ends are viewed and booked at once, each shared end once.
void drawChords(scrn_glb* context, vport_tbl& viewport, std::span<const pnt_3d> points) {
  if (points.size() < 2) return;
  const std::span<pnt_2d> views(chainBuffers(points.size()).view.data(), points.size());
  viewChain(context, viewport, points, views);
  drawViewChords(context, viewport, points, views);
}

void drawRisers(scrn_glb* context, vport_tbl& viewport, const ExtrudedOutline& outline) {
  for (std::size_t i = 0; i < outline.raised.size(); ++i)
    drawSegment(context, viewport, {outline.base[i], outline.raised[i]}, 1);
}

void bookOutline(scrn_glb* context, vport_tbl& viewport, const ExtrudedOutline& outline) {
  for (const auto* copy : {&outline.base, &outline.raised})
    for (const pnt_3d& point : *copy) viewPoint(context, viewport, point);
}

}  // namespace kvview
