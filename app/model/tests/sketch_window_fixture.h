#pragma once
// A window of 400 x 300 pixels for a sketch, with the program state of the test: the
// default area code table and settings of a fresh folder.

#include <QApplication>

#include <memory>

#include "app/model/area_code_table.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "platform/settings/tests/settings_folder.h"
#include "platform/ui/surface_widget.h"

class SketchWindowTest : public SettingsFolder {
  vorn::ProgramState ownState_;

 protected:
  SketchWindowTest() : state(ownState_) {}
  // The fixture on a state of the caller's.
  explicit SketchWindowTest(vorn::ProgramState& given) : state(given) {}

  void SetUp() override {
    SettingsFolder::SetUp();
    registry = std::make_unique<vorn::TVornwinRegistry>();
    state.VornwinRegistry = registry.get();
    table = std::make_unique<vorn::TDDAList>(state);
    table->LoadDefaults();
    state.DDAList = table.get();
    widget = std::make_unique<ui::SurfaceWidget>();
    widget->resize(400, 300);
    widget->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    state.DDAList = nullptr;
    table.reset();
    state.VornwinRegistry = nullptr;
    registry.reset();
    widget.reset();
    SettingsFolder::TearDown();
  }

  vorn::ProgramState& state;
  std::unique_ptr<vorn::TVornwinRegistry> registry;
  std::unique_ptr<vorn::TDDAList> table;
  std::unique_ptr<ui::SurfaceWidget> widget;
};
