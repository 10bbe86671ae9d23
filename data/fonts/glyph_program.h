#pragma once
// One glyph's pen records as a vector font file holds them.

#include "data/fonts/glyph_outline.h"

#include <cstdint>
#include <initializer_list>
#include <string>

// A text starts each glyph with the pen down, so the first jump lifts it.
class Program {
 public:
  void jumpTo(int x, int y);
  void drawTo(int x, int y);
  // A whole circle drawn from its rightmost point, where the pen is.
  void circle(int radius);

  int16_t count() const { return count_; }
  const std::string& bytes() const { return bytes_; }

 private:
  enum Opcode : int16_t { OctantArc = 1, Displacement = 3, Pen = 5 };

  void pen(bool down);
  void moveTo(int x, int y);
  void record(Opcode opcode, std::initializer_list<uint8_t> operands);

  std::string bytes_;
  int16_t count_ = 0;
  bool down_ = true;
  int x_ = 0, y_ = 0;
};

// The outline's strokes in order, each from a jump to its first point, and
// finally a jump to the next glyph's origin.
Program strokedProgram(const Outline& outline);
