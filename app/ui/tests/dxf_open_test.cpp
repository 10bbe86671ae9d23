// DXF drawings opened through File > Open and the forms programs' FILE;IMPORT: entities
// on layers of their own are drawn on screen, in the page's picture and again after the
// sketch is saved and opened; View > Zoom > All shows entities a downward extrusion
// mirrors and a whole ellipse drawn in millimetres, and a drawing of rays alone as an empty
// one, and an opaque icon turned under it blanks its own place; a drawing's inserts blank
// nothing; justified texts, inserts and placed icons draw the same after the sketch is saved
// and opened again; hostile blocks and huge tables open promptly.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QImage>
#include <QMenu>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdio.h>

#include "app/model/drawing_record.h"
#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/screen_conversion.h"
#include "app/model/tests/recorded_drawing.h"
#include "app/model/viewport_records.h"
#include "app/sketch/sketch_panel.h"
#include "app/model/entity_lists.h"
#include "app/model/settings.h"
#include "app/sketch/command_set.h"
#include "app/ui/icon_selection_dialog.h"
#include "app/ui/icon_specification_dialog.h"
#include "app/ui/macro_commands.h"
#include "app/ui/tests/file_fixture.h"
#include "database/kvdxf.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

std::string testDrawing(const char* name) {
  return (fs::path(VORN_SOURCE_DIR) / "app/ui/tests/data" / name).string();
}

class DxfOpenTest : public FileCommandTest {
 protected:
  TSketchForm* openByMenu(const std::string& file) {
    opens.push_back({file});
    frame->mnuOpenClick();
    return active();
  }
  TSketchForm* importByMacro(const std::string& file) {
    ExecuteMacroCommand(*frame, "FILE;IMPORT;" + file);
    return active();
  }
  // Whether the last paint of the window drew anything of each layer's entities.
  static std::map<std::string, bool> drawnLayers(TSketchForm* form) {
    form->Panel()->FormPaint();
    std::map<std::string, bool> drawn;
    for (const list_item* item : ListItems(sketchOf(form).CurrentPage->DataArea->entities)) {
      const auto& record = *static_cast<const entity*>(item->data);
      drawn[record.layer] = drawn[record.layer] || RecordedDrawingItems(record) > 0;
    }
    return drawn;
  }
  static bool hasLayer(TSketchForm* form, const char* name) {
    for (const list_item* item : ListItems(sketchOf(form).CurrentPage->DataArea->layer_list))
      if (std::string(static_cast<const layer_tbl*>(item->data)->name) == name) return true;
    return false;
  }
  // The page's picture above the brand line.
  QImage picture(const std::string& name) {
    const fs::path file = root / name;
    saves.push_back(file.string());
    frame->mnuSaveAsClick();
    const QImage image(QString::fromStdString(file.string()));
    return image.copy(0, 0, image.width(), std::max(0, image.height() - 20));
  }
  // Its dark pixels.
  static int ink(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
    return dark;
  }
  // The sketch saved as stem.VN2, its window closed and the file opened again.
  TSketchForm* saveAndReopen(TSketchForm* form, const std::string& stem) {
    const std::string file = (root / (stem + ".VN2")).string();
    saves.push_back(file);
    frame->mnuSaveAsClick();
    if (!form->Window()->close()) return nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TSketchForm* reopened = openByMenu(file);
    return reopened == form ? nullptr : reopened;
  }
  // View > Zoom > All on the drawing of downward_extrusion.dxf: the window it asks for holds
  // the places where the mirrored entities are drawn.
  void expectZoomAllShowsTheMirroredPlaces(TSketchForm* form) {
    zoomAll(form);
    const vport_tbl* viewport = DrawingViewport(sketchOf(form).CurrentPage->ScreenContext, 0);
    ASSERT_NE(viewport, nullptr);
    // The window the zoom asked for, its corners in either order: the panel's shape may show
    // more beside it.
    const rect_2d asked = ViewportRequestedWindow(*viewport);
    const rect_2d shown{std::min(asked.x1, asked.x2), std::min(asked.y1, asked.y2),
                        std::max(asked.x1, asked.x2), std::max(asked.y1, asked.y2)};
    const struct {
      const char* entity;
      pnt_2d places[2];
    } cases[] = {{"line beside the origin", {{0, 0}, {10, 10}}},
                 {"text written leftwards from its point", {{-100, 0}, {-103, 1}}},
                 {"insert of a diagonal", {{-120, 0}, {-123, 3}}},
                 {"circle", {{-141, -1}, {-139, 1}}},
                 {"arc of a quarter turn", {{-161, 0}, {-160, 1}}},
                 {"polyline", {{-180, 0}, {-182, 2}}}};
    for (const auto& c : cases) {
      for (const pnt_2d& place : c.places) {
        EXPECT_TRUE(place.x >= shown.x1 && place.x <= shown.x2 && place.y >= shown.y1 &&
                    place.y <= shown.y2)
            << c.entity << ": (" << place.x << ", " << place.y << ") outside the window ("
            << shown.x1 << ", " << shown.y1 << ") - (" << shown.x2 << ", " << shown.y2 << ")";
      }
    }
  }
  // The window painted afresh.
  static QImage shown(TSketchForm* form) {
    form->Panel()->FormPaint();
    return form->Panel()->platformWindow().surface()->pixels().copy();
  }
  // Whether the image has ink within two pixels of the point of the sketch.
  static bool inkNear(TSketchForm* form, const QImage& image, const pnt_2d& world) {
    POINT device{};
    ConvertFromPnt2D(sketchOf(form).CurrentPage->ScreenContext, world, device);
    for (int y = device.y - 2; y <= device.y + 2; ++y)
      for (int x = device.x - 2; x <= device.x + 2; ++x)
        if (image.valid(x, y) && qGray(image.pixel(x, y)) < 100) return true;
    return false;
  }
  // The window after View > Zoom > All is the same, pixel for pixel, after the sketch is
  // saved as stem.VN2, closed and opened again.
  ::testing::AssertionResult matchesAfterReopening(TSketchForm* form, const std::string& stem) {
    zoomAll(form);
    const QImage before = shown(form);
    TSketchForm* reopened = saveAndReopen(form, stem);
    if (!reopened) return ::testing::AssertionFailure() << stem << " did not open again";
    zoomAll(reopened);
    return imagesMatch(before, shown(reopened), stem);
  }
  // The entity's DXF groups as the engine's writer puts them, without its handle or those of
  // an insert's attributes or a polyline's vertices, which each reading gives anew.
  static std::string dxfGroups(const entity& record) {
    entity unnamed = record;
    unnamed.handle = 0;
    const list_hdr* nested = !record.geometry ? nullptr
                             : record.entity_type == ENTITY_INSERT
                                 ? static_cast<const insert_ent*>(record.geometry)->attribs
                             : record.entity_type == ENTITY_POLYLINE
                                 ? static_cast<const polyline_ent*>(record.geometry)->vertices
                                 : nullptr;
    std::vector<std::pair<entity*, std::uint32_t>> attributes;
    for (list_item* item : ListItems(nested)) {
      auto* attribute = static_cast<entity*>(item->data);
      attributes.emplace_back(attribute, attribute->handle);
      attribute->handle = 0;
    }
    char* text = nullptr;
    std::size_t length = 0;
    FILE* file = open_memstream(&text, &length);
    if (!file) return "(no stream)";
    kv_dxfo_put_entity(file, &unnamed);
    std::fclose(file);
    for (auto [attribute, handle] : attributes) attribute->handle = handle;
    std::string groups(text, length);
    std::free(text);
    return groups;
  }
  // What the page's drawing holds, record by record: each entity of the page in order with
  // the attributes of an insert, then by name each block an insert draws, with its base
  // point and entities (a save keeps no other, and the UCS icon's is the program's own).
  static std::vector<std::string> records(TSketchForm* form) {
    std::vector<std::string> found;
    std::set<std::string> inserted;
    const data_area* drawing = sketchOf(form).CurrentPage->DataArea;
    const auto add = [&](const list_hdr* list) {
      for (const list_item* item : ListItems(list)) {
        const auto& record = *static_cast<const entity*>(item->data);
        found.push_back(dxfGroups(record));
        if (record.entity_type != ENTITY_INSERT || !record.geometry) continue;
        const auto& insert = *static_cast<const insert_ent*>(record.geometry);
        inserted.insert(insert.name);
        for (const list_item* attribute : ListItems(insert.attribs))
          found.push_back(dxfGroups(*static_cast<const entity*>(attribute->data)));
      }
    };
    add(drawing->entities);
    std::map<std::string, const block_ent*> blocks;
    for (const list_item* item : ListItems(drawing->blocks))
      if (!OnIconLayer(item))
        blocks.emplace(static_cast<const block_ent*>(item->data)->name,
                       static_cast<const block_ent*>(item->data));
    for (const auto& [name, block] : blocks) {
      if (!inserted.contains(name)) continue;
      found.push_back("block " + name + " at " + std::to_string(block->basepnt.x) + ", " +
                      std::to_string(block->basepnt.y));
      add(block->entities);
    }
    return found;
  }
  // Each entity's type and extrusion, in the page's order.
  static std::vector<std::pair<std::int32_t, pnt_3d>> extrusions(TSketchForm* form) {
    std::vector<std::pair<std::int32_t, pnt_3d>> found;
    for (const list_item* item : ListItems(sketchOf(form).CurrentPage->DataArea->entities)) {
      const auto& record = *static_cast<const entity*>(item->data);
      found.emplace_back(record.entity_type, record.coordsys);
    }
    return found;
  }
};

// Lines on WALLS and Contour, one on Hidden, a layer switched off, and one on Frozen.
TEST_F(DxfOpenTest, EntitiesOnLayersOfTheirOwnAreDrawnOnScreenInPicturesAndAfterReopening) {
  start();
  const std::map<std::string, bool> shown = {
      {"CONTOUR", true}, {"FROZEN", false}, {"HIDDEN", false}, {"WALLS", true}};
  const struct {
    const char* how;
    std::function<TSketchForm*(const std::string&)> open;
  } ways[] = {{"File > Open", [&](const std::string& file) { return openByMenu(file); }},
              {"FILE;IMPORT", [&](const std::string& file) { return importByMacro(file); }}};
  int round = 0;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    const std::string stem = "plan" + std::to_string(++round);
    TSketchForm* form = way.open(testDrawing("layered_plan.dxf"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(drawnLayers(form), shown);
    // The page's own layers keep their names, which its later entities carry.
    EXPECT_TRUE(hasLayer(form, "Default"));
    EXPECT_TRUE(hasLayer(form, "Default-Layer"));
    const QImage opened = picture(stem + ".png");
    EXPECT_GT(ink(opened), 100);

    TSketchForm* reopened = saveAndReopen(form, stem);
    ASSERT_NE(reopened, nullptr);
    // The layers come back as the drawing left them: off and frozen ones stay hidden.
    EXPECT_EQ(drawnLayers(reopened), shown);
    EXPECT_TRUE(imagesMatch(opened, picture(stem + "_reopened.png"), stem));
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A text, an insert, a circle, an arc and a polyline under the extrusion (0, 0, -1), each
// at its own x beyond a line at the origin, in a drawing in feet (so that the insert keeps
// its scale of 1): the display draws each mirrored across the y
// axis, at the negative x of its file's coordinates, and View > Zoom > All must show it
// there. The places, in feet, are those an independent renderer (ezdxf) measures.
TEST_F(DxfOpenTest, ZoomAllShowsEntitiesMirroredByADownwardExtrusion) {
  start();
  TSketchForm* form = openByMenu(testDrawing("downward_extrusion.dxf"));
  ASSERT_NE(form, nullptr);
  expectZoomAllShowsTheMirroredPlaces(form);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The same drawing saved as a sketch and opened again: every entity keeps its extrusion,
// and View > Zoom > All shows each where it was, the window pixel for pixel as before.
TEST_F(DxfOpenTest, EntitiesMirroredByADownwardExtrusionStayMirroredAfterReopening) {
  start();
  // The engine's fonts, where the program finds them, write the text.
  const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
  TSketchForm* form = openByMenu(testDrawing("downward_extrusion.dxf"));
  ASSERT_NE(form, nullptr);
  zoomAll(form);
  const QImage drawn = shown(form);
  const auto opened = extrusions(form);
  ASSERT_EQ(std::count_if(opened.begin(), opened.end(),
                          [](const auto& entity) { return entity.second.z == -1; }),
            5);
  TSketchForm* reopened = saveAndReopen(form, "mirrored");
  ASSERT_NE(reopened, nullptr);
  const auto read = extrusions(reopened);
  ASSERT_EQ(read.size(), opened.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].first, opened[i].first) << "entity " << i;
    const pnt_3d& before = opened[i].second;
    const pnt_3d& after = read[i].second;
    EXPECT_TRUE(before.x == after.x && before.y == after.y && before.z == after.z)
        << "entity " << i << " of type " << opened[i].first << ": (" << before.x << ", " << before.y
        << ", " << before.z << ") read as (" << after.x << ", " << after.y << ", " << after.z
        << ")";
  }
  expectZoomAllShowsTheMirroredPlaces(reopened);
  EXPECT_TRUE(imagesMatch(drawn, shown(reopened), "reopened"))
      << "pixels differ from the window before saving";
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A 6 x 3 ft rectangle of a block inserted at (10, 0), turned 40 degrees under the
// extrusion (0, 0, -1), after two lines, its block then made opaque as an icon's may be:
// the display draws it mirrored, turned about (-10, 0) the other way, where an independent
// renderer (ezdxf) puts it, and blanks the inside. The line through its middle is hidden
// there; the other runs through the place the blank took when it was turned about (10, 0)
// the file's way, and keeps its ink.
TEST_F(DxfOpenTest, ARotatedOpaqueInsertUnderADownwardExtrusionBlanksItsOwnPlace) {
  start();
  TSketchForm* form = openByMenu(testDrawing("rotated_downward_insert.dxf"));
  ASSERT_NE(form, nullptr);
  block_ent* pad = FindBlockByName(sketchOf(form).CurrentPage->DataArea, "PAD");
  ASSERT_NE(pad, nullptr);
  pad->alt_name[kBlockTransparencyByte] = 0;
  zoomAll(form);
  const QImage window = shown(form);
  const struct {
    const char* place;
    pnt_2d at;
    bool inked;
  } cases[] = {{"the rectangle's side from its insertion point", {-12.298, 1.928}, true},
               {"the first line beside the rectangle", {-20, 3.08}, true},
               {"the first line inside the rectangle", {-11.334, 3.08}, false},
               {"the second line", {-8.59, -13.64}, true}};
  for (const auto& c : cases)
    EXPECT_EQ(inkNear(form, window, c.at), c.inked)
        << c.place << " at (" << c.at.x << ", " << c.at.y << ")";
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// An 800 x 600 mm ellipse about the origin comes in at 2.62 x 1.97 ft, and View > Zoom > All
// shows it whole: ink at each end of its axes.
TEST_F(DxfOpenTest, ZoomAllShowsAWholeEllipseDrawnInMillimetres) {
  start();
  TSketchForm* form = openByMenu(testDrawing("ellipse_millimetres.dxf"));
  ASSERT_NE(form, nullptr);
  zoomAll(form);
  const QImage window = shown(form);
  const double halfWidth = 400 / 304.8, halfHeight = 300 / 304.8;
  for (const pnt_2d& end :
       {pnt_2d{-halfWidth, 0}, pnt_2d{halfWidth, 0}, pnt_2d{0, -halfHeight}, pnt_2d{0, halfHeight}})
    EXPECT_TRUE(inkNear(form, window, end)) << "(" << end.x << ", " << end.y << ")";
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// Texts in inches, 2 ft high: set left, right, centred, on their middle, aligned and fitted
// between two points, set right under their top, written backwards and upside down. As
// opened, and after View > Flip either way and after Tools > Rotate Sketch (which turns
// the room drawn around them with them), the window shows each where it was once the
// sketch is saved, closed and opened again.
TEST_F(DxfOpenTest, JustifiedAndMirroredTextsStandWhereTheyWereAfterReopening) {
  start();
  // The engine's fonts, where the program finds them, write the texts.
  const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
  const struct {
    const char* move;
    const char* menuItem;  // none for the drawing as opened
    const char* keys;      // the turn's keys, before the click that ends it
  } moves[] = {{"as opened", nullptr, ""},
               {"flipped across", "Horizontally1", ""},
               {"flipped upside down", "Vertically1", ""},
               {"turned", "RotateSketch1", "R"}};
  int round = 0;
  for (const auto& move : moves) {
    SCOPED_TRACE(move.move);
    // A copy of its own each time, so that each opens in a window of its own.
    const fs::path file = root / ("texts" + std::to_string(++round) + ".dxf");
    fs::copy_file(testDrawing("justified_texts.dxf"), file);
    TSketchForm* form = openByMenu(file.string());
    ASSERT_NE(form, nullptr);
    drawRectangle(form, -2, 16, 36, "GLA1", "Room");
    sketchOf(form).CurrentPage->AreaList.CurrentArea = nullptr;
    if (move.menuItem) {
      QAction* item = form->Menus().Item(move.menuItem);
      ASSERT_NE(item, nullptr);
      item->trigger();
      for (const char* key = move.keys; *key; ++key) send(form, WM_KEYDOWN, *key);
      if (*move.keys) send(form, WM_LBUTTONDOWN);
    }
    EXPECT_TRUE(matchesAfterReopening(form, "texts" + std::to_string(round)));
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A line through three inserts of 4 x 1 ft blocks named "A", "AB" and "CHAIRS", drawn
// before them: a drawing's insert draws what its block holds and blanks nothing, however
// short its block's name, as opened and once the sketch is saved and opened again.
TEST_F(DxfOpenTest, InsertsOfADrawingBlankNothingOpenedOrReopened) {
  start();
  TSketchForm* form = openByMenu(testDrawing("named_inserts.dxf"));
  ASSERT_NE(form, nullptr);
  zoomAll(form);
  const QImage window = shown(form);
  for (const pnt_2d& middle : {pnt_2d{2, 0.5}, pnt_2d{10, 0.5}, pnt_2d{18, 0.5}})
    EXPECT_TRUE(inkNear(form, window, middle)) << "the line inside the insert at " << middle.x;
  EXPECT_TRUE(matchesAfterReopening(form, "inserts"));
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The test drawings of texts, and a title sheet and a furniture library of the Debian
// package librecad-data (scripts/setup installs it): their justified labels and nested
// inserts draw the same once the sketch is saved and opened again.
TEST_F(DxfOpenTest, DrawingsOfTextsAndInsertsDrawTheSameAfterReopening) {
  start();
  const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
  const std::string library = "/usr/share/librecad/library/";
  const std::string drawings[] = {testDrawing("dxf_texts.dxf"), testDrawing("dxf_set_texts.dxf"),
                                  library + "sheets/A3V.dxf",
                                  library + "plan/architect/Complete-Lib-V.dxf"};
  int round = 0;
  for (const std::string& drawing : drawings) {
    SCOPED_TRACE(drawing);
    ASSERT_TRUE(fs::exists(drawing));
    TSketchForm* form = openByMenu(drawing);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(matchesAfterReopening(form, "drawing" + std::to_string(++round)));
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// Splines by control points and by fit points and in a block, room tags whose attributes
// are justified, an insert of columns and rows, circles, an arc and ellipses in a tilted
// plane above its origin, and a drawing of every kind the engine writes as R12: each
// opened, saved as a sketch, closed and opened again draws the same window and holds the
// same records.
TEST_F(DxfOpenTest, WhatADrawingHoldsComesBackWholeAfterReopening) {
  start();
  const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
  const std::string drawings[] = {"arch_spline.dxf",
                                  "fit_spline.dxf",
                                  "spline_block.dxf",
                                  "room_tags.dxf",
                                  "insert_array.dxf",
                                  "tilted_curves.dxf",
                                  VORN_SOURCE_DIR "/database/dxf/tests/data/drawing_r12.dxf"};
  for (const std::string& drawing : drawings) {
    SCOPED_TRACE(drawing);
    const std::string file = drawing.front() == '/' ? drawing : testDrawing(drawing.c_str());
    TSketchForm* form = openByMenu(file);
    ASSERT_NE(form, nullptr);
    const std::vector<std::string> opened = records(form);
    zoomAll(form);
    const QImage drawn = shown(form);
    EXPECT_GT(ink(drawn), 20) << "the drawing draws nothing";
    const std::string stem = fs::path(file).stem().string();
    TSketchForm* reopened = saveAndReopen(form, stem);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(records(reopened), opened);
    zoomAll(reopened);
    EXPECT_TRUE(imagesMatch(drawn, shown(reopened), stem));
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A drawing of 33,000 lines, more than a 16-bit count holds, saved as a sketch and opened
// again: every line comes back and the window draws the same.
TEST_F(DxfOpenTest, ADrawingOfMoreThan32767EntitiesIsSavedAndOpensAgain) {
  start();
  constexpr int kLines = 33000;
  const fs::path file = root / "many_lines.dxf";
  {
    std::ofstream out(file);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kLines; ++i)
      out << "0\nLINE\n8\n0\n10\n"
          << i % 200 << "\n20\n"
          << i / 200 << "\n30\n0\n11\n"
          << i % 200 + 0.5 << "\n21\n"
          << i / 200 << "\n31\n0\n";
    out << "0\nENDSEC\n0\nEOF\n";
  }
  TSketchForm* form = openByMenu(file.string());
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(ll_get_list_count(sketchOf(form).CurrentPage->DataArea->entities), kLines);
  zoomAll(form);
  const QImage drawn = shown(form);
  TSketchForm* reopened = saveAndReopen(form, "many_lines");
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(ll_get_list_count(sketchOf(reopened).CurrentPage->DataArea->entities), kLines);
  zoomAll(reopened);
  EXPECT_TRUE(imagesMatch(drawn, shown(reopened), "many_lines"));
}

// A drawing in parsecs whose line and circle lie within what a number holds in parsecs and
// beyond it in feet: they are left out, the user told, and the sketch of the drawing's
// other line is saved and opens again.
TEST_F(DxfOpenTest, EntitiesThatOverflowInFeetAreLeftOutAndTheSketchSaves) {
  start();
  const fs::path file = root / "parsecs.dxf";
  std::ofstream(file) << "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n20\n0\nENDSEC\n"
                         "0\nSECTION\n2\nENTITIES\n"
                         "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1e-16\n21\n0\n31\n0\n"
                         "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1e300\n21\n0\n31\n0\n"
                         "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1e300\n"
                         "0\nENDSEC\n0\nEOF\n";
  TSketchForm* form = openByMenu(file.string());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(boxes, std::vector<std::string>{"2 entities of the drawing reach farther, in feet, "
                                            "than a number holds; the drawing is opened without "
                                            "them."});
  boxes.clear();
  const list_hdr* entities = sketchOf(form).CurrentPage->DataArea->entities;
  ASSERT_EQ(ll_get_list_count(entities), 1);
  const auto& kept = *static_cast<const entity*>(entities->head->data);
  EXPECT_EQ(kept.entity_type, ENTITY_LINE);
  // 1e-16 parsecs is a little over 10 ft.
  EXPECT_NEAR(static_cast<const line_ent*>(kept.geometry)->end.x, 10.12, 0.01);
  zoomAll(form);
  TSketchForm* reopened = saveAndReopen(form, "parsecs");
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(ll_get_list_count(sketchOf(reopened).CurrentPage->DataArea->entities), 1);
}

// The shipped door placed from Draw > Icons over the side of a room, as shipped (opaque:
// its box blanks the side) and made transparent by Icon Specification: the window is the
// same once the sketch is saved and opened again.
TEST_F(DxfOpenTest, APlacedDoorLooksTheSameAfterReopening) {
  start();
  const fs::path icons = root / "icons";
  fs::create_directories(icons / "Doors");
  fs::copy_file(VORN_BINARY_DIR "/data/ICONS/Doors/Door.VNI", icons / "Doors" / "Door.VNI");
  Program().VornwinRegistry->SetText(setting::directories::IconsDirectory, icons.string() + "/");
  for (const bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    TSketchForm* form = frame->FormNewClick();
    ASSERT_NE(form, nullptr);
    drawRectangle(form, 0, 20, 10, "GLA1", "Room");
    sketchOf(form).CurrentPage->AreaList.CurrentArea = nullptr;
    zoomAll(form);
    TIconSelectionDialog* dialog = TIconSelectionDialog::Open(frame);
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    QTreeWidgetItem* folder = dialog->TreeView->topLevelItem(0)->child(0);
    ASSERT_EQ(folder->text(0), "Doors");
    dialog->TreeView->setCurrentItem(folder->child(0));
    if (transparent) {
      TIconSpecificationDialog specification(dialog);
      specification.Assign(*dialog);
      specification.Transparent->setChecked(true);
      answers = {IDOK};
      specification.OKBtn->click();
    }
    dialog->AutoClose->setChecked(true);
    dialog->OKBtn->click();
    // Placed across the room's lower side, a third of the way along.
    SketchCursor cursor{};
    cursor.World = cursor.WorldRaw = cursor.WorldSnapped = {6, -1};
    form->Panel()->Input.CurrentCursor = cursor;
    send(form, WM_MOUSEMOVE);
    send(form, WM_LBUTTONDOWN);
    ASSERT_EQ(CountInsertEntities(sketchOf(form).CurrentPage->DataArea->entities), 1);
    EXPECT_TRUE(matchesAfterReopening(form, transparent ? "clear_door" : "door"));
  }
}

// A drawing whose only entities are a ray and a construction line, which run without end:
// View > Zoom > All asks for the window View > Zoom > Limits does, as for an empty drawing.
TEST_F(DxfOpenTest, ZoomAllOfRaysAloneZoomsAsAnEmptyDrawing) {
  start();
  const fs::path file = root / "rays.dxf";
  std::ofstream(file) << "0\nSECTION\n2\nENTITIES\n"
                         "0\nRAY\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                         "0\nXLINE\n8\n0\n10\n5\n20\n5\n30\n0\n11\n0\n21\n1\n31\n0\n"
                         "0\nENDSEC\n0\nEOF\n";
  TSketchForm* form = openByMenu(file.string());
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(ll_get_list_count(sketchOf(form).CurrentPage->DataArea->entities), 2);
  const auto asked = [&] {
    const vport_tbl* viewport = DrawingViewport(sketchOf(form).CurrentPage->ScreenContext, 0);
    return viewport ? ViewportRequestedWindow(*viewport) : rect_2d{};
  };
  form->Panel()->mnuZoomLimitsClick();
  const rect_2d limits = asked();
  ASSERT_LT(limits.y2 - limits.y1, 1e6);
  zoomAll(form);
  const rect_2d all = asked();
  EXPECT_TRUE(all.x1 == limits.x1 && all.y1 == limits.y1 && all.x2 == limits.x2 &&
              all.y2 == limits.y2)
      << "(" << all.x1 << ", " << all.y1 << ") - (" << all.x2 << ", " << all.y2 << ")";
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A block that inserts itself, two that insert each other, and blocks nested 24 deep,
// each level inserting the one below twice: each opens and draws its lines. A walk that
// doubles with each level draws 2^24 inserts, minutes of work, and one that follows a block
// into itself never ends; an open takes about a second on a loaded machine, so the bound
// stays well above what load can cost and well below what the fault costs.
TEST_F(DxfOpenTest, BlocksInsertingThemselvesOrNestedDeepOpenPromptly) {
  start();
  for (const char* name :
       {"self_inserting_block.dxf", "mutually_inserting_blocks.dxf", "nested_blocks.dxf"}) {
    SCOPED_TRACE(name);
    const auto began = std::chrono::steady_clock::now();
    TSketchForm* form = openByMenu(testDrawing(name));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
    ASSERT_NE(form, nullptr);
    const entity* insert =
        static_cast<const entity*>(sketchOf(form).CurrentPage->DataArea->entities->head->data);
    ASSERT_EQ(insert->entity_type, ENTITY_INSERT);
    // The insert's box covers its block's first line, 10 ft from where it stands.
    EXPECT_NEAR(insert->bdry[0], 10, 1e-9);
    EXPECT_GE(insert->bdry[3], 11);
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A drawing of 100,000 layers, each named once, with a line on the last. A reading that
// looks each name up in the whole table takes many minutes; the bound is a loose guard.
TEST_F(DxfOpenTest, ADrawingOfAHundredThousandLayersOpensInSeconds) {
  start();
  const fs::path file = root / "layers.dxf";
  {
    std::ofstream out(file);
    out << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n100000\n";
    for (int i = 0; i < 100000; ++i)
      out << "0\nLAYER\n5\n"
          << std::hex << 0x100 + i << std::dec << "\n2\nL" << i
          << "\n70\n0\n62\n7\n6\nCONTINUOUS\n";
    out << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        << "0\nLINE\n8\nL99999\n10\n0\n20\n0\n30\n0\n11\n120\n21\n0\n31\n0\n0\nENDSEC\n0\nEOF\n";
  }
  const auto began = std::chrono::steady_clock::now();
  TSketchForm* form = openByMenu(file.string());
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(60));
  ASSERT_NE(form, nullptr);
  EXPECT_GE(ll_get_list_count(sketchOf(form).CurrentPage->DataArea->layer_list), 100000);
  EXPECT_TRUE(hasLayer(form, "L99999"));
}

}  // namespace
}  // namespace vorn
