// The two built-in area definitions outside the code table's categories: free-form lines
// and windows.

#include "app/model/fixed_area_types.h"

#include <memory>

#include "app/model/area_code_table.h"

namespace vorn {
namespace {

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

void CreateFixedAreaTypes(TDDAList& table) {
  table.FreeFormAreaType = fixedDefinition("FF");
  table.WindowAreaType = fixedDefinition("WIN");
}

}  // namespace vorn
