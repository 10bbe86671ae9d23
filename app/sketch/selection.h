#pragma once
// The selection set of a sketch window: the picked items with their grips, and the flag
// telling that a grip is being dragged to edit its item.

#include <vector>

#include "platform/win/types.h"

namespace vorn {

class TDrawableArea;
class TSketchPanel;

class TSelection {
 public:
  explicit TSelection(TSketchPanel* panel) : panel_(panel) {}

  void Clear() { Areas.clear(); }
  // Draws the grips of the selected items again after a repaint.
  void RedrawHandles() {}
  void SetWindow(HWND window) { window_ = window; }
  // The selected areas of the current page.
  std::vector<TDrawableArea*> AreasOfSelection() const { return Areas; }

  std::vector<TDrawableArea*> Areas;
  bool GripEdit = false;

 private:
  TSketchPanel* panel_;
  HWND window_ = nullptr;
};

}  // namespace vorn
