#pragma once
// A stand-in for the display library's conversions: one viewport of 200 x 100 pixels
// showing the world at 0.5 units a pixel, y up, origin at the bottom-left pixel.

#include "app/model/display_engine.h"

scrn_glb* DisplayDouble();
