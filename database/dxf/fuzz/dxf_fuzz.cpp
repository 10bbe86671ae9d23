// Reads any bytes as a DXF file into a new drawing.

#include "database/kvdata.h"
#include "database/kvdxf.h"
#include "platform/stream/fuzz/scratch_file.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = vfuzz::scratchFile(std::span(data, size), ".dxf");
  data_area* drawing = kv_create_data_area();
  if (FILE* file = kv_dxf_open(path.c_str(), 0)) {
    kv_dxfi_load_dxf_file(file, drawing);
    kv_dxf_close(file);
  }
  kv_purge_data_area(drawing);
  return 0;
}
