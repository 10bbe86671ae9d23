// "Window > Tile" gives each sketch window its place and paints each one once.

#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "app/sketch/sketch_panel.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/tests/paint_counter.h"

namespace vorn {
namespace {

class WindowTileTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    start();
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  }
  QAction* command(const QString& menu, const QString& caption) const {
    for (QAction* entry : frame->menuBar()->actions())
      if (entry->menu() && entry->menu()->title() == menu)
        for (QAction* action : entry->menu()->actions())
          if (action->text() == caption) return action;
    return nullptr;
  }
};

// Counts the paints of each window's panel, where its sketch is drawn.
struct PanelPaints {
  explicit PanelPaints(const std::vector<TSketchForm*>& forms)
      : forms(forms), counts(forms.size()) {
    for (size_t i = 0; i < forms.size(); ++i) forms[i]->Panel()->installEventFilter(&counts[i]);
  }
  ~PanelPaints() {
    for (size_t i = 0; i < forms.size(); ++i) forms[i]->Panel()->removeEventFilter(&counts[i]);
  }
  std::vector<int> seen() const {
    std::vector<int> numbers;
    for (const PaintCounter& count : counts) numbers.push_back(count.count);
    return numbers;
  }
  const std::vector<TSketchForm*>& forms;
  std::vector<PaintCounter> counts;
};

// What a panel shows: its sketch, as its own paint gives it.
QImage shown(TSketchForm* form) { return form->Panel()->grab().toImage(); }

bool drawsSomething(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

// Each window paints once, and shows its sketch as before.
TEST_F(WindowTileTest, EachWindowPaintsOnce) {
  QAction* tile = command("&Window", "&Tile");
  ASSERT_NE(tile, nullptr);
  std::vector<TSketchForm*> forms = {active()};
  const auto addSquare = [this](TSketchForm* form) {
    drawSquare(form, 0, 10, "GLA1", "First Floor");
    form->Panel()->FormPaint();
  };
  addSquare(forms.back());
  for (size_t windows : {2, 3}) {
    forms.push_back(frame->FormNewClick());
    addSquare(forms.back());
    QTest::qWait(20);
    std::vector<QRect> places;
    std::vector<QImage> sketches;
    for (TSketchForm* form : forms) {
      places.push_back(form->Window()->geometry());
      sketches.push_back(shown(form));
      ASSERT_TRUE(drawsSomething(sketches.back()));
    }
    {
      const PanelPaints paints(forms);
      tile->trigger();
      QTest::qWait(50);
      EXPECT_EQ(paints.seen(), std::vector<int>(windows, 1)) << windows << " windows";
    }
    for (size_t i = 0; i < windows; ++i) {
      EXPECT_NE(forms[i]->Window()->geometry(), places[i]) << windows << " windows, " << i;
      EXPECT_EQ(shown(forms[i]), sketches[i]) << windows << " windows, " << i;
    }
  }
  // A paint of the window beside its panel still has the panel paint, once.
  const PanelPaints paints(forms);
  forms.front()->Window()->widget()->update(QRect(0, 0, 2, 2));
  QTest::qWait(50);
  EXPECT_EQ(paints.seen(), (std::vector<int>{1, 0, 0}));
}

}  // namespace
}  // namespace vorn
