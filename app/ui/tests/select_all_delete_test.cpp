// Everything selected by Edit > Select All and taken off by the Delete key, the question
// before it answered Ok: an outline opened from a handheld file or drawn in the window,
// with undo on and off. With undo on, Undo gives the outline back with its labels.

#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "app/model/call_template.h"
#include "app/ui/tests/handheld_program_fixture.h"
#include "app/ui/tests/undo_fixture.h"
#include "app/ui/yes_no_dialog.h"

namespace vorn {
namespace {

enum class Source { HandheldFile, Drawn };

// Where the outline comes from, whether undo is on, and the Select All item used.
using Run = std::tuple<Source, bool, const char*>;

class SelectAllDelete : public UndoScenario, public ::testing::WithParamInterface<Run> {
 protected:
  void SetUp() override {
    UndoScenario::SetUp();
    registration.emplace(root);
  }
  void TearDown() override {
    program.reset();
    registration.reset();
    UndoScenario::TearDown();
  }
  // The window with the 40 x 30 ft living area of the run's source.
  void openOutline(Source source, bool undoOn) {
    startWithLabels(true, undoOn);
    if (source == Source::Drawn) {
      drawArea("GLA1", {{0, 0}, {40, 0}, {40, 30}, {0, 30}});
      return;
    }
    const std::filesystem::path copy = root / "house.pvn";
    std::filesystem::copy_file(std::filesystem::path(VORN_SOURCE_DIR) / "app/tests/data/house.pvn",
                               copy);
    opens.push_back({copy.string()});
    frame->mnuOpenClick();
    form = active();
    ASSERT_NE(form, nullptr);
    panel = form->Panel();
  }
  QAction* editItem(const char* name) {
    auto* found = form->Menus().MainMenu1()[0]->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // The Delete key on the panel, the question it asks answered Ok.
  void deleteConfirmed() {
    Program().VornwinRegistry->SetBoolean(setting::always_show::DeleteItemsDialog, true);
    bool asked = false;
    QTimer::singleShot(0, [&asked] {
      auto* box = dynamic_cast<TYesNoDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      asked = box->TextLabel->text() == "Delete selected items?";
      box->OKBtn->click();
    });
    QTest::keyClick(panel, Qt::Key_Delete);
    EXPECT_TRUE(asked);
  }

  // Each side label hangs on the vertex that ends its side and words that side's length;
  // where labels are put at their sides' middles (an opened file's are), it stands nearer
  // that side's middle than any other side's.
  void expectLabelsOnTheirSides(bool middles) {
    TDrawableArea* area = page().AreaList.Areas().at(0);
    std::vector<pnt_2d> corners;
    for (list_item* node : ListItems(PolylineVertices(area->Outline)))
      corners.push_back(VertexPoint(static_cast<entity*>(node->data)));
    const std::size_t count = corners.size();
    auto middle = [&](std::size_t end) {
      const pnt_2d& start = corners[(end + count - 1) % count];
      return pnt_2d{(start.x + corners[end].x) / 2, (start.y + corners[end].y) / 2};
    };
    std::size_t at = 0;
    for (list_item* node : ListItems(PolylineVertices(area->Outline))) {
      SCOPED_TRACE(at);
      const TStListNode* held = page().TextList.VertexLabel(static_cast<entity*>(node->data));
      ASSERT_NE(held, nullptr);
      const auto* label = static_cast<const TWindowsDimension*>(held->Data);
      const pnt_2d& start = corners[(at + count - 1) % count];
      EXPECT_EQ(label->Text, std::abs(corners[at].x - start.x) > 1 ? "40.0'" : "30.0'");
      std::size_t nearest = 0;
      for (std::size_t side = 1; side < count; ++side)
        if (std::hypot(label->TextPosition.x - middle(side).x,
                       label->TextPosition.y - middle(side).y) <
            std::hypot(label->TextPosition.x - middle(nearest).x,
                       label->TextPosition.y - middle(nearest).y))
          nearest = side;
      if (middles) {
        EXPECT_EQ(nearest, at);
      }
      ++at;
    }
  }

  std::optional<ConverterRegistration> registration;
};

TEST_P(SelectAllDelete, TakesTheOutlineAndItsLabelsAndUndoGivesThemBack) {
  const auto [source, undoOn, item] = GetParam();
  openOutline(source, undoOn);
  ASSERT_NE(form, nullptr);
  const std::vector<Shown> before = shownOn(page());
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].size, 1200);
  ASSERT_EQ(before[0].corners.size(), 4u);
  expectLabelsOnTheirSides(source == Source::HandheldFile);

  QAction* select = editItem(item);
  ASSERT_NE(select, nullptr);
  select->trigger();
  ASSERT_GT(panel->CommandSet().Selection().Count(), 0);
  deleteConfirmed();
  EXPECT_TRUE(page().AreaList.Areas().empty());
  EXPECT_EQ(CountDimensions(page().TextList), 0);
  EXPECT_EQ(panel->CommandSet().Selection().Count(), 0);

  if (!undoOn) return;
  undo();
  EXPECT_EQ(shownOn(page()), before);
  // Each label given back words its own side anew.
  TDrawableArea* area = page().AreaList.Areas().at(0);
  for (list_item* node : ListItems(PolylineVertices(area->Outline))) {
    auto* label = static_cast<TWindowsDimension*>(
        page().TextList.VertexLabel(static_cast<entity*>(node->data))->Data);
    const std::string text = label->Text;
    label->FormatDimension(ActiveSketchTerms(Program()));
    EXPECT_EQ(label->Text, text);
  }
  expectLabelsOnTheirSides(source == Source::HandheldFile);
  redo();
  EXPECT_TRUE(page().AreaList.Areas().empty());
}

INSTANTIATE_TEST_SUITE_P(EverySource, SelectAllDelete,
                         ::testing::Combine(::testing::Values(Source::HandheldFile, Source::Drawn),
                                            ::testing::Bool(),
                                            ::testing::Values("All2", "Areas1")));

}  // namespace
}  // namespace vorn
