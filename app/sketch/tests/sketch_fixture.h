#pragma once
// A sketch window in small: settings in a folder of the test's own, the main window,
// a panel of 200 x 100 pixels on the display stand-in (0.5 world units a pixel, y up),
// and a sketch of one page whose data area is a real engine database.

#include <memory>

#include "app/model/environment.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_pages.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"
#include <QLabel>
#include "platform/settings/tests/settings_folder.h"

namespace vorn {

class SketchFixture : public SettingsFolder {
 protected:
  void SetUp() override;
  void TearDown() override;

  TCommandSet& commands() { return panel->CommandSet(); }
  // The world point of a panel pixel.
  static pnt_2d worldOf(int x, int y) { return {x * 0.5, (99 - y) * 0.5}; }

  std::unique_ptr<TVornwinRegistry> registry;
  std::unique_ptr<TEnvironment> environment;
  std::unique_ptr<TMainForm> mainForm;
  std::unique_ptr<TSketchPanel> panel;
  TSketchFile sketch;
  TDrawableSketchPage page;
};

}  // namespace vorn
