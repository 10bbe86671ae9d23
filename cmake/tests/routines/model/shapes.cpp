/*
 * Defines functions in several forms: file-local, free, out-of-class and inline members, with one
 * function-like text in a string.
 */
#include "shapes.h"

namespace {
int FileLocalFunction(int value) { return value + 1; }
}  // namespace

// OnlyInComment() { }
const char* text = "OnlyInComment() {}";

TShape::TShape() = default;
TShape::~TShape() {}
void TShape::OutOfClass() {
  if (FileLocalFunction(1)) {
    OnlyCalled();
  }
}

int FreeFunction() { return 0; }

struct TOther {
  void OfAnotherClass() {}
};
