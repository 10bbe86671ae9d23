#include "app/program/program.h"

#include "app/model/sketch_file.h"

namespace vorn {

ProgramState& Program() {
  static ProgramState state;
  return state;
}

bool SettingOn(Setting<bool> key) {
  return Program().VornwinRegistry && Program().VornwinRegistry->Boolean(key);
}

TDDA* FreeFormDefinition() {
  return Program().DDAList ? Program().DDAList->FreeFormAreaType.get() : nullptr;
}

SurveyTerms ActiveSketchTerms() { return {Program(), ActiveSketchUnit()}; }

}  // namespace vorn
