// The passes over a page's areas that every area added or closed asks for, checked against
// a walk over every area after each edit of a seeded random sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/model/label_helpers.h"
#include "app/model/number_text.h"
#include "app/model/settings.h"
#include "app/model/tests/page_fixture.h"
#include "app/model/undo_manager.h"
#include "database/kventity.h"

namespace vorn {
namespace {

class AreaListPasses : public PageTest {
 protected:
  static bool hasOutline(const TDrawableArea* area) {
    return area->Outline && area->Outline->geometry;
  }
  std::vector<TDrawableArea*> outlined() const {
    std::vector<TDrawableArea*> kept;
    for (TDrawableArea* area : page->AreaList.Areas())
      if (hasOutline(area)) kept.push_back(area);
    return kept;
  }
  std::string sizeText(const TDrawableArea& area) const {
    std::string suffix;
    PrefixBlankIfLetter(registry->Text(setting::cad::AreaSqftSuffix), suffix);
    return FormatFixed(area.NetSize(), registry->Integer(setting::survey::SurveyUnitOfPrecision)) +
           suffix;
  }
  static TWindowsText& labelOf(const TDrawableArea& area) {
    return *static_cast<TWindowsText*>(area.SizeLabel->Data);
  }
  // Whether a walk over every area would rewrite any size label.
  bool anyLabelStale() const {
    for (const TDrawableArea* area : page->AreaList.Areas())
      if (area->SizeLabel && labelOf(*area).Text != sizeText(*area)) return true;
    return false;
  }
  void expectLabelsRewritten() const {
    for (const TDrawableArea* area : page->AreaList.Areas())
      if (area->SizeLabel) {
        EXPECT_EQ(labelOf(*area).Text, sizeText(*area));
      }
  }
  // The subtracting links left point at areas of the list or parked with the page.
  void expectNoLinkToDropped() const {
    const std::vector<TDrawableArea*> listed = page->AreaList.Areas();
    std::vector<TDrawableArea*> areas = listed;
    const std::vector<TDrawableArea*> parked = page->DetachedAreas.Areas();
    areas.insert(areas.end(), parked.begin(), parked.end());
    for (const TDrawableArea* area : listed)
      if (area->SubtractFromPtr) {
        EXPECT_NE(std::find(areas.begin(), areas.end(), area->SubtractFromPtr), areas.end());
      }
  }
};

TEST_F(AreaListPasses, EveryEditLeavesWhatAWalkOverEveryAreaLeaves) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    page = addPage();
    std::mt19937 random(seed);
    const auto pick = [&](int count) {
      return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    const auto anyArea = [&]() -> TDrawableArea* {
      const std::vector<TDrawableArea*> areas = page->AreaList.Areas();
      return areas.empty() ? nullptr
                           : areas[static_cast<std::size_t>(pick(static_cast<int>(areas.size())))];
    };
    const auto close = [&](TDrawableArea& area) {
      area.CloseArea(*page);
      expectLabelsRewritten();
    };
    // An outline left without geometry in place is a state only an engine step passes
    // through: the next edit is a pass that drops its area.
    bool geometryGone = false;
    std::unique_ptr<TDrawableArea> joining;
    for (int step = 0; step < 300; ++step) {
      const int edit = geometryGone ? (pick(2) ? 0 : 10) : pick(17);
      geometryGone = false;
      SCOPED_TRACE("step " + std::to_string(step) + ", edit " + std::to_string(edit));
      TDrawableArea* area = anyArea();
      switch (edit) {
        case 0:
        case 1:
        case 2: {  // an area added, drawn or left without vertices, closed or not
          std::vector<TDrawableArea*> expected = outlined();
          TDrawableArea* target = pick(4) == 0 ? area : nullptr;
          if (target && !hasOutline(target)) target = nullptr;
          page->AreaList.AddArea("Den", "GLA1", 1, "", target, 1.0);
          TDrawableArea* made = page->AreaList.CurrentArea;
          expected.push_back(made);
          EXPECT_EQ(page->AreaList.Areas(), expected);
          expectNoLinkToDropped();
          const int corners = pick(5);
          const double x = 20.0 * step;
          for (int c = 0; c < corners; ++c)
            made->AddVertex({x + (c == 1 || c == 2 ? 10 : 0), c >= 2 ? 8.0 + pick(3) : 0});
          if (corners > 0 && pick(3) > 0) close(*made);
          break;
        }
        case 3:  // an area closed again
          if (area) close(*area);
          break;
        case 4:  // deleted, as one step of the history while it can be
          if (area) DeleteAreaForUndo(*page, area);
          break;
        case 5: {  // undone or redone by the engine, once the command in progress ended
          const std::vector<TDrawableArea*> expected = outlined();
          page->AreaList.DropAreasWithoutOutline();
          EXPECT_EQ(page->AreaList.Areas(), expected);
          StepPageHistory(*page, pick(2) ? kv_undo_last_action : kv_redo_last_action);
          break;
        }
        case 6:  // its outline gone underneath: the link, the geometry, or a new empty one
          if (!area) break;
          if (const int how = pick(3); how != 1) {
            // A new area's empty outline is in no list: it goes with its link.
            if (!InEntityList(CurrentDataArea(), area->Outline)) kv_purge_entity(area->Outline);
            area->Outline = how == 0 ? nullptr : kv_create_default_entity(CurrentDataArea());
          } else if (area->Outline) {
            kv_purge_entity_data(area->Outline);
            CountAreaLinkChange();
            geometryGone = true;
          }
          break;
        case 7:
        case 8:  // a size label given, with a text of its own, or taken away
          if (!area) break;
          if (area->SizeLabel) {
            FreeLabelNode(area->SizeLabel);
            area->SizeLabel = nullptr;
          } else {
            auto* label = new TDrawableWindowsText;
            label->SetText("?");
            area->SizeLabel = page->TextList.Append(label);
          }
          break;
        // What a size label shows changed without a pass: its area's multiplier, sign or
        // size, the settings its text is written with, or the text itself.
        case 9:
          if (area) area->Multiplier = 1.0 + pick(3);
          break;
        case 13:
          if (area && pick(2))
            page->AreaList.RenameArea(*area, "Den", "GLA1", area->PosNeg ? 0 : 1);
          else if (area)
            area->PosNeg = static_cast<std::uint8_t>(pick(2));
          break;
        case 14:
          if (area) area->SqFt = 10.0 * pick(5);
          break;
        case 15:
          if (pick(2))
            registry->SetText(setting::cad::AreaSqftSuffix,
                              std::vector<std::string>{"", "sf", "'", " m"}[pick(4)]);
          else
            registry->SetInteger(setting::survey::SurveyUnitOfPrecision, pick(4));
          break;
        case 16:
          if (!area || !area->SizeLabel) break;
          if (pick(2)) {
            labelOf(*area).SetText(pick(2) ? "edited" : sizeText(*area));
          } else {
            TDrawableWindowsText other;
            other.SetText("pasted");
            labelOf(*area).Assign(other);
          }
          break;
        case 10: {  // the page cleaned up
          const std::vector<TDrawableArea*> expected = outlined();
          page->AreaList.DropAreasWithoutOutline();
          EXPECT_EQ(page->AreaList.Areas(), expected);
          expectNoLinkToDropped();
          break;
        }
        case 11: {  // the labels rewritten on their own
          const bool stale = anyLabelStale();
          EXPECT_EQ(RefreshAreaValueLabels(*page), stale);
          expectLabelsRewritten();
          break;
        }
        case 12:  // an area made earlier elsewhere joins the list without an outline
          if (joining) {
            page->AreaList.AppendArea(std::move(joining));
            break;
          }
          joining = std::make_unique<TDrawableArea>(state);
          if (pick(2)) {
            auto* label = new TDrawableWindowsText;
            label->SetText("?");
            joining->SizeLabel = page->TextList.Append(label);
          }
          break;
      }
      if (HasFailure()) return;
    }
  }
}

// Areas due that leave the list before the next pass, most of them in the order they
// became due, one after the list has made room: the pass writes the labels of those left,
// and each is due again at its next change.
TEST_F(AreaListPasses, AreasThatLeaveBetweenPassesLeaveTheOthersDue) {
  std::vector<TDrawableArea*> areas;
  for (int i = 0; i < 8; ++i) {
    const double x = 20.0 * i;
    TDrawableArea* area = drawArea({{x, 0}, {x + 10, 0}, {x + 10, 8}}, true);
    if (!area->SizeLabel) {
      auto* label = new TDrawableWindowsText;
      label->SetText("?");
      area->SizeLabel = page->TextList.Append(label);
    }
    areas.push_back(area);
  }
  RefreshAreaValueLabels(*page);
  for (TDrawableArea* area : areas) area->Multiplier = 2.0;
  for (int i = 0; i < 5; ++i) page->AreaList.DeleteArea(areas[i]);
  areas[7]->Multiplier = 3.0;
  page->AreaList.DeleteArea(areas[6]);
  EXPECT_TRUE(RefreshAreaValueLabels(*page));
  expectLabelsRewritten();
  EXPECT_FALSE(RefreshAreaValueLabels(*page));
  areas[5]->SqFt = 1;
  EXPECT_TRUE(RefreshAreaValueLabels(*page));
  expectLabelsRewritten();
}

}  // namespace
}  // namespace vorn
