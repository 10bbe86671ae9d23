#include "platform/gdi/object_table.h"

namespace gdi {
namespace {

// Never destroyed, so that objects still alive when the program ends are never torn down
// after the other tables they refer to.
HandleTable<std::shared_ptr<Object>>& table() {
  static auto* objects = new HandleTable<std::shared_ptr<Object>>(HandleSpace::DrawingObjects);
  return *objects;
}

}  // namespace

std::uint32_t registerObject(std::shared_ptr<Object> object, bool stock) {
  std::uint32_t handle = table().add(object);
  object->handle_ = handle;
  object->stock_ = stock;
  return handle;
}

std::shared_ptr<Object> findObject(std::uint32_t handle) {
  std::shared_ptr<Object>* object = table().find(handle);
  return object ? *object : nullptr;
}

Object* objectAt(std::uint32_t handle) {
  std::shared_ptr<Object>* object = table().find(handle);
  return object ? object->get() : nullptr;
}

void unregisterObject(std::uint32_t handle) { table().remove(handle); }

}  // namespace gdi
