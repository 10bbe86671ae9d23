#include "platform/gdi/object_table.h"

namespace gdi {

std::uint32_t registerObject(std::shared_ptr<Object> object, bool stock) {
  std::uint32_t handle = objectTable().add(object);
  object->handle_ = handle;
  object->stock_ = stock;
  return handle;
}

void unregisterObject(std::uint32_t handle) { objectTable().remove(handle); }

}  // namespace gdi
