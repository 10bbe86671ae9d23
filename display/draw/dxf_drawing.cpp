// A DXF file loaded into the context's drawing and drawn.

#include "display/kvdraw.h"
#include "display/kvview.h"

#include "database/kvdata.h"
#include "database/kvdxf.h"

namespace {

// A load that fails answers with a code of its own, apart from a drawn file.
constexpr int32_t kNotLoaded = 3;

}  // namespace

extern "C" int32_t kv_draw_dxf_file(scrn_glb* context, const char* file_name) {
  if (!context || !context->drawing) return 2;
  FILE* file = file_name ? kv_dxf_open(file_name, 0) : nullptr;
  if (!file) return 1;
  const int32_t loaded = kv_dxfi_load_dxf_file(file, context->drawing);
  kv_dxf_close(file);
  if (loaded != DXF_LOADED) return kNotLoaded;
  kv_set_up_screen(context);
  if (!context->drawing->entities) return 2;
  return kv_draw_it(context);
}
