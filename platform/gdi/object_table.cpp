/*
 * Enters objects in the shared handle table, noting the handle in the object, and removes them by
 * handle.
 */
#include "platform/gdi/object_table.h"

namespace gdi {

std::uint32_t registerObject(std::shared_ptr<Object> object, bool stock) {
  Object& registered = *object;
  registered.handle_ = objectTable().add(std::move(object));
  registered.stock_ = stock;
  return registered.handle_;
}

void unregisterObject(std::uint32_t handle) { objectTable().remove(handle); }

}  // namespace gdi
