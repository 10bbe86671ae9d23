/*
 * Declares TShape with members defined inline, deleted, or left to shapes.cpp.
 */
#pragma once

class TShape {
 public:
  TShape();
  ~TShape();
  int InClass() const { return 1; }
  TShape(const TShape&) = delete;
  void OutOfClass();
};

void OnlyDeclared();
