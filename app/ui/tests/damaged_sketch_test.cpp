// Damaged and hostile sketch files through the frame's commands: a side bulged too little
// to bend it opens, saves and opens again; a figure no sketch file holds is refused by
// File > Save and by the forms programs' FILE;SAVE, with the reason, the older file kept;
// a file whose outline has an extrusion that is not a number is refused; a layer table of
// 100,000 names opens in seconds.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/model/dde_status.h"
#include "app/model/list_walk.h"
#include "app/model/raw_deflate.h"
#include "app/model/storage/tests/old_sketch_stream.h"
#include "app/ui/macro_commands.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class DamagedSketchTest : public FileCommandTest {
 protected:
  static constexpr int kDone = 0x8000;  // the macro's answer when it did what it was asked
  static constexpr const char* kInvalid = "File invalid.  Contents could not be restored.";
  static constexpr const char* kNotANumber = "The file holds a figure that is not a number.";

  // A file of the sketch reader's fixtures, copied into the test's folder.
  fs::path fixture(const std::string& name) {
    const fs::path copy = root / name;
    fs::copy_file(fs::path(VORN_SOURCE_DIR) / "app/model/storage/tests/data" / name, copy,
                  fs::copy_options::overwrite_existing);
    return copy;
  }
  TSketchForm* openByMenu(const fs::path& file) {
    opens.push_back({file.string()});
    frame->mnuOpenClick();
    return active();
  }
  static TDrawableArea* firstArea(TSketchForm* form) {
    const std::vector<TDrawableArea*> areas = sketchOf(form).CurrentPage->AreaList.Areas();
    return areas.empty() ? nullptr : areas.front();
  }
  // A file of the version whose one page holds the outline of an area and what is given
  // beside it, and its opening: null when it is refused with the reason given.
  TSketchForm* openOnePage(const std::string& name, std::uint8_t version,
                           std::vector<old_sketch::Item> entities, const std::string& refusal) {
    boxes.clear();
    old_sketch::Sketch sketch;
    sketch.version = version;
    old_sketch::Page page;
    page.entities = std::move(entities);
    page.areas = {old_sketch::Area{}};
    sketch.pages = {page};
    const fs::path file = root / name;
    vstream::saveAtomically(file, DeflateRaw(old_sketch::Bytes(sketch)));
    TSketchForm* before = active();
    TSketchForm* form = openByMenu(file);
    if (refusal.empty()) return form == before ? nullptr : form;
    EXPECT_EQ(form, before);
    EXPECT_EQ(boxes, (std::vector<std::string>{refusal, kInvalid}));
    return nullptr;
  }
  bool closeWindow(TSketchForm* form) {
    form->SetModified(false);
    const bool closed = form->Window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed;
  }
};

// The 30 x 40 ft living area of tiny_bulge.vn2, whose first side has the bulge -6.95e-310 (a
// flipped byte): the side measures as its chord, the file saved over itself opens again.
TEST_F(DamagedSketchTest, ASideBulgedTooLittleToBendItOpensSavesAndOpensAgain) {
  start();
  const fs::path file = fixture("tiny_bulge.vn2");
  TSketchForm* form = openByMenu(file);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(firstArea(form), nullptr);
  EXPECT_NEAR(firstArea(form)->Perimeter, 140, 1e-9);
  EXPECT_NEAR(firstArea(form)->SqFt, 1200, 1e-9);
  form->SetModified(true);
  frame->mnuSaveClick();
  EXPECT_FALSE(form->IsModified());
  ASSERT_TRUE(closeWindow(form));

  TSketchForm* reopened = openByMenu(file);
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(reopened, form);
  ASSERT_NE(firstArea(reopened), nullptr);
  EXPECT_NEAR(firstArea(reopened)->Perimeter, 140, 1e-9);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A figure that is not a number, whatever put it there, is refused by File > Save and by
// FILE;SAVE before anything is written: each says why, the older file stays, the sketch
// stays modified and the forms program hears of no save.
TEST_F(DamagedSketchTest, AFigureNoFileHoldsIsRefusedBeforeAnythingIsWritten) {
  start();
  const fs::path file = fixture("tiny_bulge.vn2");
  const std::vector<std::uint8_t> older = vstream::loadFile(file);
  TSketchForm* form = openByMenu(file);
  ASSERT_NE(form, nullptr);
  form->Block()->IntegrationFlags |= kBoundToDdeClient;
  firstArea(form)->Multiplier = std::numeric_limits<double>::infinity();
  const std::string reason =
      "The sketch cannot be saved: the area \"First Floor\" holds a figure that is not a "
      "number, which a sketch file cannot hold.";

  form->SetModified(true);
  frame->Windows().SetSavedForIntegration(false);
  frame->mnuSaveClick();
  EXPECT_EQ(boxes, std::vector<std::string>{reason});
  EXPECT_EQ(vstream::loadFile(file), older);
  EXPECT_TRUE(form->IsModified());

  boxes.clear();
  EXPECT_EQ(ExecuteMacroCommand(*frame, "FILE;SAVE"), 0);
  EXPECT_EQ(boxes, std::vector<std::string>{reason});
  EXPECT_EQ(vstream::loadFile(file), older);
  EXPECT_FALSE(frame->Windows().SavedForIntegration());

  firstArea(form)->Multiplier = 1;
  boxes.clear();
  EXPECT_EQ(ExecuteMacroCommand(*frame, "FILE;SAVE"), kDone);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_NE(vstream::loadFile(file), older);
  EXPECT_TRUE(frame->Windows().SavedForIntegration());
  form->Block()->IntegrationFlags &= ~kBoundToDdeClient;
}

// nan_extrusion.vn2, of the newer version: a 30 x 40 ft living area whose outline has the
// extrusion (0, 0, NaN), which cannot be drawn. The file is refused with the reason, and
// the window worked on before stays as it was.
TEST_F(DamagedSketchTest, AnOutlineWhoseExtrusionIsNoNumberIsRefused) {
  start();
  TSketchForm* before = active();
  EXPECT_EQ(openByMenu(fixture("nan_extrusion.vn2")), before);
  EXPECT_EQ(frame->Windows().SketchForms(), std::vector<TSketchForm*>{before});
  EXPECT_EQ(boxes, (std::vector<std::string>{kNotANumber, kInvalid}));
}

// A text of version 25 justified on an alignment point that is no number is refused with
// the reason; one whose point lies 1e300 ft away (its box reaching there too) opens, is
// drawn, saved after View > Zoom > All and opens again whole.
TEST_F(DamagedSketchTest, ATextAlignedOnADamagedPointIsRefusedOrSavedWhole) {
  start();
  const struct {
    const char* what;
    double x;
    std::int32_t hjust;
    bool refused;
  } cases[] = {{"no number", std::nan(""), 2, true},
               {"infinite", std::numeric_limits<double>::infinity(), 2, true},
               {"minus infinite", -std::numeric_limits<double>::infinity(), 3, true},
               {"1e300 ft away, set right", 1e300, 2, false},
               {"1e300 ft away, aligned", 1e300, 3, false},
               {"1e300 ft away, fitted", -1e300, 5, false}};
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    old_sketch::Item text;
    text.type = old_sketch::kText;
    text.text = "Plan";
    text.x = 1, text.y = 2, text.x2 = c.x, text.y2 = c.x, text.hjust = c.hjust;
    const std::string name = "aligned" + std::to_string(++round) + ".VN2";
    TSketchForm* form =
        openOnePage(name, 25, {old_sketch::Square(0, 0), text}, c.refused ? kNotANumber : "");
    if (c.refused) continue;
    ASSERT_NE(form, nullptr);
    zoomAll(form);
    form->Panel()->FormPaint();
    form->SetModified(true);
    frame->mnuSaveClick();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_FALSE(form->IsModified());
    ASSERT_TRUE(closeWindow(form));
    TSketchForm* reopened = openByMenu(root / name);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(firstArea(reopened), nullptr);
    EXPECT_NEAR(firstArea(reopened)->SqFt, 100, 1e-9);
    const list_hdr* entities = sketchOf(reopened).CurrentPage->DataArea->entities;
    const auto* read = static_cast<const entity*>(entities->tail->data);
    ASSERT_EQ(read->entity_type, ENTITY_TEXT);
    EXPECT_EQ(static_cast<const text_ent*>(read->geometry)->alignpnt.x, c.x);
    ASSERT_TRUE(closeWindow(reopened));
  }
}

// A 10 ft side whose bulge bows it round a circle of a billion feet or more, or a corner a
// billion feet away, which the area breakdown measures as nothing: the file is refused
// with the reason, in the first version, which keeps the entities after every page, as in
// a later one, which keeps them with their page. A side bowed round a smaller circle opens
// measured as its arc, saves and opens again.
TEST_F(DamagedSketchTest, AnAreaTooLargeToMeasureIsRefusedAndAnyOtherSavedWhole) {
  start();
  const std::string tooLarge =
      "The area \"First Floor\" reaches a billion units or more from the sketch's origin, or "
      "bows a side round a circle that large, which no area is measured to.";
  const struct {
    double bulge, corner;
    bool refused;
  } cases[] = {{1e300, 0, true},
               {-1e300, 0, true},
               {std::numeric_limits<double>::max(), 0, true},
               {1e9, 0, true},
               {0, 2e9, true},
               // A radius of 2.5e8 ft: the circle's area less the chord's small segment.
               {1e8, 0, false}};
  int round = 0;
  for (const std::uint8_t version : {1, 23})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "version " << int{version} << ", bulge " << c.bulge
                                      << ", corner at " << c.corner);
      old_sketch::Item outline = old_sketch::Square(0, 0);
      outline.vertices[0].bulge = c.bulge;
      if (c.corner != 0) outline.vertices[2].x = c.corner;
      const std::string name = "bulged" + std::to_string(++round) + ".VN2";
      TSketchForm* form = openOnePage(name, version, {outline}, c.refused ? tooLarge : "");
      if (c.refused) continue;
      ASSERT_NE(form, nullptr);
      ASSERT_NE(firstArea(form), nullptr);
      const double radius = 10 * (c.bulge + 1 / c.bulge) / 4;
      const double measured = firstArea(form)->SqFt;
      EXPECT_NEAR(measured, 3.14159265358979 * radius * radius, radius * radius * 1e-6);
      form->SetModified(true);
      frame->mnuSaveClick();
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      ASSERT_TRUE(closeWindow(form));
      TSketchForm* reopened = openByMenu(root / name);
      ASSERT_NE(reopened, nullptr);
      ASSERT_NE(firstArea(reopened), nullptr);
      EXPECT_EQ(firstArea(reopened)->SqFt, measured);
      ASSERT_TRUE(closeWindow(reopened));
    }
}

// A sketch of the newer version whose page's layer table names 100,000 layers, one line
// on the last. A reading that looks each name up in the whole table takes minutes under
// the sanitizers; the bound is a loose guard.
TEST_F(DamagedSketchTest, ALayerTableOfAHundredThousandNamesOpensInSeconds) {
  start();
  old_sketch::Sketch sketch;
  sketch.version = 24;
  old_sketch::Page page;
  old_sketch::Item line;
  line.type = old_sketch::kLine;
  line.x2 = 10;
  line.layer = "L99999";
  page.entities = {line};
  for (int i = 0; i < 100000; ++i) page.layers.push_back({"L" + std::to_string(i), 1, 5, "DASHED"});
  sketch.pages = {page};
  const fs::path file = root / "layers.VN2";
  vstream::saveAtomically(file, DeflateRaw(old_sketch::Bytes(sketch)));

  const auto began = std::chrono::steady_clock::now();
  TSketchForm* form = openByMenu(file);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
  ASSERT_NE(form, nullptr);
  const list_hdr* layers = sketchOf(form).CurrentPage->DataArea->layer_list;
  EXPECT_GE(ll_get_list_count(layers), 100000);
  int stated = 0;
  for (const list_item* item : ListItems(layers)) {
    const auto* layer = static_cast<const layer_tbl*>(item->data);
    stated += layer->name[0] == 'L' && layer->flags == 1 && layer->color == 5;
  }
  EXPECT_EQ(stated, 100000);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
}  // namespace vorn
