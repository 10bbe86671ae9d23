#pragma once
// The sketch window as the model sees it: the instance binding the window to its
// sketch, and a redraw. The sketch window itself (app/sketch) implements it; the model
// knows only which one is active.

#include "app/model/window_instance.h"

namespace vorn {

class SketchWindow {
 public:
  SketchWindow(const SketchWindow&) = delete;
  SketchWindow& operator=(const SketchWindow&) = delete;

  // The instance binding the window to its sketch; none before the window has one.
  virtual WindowInstance* Instance() = 0;
  // Redraws the window: its instance is marked for a repaint.
  virtual void RefreshScreen2Click() = 0;

 protected:
  SketchWindow() = default;
  // A window that ends is no longer the active one.
  ~SketchWindow();
};

// The active sketch window, or none.
SketchWindow* ActiveSketchWindow();
void SetActiveSketchWindow(SketchWindow* window);

}  // namespace vorn
