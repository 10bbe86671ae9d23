#pragma once
// Finished metafiles behind their handles: the bytes of the Windows or enhanced metafile.

#include "platform/gdi/object_table.h"
#include "platform/gdi/objects.h"

#include <cstdint>
#include <vector>

namespace gdi {

template <DWORD Type>
struct MetafileBits final : Object {
  static bool is(DWORD type) { return type == Type; }
  explicit MetafileBits(std::vector<std::uint8_t> bits) : Object(Type), bits(std::move(bits)) {}
  const std::vector<std::uint8_t> bits;
};

using Metafile = MetafileBits<OBJ_METAFILE>;
using EnhMetafile = MetafileBits<OBJ_ENHMETAFILE>;

}  // namespace gdi
