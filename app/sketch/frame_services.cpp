#include "app/sketch/frame_services.h"

namespace vorn {

FrameServices* Frame = nullptr;

}  // namespace vorn
