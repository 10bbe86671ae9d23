// The active sketch window is the model's active window until it ends.

#include <gtest/gtest.h>

#include "app/model/sketch_window.h"
#include "app/sketch/sketch_form.h"
#include "app/model/program_state.h"

namespace vorn {
namespace {

TEST(SketchForm, TheActiveFormIsTheModelsActiveWindowUntilItEnds) {
  {
    ProgramState state;
    TSketchForm form(state);
    form.Activate();
    EXPECT_EQ(GetActiveSketchForm(), &form);
    EXPECT_EQ(ActiveSketchWindow(), &form);
    EXPECT_EQ(form.Instance(), nullptr) << "no panel, no instance";
  }
  EXPECT_EQ(GetActiveSketchForm(), nullptr);
  EXPECT_EQ(ActiveSketchWindow(), nullptr);
}

}  // namespace
}  // namespace vorn
