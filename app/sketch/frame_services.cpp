// The frame window's services, through which the sketch windows and their commands reach it.

#include "app/sketch/frame_services.h"

namespace vorn {

FrameServices* Frame = nullptr;

}  // namespace vorn
