// What a sketch announces: the model's edits of its current page, unit and scale, and
// of a page's areas.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/model/sketch_changes.h"
#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_copies.h"
#include "app/model/sketch_file.h"
#include "app/model/tests/page_fixture.h"
#include "database/kventity.h"

namespace vorn {
namespace {

// Records what a sketch announces and compares it with the exact list expected from each edit. A
// test prepares its pages and areas, subscribes through the fixture, edits the model and then
// reads the record, clearing it between steps. Comparing whole lists catches a missing, repeated
// or misordered announcement as well as a wrong one. The sketch is compared by address, so an
// entry matches just the one object that changed.
struct Heard {
  const TSketchFile* sketch;
  SketchChange change;
  bool operator==(const Heard&) const = default;
};

class SketchChanges : public PageTest {
 protected:
  Subscription listen(std::vector<Heard>& into) {
    // The listener writes through a reference, so the vector has to outlive the subscription; the
    // fixture's member does, as each test holds its subscription in a local.
    return SubscribeToSketchChanges([&into](const TSketchFile& changed, SketchChange change) {
      into.push_back({&changed, change});
    });
  }
  std::vector<Heard> heard;
};

TEST_F(SketchChanges, TheModelsEditsAnnounceWhatChanged) {
  // Added before listening, so its own announcement is not recorded; the new page is then current,
  // which makes going back to the first a real change.
  TSketchPage* second = addPage();
  const Subscription subscription = listen(heard);

  sketch->SetCurrentPage(page);
  EXPECT_EQ(heard, (std::vector<Heard>{{sketch, SketchChange::CurrentPage}}));

  heard.clear();
  second->SetPrintScale(240);
  EXPECT_EQ(heard, (std::vector<Heard>{{sketch, SketchChange::Scale}}));

  heard.clear();
  sketch->SetMeasurement(kUnitMetres);
  // Converting also rescales the pages, so other announcements may come before the unit's. The
  // check stops the test before back() is called on an empty vector.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), (Heard{sketch, SketchChange::Unit}))
      << "the unit is announced last, once set";

  heard.clear();
  sketch->SetUnitWithoutConverting(kUnitFeet);
  EXPECT_EQ(sketch->Measurement, kUnitFeet);
  EXPECT_EQ(heard, (std::vector<Heard>{{sketch, SketchChange::Unit}})) << "the unit alone";

  heard.clear();
  bool noBuilding = false, noSite = false, chosen = false;
  TSketchPage* found = sketch->FindPageForKind(true, noBuilding, noSite, chosen);
  EXPECT_EQ(sketch->CurrentPage, found);
  EXPECT_EQ(heard, (std::vector<Heard>{{sketch, SketchChange::CurrentPage}}))
      << "a page for a site plan";
}

// Whoever shows a page's areas hears of each change the area list or an area makes,
// once, with no command or dialog telling it.
TEST_F(SketchChanges, EachChangeOfAPagesAreasIsAnnouncedOnceByTheModel) {
  // A closed and an open outline, and an area just defined, waiting for its first point.
  struct Areas {
    TDrawableAreaList& list;
    TDrawableArea& closed;
    TDrawableArea& open;
    TDrawableArea& waiting;
  };
  struct Case {
    const char* change;
    // A std::function, because some of the edits capture the fixture.
    std::function<void(Areas& areas)> make;
  };
  const std::vector<Case> cases{
      {"adding", [](Areas& a) { a.list.AddArea("Garage", "GAR", 1, "", nullptr, 1.0); }},
      {"deleting", [](Areas& a) { a.list.DeleteArea(&a.closed); }},
      {"deleting the area being drawn", [](Areas& a) { a.list.DeleteArea(&a.waiting); }},
      {"dropping an area without outline", [](Areas& a) { a.list.DropAreasWithoutOutline(); }},
      {"closing", [this](Areas& a) { a.open.CloseArea(*page); }},
      {"pasting", [this](Areas& a) { a.list.AppendArea(std::make_unique<TDrawableArea>(state)); }},
      {"renaming", [](Areas& a) { a.list.RenameArea(a.closed, "Porch", "POR", 0); }},
      {"giving an outline",
       [](Areas& a) {
         // The waiting area gets a copy, so that two areas do not share one outline entity; the
         // next call enters the copy in the drawing's entity list.
         a.list.ReplaceOutline(a.waiting, DuplicateEntity(a.closed.Outline));
         kv_update_entity_list(CurrentDataArea(), 0, a.waiting.Outline);
       }},
      {"reopening", [](Areas& a) { a.list.ReopenArea(a.closed); }},
      {"taking back an open outline's last side", [](Areas& a) { a.list.ReopenArea(a.open); }},
      {"ending the drawing of an area", [](Areas& a) { a.list.SetCurrentArea(nullptr); }},
      {"drawing another area", [](Areas& a) { a.list.SetCurrentArea(&a.open); }},
  };
  for (const Case& each : cases) {
    TDrawableAreaList& list = page->AreaList;
    // Each edit leaves the list in a different state, so every case starts again from the same
    // three areas with none being drawn.
    list.Clear();
    list.CurrentArea = nullptr;
    TDrawableArea& closed = *drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    TDrawableArea& open = *drawArea({{20, 0}, {30, 0}, {30, 10}}, false);
    list.AddArea("Shed", "GBA2", 1, "", nullptr, 1.0);
    // Adding the shed made it the current area, which is how the waiting one is reached.
    Areas areas{list, closed, open, *list.CurrentArea};
    ASSERT_EQ(list.Count, 3) << each.change;
    // Listening starts after the setup, which announces changes too, and ends with the pass, so
    // the next case is not recorded twice.
    const Subscription subscription = listen(heard);
    heard.clear();
    each.make(areas);
    EXPECT_EQ(heard, (std::vector<Heard>{{sketch, SketchChange::Areas}})) << each.change;
  }
}

// Closing an area measures the size labels of the page it is closed on, whichever page
// the sketch shows and whether or not a window is active; a label that shows a new
// value is announced, so that the window showing the sketch draws it anew.
TEST_F(SketchChanges, ClosingAnAreaRelabelsItsOwnPageAndAnnouncesTheNewLabels) {
  // The label goes to the page the sketch has current, so this has to be called before another
  // page is added.
  const auto labelled = [this](TDrawableArea& area) {
    auto* size = new TDrawableWindowsText;
    size->SetText("stale");
    area.SizeLabel = sketch->CurrentPage->TextList.Append(size);
    return static_cast<TWindowsText*>(size);
  };
  TWindowsText& own = *labelled(*drawArea({{0, 0}, {10, 0}, {10, 20}, {0, 20}}, true));
  TDrawableArea& closing = *drawArea({{20, 0}, {30, 0}, {30, 10}}, false);
  TSketchPage* shown = addPage();
  TWindowsText& other = *labelled(*drawArea({{0, 0}, {4, 0}, {4, 4}}, true));
  SetActiveSketchWindow(nullptr);
  const Subscription subscription = listen(heard);

  {
    // Works on the area's page while the sketch goes on showing the other, so the two can be told
    // apart below.
    CurrentPageScope onItsPage(page);
    closing.CloseArea(*page);
  }
  EXPECT_EQ(own.Text, "200.0'");
  EXPECT_EQ(other.Text, "stale") << "the page the sketch shows is not the area's";
  EXPECT_EQ(sketch->CurrentPage, shown);
  // One label changed, from "stale" to the 10 x 20 rectangle's 200, and it is announced before the
  // areas.
  EXPECT_EQ(heard, (std::vector<Heard>{{sketch, SketchChange::AreaLabels},
                                       {sketch, SketchChange::Areas}}));

  heard.clear();
  CurrentPageScope::MakeCurrent(page);
  page->AreaList.ReopenArea(closing);
  // Drops what reopening announced. The label already reads 200.0' from the first closing, so
  // closing again leaves its text alone.
  heard.clear();
  closing.CloseArea(*page);
  EXPECT_EQ(heard, (std::vector<Heard>{{sketch, SketchChange::Areas}}))
      << "no label shows a new value";
}

TEST_F(SketchChanges, WhatChangesNothingOrNoPagesAreasIsNotAnnounced) {
  TDrawableArea& open = *drawArea({{0, 0}, {10, 0}}, false);
  const Subscription subscription = listen(heard);
  page->AreaList.SetCurrentArea(&open);
  EXPECT_TRUE(heard.empty()) << "the area being drawn stays the same";

  // Built from the program state alone, with no page or sketch to name in an announcement; the
  // same three edits on a page's list would each be heard.
  TDrawableAreaList pageless(state);
  pageless.AddArea("Garage", "GAR", 1, "", nullptr, 1.0);
  pageless.AppendArea(std::make_unique<TDrawableArea>(state));
  pageless.SetCurrentArea(nullptr);
  EXPECT_TRUE(heard.empty()) << "a list of no page";
}

}  // namespace
}  // namespace vorn
