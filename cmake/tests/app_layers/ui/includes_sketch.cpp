// The frame may include both layers below it.

#include "app/model/sketch_window.h"
#include "app/sketch/frame_services.h"
