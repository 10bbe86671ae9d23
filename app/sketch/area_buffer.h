#pragma once
// The buffer of area copies that every sketch window cuts and copies into and pastes
// from. The frame's windows own it, so that it lasts as long as the windows share it.

#include <memory>
#include <vector>

#include "app/model/drawable_area.h"

namespace vorn {

// A copy in the buffer. A page's texts keep the links of their own side labels only, and
// the copy outlives the page it was taken from: it holds its labels itself, the side
// labels in its outline's order, and links them to the current page's texts only while
// they are at work. They go with it, whether or not a page is current then.
class BufferedArea : public TDrawableArea {
 public:
  explicit BufferedArea(const TArea& source);
  ~BufferedArea() override;
  BufferedArea(const BufferedArea&) = delete;
  BufferedArea& operator=(const BufferedArea&) = delete;

  template <typename Action>
  void WithSideLabels(Action&& action) {
    link(true);
    try {
      action();
    } catch (...) {
      link(false);
      throw;
    }
    link(false);
  }

 private:
  void link(bool on);

  std::vector<TStListNode*> sideLabels_;
};

struct AreaBuffer {
  std::vector<std::unique_ptr<BufferedArea>> Areas;
};

}  // namespace vorn
