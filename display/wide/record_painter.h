#pragma once
// Wide records drawn into the viewport being walked: lines, band outlines,
// filled bands and boxes, bands filled in two parts, and the interior of a
// filled outline.

#include "display/render/segments.h"
#include "display/wide/wide_records.h"

#include <span>
#include <vector>

namespace kvview {

class RecordPainter {
 public:
  // Lines that follow a dash pattern walk every viewport themselves: they
  // are handed to `dashed` (null once they were collected) to be drawn after
  // the walk.
  RecordPainter(scrn_glb* context, vport_tbl& viewport, std::vector<Segment>* dashed);

  void draw(const WideRecord& record);
  // The polygon through the records' left edges, in the colour and style.
  void fillInterior(std::span<const WideRecord> records, int32_t color, int32_t fill_style);

 private:
  void drawLine(const WideRecord& record);
  void drawBand(const WideRecord& record);
  void drawFilled(const WideRecord& record);
  void drawParts(const WideRecord& record);
  void outline(const WideRecord& record);
  void edge(const pnt_3d& from, const pnt_3d& to);
  void solidLine(const pnt_3d& from, const pnt_3d& to);

  scrn_glb* context_;
  vport_tbl& viewport_;
  std::vector<Segment>* dashed_;
};

}  // namespace kvview
