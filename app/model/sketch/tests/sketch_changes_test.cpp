// What a sketch announces: the model's edits of its current page, unit and scale.

#include <gtest/gtest.h>

#include <vector>

#include "app/model/sketch_changes.h"
#include "app/model/sketch_file.h"
#include "app/model/tests/page_fixture.h"

namespace vorn {
namespace {

struct Heard {
  const TSketchFile* sketch;
  SketchChange change;
  bool operator==(const Heard&) const = default;
};

class SketchChanges : public PageTest {
 protected:
  Subscription listen(std::vector<Heard>& into) {
    return SubscribeToSketchChanges([&into](const TSketchFile& changed, SketchChange change) {
      into.push_back({&changed, change});
    });
  }
  std::vector<Heard> heard;
};

TEST_F(SketchChanges, TheModelsEditsAnnounceWhatChanged) {
  TSketchPage* second = addPage();
  const Subscription subscription = listen(heard);

  sketch->SetCurrentPage(page);
  EXPECT_EQ(heard, (std::vector<Heard>{{sketch, SketchChange::CurrentPage}}));

  heard.clear();
  second->SetPrintScale(240);
  EXPECT_EQ(heard, (std::vector<Heard>{{sketch, SketchChange::Scale}}));

  heard.clear();
  sketch->SetMeasurement(kUnitMetres);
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

}  // namespace
}  // namespace vorn
