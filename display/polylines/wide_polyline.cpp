// The entry of 2D polylines with wide or thick sides.

#include "display/polylines/polyline_parts.h"

namespace kvview {

// The bands and boxes of wide and thick sides are not drawn yet; such a
// polyline shows its centre line.
void drawWidePolyline(scrn_glb* context, const entity& record, const polyline_ent& polyline) {
  draw2dPolyline(context, record, polyline);
}

}  // namespace kvview
