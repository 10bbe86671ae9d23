#pragma once
// Field conversions that many entity translators share: points spread over
// three group codes, owned texts, fixed-size names, and the type record a
// writer is given.

#include "database/dxf/dxf_io.h"
#include "database/dxf/import_names.h"
#include "database/kventtypes.h"
#include "kernel/kvmath.h"
#include "kernel/support/record_alloc.h"

#include <cmath>
#include <cstring>

namespace kv::dxf {

// Groups base, base + 10 and base + 20 are x, y and z; true when the code was one of them.
inline bool readPoint(pnt_3d& point, int32_t base, int32_t code, const char* value) {
  if (code == base)
    readReal(point.x, value);
  else if (code == base + 10)
    readReal(point.y, value);
  else if (code == base + 20)
    readReal(point.z, value);
  else
    return false;
  return true;
}

// A non-empty value replaces an owned text whole; an empty one leaves it.
inline void replaceText(char*& text, const char* value) {
  if (!*value) return;
  const auto length = static_cast<int32_t>(std::strlen(value));
  char* copy = kv_create_char_array(length);
  if (!copy) return;
  std::memcpy(copy, value, length + 1);
  kv::freeRecord(text);
  text = copy;
}

// The name table `kind` keeps for the value; an empty value gives the fallback
// when there is one.
inline void copyName(int32_t kind, char (&name)[kNameLength + 1], const char* value,
                     const char* empty_gives = nullptr) {
  readName(kind, name, *value || !empty_gives ? value : empty_gives);
}

// An owned text as a writer prints it: a blank line stands for none.
inline const char* orBlank(const char* text) { return text ? text : " "; }

// A dimension's text as the writers print it: none is the empty value, which
// shows the measurement, where a blank would hide it.
inline const char* measuredText(const char* text) { return text ? text : ""; }

// The type record of an entity of the given type, or null when a writer must refuse it.
template <class Record>
const Record* typeRecord(FILE* file, const entity* record, int32_t type) {
  if (!file || !record || record->entity_type != type) return nullptr;
  return static_cast<const Record*>(record->geometry);
}

// The kind without the flags that files and the engine add to it: 32 (the
// block is this dimension's alone), 64 (ordinate along X) and 128 (text moved).
inline uint32_t dimensionKind(int32_t dimtype) {
  const uint32_t magnitude =
      dimtype < 0 ? 0u - static_cast<uint32_t>(dimtype) : static_cast<uint32_t>(dimtype);
  return magnitude & ~(32u | 64u | 128u);
}

// Above the writers' threshold of 1e-7.
inline bool notZero(double value) { return value > KV_TOLERANCE || value < -KV_TOLERANCE; }

}  // namespace kv::dxf
