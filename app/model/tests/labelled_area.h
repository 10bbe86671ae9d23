#pragma once
// Side labels on every vertex of an area's outline, as the polyline command leaves
// them: each a dimension label owned by its vertex's node, in the page's texts.

#include "app/model/call_template.h"
#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_page.h"

inline void LabelSides(const vorn::TDrawableArea& area, vorn::TSketchPage& page) {
  for (list_item* item : vorn::ListItems(vorn::GeometryOf<polyline_ent>(area.Outline)->vertices)) {
    auto* label = new vorn::TWindowsDimension;
    label->SetOwner(item);
    label->FormatDimension(vorn::TermsOf(*page.Owner));
    page.TextList.SetVertexLabel(static_cast<entity*>(item->data), page.TextList.Append(label));
  }
}
