// A .jhf glyph is a line holding its number (5 columns), its vertex count (3)
// and the vertices, two letters each, every coordinate the letter's distance
// from 'R'; the first pair holds the left and right margins and " R" lifts the
// pen. Long glyphs continue on the following lines. Hershey's y grows
// downwards with the baseline at 9 and capitals 21 units high; the outlines
// keep those units with y upwards.

#include "data/fonts/hershey_font.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int kBaseline = 9;

struct HersheyGlyph {
  int left = 0, right = 0;
  std::string vertices;  // two letters each
};

std::vector<HersheyGlyph> readGlyphs(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::vector<HersheyGlyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < 10) throw std::runtime_error("short glyph line");
    const int count = std::stoi(line.substr(5, 3));
    std::string pairs = line.substr(8);
    while (pairs.size() < 2u * count && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      pairs += line;
    }
    if (pairs.size() < 2u * count) throw std::runtime_error("glyph cut short");
    glyphs.push_back({pairs[0] - 'R', pairs[1] - 'R', pairs.substr(2, 2 * (count - 1))});
  }
  return glyphs;
}

Outline outlineOf(const HersheyGlyph& glyph) {
  Outline outline{{}, glyph.right - glyph.left};
  bool lifted = true;
  for (std::size_t k = 0; k + 1 < glyph.vertices.size(); k += 2) {
    const char a = glyph.vertices[k], b = glyph.vertices[k + 1];
    if (a == ' ' && b == 'R') {
      lifted = true;
      continue;
    }
    if (lifted) outline.strokes.emplace_back();
    outline.strokes.back().push_back({a - 'R' - glyph.left, kBaseline - (b - 'R')});
    lifted = false;
  }
  return outline;
}

}  // namespace

std::vector<Outline> readHersheyFont(const char* path) {
  std::vector<Outline> outlines;
  for (const auto& g : readGlyphs(path)) outlines.push_back(outlineOf(g));
  return outlines;
}
