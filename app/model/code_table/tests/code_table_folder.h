#pragma once
// The area code table with its fixed definitions and a header made under the fixed clock,
// kept as its file in a settings folder of the test's own.

#include <gtest/gtest.h>

#include <memory>

#include "app/model/area_code_table.h"
#include "app/model/fixed_area_types.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/tests/fixed_clock.h"
#include "platform/settings/tests/settings_folder.h"

namespace vorn {

class CodeTableFolder : public SettingsFolder {
 protected:
  void SetUp() override {
    SettingsFolder::SetUp();
    FixStampClock();
    registry = std::make_unique<TVornwinRegistry>();
    state.VornwinRegistry = registry.get();
    registry->SetText(setting::directories::AreaCodeTableDirectory, root.string());
    table.FileName = kAreaCodeTableFile;
    table.Header = std::make_unique<TVersionInfo>();  // made under the fixed clock
    CreateFixedAreaTypes(table);
  }
  void TearDown() override {
    registry.reset();
    SetStampClock({});
    SettingsFolder::TearDown();
  }

  ProgramState state;
  std::unique_ptr<TVornwinRegistry> registry;
  TDDAList table{state};
};

}  // namespace vorn
