// Side labels follow the vertices they are linked to.

#include "app/model/label_transforms.h"

#include "app/model/drawable_text.h"
#include "app/model/list_walk.h"

namespace vorn {
namespace {

// Vertices without a linked label are passed over, and with no current text list nothing is
// visited. The polyline pointer is read at once and must not be null.
template <typename Visit>
void forEachVertexLabel(const entity* polyline, Visit visit) {
  if (polyline->entity_type != ENTITY_POLYLINE || !polyline->geometry) return;
  for (list_item* item : ListItems(GeometryOf<polyline_ent>(polyline)->vertices)) {
    if (!item->data) continue;
    if (TStListNode* node = VertexLabelNode(static_cast<entity*>(item->data)))
      visit(*static_cast<TDrawableWindowsText*>(node->Data));
  }
}

}  // namespace

void OffsetPolylineLabels(const entity* polyline, const pnt_2d& offset) {
  forEachVertexLabel(polyline, [&](TDrawableWindowsText& label) { label.Align(offset); });
}

// Rotate turns each label's position about the centre and adds the angle to its own rotation, so
// it keeps its slant relative to the side.
void RotatePolylineLabels(const entity* polyline, const pnt_2d& centre, double angle) {
  forEachVertexLabel(polyline, [&](TDrawableWindowsText& label) { label.Rotate(centre, angle); });
}

}  // namespace vorn
