#pragma once
// The buffer of area copies that every sketch window cuts and copies into and pastes
// from. The frame's windows own it, so that it lasts as long as the windows share it.

#include <cstdint>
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
  // A copy of an area of a sketch drawn in the unit.
  BufferedArea(const TArea& source, std::int32_t unit);
  // A copy of a buffered area for a sketch of the terms' unit: its entities and labels
  // scaled by the factor between the units, its side labels worded and its size measured
  // in that unit.
  BufferedArea(BufferedArea& source, const SurveyTerms& terms);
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

  // The unit of the sketch the area was drawn in.
  std::int32_t Unit() const { return unit_; }

 private:
  void copy(const TArea& source);
  void link(bool on);

  std::int32_t unit_;
  std::vector<TStListNode*> sideLabels_;
};

struct AreaBuffer {
  std::vector<std::unique_ptr<BufferedArea>> Areas;
};

}  // namespace vorn
