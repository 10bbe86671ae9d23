#pragma once
// The bytes the process holds from the allocator: AddressSanitizer's own count in the
// sanitizer build, whose allocator glibc's statistics do not see, and glibc's otherwise.

#include <cstddef>

#include <malloc.h>

#include "support/address_sanitizer.h"

#ifdef VORN_ADDRESS_SANITIZER
// The sanitizer runtime's own; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vorn {

inline std::size_t HeapBytesInUse() {
#ifdef VORN_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace vorn
