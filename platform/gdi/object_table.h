#pragma once
// Every drawing object and device context lives in one handle table; a handle is
// looked up and checked for its kind before anything is done with it.

#include "platform/gdi/handle_table.h"
#include "platform/win/types.h"

#include <memory>

namespace gdi {

class Object {
 public:
  explicit Object(DWORD type) : type_(type) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  DWORD type() const { return type_; }
  std::uint32_t handle() const { return handle_; }
  bool isStock() const { return stock_; }

 private:
  friend std::uint32_t registerObject(std::shared_ptr<Object> object, bool stock);
  DWORD type_;
  std::uint32_t handle_ = 0;
  bool stock_ = false;
};

// The table itself, never destroyed, so that objects still alive when the program ends
// are never torn down after the other tables they refer to; made before any code runs,
// so that the look-up every call makes asks nothing first. Here rather than in the
// table's source, so that the look-up is inlined into the call.
union ObjectTableStore {
  constexpr ObjectTableStore() : table(HandleSpace::DrawingObjects) {}
  ~ObjectTableStore() {}
  HandleTable<std::shared_ptr<Object>> table;
};
inline constinit ObjectTableStore objectTableStore;

inline HandleTable<std::shared_ptr<Object>>& objectTable() { return objectTableStore.table; }

// Gives the object its handle; 0 when the table is full.
inline std::uint32_t registerObject(std::shared_ptr<Object> object, bool stock = false) {
  Object& registered = *object;
  registered.handle_ = objectTable().add(std::move(object));
  registered.stock_ = stock;
  return registered.handle_;
}

inline void unregisterObject(std::uint32_t handle) { objectTable().remove(handle); }

inline std::shared_ptr<Object> findObject(std::uint32_t handle) {
  std::shared_ptr<Object>* object = objectTable().find(handle);
  return object ? *object : nullptr;
}

inline Object* objectAt(std::uint32_t handle) {
  std::shared_ptr<Object>* object = objectTable().find(handle);
  return object ? object->get() : nullptr;
}

template <class Handle, class T>
Handle registerAs(std::shared_ptr<T> object) {
  return toHandle<Handle>(registerObject(std::move(object)));
}

// The object behind a handle when it is of kind T (T::is answers for an object type).
template <class T, class Handle>
std::shared_ptr<T> lookup(Handle handle) {
  std::shared_ptr<Object> object = findObject(toNumber(handle));
  if (!object || !T::is(object->type())) return nullptr;
  return std::static_pointer_cast<T>(std::move(object));
}

// The same for the length of one call, without a share in the object: the table keeps it
// alive, and no call deletes the object it works through. Declared inline, which lets the
// compiler inline it into every call on a device context, as it does not for a template
// of its size without it.
template <class T, class Handle>
inline T* borrow(Handle handle) {
  Object* object = objectAt(toNumber(handle));
  if (!object || !T::is(object->type())) return nullptr;
  return static_cast<T*>(object);
}

template <class Handle>
Handle handleOf(const Object& object) {
  return toHandle<Handle>(object.handle());
}

}  // namespace gdi
