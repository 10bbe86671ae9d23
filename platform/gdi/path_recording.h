#pragma once
// How the drawing calls feed an open path of a device context.

#include "platform/gdi/dc_state.h"

namespace gdi {

inline bool isRecordingPath(const DcState& state) { return state.path && state.path->recording; }

// A line from the current position to the logical point joins the current figure,
// which starts at the current position when there is none yet.
inline void extendFigure(DcState& state, POINT to) {
  auto& figures = state.path->figures;
  if (figures.empty()) figures.push_back({state.mapping.toDevice(state.position)});
  figures.back().push_back(state.mapping.toDevice(to));
}

}  // namespace gdi
