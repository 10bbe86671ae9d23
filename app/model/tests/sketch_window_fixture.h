#pragma once
// A window of 400 x 300 pixels for a sketch, with the default area code table and
// settings of a fresh folder.

#include <QApplication>

#include <memory>

#include "app/model/area_code_table.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "platform/settings/tests/settings_folder.h"
#include "platform/ui/surface_widget.h"

class SketchWindowTest : public SettingsFolder {
 protected:
  void SetUp() override {
    SettingsFolder::SetUp();
    registry = std::make_unique<vorn::TVornwinRegistry>();
    vorn::Program().VornwinRegistry = registry.get();
    table = std::make_unique<vorn::TDDAList>();
    table->LoadDefaults();
    vorn::Program().DDAList = table.get();
    widget = std::make_unique<ui::SurfaceWidget>();
    widget->resize(400, 300);
    widget->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    vorn::Program().DDAList = nullptr;
    table.reset();
    vorn::Program().VornwinRegistry = nullptr;
    registry.reset();
    widget.reset();
    SettingsFolder::TearDown();
  }

  std::unique_ptr<vorn::TVornwinRegistry> registry;
  std::unique_ptr<vorn::TDDAList> table;
  std::unique_ptr<ui::SurfaceWidget> widget;
};
