#pragma once
// A set of addresses built once and then only asked: one sorted block, looked up by
// halving, where a node-based set would allocate for every address.

#include <algorithm>
#include <utility>
#include <vector>

namespace vorn {

class AddressSet {
 public:
  explicit AddressSet(std::vector<const void*> addresses) : addresses_(std::move(addresses)) {
    std::sort(addresses_.begin(), addresses_.end());
  }
  bool contains(const void* address) const {
    return std::binary_search(addresses_.begin(), addresses_.end(), address);
  }

 private:
  std::vector<const void*> addresses_;
};

}  // namespace vorn
