// Appending a generator's vertices, and taking them back after a failure.

#include "kernel/lists/vertex_appender.h"

#include "kernel/lists/vertex_records.h"

namespace kv {

VertexAppender::VertexAppender(list_hdr* list, int32_t datatype)
    : list_(list), datatype_(datatype), cursor_(list->current), countBefore_(list->count) {}

bool VertexAppender::add(int32_t seqnr, double x, double y, double z) {
  return addRecord(list_, LL_TAIL, newPointRecord(datatype_, {x, y, z}, seqnr), datatype_);
}

void VertexAppender::takeBack() {
  while (list_->count > countBefore_)
    if (!ll_delete_item(list_, LL_TAIL, LL_TAIL)) break;
  list_->current = cursor_;
}

}  // namespace kv
