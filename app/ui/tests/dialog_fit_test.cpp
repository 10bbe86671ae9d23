// Every dialog of the program opened over the frame on a screen of the size the test
// program is given (VORN_SCREEN): the dialog lies on the screen, with room for a window
// manager's frame about it, and every button outside a scrolled view lies whole in it.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/ui/tests/every_dialog.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

// The frame a window manager puts about a dialog (openbox's own theme: a border of one
// pixel, a title bar of 21 and a bottom grip of 5), which the offscreen platform does
// not draw. The window manager moves a window whose frame would reach past the screen,
// when the screen can hold it.
const QMargins kWindowManagerFrame(1, 22, 1, 6);

using DialogFit = EveryDialogTest;

TEST_P(DialogFit, LiesOnTheScreenWithItsButtonsInside) {
  const std::unique_ptr<QWidget> dialog(GetParam().open(*frame, *form));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  const QRect screen = dialog->screen()->availableGeometry();
  const QRect inside = dialog->geometry();
  const QSize framed = inside.marginsAdded(kWindowManagerFrame).size();
  EXPECT_TRUE(screen.contains(inside) && framed.width() <= screen.width() &&
              framed.height() <= screen.height())
      << "at " << inside.x() << "," << inside.y() << ", " << framed.width() << " x "
      << framed.height() << " framed, on a screen of " << screen.width() << " x "
      << screen.height();
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    bool scrolled = false;
    for (QWidget* above = button->parentWidget(); above != dialog.get() && !scrolled;
         above = above->parentWidget())
      scrolled = qobject_cast<QAbstractScrollArea*>(above) != nullptr;
    if (scrolled) continue;
    const QRect place(button->mapTo(dialog.get(), QPoint(0, 0)), button->size());
    EXPECT_TRUE(dialog->rect().contains(place))
        << "\"" << button->text().toStdString() << "\" at " << place.x() << "," << place.y();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogFit, ::testing::ValuesIn(EveryDialog()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
