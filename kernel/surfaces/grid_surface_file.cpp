// The grid-surface file of a point grid already computed.

#include <cstdio>
#include <memory>

#include "kernel/surfaces/grid_surface_records.h"
#include "kernel/kvsurface.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/surfaces/surface_output.h"

extern "C" int32_t kv_create_surface_file(list_hdr* points, int32_t row_length, int32_t rows,
                                          const char* file_name) {
  if (!points || row_length == 0 || rows == 0) return 0;
  std::unique_ptr<vstream::AtomicFile> output = kv::openSurfaceOutput(file_name);
  if (!output) {
    kv_display_msg("BADFILE", 0, "kv_create_surface_file");
    return 0;
  }
  kv::GridSurfaceWriter writer(output->stream().handle());
  writer.header(rows, row_length);
  for (const list_item* item = points->head; item; item = item->next) {
    if (!kv::holdsPoint(item->datatype)) continue;
    writer.vertex(kv::seqnrOf(item->data, item->datatype), kv::pointOf(item->data, item->datatype));
  }
  const int32_t faces = writer.faces(rows, row_length, 1);
  // A file that could not be written completely is a failure, not a result.
  if (!writer.good() || !kv::commitSurfaceOutput(*output)) return 0;
  return faces + 1;
}
