// Reads any bytes as a native drawing file into a new drawing and its screen context.

#include "database/kvdata.h"
#include "database/kvscreen.h"
#include "database/kvstore.h"
#include "platform/stream/fuzz/scratch_file.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = vfuzz::scratchFile(std::span(data, size), ".kvs");
  data_area* drawing = kv_create_data_area();
  scrn_glb* context = kv_create_scrn_glb();
  kv_read_kvstore(path.c_str(), drawing, context);
  kv_purge_scrn_glb(context);
  kv_purge_data_area(drawing);
  return 0;
}
