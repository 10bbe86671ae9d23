// A subject and a clip polygon made ready for clipping: both counter-
// clockwise, the subject beginning outside the clip polygon.

#include "kernel/kvclip.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/vertex_records.h"

#include <initializer_list>

extern "C" int32_t kv_orient_clip_polygon(list_hdr* subject, list_hdr* clip) {
  if (!subject || !clip || !subject->head || !clip->head) return 40;
  for (list_hdr* polygon : {subject, clip})
    if (const int32_t error = kv_orderpolygonl(2, polygon)) return error;

  const int32_t datatype = ll_get_datatype(subject);
  const auto inside = [&](const list_item* item) {
    const pnt_3d p = kv::pointOf(item->data, datatype);
    const pnt_2d point{p.x, p.y};
    return kv_inonpolygonl(&point, clip) == 1;
  };
  if (!inside(subject->head)) return 0;
  for (list_item* item = subject->head; item != subject->tail;) {
    item = item->next;
    if (inside(item)) continue;
    subject->current = item;
    ll_rearrange_list(subject, 0);
    return 0;
  }
  return 1;
}
