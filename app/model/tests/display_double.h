#pragma once
// A stand-in for the display library: one viewport of 200 x 100 pixels showing the
// world at 0.5 units a pixel, y up, origin at the bottom-left pixel. It draws nothing;
// it records what it was asked to draw, and a block insert's box is its block's
// entities' box moved to the insertion point.

#include <vector>

#include "app/model/display_engine.h"
#include "database/kvdata.h"

struct DrawCall {
  entity* record;
  bool polyline;         // through the polyline renderer
  double lastBulge;      // of a polyline's last vertex, when drawn
  int noOutput;          // of a block insert
};

struct DisplayDoubleState {
  HDC dc = nullptr;
  int noOutput = 0;
  data_area* dataArea = nullptr;
  std::vector<layer_tbl*> layers;
  std::vector<DrawCall> calls;
  int gridDraws = 0;
};

scrn_glb* DisplayDouble();
DisplayDoubleState& DisplayState();
// Clears the recorded state.
void ResetDisplayDouble();
