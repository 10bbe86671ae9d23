#pragma once
// The bytes the program holds from the allocator once the drawings handed to the
// program's releaser are freed: AddressSanitizer's own count in the sanitizer build,
// whose allocator glibc's statistics do not see, and glibc's otherwise.

#include <cstddef>

#include <malloc.h>

#include "app/model/drawing_releaser.h"
#include "support/address_sanitizer.h"

#ifdef VORN_ADDRESS_SANITIZER
// The sanitizer runtime's own; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

inline std::size_t AllocatedBytes() {
  vorn::DrawingReleaser::Global().Wait();
#ifdef VORN_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}
