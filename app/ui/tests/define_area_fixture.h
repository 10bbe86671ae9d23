#pragma once
// The program started with its first sketch window in front, half a foot a pixel, and
// the mouse as a hand or the program moves it over the drawing panel.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/ui_fixture.h"
#include "display/kvzoom.h"

namespace vorn {

constexpr double kFeetPerPixel = 0.5;

// Mouse events go to the panel itself: in the offscreen platform the page's panel lies
// beyond the part of the sketch window that the platform routes the pointer to.
inline void SendToPanel(QWidget* panel, QEvent::Type type, POINT at, Qt::MouseButton button) {
  const QPointF local(at.x, at.y);
  QMouseEvent event(
      type, local, panel->mapToGlobal(local), button,
      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons(Qt::NoButton),
      Qt::NoModifier);
  QApplication::sendEvent(panel, &event);
}

class DefineAreaScenario : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    start();
    form = GetActiveSketchForm();
    ASSERT_NE(form, nullptr);
    panel = form->Panel();
    frame = &program->MainWindow();
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    // Half a foot per pixel, every pixel on a half foot, so that the corners fall on
    // whole pixels and on the grid.
    zoom(kFeetPerPixel);
  }
  // Whether a pixel's centre lands on the origin depends on the viewport's size, so the
  // centre is moved by what the first zoom left over.
  void zoom(double feetPerPixel) {
    kv_zoom_vport_center(CurrentDrawing(), 0, {0, 0}, panel->height() * feetPerPixel);
    pnt_2d origin{};
    ConvertToPnt2D(CurrentDrawing(), pixelOf({0, 0}), origin);
    kv_zoom_vport_center(CurrentDrawing(), 0, {-origin.x, -origin.y},
                         panel->height() * feetPerPixel);
  }
  TSketchPage& page() { return *form->Panel()->Instance.Block->SketchFile->CurrentPage; }
  POINT pixelOf(const pnt_2d& world) {
    POINT at{};
    ConvertFromPnt2D(CurrentDrawing(), world, at);
    return at;
  }
  void send(QEvent::Type type, POINT at, Qt::MouseButton button) {
    SendToPanel(panel, type, at, button);
  }
  // The pointer comes from a pixel away: the first move after the program placed the
  // cursor is not snapped to the grid.
  void moveTo(POINT at) {
    send(QEvent::MouseMove, {at.x + 1, at.y + 1}, Qt::NoButton);
    send(QEvent::MouseMove, at, Qt::NoButton);
  }
  void clickAt(POINT at) {
    moveTo(at);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }
  // As a hand does it: from some way off onto the point, then the button, whose release
  // the window system has queued by the time the press is handled.
  void handClickAt(POINT at) {
    send(QEvent::MouseMove, {at.x - 40, at.y - 40}, Qt::NoButton);
    send(QEvent::MouseMove, at, Qt::NoButton);
    const QPointF local(at.x, at.y);
    QApplication::postEvent(
        panel, new QMouseEvent(QEvent::MouseButtonRelease, local, panel->mapToGlobal(local),
                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    QApplication::processEvents();
  }

  TMainForm* frame = nullptr;
  TSketchForm* form = nullptr;
  TSketchPanel* panel = nullptr;
};

}  // namespace vorn
