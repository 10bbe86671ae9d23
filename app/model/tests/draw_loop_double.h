#pragma once
// The stand-in for the display library's draw loop and entity fill.

#include <vector>

#include "app/model/display_engine.h"

struct DrawLoopRecord {
  std::vector<entity*> drawn;
  int fillStyle = 0;
  int fillColor = 0;
};

DrawLoopRecord& DrawLoop();
