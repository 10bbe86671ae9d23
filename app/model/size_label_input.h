#pragma once
// What an area's size label shows is read from the area's size, multiplier and sign and
// written to the label its link names. Each of these inputs set anywhere marks the area
// as due in the list it belongs to, so that the pass over a page's size labels that
// every area closed asks for writes only the labels of the areas marked since it last ran.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace vorn {

class TArea;
class TStListNode;

// Marks the area whose base the holder of an input is as due in its list; nothing for an
// area in no list.
template <typename Holder>
void MarkSizeLabelDue(Holder& holder);

// A field of an area that its size label's text is made from. In `c ? field : 0` the
// field converts to the other branch's type: write `field.get()` there. It keeps no link
// to its area, as a sketch holds thousands of areas: it is the one member of its holder,
// a base of the area, and so finds the holder at its own address and the area from it.
template <typename Value, typename Holder>
class SizeLabelInput {
 public:
  explicit SizeLabelInput(Value value) : value_(value) {}
  SizeLabelInput(const SizeLabelInput&) = delete;
  SizeLabelInput& operator=(Value value) {
    value_ = value;
    MarkSizeLabelDue(reinterpret_cast<Holder&>(*this));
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
  Value value_;
};

// The holders of the inputs, each a base of the area.
struct MultiplierInput {
  SizeLabelInput<double, MultiplierInput> Multiplier{1.0};
};
struct SizeInput {
  SizeLabelInput<double, SizeInput> SqFt{0};
};
struct SizeLabelLink {
  SizeLabelInput<TStListNode*, SizeLabelLink> SizeLabel{nullptr};
};
struct SignInput {
  SizeLabelInput<std::uint8_t, SignInput> PosNeg{1};
};

// The areas of a list whose size labels may no longer show their value, in the order they
// became due. Each area keeps its place in it, so that joining and leaving search nothing
// and allocate nothing of their own.
class SizeLabelsDue {
 public:
  SizeLabelsDue() = default;
  SizeLabelsDue(const SizeLabelsDue&) = delete;
  SizeLabelsDue& operator=(const SizeLabelsDue&) = delete;

  // The areas due; none is due afterwards.
  std::vector<TArea*> Take();

 private:
  friend class TArea;
  void add(TArea& area);
  void remove(TArea& area);

  std::vector<TArea*> areas_;  // null at the place of an area that left
  std::size_t vacant_ = 0;
};

}  // namespace vorn
