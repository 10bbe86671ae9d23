/*
 * Turns pen movements into a byte string of records. Jumps and draws set the pen state first and
 * then move, while the tracked pen state and position let redundant records be left out.
 */
#include "data/fonts/glyph_program.h"

#include <algorithm>

void Program::jumpTo(int x, int y) {
  pen(false);
  moveTo(x, y);
}

void Program::drawTo(int x, int y) {
  pen(true);
  moveTo(x, y);
}

void Program::circle(int radius) {
  pen(true);
  // The position stays as it was, because a whole circle ends where it began. The radius must fit
  // one byte.
  record(OctantArc, {static_cast<uint8_t>(radius), 0, 0, 0});
}

void Program::pen(bool down) {
  if (down == down_) return;
  down_ = down;
  record(Pen, {static_cast<uint8_t>(down ? 1 : 0)});
}

// Displacements of at most 127 units per record.
void Program::moveTo(int x, int y) {
  // A move by (300, 10) becomes (127, 10), (127, 0) and (46, 0), so a long slanted line bends.
  while (x != x_ || y != y_) {
    const int dx = std::clamp(x - x_, -127, 127), dy = std::clamp(y - y_, -127, 127);
    record(Displacement, {static_cast<uint8_t>(dx), static_cast<uint8_t>(dy)});
    x_ += dx;
    y_ += dy;
  }
}

void Program::record(Opcode opcode, std::initializer_list<uint8_t> operands) {
  // The opcode goes out low byte first.
  bytes_ += static_cast<char>(opcode & 0xff);
  bytes_ += static_cast<char>(opcode >> 8);
  for (uint8_t b : operands) bytes_ += static_cast<char>(b);
  ++count_;
}

Program strokedProgram(const Outline& outline) {
  Program program;
  for (const Stroke& stroke : outline.strokes) {
    // Each stroke needs at least one point, as front() on an empty one is undefined.
    program.jumpTo(stroke.front().x, stroke.front().y);
    for (std::size_t k = 1; k < stroke.size(); ++k) program.drawTo(stroke[k].x, stroke[k].y);
  }
  program.jumpTo(outline.advance, 0);
  return program;
}
