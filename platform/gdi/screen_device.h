#pragma once
// Capabilities of the screen and of the contexts that draw for it.

#include "platform/gdi/device.h"

namespace gdi {

DeviceCaps screenCaps();

}  // namespace gdi
