#pragma once
// A vector of plain values that keeps its first few in itself, so that a short one asks
// the heap for nothing; a longer one keeps them on the heap. The values are copied as
// bytes and never destroyed, and the room kept for them is left as it is until a value
// is put there.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace vorn {

template <class T, std::size_t Kept>
class SmallVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(Kept > 0);

 public:
  SmallVector() : data_(kept()) {}
  explicit SmallVector(std::span<const T> values) : SmallVector() { assign(values); }
  SmallVector(const SmallVector& other) : SmallVector() { assign(other.span()); }
  SmallVector(SmallVector&& other) noexcept : SmallVector() { take(other); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) assign(other.span());
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) take(other);
    return *this;
  }
  ~SmallVector() = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  std::span<T> span() { return {data_, size_}; }
  std::span<const T> span() const { return {data_, size_}; }

  // Room for the count without growing again.
  void reserve(std::size_t count) {
    if (count <= capacity_) return;
    auto room = std::make_unique_for_overwrite<T[]>(count);
    std::copy_n(data_, size_, room.get());
    heap_ = std::move(room);
    data_ = heap_.get();
    capacity_ = count;
  }
  // The value is taken by value: it may be one of the vector's own, which growing moves.
  void push_back(T value) {
    makeRoom();
    data_[size_++] = value;
  }
  // Before the value at the place.
  void insert(std::size_t at, T value) {
    makeRoom();
    std::copy_backward(data_ + at, data_ + size_, data_ + size_ + 1);
    data_[at] = value;
    ++size_;
  }
  // The values from first up to last.
  void erase(std::size_t first, std::size_t last) {
    std::copy(data_ + last, data_ + size_, data_ + first);
    size_ -= last - first;
  }
  void erase(std::size_t at) { erase(at, at + 1); }
  // Keeps the room, as a vector does.
  void clear() { size_ = 0; }

 private:
  T* kept() { return std::launder(reinterpret_cast<T*>(kept_)); }
  const T* kept() const { return std::launder(reinterpret_cast<const T*>(kept_)); }
  void makeRoom() {
    if (size_ == capacity_) reserve(2 * capacity_);
  }
  void assign(std::span<const T> values) {
    size_ = 0;
    reserve(values.size());
    std::copy(values.begin(), values.end(), data_);
    size_ = values.size();
  }
  // The other's values; the other is left empty, with the room it keeps.
  void take(SmallVector& other) {
    if (other.heap_) {
      heap_ = std::move(other.heap_);
      data_ = heap_.get();
      capacity_ = other.capacity_;
    } else {
      heap_.reset();
      data_ = kept();
      capacity_ = Kept;
      // The room whole, of a size known here, rather than a call for the values alone.
      std::memcpy(kept_, other.kept_, sizeof kept_);
    }
    size_ = other.size_;
    other.data_ = other.kept();
    other.size_ = 0;
    other.capacity_ = Kept;
  }

  alignas(T) std::byte kept_[Kept * sizeof(T)];
  std::unique_ptr<T[]> heap_;
  T* data_;  // kept_ or heap_
  std::size_t size_ = 0;
  std::size_t capacity_ = Kept;
};

}  // namespace vorn
