#pragma once
// The program's one state, kept for the layers above the model. The start-up and the
// frame fill it; the model never looks it up here, its objects are given it by whoever
// makes them.

#include "app/model/area_code_table.h"
#include "app/model/call_template.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"

namespace vorn {

ProgramState& Program();

// A switch of the program's settings; off until the start-up has read them.
bool SettingOn(Setting<bool> key);

// The free-form lines' fixed definition of the program's area code table; none before
// the table and its fixed definitions are made.
TDDA* FreeFormDefinition();

// The terms of the active sketch window's survey texts and side labels: the program's
// settings and its sketch's unit (feet when no sketch window is active).
SurveyTerms ActiveSketchTerms();

}  // namespace vorn
