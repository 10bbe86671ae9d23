// The list of open sketch windows in the frame's popup and in each sketch window's
// popup: it follows windows opening and closing, and a click brings the window forward.
// The Window menu's tiling paints each window once.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "app/sketch/sketch_panel.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/tests/paint_counter.h"

namespace vorn {
namespace {

// Drives a started frame through opening, closing, clicking and tiling sketch windows and compares
// menu captions, the active window and paint counts with what is expected. SetUp leaves one
// exposed window in `first`; the list readers cut the fixed commands off a popup and return the
// window items behind them. The tiling test adds one window per pass, waits for painting to
// settle, records places and pictures, triggers the menu action and compares again. Paints are
// counted by event filters that a PanelPaints object installs and removes, so a new object starts
// again from zero.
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
  // Deferred deletes are run first, because a window closed just before may still be waiting for
  // its own and could leave its item in the menu. A start at the menu's end gives an empty list.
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
  // Title and caption must match exactly, ampersands included. The result is null when nothing
  // matches, so a caller checks it before triggering.
  QAction* menuItem(const QString& menu, const QString& caption) const {
    for (QAction* entry : frame->menuBar()->actions())
      if (entry->menu() && entry->menu()->title() == menu)
        for (QAction* action : entry->menu()->actions())
          if (action->text() == caption) return action;
    return nullptr;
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
  // Four commands take positions 0 to 3 and the separator 4, so the first window's item is at 5
  // and the second's at 6.
  EXPECT_EQ(second->Panel()->WindowMenuItem->data().toInt(), 6)
      << "its position in the frame's popup";
  // A sketch window's own popup leaves that window out and lists the others.
  EXPECT_EQ(captions(popupList(first)), QStringList{"NONAME02.VN2"});
  EXPECT_EQ(captions(popupList(second)), QStringList{"NONAME01.VN2"});
  EXPECT_TRUE(popupList(second).front()->isEnabled());

  ASSERT_TRUE(second->Window()->close());
  EXPECT_EQ(captions(frameList()), QStringList{"NONAME01.VN2"});
  EXPECT_TRUE(popupList(first).isEmpty());

  // The number of a closed window is not used again: 02 is gone, yet the next new sketch is 03.
  TSketchForm* third = frame->FormNewClick();
  EXPECT_EQ(captions(frameList()), (QStringList{"NONAME01.VN2", "NONAME03.VN2"}));
  EXPECT_EQ(captions(popupList(third)), QStringList{"NONAME01.VN2"});
}

TEST_F(WindowListTest, AnOpenedFileIsListedByItsName) {
  drawSquare(first, 0, 10, "GLA1", "First Floor");
  // The name is given without an extension; the file is then opened as house.VN2, so saving has to
  // add it.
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
  // The first window's list leaves itself out, so its front item is the second window.
  popupList(first).front()->trigger();
  EXPECT_EQ(active(), second);
}

TEST_F(WindowListTest, ARightClickOnTheClientAreaOpensTheFramesPopup) {
  // A scroll area gets its context menu events through the viewport, so the click is sent there.
  // The popup must open without blocking, or sendEvent would not return to the check below.
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                          frame->ClientArea()->viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(frame->ClientArea()->viewport(), &click);
  EXPECT_TRUE(frame->PopupMenu1()->isVisible());
  frame->PopupMenu1()->hide();
}

// Counts the paints of each window's panel, where its sketch is drawn.
struct PanelPaints {
  // The counters are all made before the first is installed, since a panel keeps a pointer to its
  // filter and a growing vector would move them.
  explicit PanelPaints(const std::vector<TSketchForm*>& forms)
      : forms(forms), counts(forms.size()) {
    for (size_t i = 0; i < forms.size(); ++i) forms[i]->Panel()->installEventFilter(&counts[i]);
  }
  // Every panel is reached again here, so the windows must stay open as long as this object lives.
  ~PanelPaints() {
    for (size_t i = 0; i < forms.size(); ++i) forms[i]->Panel()->removeEventFilter(&counts[i]);
  }
  std::vector<int> seen() const {
    std::vector<int> numbers;
    for (const PaintCounter& count : counts) numbers.push_back(count.count);
    return numbers;
  }
  // Lets events run until no panel has painted for 300 ms (10 s at most), so that a slow
  // machine neither counts a paint asked for before nor misses one asked for now.
  void settle() const {
    QElapsedTimer waited;
    waited.start();
    std::vector<int> last = seen();
    for (int quiet = 0; quiet < 6 && waited.elapsed() < 10000;) {
      QTest::qWait(50);
      const std::vector<int> now = seen();
      // One new paint discards the quiet waits so far: after five of them the count falls back to
      // 0 and six more are needed.
      quiet = now == last ? quiet + 1 : 0;
      last = now;
    }
  }
  // Refers to the caller's vector and pairs with counts by index, so no form may be added while
  // this object lives: the destructor would run past the counters.
  const std::vector<TSketchForm*>& forms;
  std::vector<PaintCounter> counts;
};

// What a panel shows: its sketch, as its own paint gives it.
QImage shown(TSketchForm* form) { return form->Panel()->grab().toImage(); }

// Guards the picture comparisons, which two blank panels would pass as well. An image without
// pixels counts as blank.
bool drawsSomething(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

// Window > Tile paints each window once, and each shows its sketch as before.
TEST_F(WindowListTest, TilePaintsEachWindowOnce) {
  QAction* tile = menuItem("&Window", "&Tile");
  ASSERT_NE(tile, nullptr);
  std::vector<TSketchForm*> forms = {first};
  const auto addSquare = [this](TSketchForm* form) {
    drawSquare(form, 0, 10, "GLA1", "First Floor");
    form->Panel()->FormPaint();
  };
  addSquare(forms.back());
  // Each pass adds one form to the first, so `windows` equals forms.size() in both passes.
  for (size_t windows : {2, 3}) {
    forms.push_back(frame->FormNewClick());
    addSquare(forms.back());
    PanelPaints(forms).settle();
    std::vector<QRect> places;
    std::vector<QImage> sketches;
    for (TSketchForm* form : forms) {
      places.push_back(form->Window()->geometry());
      sketches.push_back(shown(form));
      ASSERT_TRUE(drawsSomething(sketches.back()));
    }
    {
      // Counting starts after the grabs above and ends with this block before those below, because
      // a grab paints the panel too.
      const PanelPaints paints(forms);
      tile->trigger();
      paints.settle();
      EXPECT_EQ(paints.seen(), std::vector<int>(windows, 1)) << windows << " windows";
    }
    for (size_t i = 0; i < windows; ++i) {
      // The place has to change, or the single paint could come from a command that moved nothing.
      EXPECT_NE(forms[i]->Window()->geometry(), places[i]) << windows << " windows, " << i;
      EXPECT_EQ(shown(forms[i]), sketches[i]) << windows << " windows, " << i;
    }
  }
  // A paint of the window beside its panel still has the panel paint, once.
  PanelPaints(forms).settle();
  const PanelPaints paints(forms);
  // Only the first window's corner is marked for painting, so the other two panels must stay at 0.
  forms.front()->Window()->widget()->update(QRect(0, 0, 2, 2));
  paints.settle();
  EXPECT_EQ(paints.seen(), (std::vector<int>{1, 0, 0}));
}

}  // namespace
}  // namespace vorn
