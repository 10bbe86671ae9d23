#pragma once
// What an area's size label shows is read from the area's size, multiplier and sign and
// written to the label its link names. Each of these inputs set anywhere marks the area
// as due in the list it belongs to, so that the pass over a page's size labels that
// every area closed asks for writes only the labels of the areas marked since it last ran.

#include <type_traits>

namespace vorn {

class TArea;

// Marks the area as due in its list; nothing for an area in no list.
void MarkSizeLabelDue(TArea& area);

// A field of an area that its size label's text is made from. In `c ? field : 0` the
// field converts to the other branch's type: write `field.get()` there.
template <typename Value>
class SizeLabelInput {
 public:
  SizeLabelInput(TArea& area, Value value) : area_(&area), value_(value) {}
  SizeLabelInput(const SizeLabelInput&) = delete;
  SizeLabelInput& operator=(Value value) {
    value_ = value;
    MarkSizeLabelDue(*area_);
    return *this;
  }
  // The value alone: the area stays the field's own.
  SizeLabelInput& operator=(const SizeLabelInput& other) { return *this = other.value_; }
  SizeLabelInput& operator+=(Value change) { return *this = value_ + change; }
  SizeLabelInput& operator-=(Value change) { return *this = value_ - change; }

  operator Value() const { return value_; }
  Value get() const { return value_; }
  Value operator->() const requires std::is_pointer_v<Value> { return value_; }

 private:
  TArea* area_;
  Value value_;
};

}  // namespace vorn
