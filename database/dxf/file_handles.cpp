// Keeping the handles a DXF file gives its records.

#include "database/dxf/file_handles.h"

namespace kv::dxf {

namespace {

constexpr uint32_t kFirstFileHandle = 129;
// Leaves the seed room to count on.
constexpr uint32_t kLastFileHandle = 0x7FFFFFFF;

}  // namespace

bool keepFileHandle(data_area& database, uint32_t handle, void* record, int32_t type) {
  if (handle < kFirstFileHandle || handle > kLastFileHandle || !database.header) return false;
  int32_t found_type = 0;
  if (kv_update_object_list(&database, HANDLE_LOOK_UP, handle, nullptr, &found_type)) return false;
  if (!kv_update_object_list(&database, HANDLE_ENTER, handle, record, &type)) return false;
  if (database.header->handseed <= handle) database.header->handseed = handle + 1;
  return true;
}

}  // namespace kv::dxf
