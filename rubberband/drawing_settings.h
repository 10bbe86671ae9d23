#pragma once
// What the figures are drawn with besides the pen: the bulge of arcs, the text, its size
// and font, and whether lengths are labelled.

#include <cstdint>
#include <string>

namespace vndraw {

// Texts and font names keep at most this many characters, as a text record does.
constexpr std::size_t kMaxTextLength = 255;

struct DrawingSettings {
  double bulge = 0.0;
  std::string text;
  int32_t size = 10;
  std::string fontName = "Arial";
  bool dimensions = false;
};

DrawingSettings& drawingSettings();

}  // namespace vndraw
