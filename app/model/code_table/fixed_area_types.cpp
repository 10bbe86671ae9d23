// The two built-in area definitions outside the code table: free-form lines and windows.

#include "app/model/fixed_area_types.h"

#include <memory>

#include "app/model/area_code_table.h"

namespace vorn {
namespace {

std::unique_ptr<TDDA> freeForm;
std::unique_ptr<TDDA> window;

std::unique_ptr<TDDA> fixedDefinition(const char* code) {
  auto definition = std::make_unique<TDDA>();
  definition->SetName(code);
  definition->Multiplier = 1;
  definition->Positive = 0;
  definition->Height = 0.5;
  definition->Linestyle = "CONTINUOUS";
  definition->Width = 0;
  definition->Dimension = dtFeet;
  return definition;
}

}  // namespace

void CreateFixedAreaTypes() {
  freeForm = fixedDefinition("FF");
  window = fixedDefinition("WIN");
  FreeFormAreaType = freeForm.get();
  WindowAreaType = window.get();
}

void FreeFixedAreaTypes() {
  FreeFormAreaType = nullptr;
  WindowAreaType = nullptr;
  freeForm.reset();
  window.reset();
}

}  // namespace vorn
