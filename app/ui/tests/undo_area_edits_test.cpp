// The edits that take whole areas off the page or put copies on it (Delete Area, Cut, the
// Delete key on a window, Paste, Clone Area), each undone and redone from the Edit menu,
// and a seeded chain of mixed edits stepped back and forth: every step leaves the page,
// Calculated Areas, the saved and reopened file and the printed totals in agreement.

#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/model/entity_extents.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/calculated_areas_dialog.h"
#include "app/ui/tests/undo_fixture.h"

namespace vorn {
namespace {

// An area as the page shows it, with its name.
struct Seen {
  std::vector<Shown> areas;
  std::vector<std::string> names;
  bool operator==(const Seen& other) const { return areas == other.areas && names == other.names; }
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  for (std::size_t at = 0; at < seen.areas.size(); ++at)
    out << "\n  " << seen.names[at] << " " << seen.areas[at];
  return out;
}

Seen seenOn(TSketchPage& page) {
  Seen seen{shownOn(page), {}};
  for (TDrawableArea* area : page.AreaList.Areas()) seen.names.push_back(area->AreaName);
  return seen;
}

double livingTotal(const Seen& seen) {
  double total = 0;
  for (const Shown& area : seen.areas)
    if (area.code == "GLA1") total += area.size;
  return total;
}

class UndoAreaEdits : public UndoChains {
 protected:
  void SetUp() override {
    UndoChains::SetUp();
    startWithLabels(true);
    Program().VornwinRegistry->SetBoolean(setting::always_show::DeleteItemsDialog, false);
  }
  void TearDown() override {
    program.reset();
    UndoChains::TearDown();
  }
  // The page is laid out in slots of 14 x 14 that the window shows, five a row: an area
  // put in a slot stands clear of every other, so that a window around it takes it alone.
  static pnt_2d slot(int index) { return {1.0 + 14 * (index % 5), 1.0 + 14 * (index / 5)}; }
  // A 12 x 9 living area, a 10 x 12 garage and an 8 x 8 living area in the first slots.
  void threeAreas() {
    drawIn(0, "GLA1", "Living", 12, 9);
    drawIn(1, "GAR", "Garage", 10, 12);
    drawIn(2, "GLA1", "Den", 8, 8);
  }
  void drawIn(int index, const std::string& code, const std::string& name, double width,
              double height) {
    const pnt_2d at = slot(index);
    drawNamed(code, name,
              {at, {at.x + width, at.y}, {at.x + width, at.y + height}, {at.x, at.y + height}});
  }
  TDrawableArea* areaAt(std::size_t index) { return page().AreaList.Areas()[index]; }
  // A window around the area's outline.
  void selectArea(TDrawableArea* area) {
    Extents box = EmptyExtents;
    ExtendBoundaryByEntity(box, area->Outline);
    selectAround({box[0], box[1]}, {box[3], box[4]});
  }
  void drawNamed(const std::string& code, const std::string& name,
                 std::initializer_list<pnt_2d> corners) {
    drawArea(code, corners);
    page().AreaList.Areas().back()->AreaName = name;
  }
  POINT screenOf(const pnt_2d& world) {
    POINT device{};
    ConvertFromPnt2D(page().ScreenContext, world, device);
    return device;
  }
  // The selector's window dragged from one corner to the other, as the mouse does it.
  void windowSelect(const pnt_2d& from, const pnt_2d& to) {
    QApplication::setActiveWindow(frame);
    panel->setFocus();
    const POINT a = screenOf(from);
    const POINT b = screenOf(to);
    QTest::mouseMove(panel, QPoint(a.x, a.y));
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(a.x, a.y));
    panel->PanelMouseMove(Qt::LeftButton, (a.x + b.x) / 2, (a.y + b.y) / 2);
    panel->PanelMouseMove(Qt::LeftButton, b.x, b.y);
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, QPoint(b.x, b.y));
  }
  // The window around the area whose corners span the two points.
  void selectAround(const pnt_2d& low, const pnt_2d& high) {
    selection().Clear();
    windowSelect({low.x - 1, low.y - 1}, {high.x + 1, high.y + 1});
    ASSERT_GT(selection().Count(), 0);
  }
  // The Define Area dialog of a clone, taken as it opens.
  static void acceptDefineArea() {
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->accept();  // on to the Name tab
      dialog->accept();
    });
  }

  // Each of the page's areas as Calculated Areas lists it, "code|name|net size".
  QStringList calculated() {
    TCalculatedAreasDialog dialog;
    dialog.LoadFromSketch(form);
    QStringList rows;
    for (int row = 0; row < dialog.ListView1->topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = dialog.ListView1->topLevelItem(row);
      rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2).trimmed();
    }
    // The list goes by code.
    rows.sort();
    return rows;
  }
  static QStringList calculatedOf(const Seen& seen) {
    QStringList rows;
    for (std::size_t at = 0; at < seen.areas.size(); ++at)
      rows << QString::fromStdString(seen.areas[at].code + "|" + seen.names[at] + "|") +
                  QString::number(seen.areas[at].size, 'f', 2);
    rows.sort();
    return rows;
  }
  // The figure the printed page gives for the living total, or -1 without one.
  double printedLiving(const std::string& name) {
    std::istringstream lines(printedPdfText(root / (name + ".pdf"), true));
    for (std::string line; std::getline(lines, line);) {
      const std::size_t at = line.find("TOTAL LIVABLE");
      if (at == std::string::npos) continue;
      std::istringstream figures(line.substr(at + 13));
      std::string word;
      while (figures >> word)
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word.front())))
          return std::stod(word);
    }
    return -1;
  }
  // The page shows what was seen, Calculated Areas lists its areas, and the file saved
  // now holds them; printed, the page's living total is theirs.
  Seen expectInvariant(const std::string& step, bool print) {
    SCOPED_TRACE(step);
    const Seen now = seenOn(page());
    EXPECT_EQ(calculated(), calculatedOf(now));
    const Seen reopened = savedAndReopened(std::to_string(++saved) + "_" + step, seenOn);
    EXPECT_EQ(reopened, now);
    if (print) {
      EXPECT_DOUBLE_EQ(printedLiving(std::to_string(saved)), std::round(livingTotal(now)));
    }
    return now;
  }
  // The edit, then Undo, Redo, Undo and Redo by the Edit menu's shortcuts: each undo gives
  // back the page as it was before, each redo as the edit left it.
  void expectUndoneAndRedone(const std::function<void()>& edit) {
    const Seen before = expectInvariant("before", true);
    edit();
    ASSERT_EQ(panel->CommandSet().ActiveCommand(), nullptr);
    const Seen after = expectInvariant("after", false);
    ASSERT_NE(after, before);
    int step = 0;
    for (const bool back : {true, false, true, false}) {
      back ? undo() : redo();
      const std::string name = back ? "undone" : "redone";
      EXPECT_EQ(expectInvariant(name, step++ < 2), back ? before : after) << name;
    }
  }
};

TEST_F(UndoAreaEdits, DeleteAreaOfAWindowSelection) {
  threeAreas();
  expectUndoneAndRedone([this] {
    selectArea(areaAt(1));
    answers.push_back(IDYES);
    item("DeleteArea1")->trigger();
    EXPECT_EQ(codes(page().AreaList), (std::vector<std::string>{"GLA1", "GLA1"}));
  });
}

TEST_F(UndoAreaEdits, CutOfAWindowSelection) {
  threeAreas();
  expectUndoneAndRedone([this] {
    selectArea(areaAt(0));
    item("Cut1")->trigger();
    EXPECT_EQ(codes(page().AreaList), (std::vector<std::string>{"GAR", "GLA1"}));
  });
}

TEST_F(UndoAreaEdits, TheDeleteKeyOnAWindowAroundAnArea) {
  threeAreas();
  expectUndoneAndRedone([this] {
    selectArea(areaAt(2));
    QTest::keyClick(panel, Qt::Key_Delete);
    EXPECT_EQ(codes(page().AreaList), (std::vector<std::string>{"GLA1", "GAR"}));
  });
}

// One side of an outline selected and deleted: the outline keeps three corners.
TEST_F(UndoAreaEdits, TheDeleteKeyOnOneSide) {
  threeAreas();
  expectUndoneAndRedone([this] {
    TDrawableArea* garage = areaAt(1);
    selection().Clear();
    selection().ToggleSide(corner(garage, 1), corner(garage, 2), garage->Outline);
    QApplication::setActiveWindow(frame);
    panel->setFocus();
    QTest::keyClick(panel, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(garage->SqFt, 60);
  });
}

TEST_F(UndoAreaEdits, PasteOfACopiedArea) {
  threeAreas();
  selectArea(areaAt(0));
  item("Copy3")->trigger();
  selection().Clear();
  expectUndoneAndRedone([this] {
    item("Paste1")->trigger();
    pick(slot(5));
    ASSERT_EQ(page().AreaList.Count, 4);
  });
}

TEST_F(UndoAreaEdits, CloneArea) {
  threeAreas();
  expectUndoneAndRedone([this] {
    selectArea(areaAt(1));
    acceptDefineArea();
    item("CloneArea1")->trigger();
    pick(slot(5));
    QApplication::processEvents();
    ASSERT_EQ(page().AreaList.Count, 4);
  });
}

// Fifteen edits drawn from a seeded generator among drawing, deleting, cutting, pasting,
// cloning, deleting by window or by side, moving, undoing and redoing. The page after
// each edit is kept as a state of the history; every undo must give back the state
// before, every redo the state after, and at the end the history is stepped all the way
// back and forth again.
TEST_F(UndoAreaEdits, ASeededChainOfMixedEdits) {
  std::vector<Seen> states{seenOn(page())};
  std::size_t at = 0;      // the state shown now
  std::size_t oldest = 0;  // the oldest state an undo can reach
  const auto edited = [&](const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(panel->CommandSet().ActiveCommand(), nullptr);
    states.resize(at + 1);
    states.push_back(seenOn(page()));
    ++at;
    // The history keeps the last ten steps.
    if (at - oldest > 10) oldest = at - 10;
    EXPECT_NE(states[at], states[at - 1]) << what << " changed nothing";
    EXPECT_EQ(calculated(), calculatedOf(states[at]));
  };
  const auto stepped = [&](bool back) {
    const std::size_t expected = back ? at - 1 : at + 1;
    back ? undo() : redo();
    at = expected;
    EXPECT_EQ(seenOn(page()), states[at]) << (back ? "undo" : "redo") << " to state " << at;
    EXPECT_EQ(calculated(), calculatedOf(states[at]));
  };
  for (const auto& [code, name] : {std::pair{"GLA1", "Living"}, std::pair{"GAR", "Garage"}}) {
    drawIn(static_cast<int>(at), code, name, 12 - 2.0 * at, 9 + 3.0 * at);
    edited("draw");
  }
  std::mt19937 random(4);
  // Every kind once, five more at random, in a random order.
  std::vector<int> kinds{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int more = 0; more < 5; ++more)
    kinds.push_back(std::uniform_int_distribution<int>(0, 9)(random));
  std::shuffle(kinds.begin(), kinds.end(), random);
  int free = 2;  // the next slot no area has stood in
  for (int edit = 0; edit < 15; ++edit) {
    const std::vector<TDrawableArea*> areas = page().AreaList.Areas();
    const auto someArea = [&] {
      return areas[std::uniform_int_distribution<std::size_t>(0, areas.size() - 1)(random)];
    };
    const auto around = [&](TDrawableArea* area) { selectArea(area); };
    int kind = kinds[static_cast<std::size_t>(edit)];
    if (areas.size() < 2 && kind >= 1 && kind <= 7) kind = 0;
    if (kind == 8 && at == oldest) kind = 0;
    if (kind == 9 && at + 1 == states.size()) kind = 0;
    SCOPED_TRACE("edit " + std::to_string(edit) + " kind " + std::to_string(kind));
    switch (kind) {
      case 0:
        drawIn(free++, "GLA1", "Room" + std::to_string(edit), 11, 7);
        edited("draw");
        break;
      case 1:
        around(someArea());
        answers.push_back(IDYES);
        item("DeleteArea1")->trigger();
        edited("delete area");
        break;
      case 2:
        around(someArea());
        item("Cut1")->trigger();
        edited("cut");
        break;
      case 3:
        around(someArea());
        item("Copy3")->trigger();
        selection().Clear();
        item("Paste1")->trigger();
        pick(slot(free++));
        edited("paste");
        break;
      case 4:
        around(someArea());
        acceptDefineArea();
        item("CloneArea1")->trigger();
        pick(slot(free++));
        QApplication::processEvents();
        edited("clone");
        break;
      case 5:
        around(someArea());
        QApplication::setActiveWindow(frame);
        panel->setFocus();
        QTest::keyClick(panel, Qt::Key_Delete);
        edited("delete key on a window");
        break;
      case 6: {
        TDrawableArea* area = someArea();
        if (ItemCount(PolylineVertices(area->Outline)) < 4) {
          around(area);
          answers.push_back(IDYES);
          item("DeleteArea1")->trigger();
          edited("delete area");
          break;
        }
        selection().Clear();
        selection().ToggleSide(corner(area, 0), corner(area, 1), area->Outline);
        QApplication::setActiveWindow(frame);
        panel->setFocus();
        QTest::keyClick(panel, Qt::Key_Delete);
        edited("delete key on a side");
        break;
      }
      case 7:
        around(someArea());
        item("MoveArea1")->trigger();
        pick(slot(free++));
        edited("move");
        break;
      case 8: stepped(true); break;
      case 9: stepped(false); break;
    }
  }
  expectInvariant("chain", true);
  ASSERT_GT(oldest, 0u) << "the chain is longer than the history";
  while (at > oldest) stepped(true);
  EXPECT_FALSE(item("Undo1")->isEnabled()) << "the history holds no older step";
  EXPECT_EQ(Frame::Status().Prompt(),
            "Nothing more to undo: the history keeps the last 10 changes.");
  expectInvariant("chain undone", true);
  while (at + 1 < states.size()) stepped(false);
  EXPECT_FALSE(item("Redo1")->isEnabled());
  expectInvariant("chain redone", true);
}

}  // namespace
}  // namespace vorn
