// The list of open sketch windows in the frame's popup and in each sketch window's
// popup: it follows windows opening and closing, and a click brings the window forward.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "app/sketch/sketch_panel.h"
#include "app/ui/tests/file_fixture.h"

namespace vorn {
namespace {

class WindowListTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    start();
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    first = active();
    ASSERT_NE(first, nullptr);
  }
  static QList<QAction*> itemsFrom(const QMenu& menu, qsizetype start) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return menu.actions().mid(start);
  }
  static QStringList captions(const QList<QAction*>& items) {
    QStringList texts;
    for (const QAction* item : items) texts << item->text();
    return texts;
  }
  QList<QAction*> frameList() const {
    return itemsFrom(*frame->PopupMenu1(), frame->WindowListStart());
  }
  static QList<QAction*> popupList(TSketchForm* form) {
    const TSketchPanel* panel = form->Panel();
    return itemsFrom(*panel->PopupMenu, panel->PopupBaseIndex());
  }

  TSketchForm* first = nullptr;
};

TEST_F(WindowListTest, FollowsWindowsOpeningAndClosing) {
  EXPECT_EQ(captions(frame->PopupMenu1()->actions().mid(0, 4)),
            (QStringList{"&New File", "&Open File", "&Save File", "C&lose File"}));
  EXPECT_TRUE(frame->PopupMenu1()->actions()[4]->isSeparator());
  EXPECT_EQ(captions(frameList()), QStringList{"NONAME01.VN2"});

  TSketchForm* second = frame->FormNewClick();
  EXPECT_EQ(captions(frameList()), (QStringList{"NONAME01.VN2", "NONAME02.VN2"}));
  EXPECT_EQ(second->Panel()->WindowMenuItem->data().toInt(), 6)
      << "its position in the frame's popup";
  EXPECT_EQ(captions(popupList(first)), QStringList{"NONAME02.VN2"});
  EXPECT_EQ(captions(popupList(second)), QStringList{"NONAME01.VN2"});
  EXPECT_TRUE(popupList(second).front()->isEnabled());

  ASSERT_TRUE(second->Window()->close());
  EXPECT_EQ(captions(frameList()), QStringList{"NONAME01.VN2"});
  EXPECT_TRUE(popupList(first).isEmpty());

  TSketchForm* third = frame->FormNewClick();
  EXPECT_EQ(captions(frameList()), (QStringList{"NONAME01.VN2", "NONAME03.VN2"}));
  EXPECT_EQ(captions(popupList(third)), QStringList{"NONAME01.VN2"});
}

TEST_F(WindowListTest, AnOpenedFileIsListedByItsName) {
  drawSquare(first, 0, 10, "GLA1", "First Floor");
  saves.push_back((root / "house").string());
  frame->mnuSaveClick();
  ASSERT_TRUE(first->Window()->close());
  opens.push_back({(root / "house.VN2").string()});
  frame->mnuOpenClick();
  ASSERT_NE(active(), nullptr);
  EXPECT_EQ(captions(frameList()),
            QStringList{QString::fromStdString((root / "house.VN2").string())})
      << "the closed window's item is gone";
}

TEST_F(WindowListTest, AClickBringsItsWindowForward) {
  TSketchForm* second = frame->FormNewClick();
  ASSERT_EQ(active(), second);
  frameList().front()->trigger();
  EXPECT_EQ(active(), first);
  EXPECT_EQ(frame->ClientArea()->activeSubWindow(), first->Window());
  popupList(first).front()->trigger();
  EXPECT_EQ(active(), second);
}

TEST_F(WindowListTest, ARightClickOnTheClientAreaOpensTheFramesPopup) {
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                          frame->ClientArea()->viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(frame->ClientArea()->viewport(), &click);
  EXPECT_TRUE(frame->PopupMenu1()->isVisible());
  frame->PopupMenu1()->hide();
}

}  // namespace
}  // namespace vorn
