#pragma once
// The drawing's pending text built at an insertion point towards a direction
// point, under a pending scope already open. The built record keeps the
// pending text's style name, and the pending record, which owns its string, is
// emptied whether the text was built or not.
//
// Header-only, like the pending scope, so that the text construction machine
// and the tool library's typed builders share this one definition.

#include "display/pending_scope.h"

#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "database/kvtext.h"
#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <iterator>

namespace kvview {

inline entity* constructPendingText(data_area& drawing, const PendingScope& pending,
                                    const pnt_3d& insertion, const pnt_3d& direction) {
  text_ent& text = *drawing.spare_text;
  char style[sizeof text.name];
  std::copy(std::begin(text.name), std::end(text.name), style);
  entity* built = kv_construct_text(&drawing, &insertion, text.text, text.height, text.scalefactor,
                                    text.slantangle, text.rotangle, text.hjust, text.vjust,
                                    text.direction, &direction);
  if (built) {
    pending.finish(built);
    auto* record = static_cast<text_ent*>(built->geometry);
    kv_strcpy(record->name, sizeof record->name, style);
  }
  kv::freeRecord(text.text);
  kv_init_text_ent(&text);
  return built;
}

}  // namespace kvview
