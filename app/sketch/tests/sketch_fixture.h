#pragma once
// A sketch window in small: settings in a folder of the test's own, a frame that keeps
// what the commands show, and a panel of 200 x 100 pixels showing a sketch of one page,
// drawn on the panel.

#include <memory>

#include "app/model/area_code_table.h"
#include "app/model/environment.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/program_state.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/tests/frame_double.h"
#include "platform/settings/tests/settings_folder.h"

namespace vorn {

class SketchFixture : public SettingsFolder {
 protected:
  void SetUp() override;
  void TearDown() override;

  TCommandSet& commands() { return panel->CommandSet(); }
  // The world point of a panel pixel.
  pnt_2d worldOf(int x, int y) const;
  // Covers the panel with lines of many colours, so that a picture that does not
  // erase itself exactly shows.
  void paintPattern();
  // A new area of the page, made its current area.
  TDrawableArea* addArea(const std::string& name, const std::string& code);
  // An input record with world points, as the panel sends it after a real pointer move
  // (not one the program made).
  std::int16_t send(UINT code, const pnt_2d& at, DWORD wParam = 0, DWORD lParam = 0);
  // The default area code table, with the fixed definitions, in the program's place.
  void useDefaultTable();

  // The program's state that the window is handed, holding the settings, defaults and
  // area code table below; the dialogs the commands open are handed it too.
  ProgramState state;
  std::unique_ptr<TVornwinRegistry> registry;
  std::unique_ptr<TEnvironment> environment;
  // The program's table until a test gives it its own: only the fixed definitions.
  TDDAList programTable{state};
  TDDAList table{state};  // empty until useDefaultTable
  FrameDouble frame{state};
  std::unique_ptr<TSketchPanel> panel;
  std::unique_ptr<TSketchFile> sketch;
  TSketchPage* page = nullptr;  // the sketch's
};

}  // namespace vorn
