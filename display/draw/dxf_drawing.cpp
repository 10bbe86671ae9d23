// A DXF file loaded into the context's drawing and drawn as the file means
// it. The context takes the drawing's layers and line types into its slots
// before the draw, as a layer without a slot is never drawn and a line type
// without one is drawn continuous, and its fill mode is the drawing's
// FILLMODE.

#include "display/kvattrib.h"
#include "display/kvdraw.h"
#include "display/kvview.h"

#include "database/kvdata.h"
#include "database/kvdxf.h"

namespace {

// A load that fails answers with a code of its own, apart from a drawn file.
constexpr int32_t kNotLoaded = 3;
// So does a drawing with more layers than the context has slots for.
constexpr int32_t kLayersLeftOut = 4;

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
  const bool every_layer =
      kv_assign_layer(context, "KV_ALL") == ll_get_list_count(context->drawing->layer_list);
  kv_assign_line_style(context, "KV_ALL");
  kv_set_fillmode(context, kv_get_sys_fillmode(context->drawing));
  const int32_t drawn = kv_draw_it(context);
  if (drawn != 0) return drawn;
  return every_layer ? 0 : kLayersLeftOut;
}
