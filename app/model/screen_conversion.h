#pragma once
// Between the engine's world coordinates and the device pixels of a drawing.

#include <cstdint>

#include "database/kvscreen.h"
#include "kernel/kvanalytic.h"
#include "platform/win/types.h"

namespace vorn {

struct ProgramState;

// Both raise ECoordOutOfRange when the point cannot be converted.
void ConvertToPnt2D(scrn_glb* drawing, const POINT& device, pnt_2d& world);
void ConvertFromPnt2D(scrn_glb* drawing, const pnt_2d& world, POINT& device);

// The device length of a world distance along x, measured at the device's centre.
LONG ConvertDistanceToScreen(scrn_glb* drawing, double distance);
double Distance(const POINT& p1, const POINT& p2);

// The world length of n pixels along x.
double PixelSizeInWorld(scrn_glb* drawing, std::int32_t n);
double PixelsToWorld(scrn_glb* drawing, std::int32_t n);

// Where a side's length label goes, from the dimension settings and font of the state.
void LineLengthLabelPoint(const pnt_2d& start, const pnt_2d& end, pnt_2d& point, double bulge,
                          bool force, const ProgramState& state);

}  // namespace vorn
