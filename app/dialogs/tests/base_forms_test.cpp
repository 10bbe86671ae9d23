// The base forms: class names cut to forty characters, stored placement, and two heights.

#include <gtest/gtest.h>

#include "app/dialogs/my_form.h"
#include "platform/settings/ini_file.h"
#include "platform/settings/tests/settings_folder.h"

namespace vorn {
namespace {

using BaseFormsTest = SettingsFolder;

// Checks how forms keep their placement in the program's ini file: under a key built from the
// shortened class name, written when the form is destroyed and read by the next form of that name.
// An expandable form keeps one height for each of its two states.
TEST_F(BaseFormsTest, AClassNameIsCutToFortyCharactersBeforeTheSuffix) {
  const std::string name(50, 'T');
  TMyForm form(name);
  EXPECT_EQ(form.Key("state").size(), 45u);
  EXPECT_EQ(form.Key("state"), std::string(40, 'T') + "state");
}

TEST_F(BaseFormsTest, PlacementIsStoredWhenFreedAndRestoredByTheNextForm) {
  {
    // The inner scope destroys the form, which writes its size, before the file is read.
    TMyForm form("TSurveyInputDialog");
    form.resize(321, 234);
  }
  const settings::IniFile ini(ProgramIniFile());
  EXPECT_EQ(ini.readInteger("windowstates", "TSurveyInputDialogstate", 0), 2);
  TMyForm again("TSurveyInputDialog");
  EXPECT_EQ(again.size(), QSize(321, 234));
}

TEST_F(BaseFormsTest, AnExpandableFormKeepsTwoHeights) {
  {
    TMyExpandForm form("TViewDeedCallDialog");
    form.resize(300, 200);
    form.SetExpand(true);
    form.resize(300, 500);
    form.SetExpand(false);
    // Collapsing keeps the 500 for later and brings back the 200 left by the first expansion.
    EXPECT_EQ(form.height(), 200);
    form.SetExpand(true);
    EXPECT_EQ(form.height(), 500);
  }
  const settings::IniFile ini(ProgramIniFile());
  EXPECT_EQ(ini.readInteger("windowstates", "TViewDeedCallDialogheight", 0), 200);
  EXPECT_EQ(ini.readInteger("windowstates", "TViewDeedCallDialogexpandheight", 0), 500);
}

}  // namespace
}  // namespace vorn
