#pragma once
// The sketch of a sketch window, as far as the model reads it.

#include <cstdint>

#include "app/model/unit_tables.h"

namespace vorn {

class TDrawableSketchPage;

class TSketchFile {
 public:
  // Unit code of the sketch's lengths: feet or metres.
  std::int32_t Measurement = kUnitFeet;
  TDrawableSketchPage* CurrentPage = nullptr;
};

// The unit of the active sketch window's sketch; feet when no sketch window is active.
std::int32_t ActiveSketchUnit();

}  // namespace vorn
