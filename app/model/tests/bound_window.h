#pragma once
// A sketch window as the model sees it, standing in for the sketch window itself: it
// holds the instance binding it to its sketch.

#include "app/model/sketch_window.h"

class BoundWindow final : public vorn::SketchWindow {
 public:
  explicit BoundWindow(vorn::ProgramState& state) : instance(state) {}
  vorn::WindowInstance* Instance() override { return &instance; }
  void RefreshScreen2Click() override {}

  vorn::WindowInstance instance;
};
