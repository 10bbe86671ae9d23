#pragma once
// A world point of the current page as a device pixel, for the feedback that skips its
// drawing when the page cannot place the point.

#include "app/model/exceptions.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"

namespace vorn {

inline bool ToDevicePoint(const pnt_2d& world, POINT& device) {
  try {
    ConvertFromPnt2D(CurrentDrawing(), world, device);
    return true;
  } catch (const ECoordOutOfRange&) {
    return false;
  }
}

}  // namespace vorn
