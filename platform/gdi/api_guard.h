#pragma once
// The shape of every call on a device context: look the handle up, do the work, and turn
// any failure (a bad handle, an exception) into the call's failure result.

#include "platform/gdi/device_context.h"
#include "support/guarded.h"

namespace gdi {

template <class Result, class Body>
Result withDC(HDC handle, Result failure, Body&& body) noexcept {
  return vorn::guarded(failure, [&]() -> Result {
    DeviceContext* dc = borrow<DeviceContext>(handle);
    return dc ? Result(body(*dc)) : failure;
  });
}

}  // namespace gdi
