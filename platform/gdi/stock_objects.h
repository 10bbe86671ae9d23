#pragma once
// The stock objects: made once, registered with the handle table and never deleted.

#include "platform/gdi/object_kinds.h"

namespace gdi {

// The stock object with that GetStockObject number, null for an unknown number.
std::shared_ptr<Object> stockObject(int id);

template <class T>
std::shared_ptr<T> stock(int id) {
  return std::static_pointer_cast<T>(stockObject(id));
}

// The 1 x 1 bitmap selected into a new memory device context.
std::shared_ptr<Bitmap> defaultBitmap();

}  // namespace gdi
