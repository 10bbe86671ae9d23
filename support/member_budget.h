#pragma once
// The members one top-level insert reaches, over its array's cells and its
// nested inserts, nested inserts counted too. A file of a few hundred bytes
// can ask for a billion (an array of 30,000 by 30,000 cells, a block
// inserting the next twice over thirty levels). Past one member for every
// 4 by 4 pixels of the device the members crowd into a solid patch, or lie on
// one another: a walk stops there.

#include <algorithm>
#include <cstdint>

namespace vorn {

class MemberBudget {
 public:
  MemberBudget(std::int32_t device_width, std::int32_t device_height)
      : left_(std::max<std::int64_t>(
            kFewest, std::int64_t{std::max(device_width, 0)} * std::max(device_height, 0) / 16)) {}
  // False once the bound is reached; the caller then walks no more.
  bool take() {
    if (left_ == 0) {
      cut_short_ = true;
      return false;
    }
    --left_;
    return true;
  }
  bool cutShort() const { return cut_short_; }

 private:
  static constexpr std::int64_t kFewest = 4096;
  std::int64_t left_;
  bool cut_short_ = false;
};

}  // namespace vorn
