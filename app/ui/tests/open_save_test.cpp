// Opening and saving through the frame's commands: recent lists, untitled sketches, pictures,
// older files, failed saves, bound windows and Close All.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/model/dde_status.h"
#include "app/model/drawing_record.h"
#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/model/advise.h"
#include "app/model/entity_extents.h"
#include "app/sketch/sketch_panel.h"
#include "app/model/icon_files.h"
#include "app/model/list_walk.h"
#include "app/model/temporary_drawing.h"
#include "app/model/tests/recorded_drawing.h"
#include "app/ui/recent_files.h"
#include "app/ui/save_commands.h"
#include "app/ui/tests/file_fixture.h"
#include "database/kvstore.h"
#include "display/kvdraw.h"
#include "platform/stream/streams.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
  return vstream::loadFile(path);
}

class OpenSaveTest : public FileCommandTest {
 protected:
  // Two labelled areas saved as house.VN2 in the test's folder; the window is closed.
  std::filesystem::path saveHouse() {
    start();
    TSketchForm* form = active();
    drawSquare(form, 0, 10, "GLA1", "First Floor");
    drawSquare(form, 20, 12, "GAR", "Garage");
    saves.push_back((root / "house").string());
    frame->mnuSaveClick();
    const std::filesystem::path file = root / "house.VN2";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(form->FileName(), file.string());
    EXPECT_TRUE(form->Window()->windowTitle().startsWith(QString::fromStdString(file.string()) +
                                                         " (1 of 1)"));
    EXPECT_FALSE(form->IsModified());
    EXPECT_TRUE(form->Window()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    proposals.clear();
    return file;
  }
  // One of the test drawings, opened through File > Open; the window it opens in.
  TSketchForm* openTestDrawing(const std::string& name) {
    opens.push_back(
        {(std::filesystem::path(VORN_SOURCE_DIR) / "app/ui/tests/data" / name).string()});
    frame->mnuOpenClick();
    return active();
  }
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void expectHouse(TSketchForm* form) {
    ASSERT_NE(form, nullptr);
    const std::vector<TDrawableArea*> areas = sketchOf(form).CurrentPage->AreaList.Areas();
    ASSERT_EQ(areas.size(), 2u);
    const struct {
      const char* code;
      const char* name;
      double x, side;
    } expected[] = {{"GLA1", "First Floor", 0, 10}, {"GAR", "Garage", 20, 12}};
    for (std::size_t index = 0; index < 2; ++index) {
      TDrawableArea* area = areas[index];
      EXPECT_EQ(area->AreaType, expected[index].code);
      EXPECT_EQ(area->AreaName, expected[index].name);
      area->CalcSize();
      EXPECT_NEAR(area->SqFt, expected[index].side * expected[index].side, 1e-6);
      const list_hdr* vertices = static_cast<polyline_ent*>(area->Outline->geometry)->vertices;
      int count = 0;
      for (const list_item* item = vertices->head; item; item = item->next, ++count) {
        const entity* vertex = static_cast<const entity*>(item->data);
        const TStListNode* label = VertexLabelNode(vertex);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(static_cast<const TWindowsText*>(label->Data)->Text,
                  std::to_string(static_cast<int>(expected[index].side)) + "'");
        if (count == 1) {
          EXPECT_EQ(static_cast<const vertex_ent*>(vertex->geometry)->pnt.x,
                    expected[index].x + expected[index].side);
        }
      }
      EXPECT_EQ(count, 4);
    }
  }
};

TEST_F(OpenSaveTest, AHouseSavedAsComesBackByMenuRecentListAndCommandLine) {
  const std::filesystem::path file = saveHouse();
  opens.push_back({file.string()});
  frame->mnuOpenClick();
  expectHouse(active());
  frame->OpenFileByType(file.string());
  EXPECT_EQ(frame->Windows().SketchForms().size(), 1u);
  ASSERT_TRUE(active()->Window()->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_FALSE(RecentFiles().empty());
  EXPECT_EQ(RecentFiles().front(), file.string());
  frame->MRUFileListClick(RecentFiles().front());
  expectHouse(active());
  EXPECT_TRUE(RecentFiles().empty());
  program.reset();

  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(root);
  for (const char* argument : {"house", "house.U2D"}) {
    startWith({argument});
    EXPECT_EQ(active()->FileName(), file.string());
    expectHouse(active());
    EXPECT_TRUE(active()->Panel()->Instance.Block->IntegrationFlags & kBoundToDdeClient);
    program.reset();
  }
  std::filesystem::current_path(previous);
}

// An area named with letters beyond ASCII comes back from its file under that name, and
// the status bar's summary shows it so.
TEST_F(OpenSaveTest, AnAreaNamedBeyondAsciiComesBackShownAsNamed) {
  start();
  const std::string name = "Gr\u00f6\u00dfe Zimmer";
  drawSquare(active(), 0, 10, "GLA1", name);
  saves.push_back((root / "haus").string());
  frame->mnuSaveClick();
  ASSERT_TRUE(active()->Window()->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  opens.push_back({(root / "haus.VN2").string()});
  frame->mnuOpenClick();
  ASSERT_NE(active(), nullptr);
  ASSERT_EQ(sketchOf(active()).CurrentPage->AreaList.Areas().size(), 1u);
  EXPECT_EQ(sketchOf(active()).CurrentPage->AreaList.Areas().front()->AreaName, name);
  EXPECT_EQ(frame->AreaSummary().AreaComboBox()->currentText().toStdString(),
            "GLA1   " + name + "    100");
}

TEST_F(OpenSaveTest, SavingAnUntitledSketchAsksAndCancellingLeavesItUntitled) {
  start();
  active()->SetModified(true);
  saves.push_back(std::nullopt);
  frame->mnuSaveClick();
  EXPECT_EQ(active()->FileName(), "NONAME01.VN2");
  EXPECT_TRUE(active()->IsModified());
  EXPECT_EQ(proposals, std::vector<std::string>{folder(setting::directories::SaveFileDirectory) +
                                                "|NONAME01.VN2"});
}

TEST_F(OpenSaveTest, SaveAsAPictureWritesAJpegAndKeepsTheName) {
  start();
  drawSquare(active(), 0, 10, "GLA1", "First Floor");
  saves.push_back((root / "house.jpg").string());
  frame->mnuSaveAsClick();
  EXPECT_EQ(active()->FileName(), "NONAME01.VN2");
  EXPECT_TRUE(active()->IsModified());
  QProcess identify;
  identify.start(QStringLiteral("identify"),
                 {QString::fromStdString((root / "house.jpg").string())});
  ASSERT_TRUE(identify.waitForFinished());
  EXPECT_EQ(identify.exitCode(), 0);
  EXPECT_TRUE(identify.readAllStandardOutput().contains("JPEG"));
}

// The hidden Save As Icon refuses without a window or drawing, and never writes the
// icon over the sketch file a window carries.
TEST_F(OpenSaveTest, SaveAsIconRefusesEmptyPagesAndKeepsTheSketchFile) {
  start();
  ASSERT_TRUE(active()->Window()->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  frame->SaveAsIcon1Click();
  frame->CreateSketchWindowNew();
  frame->SaveAsIcon1Click();
  EXPECT_EQ(boxes, (std::vector<std::string>{"No open file to save as.",
                                             "No entities are drawn to save."}));
  drawSquare(active(), 0, 10, "GLA1", "First Floor");
  saves.push_back((root / "house").string());
  frame->mnuSaveClick();
  const std::filesystem::path file = root / "house.VN2";
  const std::vector<std::uint8_t> sketch = bytesOf(file);
  frame->SaveAsIcon1Click();
  EXPECT_EQ(bytesOf(file), sketch);
  TemporaryDrawing read;
  read.Form = MakeHiddenForm(100, 100);
  read.Area = kv_create_data_area();
  ASSERT_TRUE(InitTemporaryDrawing(read, {1, 1}));
  ASSERT_EQ(ReadNativeDrawing((root / "house.VNI").string(), read.Drawing, read.Area, Program()),
            KVSTORE_READ);
  EXPECT_EQ(ll_get_list_count(read.Area->entities),
            ll_get_list_count(sketchOf(active()).CurrentPage->DataArea->entities));
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(OpenSaveTest, AnOlderSketchOpenedFromTheMenuSavesAsVn2) {
  const std::filesystem::path file = saveHouse();
  std::filesystem::rename(file, root / "house.vnf");
  opens.push_back({(root / "house.vnf").string()});
  frame->mnuOpenClick();
  expectHouse(active());
  EXPECT_EQ(active()->FileName(), (root / "house.VN2").string());
  frame->mnuSaveClick();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(proposals.empty());
}

// Root ignores folder permissions here, so the write fails in the stream instead:
// the old file and the folder stay as they were, and the window stays modified.
TEST_F(OpenSaveTest, AFailedSaveKeepsTheOldFileAndTheWindowOpen) {
  const std::filesystem::path file = saveHouse();
  const std::vector<std::uint8_t> old = bytesOf(file);
  opens.push_back({file.string()});
  frame->mnuOpenClick();
  TSketchForm* form = active();
  entity* outline = sketchOf(form).CurrentPage->AreaList.Areas()[0]->Outline;
  outline->color = 40000;  // beyond the file's 16-bit colour
  form->SetModified(true);
  const std::vector<std::string> before = listing();
  frame->mnuSaveClick();
  EXPECT_EQ(bytesOf(file), old);
  EXPECT_EQ(listing(), before);
  answers.push_back(IDYES);
  EXPECT_FALSE(form->Window()->close());
  EXPECT_TRUE(form->IsModified());
  outline->color = 0;
}

TEST_F(OpenSaveTest, WindowsNoWriterServesSaveThroughSaveAs) {
  start();
  TSketchForm* form = active();
  form->SetFileNameAndCaption((root / "plan.dxf").string());
  form->SetModified(true);
  saves.push_back((root / "plan").string());
  frame->mnuSaveClick();
  EXPECT_EQ(proposals.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(root / "plan.VN2"));
  EXPECT_EQ(form->FileName(), (root / "plan.VN2").string());
  EXPECT_FALSE(form->IsModified());
}

// A sketch named on the command line is bound to the forms program that may connect.
TEST_F(OpenSaveTest, CloseClosesABoundWindowUntilAFormsProgramHasConnected) {
  const std::filesystem::path file = saveHouse();
  program.reset();
  startWith({file.string()});
  active()->SetModified(true);
  answers.push_back(IDNO);
  frame->mnuCloseClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(boxes.size(), 1u);  // the question whether to save
  EXPECT_TRUE(frame->Windows().SketchForms().empty());

  frame->OpenFileByType(file.string());
  active()->Panel()->Instance.Block->IntegrationFlags |= kBoundToDdeClient;
  frame->SetIntegrationActive(true);
  frame->SetIntegrationActive(false);
  boxes.clear();
  frame->mnuCloseClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(boxes, std::vector<std::string>{"There is no DDE connection."});
  EXPECT_EQ(frame->Windows().SketchForms().size(), 1u);
}

// A drawing written by a common DXF library, in inches: a line from (0, 0) to (240, 0)
// and a spline given by its fit points alone, through (24, 24), (96, 240), (192, 120)
// and (360, 480). Opened, it comes into feet a twelfth of that, the spline with the
// line, and both count in the page's extents, as the engine draws them and as the
// program measures them.
TEST_F(OpenSaveTest, ADxfSplineOfFitPointsIsImportedDrawnAndMeasured) {
  start();
  TSketchForm* form = openTestDrawing("fit_spline.dxf");
  ASSERT_NE(form, nullptr);
  TSketchPage* page = sketchOf(form).CurrentPage;
  const rect_3d drawn = kv_compute_drawing_extents(page->ScreenContext);
  EXPECT_NEAR(drawn.x1, 0, 1e-9);
  EXPECT_NEAR(drawn.y1, 0, 1e-9);
  EXPECT_NEAR(drawn.x2, 30, 1e-9);
  EXPECT_NEAR(drawn.y2, 40, 1e-9);
  Extents measured = EmptyExtents;
  GetEntityListExtents(measured, page->DataArea->entities);
  EXPECT_EQ(measured, (Extents{0, 0, 0, 30, 40, 0}));
}

// A drawing written by a common DXF library in inches: a spline given by its fit points
// alone, through (0, 0), (48, 240) and (240, 0). The cubic that library builds through
// them swings out before the first point and rises above the second, from
// (-0.06135, 0) to (20, 20.16161) in feet; the engine measures that curve, not the chords.
TEST_F(OpenSaveTest, ADxfSplineOfFitPointsReachesAsFarAsItsCurve) {
  start();
  TSketchForm* form = openTestDrawing("arch_spline.dxf");
  ASSERT_NE(form, nullptr);
  const rect_3d drawn = kv_compute_drawing_extents(sketchOf(form).CurrentPage->ScreenContext);
  EXPECT_NEAR(drawn.x1, -0.06135, 2e-3);
  EXPECT_NEAR(drawn.y1, 0, 1e-9);
  EXPECT_NEAR(drawn.x2, 20, 1e-9);
  EXPECT_NEAR(drawn.y2, 20.16161, 2e-3);
}

// A drawing file of three texts in inches, in Windows-1252: opened, each comes into feet
// a twelfth of that, its insertion point, its alignment point and its height alike.
TEST_F(OpenSaveTest, DxfTextsComeIntoFeetWithTheDrawing) {
  start();
  TSketchForm* form = openTestDrawing("dxf_texts.dxf");
  ASSERT_NE(form, nullptr);
  const struct {
    const char* text;
    pnt_3d at;
    double height;
  } expected[] = {{"K\374che 12,5 m\262", {5, 25, 0}, 20.0 / 12},
                  {"\200 5 \226 Flur", {200.0 / 12, 12.5, 0}, 20.0 / 12},
                  {"Plan", {10, 35, 0}, 2}};
  std::size_t index = 0;
  for (const list_item* item : ListItems(sketchOf(form).CurrentPage->DataArea->entities)) {
    const auto* record = static_cast<const entity*>(item->data);
    ASSERT_EQ(record->entity_type, ENTITY_TEXT);
    ASSERT_LT(index, std::size(expected));
    const auto& text = *static_cast<const text_ent*>(record->geometry);
    const auto& want = expected[index++];
    EXPECT_STREQ(text.text, want.text);
    const pnt_3d& at = text.hjust ? text.alignpnt : text.insertpnt;
    EXPECT_NEAR(at.x, want.at.x, 1e-12) << want.text;
    EXPECT_NEAR(at.y, want.at.y, 1e-12) << want.text;
    EXPECT_NEAR(text.height, want.height, 1e-12) << want.text;
  }
  EXPECT_EQ(index, std::size(expected));
}

// A drawing file in inches of a line and four texts: set left and turned 30 degrees,
// set right, centred under its point and turned upright, and set on its middle.
class DxfSetTextsTest : public OpenSaveTest {
 protected:
  void SetUp() override {
    OpenSaveTest::SetUp();
    start();
    // The vector fonts, where the program finds them.
    link.emplace("KVLINK", VORN_BINARY_DIR "/data");
    form = openTestDrawing("dxf_set_texts.dxf");
    ASSERT_NE(form, nullptr);
    page = sketchOf(form).CurrentPage;
  }
  void TearDown() override {
    OpenSaveTest::TearDown();
    link.reset();
  }
  rect_3d drawn() const { return kv_compute_drawing_extents(page->ScreenContext); }
  std::vector<entity*> texts() const {
    std::vector<entity*> found;
    for (const list_item* item : ListItems(page->DataArea->entities))
      if (static_cast<entity*>(item->data)->entity_type == ENTITY_TEXT)
        found.push_back(static_cast<entity*>(item->data));
    return found;
  }
  static rect_3d boxOf(entity* record) {
    Extents box = EmptyExtents;
    ExtendBoundaryByEntity(box, record);
    return {box[0], box[1], 0, box[3], box[4], 0};
  }
  static void expectSameBox(const rect_3d& got, const rect_3d& want) {
    EXPECT_NEAR(got.x1, want.x1, 1e-9);
    EXPECT_NEAR(got.y1, want.y1, 1e-9);
    EXPECT_NEAR(got.x2, want.x2, 1e-9);
    EXPECT_NEAR(got.y2, want.y2, 1e-9);
  }

  std::optional<ScopedEnvironment> link;
  TSketchForm* form = nullptr;
  TSketchPage* page = nullptr;
};

// Each text counts in the page's extents with the box the engine draws it in, so All
// shows every text whole.
TEST_F(DxfSetTextsTest, TextsCountInTheExtentsAsTheEngineDrawsThem) {
  Extents measured = EmptyExtents;
  GetEntityListExtents(measured, page->DataArea->entities);
  const rect_3d engine = drawn();
  expectSameBox({measured[0], measured[1], 0, measured[3], measured[4], 0}, engine);
  // The texts reach beyond the line: up to the one set on its middle, right to the one
  // set right.
  EXPECT_GT(engine.y2, 25);
  EXPECT_GT(engine.x2, 24);

  form->Menus().Item("Extents1")->trigger();
  POINT lowerLeft{}, upperRight{};
  ConvertFromPnt2D(page->ScreenContext, {engine.x1, engine.y1}, lowerLeft);
  ConvertFromPnt2D(page->ScreenContext, {engine.x2, engine.y2}, upperRight);
  const POINT panel = DrawingDeviceSize(page->ScreenContext);
  EXPECT_GE(lowerLeft.x, 0);
  EXPECT_LE(lowerLeft.y, panel.y);
  EXPECT_LE(upperRight.x, panel.x);
  EXPECT_GE(upperRight.y, 0);
}

// Flipped either way from the View menu, every text covers the mirror image of its box,
// reading forwards: turned the other way, a text set left is set right and one on its
// baseline hangs from it. Flipped again, each text is as it was.
TEST_F(DxfSetTextsTest, FlippedTextsReadForwardsAndFlipBack) {
  struct Set {
    std::int32_t hjust, vjust;
    double rotation;
  };
  const struct {
    const char* item;
    Set living, bath, hall, porch;
  } flips[] = {{"Horizontally1", {2, 0, 330}, {0, 0, 0}, {1, 3, 270}, {4, 0, 0}},
               {"Vertically1", {0, 3, 330}, {2, 3, 0}, {1, 0, 270}, {4, 0, 0}}};
  const rect_3d drawing = drawn();
  const std::vector<entity*> records = texts();
  ASSERT_EQ(records.size(), 4u);
  std::vector<text_ent> original;
  std::vector<rect_3d> boxes;
  for (entity* record : records) {
    original.push_back(*static_cast<text_ent*>(record->geometry));
    boxes.push_back(boxOf(record));
  }
  for (const auto& flip : flips) {
    SCOPED_TRACE(flip.item);
    const bool vertical = flip.item[0] == 'V';
    form->Menus().Item(flip.item)->trigger();
    expectSameBox(drawn(), drawing);
    const Set* expected[] = {&flip.living, &flip.bath, &flip.hall, &flip.porch};
    for (std::size_t i = 0; i < records.size(); ++i) {
      const text_ent& text = *static_cast<text_ent*>(records[i]->geometry);
      SCOPED_TRACE(text.text);
      EXPECT_EQ(text.hjust, expected[i]->hjust);
      EXPECT_EQ(text.vjust, expected[i]->vjust);
      EXPECT_NEAR(text.rotangle, expected[i]->rotation, 1e-9);
      EXPECT_EQ(text.direction, 0);
      const rect_3d& was = boxes[i];
      const double across = drawing.x1 + drawing.x2, up = drawing.y1 + drawing.y2;
      expectSameBox(boxOf(records[i]),
                    vertical ? rect_3d{was.x1, up - was.y2, 0, was.x2, up - was.y1, 0}
                             : rect_3d{across - was.x2, was.y1, 0, across - was.x1, was.y2, 0});
    }
    form->Menus().Item(flip.item)->trigger();
    for (std::size_t i = 0; i < records.size(); ++i) {
      const text_ent& text = *static_cast<text_ent*>(records[i]->geometry);
      SCOPED_TRACE(text.text);
      EXPECT_EQ(text.hjust, original[i].hjust);
      EXPECT_EQ(text.vjust, original[i].vjust);
      EXPECT_NEAR(text.rotangle, original[i].rotangle, 1e-9);
      for (const auto& [got, want] : {std::pair{text.insertpnt, original[i].insertpnt},
                                      std::pair{text.alignpnt, original[i].alignpnt}}) {
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
      }
    }
  }
}

// Every repaint of the sketch window records what the imported spline drew anew instead
// of adding to what the last one recorded, so scrolling and zooming don't pile up copies.
TEST_F(OpenSaveTest, RepaintingAnImportedSplineKeepsOneRecordingOfIt) {
  start();
  TSketchForm* form = openTestDrawing("arch_spline.dxf");
  ASSERT_NE(form, nullptr);
  const entity* spline = nullptr;
  for (const list_item* item : ListItems(sketchOf(form).CurrentPage->DataArea->entities))
    if (static_cast<const entity*>(item->data)->entity_type == ENTITY_SPLINE)
      spline = static_cast<const entity*>(item->data);
  ASSERT_NE(spline, nullptr);
  const auto recorded = [&] {
    form->Panel()->FormPaint();
    return RecordedDrawingItems(*spline);
  };
  const int first = recorded();
  EXPECT_GT(first, 0);
  EXPECT_EQ(recorded(), first);
  EXPECT_EQ(recorded(), first);
}

// Drawings written by a common DXF library, each a line along x from the origin, whose
// headers declare their unit or not. Opened, each comes into feet from the unit it
// declares, and from inches where it declares none.
TEST_F(OpenSaveTest, ADxfDrawingComesInFromTheUnitItsHeaderDeclares) {
  struct Case {
    const char* file;
    double feet;
  };
  const Case cases[] = {
      {"line_feet.dxf", 10},            // 10 feet
      {"line_metres.dxf", 3 / 0.3048},  // 3 metres
      {"line_unitless.dxf", 10},        // 120, declared without a unit
      {"line_undeclared.dxf", 10},      // 120, no declaration at all
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TSketchForm* form = openTestDrawing(c.file);
    ASSERT_NE(form, nullptr);
    Extents measured = EmptyExtents;
    GetEntityListExtents(measured, sketchOf(form).CurrentPage->DataArea->entities);
    EXPECT_NEAR(measured[0], 0, 1e-9);
    EXPECT_NEAR(measured[3], c.feet, 1e-9);
  }
}

TEST_F(OpenSaveTest, SaveAsInATypeTheProgramOnlyReadsSaysSoAndWritesNothing) {
  start();
  TSketchForm* form = active();
  drawSquare(form, 0, 10, "GLA1", "First Floor");
  const std::vector<std::string> before = listing();
  for (const char* name : {"plan.dxf", "plan.VNF"}) {
    SCOPED_TRACE(name);
    boxes.clear();
    saves.push_back((root / name).string());
    frame->mnuSaveAsClick();
    const std::string type = std::filesystem::path(name).extension().string().substr(1);
    EXPECT_EQ(boxes, std::vector<std::string>{"The sketch cannot be saved as a " +
                                              QString::fromStdString(type).toUpper().toStdString() +
                                              " file.  Nothing was written."});
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(form->FileName(), "NONAME01.VN2");
    EXPECT_TRUE(form->IsModified());
  }
}

// Without the handheld converter registered, Save As says so and how to register it.
TEST_F(OpenSaveTest, AHandheldFileThatCannotBeWrittenLeavesTheName) {
  start();
  saves.push_back((root / "house.PVN").string());
  frame->mnuSaveAsClick();
  EXPECT_EQ(boxes, std::vector<std::string>{
                       "Error creating PVN file.  The handheld file converter is not registered "
                       "for this user.  To register it, run bin/vorn_regsvr lib/libpvfiles.so in "
                       "the folder the program is installed in."});
  EXPECT_EQ(active()->FileName(), "NONAME01.VN2");
}

// Save on a window bound to a forms program writes the file once; the forms program
// hears of a save that wrote it when the window closes.
TEST_F(OpenSaveTest, SaveOfABoundWindowWritesItOnce) {
  start();
  TSketchForm* form = active();
  form->Panel()->Instance.Block->IntegrationFlags = kBoundToDdeClient;
  drawSquare(form, 0, 10, "GLA1", "First Floor");
  const auto count = [this](const std::string& text) {
    return std::count(boxes.begin(), boxes.end(), text);
  };

  // A handheld file that would lose the subject asks once.
  sketchOf(form).Subject.Fields[TSubjectInformation::PropertyAddress] = "12 Oak Street";
  form->SetFileNameAndCaption((root / "house.PVN").string());
  answers = {IDNO, IDNO};
  frame->mnuSaveClick();
  EXPECT_EQ(count("Because of the limitations of the specified file format, the save file will "
                  "not contain your icons and/or subject information.  Continue?"),
            1);

  // A sketch that cannot be written is reported once.
  form->SetFileNameAndCaption((root / "house.VN2").string());
  entity* outline = sketchOf(form).CurrentPage->AreaList.Areas()[0]->Outline;
  outline->color = 40000;  // beyond the file's 16-bit colour
  boxes.clear();
  frame->mnuSaveClick();
  EXPECT_EQ(boxes.size(), 1u);
  outline->color = 0;
  EXPECT_FALSE(frame->Windows().SavedForIntegration());

  // An untitled sketch whose Save As is cancelled is written nowhere.
  const std::filesystem::path saveFolder = folder(setting::directories::SaveFileDirectory);
  std::filesystem::create_directories(saveFolder);
  form->SetFileNameAndCaption("NONAME01.VN2");
  saves.push_back(std::nullopt);
  frame->mnuSaveClick();
  EXPECT_FALSE(std::filesystem::exists(saveFolder / "NONAME01.VN2"));
  EXPECT_FALSE(frame->Windows().SavedForIntegration());

  saves.push_back((root / "house").string());
  frame->mnuSaveClick();
  EXPECT_TRUE(std::filesystem::exists(root / "house.VN2"));
  EXPECT_TRUE(frame->Windows().SavedForIntegration());
}

TEST_F(OpenSaveTest, CloseAllStopsAtTheFirstWindowThatStays) {
  start();
  TSketchForm* first = active();
  TSketchForm* second = frame->FormNewClick();
  frame->FormNewClick();
  second->SetModified(true);
  answers.push_back(IDCANCEL);
  frame->CloseAll1Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frame->Windows().SketchForms(), (std::vector<TSketchForm*>{first, second}));
}

TEST_F(OpenSaveTest, ABoundWindowShowsItsTextsWhileNoClientIsConnected) {
  start();
  active()->Panel()->Instance.Block->IntegrationFlags = kBoundToDdeClient;
  Program().DdeInstanceId = 1;
  AdviseMessage("first");
  frame->SetIntegrationActive(true);
  AdviseMessage("second");
  frame->SetIntegrationActive(false);
  Program().DdeInstanceId = 0;
  EXPECT_EQ(boxes, std::vector<std::string>{"first"});
  EXPECT_EQ(DdeStatusText(), "ADVISE:15001 second");
}

}  // namespace
}  // namespace vorn
