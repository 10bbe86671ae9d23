#pragma once
// Side labels on every vertex of an area's outline, as the polyline command leaves
// them: each a dimension label owned by its vertex's node, in the page's texts.

#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/list_walk.h"

inline void LabelSides(const vorn::TDrawableArea& area, vorn::TTextList& texts) {
  for (list_item* item : vorn::ListItems(vorn::GeometryOf<polyline_ent>(area.Outline)->vertices)) {
    auto* label = new vorn::TWindowsDimension;
    label->SetOwner(item);
    label->FormatDimension();
    texts.SetVertexLabel(static_cast<entity*>(item->data), texts.Append(label));
  }
}
