// A 2D polyline with wide or thick sides: its records built, joined, raised
// by their thickness into world coordinates and drawn into every viewport.

#include "support/guarded.h"
#include "display/curves/extrusion_frame.h"
#include "display/kvattrib.h"
#include "display/kvrender.h"
#include "display/polylines/polyline_parts.h"
#include "display/render/viewport_walk.h"
#include "display/wide/band_joins.h"
#include "display/wide/record_painter.h"

#include "database/kvdata.h"
#include "kernel/kvlist.h"

namespace kvview {

namespace {

// Turns a polyline into side records, joins neighbouring sides, moves everything into world
// coordinates and paints it in the viewports. Joins may add pieces, which are kept in a list of
// their own but raised and painted like the sides. Joining has to come before raising, while the
// corners still lie in the polyline's own coordinates.
void joinAll(std::vector<WideRecord>& records, bool closed, const JoinRules& rules,
             std::vector<WideRecord>& pieces) {
  const std::size_t count = records.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t next = i + 1 < count ? i + 1 : 0;
    // A lone record is not joined to itself, and the last one meets the first only when the
    // polyline is closed.
    if (next == i || (next == 0 && !closed)) continue;
    joinBand(records[i], records[next], rules, pieces);
  }
}

// The top corners rise along the extrusion.
void raise(std::vector<WideRecord>& records, const pnt_3d& extrusion) {
  const ExtrusionFrame frame(extrusion);
  for (WideRecord& record : records)
    for (int32_t k = 0; k < record.usedCorners(); ++k) {
      pnt_3d& corner = record.corners[static_cast<std::size_t>(k)];
      // The top corner must be computed before the bottom one is overwritten, because the
      // thickness is added to z in the polyline's own coordinates. At most four corners are used,
      // so k + 4 stays within the eight.
      if (record.thick())
        record.corners[static_cast<std::size_t>(k) + 4] =
            frame.toWorld({corner.x, corner.y, corner.z + record.thickness});
      corner = frame.toWorld(corner);
    }
}

bool fillsInterior(const scrn_glb& context, const entity& record, const polyline_ent& polyline) {
  // A fill style of -1 passes this test and is replaced by the context's style in paint.
  return (polyline.flags & kFilled) && (polyline.flags & POLYLINE_CLOSED) &&
         record.fillstyle != 0 && ((record.flag & 1) || kv_get_sys_fillmode(context.drawing) == 1);
}

void paint(scrn_glb* context, const entity& record, const polyline_ent& polyline,
           const std::vector<WideRecord>& records, const std::vector<WideRecord>& pieces) {
  const bool interior = fillsInterior(*context, record, polyline);
  const int32_t fill_style = record.fillstyle == -1 ? kv_get_fillstyle(context) : record.fillstyle;
  std::vector<Segment> dashed;
  bool first = true;
  context->recording = 1;
  context->first_vport = 1;
  walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
    // Only the first viewport collects the dashed lines; otherwise each would be drawn again for
    // every further viewport.
    RecordPainter painter(context, viewport, first ? &dashed : nullptr);
    first = false;
    // The interior goes first so that the sides and join pieces are painted over it.
    if (interior) painter.fillInterior(records, record.color, fill_style);
    for (const WideRecord& side : records) painter.draw(side);
    for (const WideRecord& piece : pieces) painter.draw(piece);
  });
  context->recording = 0;
  for (const Segment& line : dashed) kv_draw_line_pat(context, &line.from, &line.to);
}

}  // namespace

void drawWidePolyline(scrn_glb* context, const entity& record, const polyline_ent& polyline) {
  std::vector<WideRecord> records;
  try {
    records = buildRecords(polyline);
  } catch (const std::bad_alloc&) {
    // Nothing has been painted yet, so running out of memory here leaves no partial drawing.
    kv_display_msg("NOMEMORY", 0, "DrawPolyLine2d");
    return;
  }
  vorn::guarded([&] {
    const JoinRules rules{kv_get_polyline_pencap(&polyline), kv_get_polyline_miterlimit(&polyline),
                          kv_get_sys_miterlimitflag(context->drawing) == 1};
    std::vector<WideRecord> pieces;
    joinAll(records, (polyline.flags & POLYLINE_CLOSED) != 0, rules, pieces);
    raise(records, record.coordsys);
    raise(pieces, record.coordsys);
    paint(context, record, polyline, records, pieces);
  });
}

}  // namespace kvview
