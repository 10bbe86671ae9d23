#pragma once
// The printable page forms, as far as the sketch model reads them: each form's name,
// code, paper and the rectangle that the page drawing fills.

#include <cstdint>
#include <string>

namespace vorn {

struct TSketchBlock {
  double Top = 0, Left = 0, Width = 0, Height = 0;
  std::int32_t Flags = 0;
};

struct TSketchFormLayout {
  std::string Name;
  std::string Code;
  TSketchBlock SketchBlock;
  double PaperWidth = 0, PaperHeight = 0;
};

// The form the current sketch prints on.
extern std::int32_t CurrentFormId;

// The form of the id; any id not among the forms gives Standard Legal. False, with the
// layout untouched, without a destination.
bool LoadSketchFormLayout(std::int32_t id, TSketchFormLayout* layout);

}  // namespace vorn
