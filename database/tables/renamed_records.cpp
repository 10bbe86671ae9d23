// The count of names changed in place.

#include "database/tables/renamed_records.h"

#include "kernel/kvlist.h"

#include <atomic>
#include <cstring>

namespace kv {
namespace {

// Holds one atomic count for the whole process, which renameRecord raises after a copy that
// altered the field.
std::atomic<uint64_t> renamed{0};

}  // namespace

uint64_t renamedRecords() { return renamed.load(std::memory_order_acquire); }

void noteRenamedRecords() { renamed.fetch_add(1, std::memory_order_acq_rel); }

void renameRecord(char (&field)[32], const char* name) {
  char before[sizeof field];
  std::memcpy(before, field, sizeof field);
  kv_strcpy(field, sizeof field, name);
  // Compares the stored bytes before and after, not the name passed in, so writing the same name
  // again is not counted.
  if (std::memcmp(before, field, sizeof field) != 0) noteRenamedRecords();
}

}  // namespace kv
