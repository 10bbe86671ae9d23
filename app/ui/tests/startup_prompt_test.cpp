// The define-area prompt at start-up and on File, New, and the drawing cursor in the
// middle of the panel for the first area of an empty window.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/command_set.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/tests/file_fixture.h"

namespace vorn {
namespace {

class StartupPrompt : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    TVornwinRegistry settings;
    settings.SetBoolean(setting::cad::ShowDefineAreaDialogOnStartup, true);
  }
  // Answers the next define-area prompt: the code page, then the name page, after
  // which the outline begins. The prompt is modal and may come after other events, so
  // a timer looks for it from inside its own event loop.
  void acceptPrompt() {
    prompted = false;
    answering.disconnect();
    QObject::connect(&answering, &QTimer::timeout, [this] {
      auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      answering.stop();
      prompted = true;
      dialog->accept();
      dialog->accept();
    });
    answering.start(20);
  }
  // The drawing cursor at a pixel of the active window's panel, as a move leaves it.
  static void placeCursor(TSketchPanel& panel, POINT at) {
    pnt_2d world{};
    ConvertToPnt2D(CurrentDrawing(), at, world);
    panel.MoveCursorEx(world);
  }
  // The File menu's item with the shortcut Ctrl+N.
  void triggerFileNew() {
    for (QAction* menu : frame->menuBar()->actions())
      if (menu->menu() && menu->text() == "&File")
        for (QAction* item : menu->menu()->actions())
          if (item->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_N)) return item->trigger();
    FAIL() << "no File, New";
  }
  static POINT cursorPixel(const TSketchPanel& panel) { return panel.Input.CurrentCursor.Screen; }
  static bool drawingOutline(TSketchForm* form) {
    return form->Panel()->CommandSet().ActiveCommand() ==
           form->Panel()->CommandSet().PolylineCommand.get();
  }
  QTimer answering;
  bool prompted = false;
};

// The grid may move the cursor by a few pixels off the middle.
void expectNearMiddle(const TSketchPanel& panel, POINT at) {
  EXPECT_NEAR(at.x, panel.width() / 2, 4);
  EXPECT_NEAR(at.y, panel.height() / 2, 4);
}

TEST_F(StartupPrompt, AStartAndFileNewPromptForTheFirstAreaAndCentreTheCursor) {
  acceptPrompt();
  start();
  EXPECT_TRUE(prompted) << "start-up";
  ASSERT_EQ(frame->Windows().SketchForms().size(), 1u);
  TSketchForm* first = active();
  EXPECT_EQ(first->FileName(), "NONAME01.VN2");
  EXPECT_TRUE(drawingOutline(first));
  expectNearMiddle(*first->Panel(), cursorPixel(*first->Panel()));

  acceptPrompt();
  triggerFileNew();
  EXPECT_TRUE(prompted) << "File, New";
  ASSERT_EQ(frame->Windows().SketchForms().size(), 2u);
  TSketchForm* second = active();
  EXPECT_EQ(second->FileName(), "NONAME02.VN2");
  EXPECT_TRUE(drawingOutline(second));
  expectNearMiddle(*second->Panel(), cursorPixel(*second->Panel()));
}

// Only a window's first area, and only on an empty page: otherwise the cursor stays
// where the hand left it.
TEST_F(StartupPrompt, TheCursorStaysForALaterAreaAndOnAPageThatHoldsEntities) {
  TVornwinRegistry().SetBoolean(setting::cad::ShowDefineAreaDialogOnStartup, false);
  start();
  const POINT corner{30, 30};
  auto defineAt = [&](TSketchForm* form) {
    placeCursor(*form->Panel(), corner);
    const POINT placed = cursorPixel(*form->Panel());
    acceptPrompt();
    form->DefineArea1Click();
    ASSERT_TRUE(prompted);
    EXPECT_TRUE(drawingOutline(form));
    EXPECT_EQ(cursorPixel(*form->Panel()).x, placed.x);
    EXPECT_EQ(cursorPixel(*form->Panel()).y, placed.y);
  };
  TSketchForm* empty = active();
  acceptPrompt();
  empty->DefineArea1Click();
  ASSERT_TRUE(empty->Panel()->CommandSet().Terminate());
  {
    SCOPED_TRACE("a later area");
    defineAt(empty);
  }
  TSketchForm* drawn = frame->FormNewClick();
  drawSquare(drawn, 0, 10, "GLA1", "First Floor");
  {
    SCOPED_TRACE("a page that holds entities");
    defineAt(drawn);
  }
}

}  // namespace
}  // namespace vorn
