#pragma once
// A sketch window whose commands are driven by input records with world points, as the
// panel sends them after a real pointer move (not one the program made); the area code
// table's defaults, and message boxes answered and kept.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/drawable_text.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "platform/win/message_box.h"

namespace vorn {

class CommandDriver : public SketchFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  void move(const pnt_2d& at) { send(WM_MOUSEMOVE, at); }
  void click(const pnt_2d& at) {
    move(at);
    send(WM_LBUTTONDOWN, at);
  }
  void key(DWORD code, DWORD position = 0) {
    send(WM_KEYDOWN, panel->Input.CurrentCursor.World, code, position);
  }
  void clickAll(std::initializer_list<pnt_2d> points) {
    for (const pnt_2d& p : points) click(p);
  }
  // Answers every box with the button and keeps the texts asked.
  void answer(int button);
  void placement(int value) { registry->SetInteger(setting::cad::DimensionPlacement, value); }

  static list_hdr* verticesOf(const entity* outline);
  static int vertexCount(const TDrawableArea* area);
  static entity* vertexAt(const TDrawableArea* area, int index);
  static TWindowsDimension* labelAt(const TDrawableArea* area, int index);

  std::vector<std::string> asked;
};

}  // namespace vorn
