// Handheld files opened in the program's own windows.

#include <QLineEdit>

#include <gtest/gtest.h>

#include "app/integration/tests/handheld_program_fixture.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/screen_conversion.h"
#include "platform/ui/window.h"

namespace vorn {
namespace {

class HandheldWindowTest : public HandheldProgramTest {
 protected:
  // house.pvn: a 10 ft square garage on page 1 and a 40 x 30 ft GLA1 outline on page
  // 2, saved through Save As; the window is closed.
  void saveHouse() {
    start();
    drawSquare(active(), 0, 10, "GAR", "Garage");
    active()->Add1Click();
    drawRectangle(active(), 0, 40, 30, "GLA1", "First Floor");
    saves.push_back(file("house.pvn"));
    frame->mnuSaveAsClick();
    ASSERT_TRUE(std::filesystem::exists(file("house.pvn")));
    ASSERT_TRUE(active()->Window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The shown page's pixel at a point of the sketch.
  static QRgb shownPixel(TSketchForm* form, const pnt_2d& world) {
    POINT device{};
    ConvertFromPnt2D(sketchOf(form).CurrentPage->ScreenContext, world, device);
    return ui::Window::fromHandle(form->Panel->hwnd())
        ->surface()
        ->pixels()
        .pixel(device.x, device.y);
  }
};

// The last page read is the one shown, as the page indicator says.
TEST_F(HandheldWindowTest, AnOpenedFileShowsItsLastPageWithTheOutline) {
  saveHouse();
  opens.push_back({file("house.pvn")});
  frame->mnuOpenClick();
  QApplication::processEvents();

  TSketchForm* form = active();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Window->windowTitle().startsWith(QString::fromStdString(file("house.pvn"))));
  EXPECT_FALSE(form->IsModified());
  ASSERT_TRUE(form->Panel->isVisible());
  EXPECT_TRUE(form->Window->rect().contains(form->Panel->geometry()));
  // Sides dark on the white page, the inside white; centring has moved the outline.
  const std::vector<TDrawableArea*> areas = sketchOf(form).CurrentPage->AreaList.Areas();
  ASSERT_EQ(areas.size(), 1u);
  std::vector<pnt_2d> corners;
  for (const list_item* item : ListItems(PolylineVertices(areas[0]->Outline))) {
    const pnt_3d& at =
        static_cast<const vertex_ent*>(static_cast<entity*>(item->data)->geometry)->pnt;
    corners.push_back({at.x, at.y});
  }
  ASSERT_EQ(corners.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    const pnt_2d& from = corners[k];
    const pnt_2d& to = corners[(k + 1) % 4];
    EXPECT_LT(qGray(shownPixel(form, {(from.x + to.x) / 2, (from.y + to.y) / 2})), 128) << k;
  }
  EXPECT_EQ(shownPixel(form, {(corners[0].x + corners[2].x) / 2, corners[0].y + 10}),
            qRgb(255, 255, 255));
  EXPECT_EQ(frame->PageEdit->text(), "2:2");
}

}  // namespace
}  // namespace vorn
