#pragma once
// Keys spread over the slots of an open-addressed table: nearby keys, such as
// neighbouring cells or vertices numbered on by one, land far apart, so that
// they do not fill runs of slots.

#include <cstdint>

namespace kv {

inline uint64_t mixedBits(uint64_t key) {
  key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9ULL;
  key = (key ^ (key >> 27)) * 0x94d049bb133111ebULL;
  return key ^ (key >> 31);
}

}  // namespace kv
