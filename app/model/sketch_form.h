#pragma once
// The sketch window as the model sees it: a form whose panel holds the window
// instance, and which of them is active.

#include "app/model/window_instance.h"

namespace vorn {

// The part of a sketch window's drawing panel that the model reads: the instance
// binding the window to its sketch. The panel itself is a widget of the sketch window.
class TSketchPanelBinding {
 public:
  WindowInstance Instance;
};

class TSketchForm {
 public:
  TSketchForm() = default;
  ~TSketchForm();
  TSketchForm(const TSketchForm&) = delete;
  TSketchForm& operator=(const TSketchForm&) = delete;

  // Makes this the active sketch window.
  void Activate();
  // Redraws the window: its instance is marked for a repaint.
  void RefreshScreen2Click();

  TSketchPanelBinding* Panel = nullptr;
};

// The active sketch window, or none.
TSketchForm* GetActiveSketchForm();

}  // namespace vorn
