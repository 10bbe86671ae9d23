// The printable page forms by id: name, code, paper size and the sketch block each form's
// page drawing fills.

#include "app/model/sketch_form_layout.h"

#include <array>

namespace vorn {

std::int32_t CurrentFormId = 256;

namespace {

struct FormRow {
  std::int32_t Id;
  const char* Name;
  const char* Code;
  double PaperWidth, PaperHeight;
  TSketchBlock SketchBlock;
};

// The first row is the form of every id not listed.
constexpr std::array<FormRow, 17> kForms = {{
    {0, "Standard Legal", "Vrn8100-w Vorn2", 8.5, 14, {1.8, 0.45, 7.77, 6.2, 0}},
    {257, "Standard Letter", "Vrn7100-w Vorn2", 8.5, 11, {1.5, 0.45, 7.77, 5.7, 0}},
    {258, "Full Page Legal", "Vrn8200-w Vorn2", 8.5, 14, {1.8, 0.45, 7.77, 11.61, 0}},
    {259, "Full Page Letter", "Vrn7200-w Vorn2", 8.5, 11, {1.5, 0.45, 7.77, 8.9, 0}},
    {260, "Letter Size Sketch Only", "Vrn2000-w Vorn2", 8.5, 11, {0.5, 0.24, 8, 10, 0}},
    {261, "Legal Size Sketch Only", "Vrn2001-w Vorn2", 8.5, 14, {0.5, 0.24, 8, 13, 0}},
    {262, "Universal Standard Page", "Frm1000-w Universal", 8.5, 14, {2.39, 0.7, 7.1, 6.2, 1}},
    {263, "Universal Full Page", "Frm1001-w Universal", 8.5, 14, {2.39, 0.7, 7.1, 10.55, 1}},
    {1, "", "", 7.77, 6.2, {0, 0, 7.77, 6.2, 0}},
    {2, "", "", 7.77, 5.7, {0, 0, 7.77, 5.7, 0}},
    {8192, "", "", 8.5, 14, {0, 0.2, 7.1, 6.2, 0}},
    {8193, "", "", 6.75, 11.25, {0, 0, 6.75, 6.7, 0}},
    {8194, "", "", 6.75, 11.25, {0, 0, 6.75, 10.75, 0}},
    {16384, "", "", 7.85, 10.7, {0, 0, 7.8, 6.2, 1}},
    {16385, "", "", 7.77, 11.61, {0, 0, 7.8, 11.61, 0}},
    {16386, "", "", 8, 13, {0, 0, 8, 13, 0}},
    {32768, "", "", 8.5, 14, {0, 0, 7.1, 10.55, 0}},
}};

}  // namespace

bool LoadSketchFormLayout(std::int32_t id, TSketchFormLayout* layout) {
  if (!layout) return false;
  const FormRow* row = &kForms.front();
  for (const FormRow& form : kForms)
    if (form.Id == id) row = &form;
  *layout = TSketchFormLayout{row->Name, row->Code, row->SketchBlock, row->PaperWidth, row->PaperHeight};
  return true;
}

}  // namespace vorn
