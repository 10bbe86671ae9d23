#pragma once
// The point-set generators append the vertices of one call at the tail of the
// caller's list. When a vertex cannot be made the call takes back what it
// appended: the items the list held before belong to the caller and stay.

#include "kernel/kvlist.h"

#include <cstdint>

namespace kv {

class VertexAppender {
 public:
  // datatype is LL_POLY_2D or LL_POLY_3D; the list is not null.
  VertexAppender(list_hdr* list, int32_t datatype);

  // Appends a vertex; false when it could not be made (the constructor has
  // shown the memory-error box).
  bool add(int32_t seqnr, double x, double y, double z = 0.0);

  // Removes and frees the items appended at the tail since the appender was
  // made, by it or by a function it was made for, and puts the list's cursor
  // back where it was.
  void takeBack();

 private:
  list_hdr* list_;
  int32_t datatype_;
  list_item* cursor_;
  int32_t countBefore_;
};

}  // namespace kv
