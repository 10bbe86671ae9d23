#pragma once
// What the page dialogs look up: a "Printing" setting of the program's state, the sketch
// in a window and a form's layout.

#include <cstdint>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_form_layout.h"
#include "app/model/sketch_window.h"

namespace vorn {

inline std::int32_t printing(const ProgramState& state, Setting<std::int32_t> key) {
  return state.VornwinRegistry->Integer(key);
}

// Null when the window or its instance has no sketch.
inline TSketchFile* sketchOf(SketchWindow* window) {
  WindowInstance* instance = window ? window->Instance() : nullptr;
  return instance && instance->Block ? instance->Block->SketchFile : nullptr;
}

inline TSketchFormLayout formOf(std::int32_t id) {
  TSketchFormLayout layout;
  LoadSketchFormLayout(id, &layout);
  return layout;
}

}  // namespace vorn
