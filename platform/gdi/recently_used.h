#pragma once
// Values kept by a key of bytes up to a number of bytes; past it, the least recently
// used go first. `Value::bytes()` is what a value holds beyond its own size.

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace gdi {

// Adds the bytes of a value of fixed size to a key.
template <typename Value>
void appendKey(std::string& key, const Value& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename Value>
class RecentlyUsed {
 public:
  explicit RecentlyUsed(std::size_t bytesKept) : bytesKept_(bytesKept) {}

  const Value* find(std::string_view key) {
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->value;
  }

  // `key` is not kept yet.
  const Value& keep(std::string key, Value value) {
    entries_.push_front(Entry{std::move(key), std::move(value)});
    bytes_ += cost(entries_.front());
    byKey_.emplace(entries_.front().key, entries_.begin());
    while (bytes_ > bytesKept_ && entries_.size() > 1) {
      bytes_ -= cost(entries_.back());
      byKey_.erase(entries_.back().key);
      entries_.pop_back();
    }
    return entries_.front().value;
  }

  void clear() {
    byKey_.clear();
    entries_.clear();
    bytes_ = 0;
  }

 private:
  struct Entry {
    std::string key;
    Value value;
  };

  static std::size_t cost(const Entry& entry) {
    // A list node and a slot of the index, roughly.
    constexpr std::size_t kBookkeeping = 96;
    return sizeof(Entry) + kBookkeeping + entry.key.size() + entry.value.bytes();
  }

  std::size_t bytesKept_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string_view, typename std::list<Entry>::iterator> byKey_;
};

}  // namespace gdi
