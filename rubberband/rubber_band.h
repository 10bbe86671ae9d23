#pragma once
// The figure being entered: its state, its points and how the mouse moves them, and its
// drawing together with the rubber list.

#include "rubberband/snap.h"
#include "rubberband/vndraw.h"

namespace vndraw {

enum class Stage : uint8_t { Idle = 0, WaitingForFirstPoint = 1, Rubbering = 2 };

struct RubberBand {
  Stage stage = Stage::Idle;
  DrawObjectItem object{};  // type DRAW_NONE when there is none
  Point base, current, home;
  bool polyline = false;
  bool drawn = false;
  bool listDrawn = false;
  bool homeLine = false;
  bool autoStarted = false;  // started by the default kind rather than by the host
  int32_t defaultKind = DRAW_NONE;
  list_hdr** list = nullptr;
};

RubberBand& rubberBand();

// Snapped (by the host's procedure or the grid), moved into the figure, reported.
void updateBasePoint(Point point);
void updateCurrentPoint(Point point);
// Draws the rubber list and, while rubber-banding, the figure; erasing draws the same
// again, which removes them under the exclusive-or raster operation.
void drawing();
void erasing();
// The click that ends the figure: reports it and starts the next one.
void completeObject();

list_hdr** rubberList();
void setRubberList(list_hdr** list);

}  // namespace vndraw
