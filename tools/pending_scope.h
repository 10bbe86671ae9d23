#pragma once
// The drawing's pending properties applied for one typed construction: the
// colour (action flag 0x2), line type (0x4) and layer (0x8) of the pending
// entity are the drawing's until the scope ends; then the drawing gets its
// own back, the pending entity is re-initialised and the flags cleared.

#include "database/kvdata.h"

namespace kvtools {

class PendingScope {
 public:
  // `flags` chooses the properties; the drawing's action flags by default.
  explicit PendingScope(data_area& drawing);
  PendingScope(data_area& drawing, int32_t flags);
  ~PendingScope();
  PendingScope(const PendingScope&) = delete;
  PendingScope& operator=(const PendingScope&) = delete;

  // Pen width (0x40) and thickness (0x1000) of the pending entity.
  void finish(entity* built) const;

 private:
  data_area& drawing_;
  int32_t flags_;
  int32_t colour_ = 0;
  char layer_[32] = {};
  char line_type_[32] = {};
};

}  // namespace kvtools
