/*
 * Holds the single program state, made on the first call to Program(), and runs the model's
 * lookups on it.
 */
#include "app/program/program.h"

#include "app/model/sketch_file.h"

namespace vorn {

ProgramState& Program() {
  static ProgramState state;
  return state;
}

bool SettingOn(Setting<bool> key) { return SettingOn(Program(), key); }

TDDA* FreeFormDefinition() { return FreeFormDefinition(Program()); }

SurveyTerms ActiveSketchTerms() { return ActiveSketchTerms(Program()); }

}  // namespace vorn
