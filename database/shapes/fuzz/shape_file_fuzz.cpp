// Reads any bytes as a compiled shape or font file into the glyph and name tables.

#include "database/kvshape.h"
#include "platform/stream/fuzz/scratch_file.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = vfuzz::scratchFile(std::span(data, size), ".shx");
  list_hdr* shapes[KV_SHAPE_CODES] = {};
  char* names[KV_SHAPE_CODES] = {};
  kv_get_shape_table(path.c_str(), shapes, names, 0);
  kv_purge_shape_tables(shapes, names);
  return 0;
}
