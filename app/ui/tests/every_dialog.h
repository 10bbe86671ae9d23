#pragma once
// Every dialog of the program, each opened over the frame as a table of cases for the
// tests that hold for all of them.

#include <functional>
#include <ostream>
#include <span>

class QWidget;

namespace vorn {

class TMainForm;
class TSketchForm;

// Opens the dialog over the frame; the test owns what it returns, shown.
using Opener = std::function<QWidget*(TMainForm& frame, TSketchForm& form)>;

struct DialogCase {
  const char* name;
  Opener open;
};

inline void PrintTo(const DialogCase& dialog, std::ostream* out) { *out << dialog.name; }

std::span<const DialogCase> EveryDialog();

}  // namespace vorn
