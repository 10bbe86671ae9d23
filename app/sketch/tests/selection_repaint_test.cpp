// After a repaint of the panel the feedback comes back as it was: the rubber side of an
// outline with its length label, the grips and a window being dragged; after a zoom the
// grips follow their items.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "app/model/screen_conversion.h"
#include "app/sketch/tests/selection_fixture.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

class FeedbackRepaint : public SelectionFixture {
 protected:
  // The panel as a repaint from scratch shows it now.
  QImage repainted() {
    const QImage shown = pixels();
    panel->FormPaint();
    const QImage fresh = pixels();
    panel->platformWindow().surface()->pixels() = shown;
    return fresh;
  }
};

TEST_F(FeedbackRepaint, AResizeInTheMiddleOfAnOutlineLeavesNoGhostOfTheRubberSide) {
  page->AreaList.AddArea("Area", "GLA1", 1, "", nullptr, 1);
  commands().GetPolyline()->StartPolyline();
  pick(worldOf(40, 70));
  pick(worldOf(100, 70));
  send(WM_MOUSEMOVE, worldOf(100, 30));
  panel->resize(210, 110);
  QCoreApplication::processEvents();
  panel->FormPaint();
  send(WM_MOUSEMOVE, worldOf(150, 40));
  EXPECT_TRUE(imagesMatch(repainted(), pixels(), "moved"));
}

TEST_F(FeedbackRepaint, GripsAndTheWindowBeingDraggedComeBack) {
  line({40, 50}, {120, 50});
  panel->FormPaint();
  press({60, 50});
  ASSERT_EQ(selection().Count(), 1);
  pointTo({30, 20});
  QTest::mousePress(panel.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
  panel->PanelMouseMove(Qt::LeftButton, 90, 80);
  panel->PanelMouseMove(Qt::LeftButton, 100, 90);
  ASSERT_TRUE(commands().SelectorCommand->RubberBox.Active());
  const QImage shown = pixels();
  panel->FormPaint();
  EXPECT_TRUE(imagesMatch(shown, pixels(), "repainted"));
  QTest::mouseRelease(panel.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
}

TEST_F(FeedbackRepaint, GripsStayWhenTheCommandsAreAskedToRedrawWithoutARepaint) {
  line({40, 50}, {120, 50});
  press({60, 50});
  const QImage shown = pixels();
  commands().Invalidate();  // as a right click asks
  EXPECT_TRUE(imagesMatch(shown, pixels(), "invalidated"));
  press({150, 20});
  EXPECT_EQ(pixel({40, 48}), kWhite) << "the cleared grips left the panel";
}

TEST_F(FeedbackRepaint, AfterAZoomTheGripsStandAtTheItemsNewPixels) {
  entity* record = line({40, 50}, {120, 50});
  line({20, 90}, {180, 10});  // the extents keep the first line off the panel's edge
  press({60, 50});
  panel->mnuZoomExtentsClick();
  QCoreApplication::processEvents();
  panel->FormPaint();
  POINT start{};
  ConvertFromPnt2D(CurrentDrawing(),
                   {GeometryOf<line_ent>(record)->start.x, GeometryOf<line_ent>(record)->start.y},
                   start);
  ASSERT_NE(start.x, 40) << "the zoom moved the line";
  ASSERT_NE(selection().Grips().FindGrip(start, gsSquare), nullptr);
  EXPECT_EQ(pixel({start.x, start.y - 2}), kRed);
  EXPECT_EQ(selection().Grips().Count(), 3u);
}

}  // namespace
}  // namespace vorn
