#pragma once
// The drawing fixture of the display library with the tool library's view:
// viewport 0 over the whole window, world (0, 0) - (12, 9) on 400 x 300.

#include "tools/kvdialog/kvdialog.h"
#include "tools/kvtools.h"

#include "display/kvconstruct.h"
#include "display/tests/drawing_fixture.h"

#include <QImage>

class ToolTest : public DrawingTest {
 protected:
  void TearDown() override {
    kvdialog_set_script(nullptr);
    DrawingTest::TearDown();
  }

  QImage surface() const {
    return ui::Window::fromHandle(widget_->hwnd())->surface()->pixels().copy();
  }
  int32_t entityCount() const { return ll_get_list_count(drawing_->entities); }
  entity* newest() const {
    return drawing_->entities->tail ? static_cast<entity*>(drawing_->entities->tail->data)
                                    : nullptr;
  }
};
