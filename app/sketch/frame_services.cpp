// The frame window's services, through which the sketch windows and their commands reach it.

#include "app/sketch/frame_services.h"

#include "app/dialogs/print_dialog.h"

namespace vorn {

FrameServices* Frame = nullptr;

PrintServices FrameServices::PrintingServices() { return {}; }

}  // namespace vorn
