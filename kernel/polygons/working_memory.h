#pragma once
// Memory for the working lists of the polygon overlay and the Boolean
// operations. On large polygons the pages that the C library gives back to
// the system after a call, and faults in again on the next, cost more than
// the work itself; so each thread keeps one block from call to call, hands it
// out without freeing anything during the call, and grows it after a call
// that needed more.

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace kv {

// While a scope lives, workingMemory() hands out of its thread's block. A
// scope opened within another leaves it as it is. Whatever was made from the
// working memory must be gone before the scope ends.
class WorkingMemoryScope {
 public:
  WorkingMemoryScope();
  ~WorkingMemoryScope();
  WorkingMemoryScope(const WorkingMemoryScope&) = delete;
  WorkingMemoryScope& operator=(const WorkingMemoryScope&) = delete;

 private:
  bool outermost_;
};

// The working memory of the thread's open scope; new and delete outside one.
std::pmr::memory_resource* workingMemory();

// A list made from the working memory.
template <class T>
std::pmr::vector<T> workingList(std::size_t size = 0) {
  return std::pmr::vector<T>(size, workingMemory());
}

}  // namespace kv
