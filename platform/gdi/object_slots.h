#pragma once
// The object table of a metafile being recorded. A pen, brush or font gets the lowest
// free index the first time it is selected and keeps it while it lives; once the program
// has deleted it, its index is deleted in the metafile too and given to the next object.
// A region gets the lowest free index for the records that select it and is deleted by
// them, its index free again at once.

#include "platform/gdi/object_table.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gdi {

class ObjectSlots {
 public:
  // `first` is the lowest index the metafile format allows.
  explicit ObjectSlots(std::uint32_t first) : first_(first) {}

  // `release` is called with every index whose object is gone before it is reused.
  using Release = std::function<void(std::uint32_t)>;

  struct Slot {
    std::uint32_t index;
    bool isNew;  // the recorder writes the object's creation before using it
  };
  Slot slotOf(const std::shared_ptr<Object>& object, const Release& release);

  // The index an object made and deleted by the recorder's own records may use.
  std::uint32_t passingIndex(const Release& release) { return first_ + freeEntry(release); }

  // How many indexes the metafile's table needs.
  std::uint32_t tableSize() const { return first_ + std::uint32_t(slots_.size()); }

 private:
  struct Entry {
    std::weak_ptr<Object> object;
    bool used = false;
  };
  std::uint32_t freeEntry(const Release& release);

  std::uint32_t first_;
  std::vector<Entry> slots_;
};

}  // namespace gdi
