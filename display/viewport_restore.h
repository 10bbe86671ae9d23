#pragma once
// Puts a kept viewport record's view values back after a draw that changed
// them (printing, the print preview); the lists the record owns stay those it
// has now, as the draw may have changed them.
//
// Header-only: it touches nothing but the record, so kvview's printing and
// the tool library's preview each compile this one definition and no C++
// crosses a library's flat interface.

#include "database/kvtable.h"

#include <algorithm>
#include <iterator>

namespace kvview {

inline void restoreViewValues(vport_tbl& viewport, const vport_tbl& kept) {
  list_hdr* frozen_layers = viewport.frozen_layers;
  list_hdr* line_widths = viewport.line_widths;
  list_hdr entity_lists[KV_VPORT_ENTITY_LISTS];
  std::copy(std::begin(viewport.entity_lists), std::end(viewport.entity_lists), entity_lists);
  viewport = kept;
  viewport.frozen_layers = frozen_layers;
  viewport.line_widths = line_widths;
  std::copy(std::begin(entity_lists), std::end(entity_lists), viewport.entity_lists);
}

}  // namespace kvview
