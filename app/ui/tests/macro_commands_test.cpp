// Macro commands executed by ddeclient against the test's frame. Each table runs in
// order: a row's command goes out as a DDE execute, its result is compared and then
// its effect is checked; a row may first prepare what it needs.

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/integration/dde_items.h"
#include "app/integration/page_list_items.h"
#include "app/handheld/tests/test_registration.h"
#include "app/model/dde_status.h"
#include "app/model/entity_records.h"
#include "app/model/page_exports.h"
#include "app/program/program.h"
#include "app/model/unit_tables.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "app/ui/macro_commands.h"
#include "app/model/storage/tests/version23_reader.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/dde/tests/child_process.h"
#include "platform/gdi/metafiles.h"
#include "platform/print/printer_object.h"
#include "platform/print/printing.h"
#include "platform/stream/streams.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// One step of a command table, used by run(): before prepares, command is sent, result is
// compared, effect checks. The default 0x8000 is what the tables expect of an acknowledged command
// and 0 of a refused one. An acknowledgement does not prove that the command did its work, so
// effect looks at the program itself. Both functions may be left empty.
struct Row {
  Row(std::function<void()> before, std::string command, int result = 0x8000,
      std::function<void()> effect = {})
      : before(std::move(before)),
        command(std::move(command)),
        result(result),
        effect(std::move(effect)) {}
  std::function<void()> before;
  std::string command;
  int result;
  std::function<void()> effect;
};

// Gives two upper-case digits for each byte, high half first, so a byte of 0xD7 becomes "D7". A
// file shorter than count gives a shorter text and one that cannot be opened gives "", so a
// comparison with the expected digits fails without a separate check.
std::string firstBytesHex(const fs::path& file, std::size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string hex;
  char byte = 0;
  while (hex.size() < 2 * count && in.get(byte)) {
    static const char* digits = "0123456789ABCDEF";
    hex += digits[(static_cast<unsigned char>(byte) >> 4) & 15];
    hex += digits[static_cast<unsigned char>(byte) & 15];
  }
  return hex;
}

// The picture type ImageMagick reads in the file ("BMP3", "JPEG", ...), or "".
std::string identified(const fs::path& file) {
  QProcess identify;
  identify.start("identify", {"-format", "%m", QString::fromStdString(file.string())});
  // This is also false when the tool cannot be started, so a machine without it gets "" and fails
  // the comparison.
  if (!identify.waitForFinished(30000)) return "";
  return identify.readAllStandardOutput().toStdString();
}

// Runs each command through a separate ddeclient process against the frame living in the test
// process. The cases share the files, the queued answers and the recorded boxes of the fixture,
// and the rows of one table build on each other's state.
class MacroCommandTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    house = root / "house.vn2";
    second = root / "second.vn2";
    // From here on settings and data are looked up below the test's own root. The xdg_config
    // folder is also the one handed to RegisterInTestStore, so a converter registered there is
    // found by the program under test.
    configHome.emplace("XDG_CONFIG_HOME", root / "xdg_config");
    dataHome.emplace("XDG_DATA_HOME", root / "xdg_data");
    // Some cases start where the shipped data is, readme included: this user has turned
    // its offer at start off.
    TVornwinRegistry().SetBoolean(setting::always_show::Readme, false);
  }
  void TearDown() override {
    QApplication::clipboard()->clear();
    // The variables are put back by hand because members are destroyed only after TearDown has
    // finished, which would leave them set while the base fixture cleans up.
    configHome.reset();
    dataHome.reset();
    FileCommandTest::TearDown();
  }

  // The program started with house.vn2 (one 40 x 30 ft area) and second.vn2 written and
  // closed; one untitled window stays.
  void startWithFiles() {
    start();
    // A file name given without a folder is saved here: "bare.vn2" ends up as saved/BARE.VN2.
    Program().VornwinRegistry->SetText(setting::directories::SaveFileDirectory,
                                       (root / "saved").string() + "/");
    fs::create_directories(root / "saved");
    // The first file uses the window that start() left, the second needs a new one. Both hold the
    // same 40 x 30 rectangle, 1200 square feet of GLA1.
    for (const fs::path& name : {house, second}) {
      TSketchForm* form = name == house ? active() : frame->FormNewClick();
      drawRectangle(form, 0, 40, 30, "GLA1", "First Floor");
      // Queued before the click, as the save takes its file name from this list.
      saves.push_back(name.string());
      frame->mnuSaveClick();
      ASSERT_TRUE(fs::exists(name));
    }
    for (TSketchForm* form : frame->Windows().SketchForms()) form->Window()->close();
    // Closed windows are deleted through posted events, which do not run by themselves inside a
    // test body. Handling them here leaves the new window below as the only one, and the window
    // counts in the tests rely on that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame->FormNewClick();
  }

  // Each call is a new process with its own conversation, pointed at the test's DDE folder, and
  // returns what it printed. State that has to last between commands therefore lives in the
  // program and not in the client.
  std::string client(const QStringList& arguments) {
    return dde::testing::runChild(
        DDECLIENT, QStringList{"--folder", QString::fromStdString(ddeFolder.string())} + arguments);
  }
  // The DDE result of the command, executed by a client of its own; -1 without one.
  int execute(const std::string& command) {
    const std::string output =
        client({"Vornwin", "Integrate", "execute", QString::fromStdString(command)});
    const std::size_t at = output.find("execute: ");
    // Skips the 9 characters of "execute: " and reads the number after them, so "execute: 32768"
    // gives 0x8000. A client that printed no such line gives -1, which no row expects.
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + 9);
  }
  // Rows run in order and are not independent. A failed check does not stop the table, so later
  // rows may fail only because an earlier one did; the trace names the command. An ASSERT inside
  // an effect leaves just that effect.
  void run(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.command);
      if (row.before) row.before();
      EXPECT_EQ(execute(row.command), row.result);
      // Windows the command closed are really deleted here, before effect counts the open ones.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      if (row.effect) row.effect();
    }
  }

  // These are the flags of the active window, which need not be the one bound to the client; bring
  // the right window forward before asking.
  std::uint32_t flags() { return active()->Instance()->Block->IntegrationFlags; }
  QAction* frameItem(const char* caption) { return FindMenuItemByCaption(*frame, caption); }
  QAction* fileButton(const char* name) {
    return frame->FileToolbar()->findChild<QAction*>(QString::fromLatin1(name));
  }

  fs::path house;
  fs::path second;
  // The number of sketch windows before a command, set by a row's before and compared by its
  // effect.
  std::size_t windows = 0;
  std::optional<ScopedEnvironment> configHome, dataHome;
};

TEST_F(MacroCommandTest, MenuSwitchesItemsByCaptionOrTag) {
  start();
  // The last popup item serves as the one addressed by number. Its tag has to be above 0, since
  // the table expects "MENU;0;OFF" to be refused.
  QAction* windowItem = frame->PopupMenu1()->actions().back();
  const int tag = windowItem->data().toInt();
  ASSERT_GT(tag, 0);
  QAction* undo = nullptr;
  // There is no break, so with several items of this caption the last one found is kept.
  for (QAction* item : active()->Window()->findChildren<QAction*>())
    if (item->text() == "&Undo") undo = item;
  ASSERT_NE(undo, nullptr);
  QAction* fileMenu = frame->menuBar()->actions().front();
  ASSERT_EQ(fileMenu->text(), "&File");

  // The first row is in lower case and the second in mixed case, yet both must find "&Open...".
  // OFF, FALSE and 0 switch off and 1 switches on. A missing state, an unknown caption, tag 0 and
  // an unknown command word each give 0. Items stay switched until another row changes them, so
  // the order of the rows matters.
  run({
      {{},
       "menu;[&open...];off",
       0x8000,
       [&] {
         // Switching one caption has to reach each place that offers the command: the menu item is
         // hidden and disabled, the toolbar button is disabled and the recent files go with it.
         EXPECT_FALSE(frameItem("&Open...")->isVisible());
         EXPECT_FALSE(frameItem("&Open...")->isEnabled());
         EXPECT_FALSE(fileButton("sbOpen")->isEnabled());
         EXPECT_FALSE(frame->RecentFilesEnabled());
       }},
      {{},
       "MENU;[&Open...];1",
       0x8000,
       [&] {
         EXPECT_TRUE(frameItem("&Open...")->isVisible());
         EXPECT_TRUE(fileButton("sbOpen")->isEnabled());
         EXPECT_TRUE(frame->RecentFilesEnabled());
       }},
      {{},
       "MENU;[&NEW];FALSE",
       0x8000,
       [&] {
         EXPECT_FALSE(frameItem("&New")->isVisible());
         EXPECT_FALSE(fileButton("sbNew")->isEnabled());
         // Open was switched back on by the row before and must not be affected by New.
         EXPECT_TRUE(fileButton("sbOpen")->isEnabled());
       }},
      // The Toolbars item "&File" comes after the File menu itself: the last one wins.
      {{},
       "MENU;[&File];OFF",
       0x8000,
       [&] {
         EXPECT_FALSE(frame->ToolbarItems()[0]->isVisible());
         EXPECT_TRUE(fileMenu->isVisible());
       }},
      // The frame's "&Options" toolbar item comes before the sketch window's menu.
      {{},
       "MENU;[&Options];0",
       0x8000,
       [&] {
         EXPECT_FALSE(frame->ToolbarItems()[2]->isVisible());
         EXPECT_TRUE(active()->Menus().MainMenu1()[4]->menuAction()->isVisible());
       }},
      {{}, "MENU;[&Undo];OFF", 0x8000, [&] { EXPECT_FALSE(undo->isVisible()); }},
      {{},
       "MENU;" + std::to_string(tag) + ";OFF",
       0x8000,
       [&] { EXPECT_FALSE(windowItem->isVisible()); }},
      {{}, "MENU;0;OFF", 0},
      {{}, "MENU;[No Such Item];OFF", 0},
      {{}, "MENU;[&Save...]", 0},
      {{},
       "MENU;[&Save...];OFF",
       0x8000,
       [&] {
         // Opening a sketch shows the File items a sketch needs, but not this one.
         frame->FormNewClick();
         // Save was hidden by the client, so the new window's refresh of the File menu must leave
         // it hidden while "S&ave As..." shows.
         EXPECT_FALSE(frameItem("&Save...")->isVisible());
         EXPECT_TRUE(frameItem("S&ave As...")->isVisible());
       }},
      {{}, "OTHER;[&Save...];OFF", 0},
      {{}, "MENU", 0},
  });
}

TEST_F(MacroCommandTest, FileOpensSavesAndClosesTheBoundSketch) {
  startWithFiles();
  // The .pvn rows need the handheld converter. The macro is needed because a fatal failure inside
  // the helper only returns from the helper, and the test would go on without a converter.
  ASSERT_NO_FATAL_FAILURE(RegisterInTestStore(root / "xdg_config", PVFILES_MODULE));
  // Lives outside the table because one row's before fills it and the same row's effect reads it.
  std::string untitled;
  run({
      // The program upper-cases the whole command; the path map finds the file again.
      {{},
       "FILE;OPEN;" + house.string(),
       0x8000,
       [&] {
         // The untitled window left by startWithFiles and the house just opened.
         ASSERT_EQ(frame->Windows().SketchForms().size(), 2u);
         EXPECT_EQ(active()->FileName(), house.string());
         EXPECT_TRUE(flags() & kBoundToDdeClient);
         EXPECT_EQ(DdeStatusText(), "OPEN");
       }},
      {{},
       "FILE;OPEN;" + second.string(),
       0x8000,
       [&] {
         // With one sketch already bound, a second open is acknowledged with 0x8000 but opens
         // nothing. The refusal shows only in the unchanged count and in the status text "ERROR".
         EXPECT_EQ(frame->Windows().SketchForms().size(), 2u);
         EXPECT_EQ(DdeStatusText(), "ERROR");
       }},
      {{},
       "FILE;DDELOCK",
       0x8000,
       [&] {
         EXPECT_TRUE(flags() & kLockedByClient);
         // The locked sketch asks before closing. The queued IDNO declines, so the same window
         // must still be active afterwards.
         answers = {IDNO};
         active()->Window()->close();
         EXPECT_EQ(active()->FileName(), house.string());
         ASSERT_FALSE(boxes.empty());
         EXPECT_TRUE(
             boxes.back().starts_with("An integration client has locked this sketch record."));
       }},
      {{}, "FILE;DDEUNLOCK", 0x8000, [&] { EXPECT_FALSE(flags() & kLockedByClient); }},
      {{},
       "FILE;CHANGEFILENAME;" + (root / "renamed.vn2").string(),
       0x8000,
       [&] {
         // No file of the new name exists yet, so there is no spelling on disk to match and the
         // upper-cased name stays. Changing the name also marks the sketch as modified, although
         // nothing is written until FILE;SAVE.
         EXPECT_EQ(active()->FileName(), (root / "RENAMED.VN2").string());
         EXPECT_TRUE(active()->IsModified());
       }},
      {[&] { frame->Windows().SetSavedForIntegration(false); }, "FILE;SAVE", 0x8000,
       [&] {
         EXPECT_TRUE(fs::exists(root / "RENAMED.VN2"));
         // The row sets this to false beforehand, so true can only come from this save.
         EXPECT_TRUE(frame->Windows().SavedForIntegration());
         // A house drawn in the program is of the version forms programs read whole.
         EXPECT_EQ(ReadAsVersion23(root / "RENAMED.VN2"),
                   "version 23\npage: 1 areas, 4 texts, 0 block entries, 1 entities, 0 blocks\n"
                   "areas: GLA1\n");
       }},
      {{}, "FILE;CHANGEFILENAME;" + (root / "older.vnf").string()},
      {{},
       "FILE;SAVE",
       0x8000,
       [&] {
         // A name ending in .vnf is saved with the .VN2 extension instead, and nothing is written
         // under the name as given.
         EXPECT_TRUE(fs::exists(root / "OLDER.VN2"));
         EXPECT_FALSE(fs::exists(root / "OLDER.VNF"));
       }},
      {{}, "FILE;CHANGEFILENAME;bare.vn2"},
      {{}, "FILE;SAVE", 0x8000, [&] { EXPECT_TRUE(fs::exists(root / "saved" / "BARE.VN2")); }},
      {{},
       "FILE;SAVEAS;" + (root / "page.wmf").string(),
       0x8000,
       [&] { EXPECT_EQ(firstBytesHex(root / "PAGE.WMF", 4), "D7CDC69A"); }},
      {{},
       "FILE;SAVEAS;page.bmp",
       0x8000,
       [&] { EXPECT_EQ(identified(root / "saved" / "PAGE.BMP"), "BMP3"); }},
      {{},
       "FILE;SAVEAS;page.jpg",
       0x8000,
       [&] { EXPECT_EQ(identified(root / "saved" / "PAGE.JPG"), "JPEG"); }},
      {{},
       "FILE;SAVEAS;page.pcx",
       0x8000,
       [&] { EXPECT_EQ(identified(root / "saved" / "PAGE.PCX"), "PCX"); }},
      {{},
       "FILE;SAVEAS;page.tif",
       0x8000,
       [&] { EXPECT_EQ(identified(root / "saved" / "PAGE.TIF"), "TIFF"); }},
      {{},
       "FILE;SAVEAS;page.smf",
       0x8000,
       [&] { EXPECT_EQ(firstBytesHex(root / "saved" / "PAGE.SMF", 2), "0100"); }},
      {{},
       "FILE;SAVEAS;house.pvn",
       0x8000,
       [&] { EXPECT_GT(fs::file_size(root / "saved" / "HOUSE.PVN"), 0u); }},
      {{},
       "FILE;SAVEAS;copy.xyz",
       0x8000,
       [&] {
         // A sketch file whatever its extension: the header up to its stamps (signature,
         // version, flags, file type and version) is the first save's. The compressed
         // body of a later save need not be as long, so sizes are not compared.
         EXPECT_TRUE(fs::exists(root / "saved" / "COPY.XYZ"));
         EXPECT_EQ(firstBytesHex(root / "saved" / "COPY.XYZ", 18),
                   firstBytesHex(root / "saved" / "BARE.VN2", 18));
         // Equal headers alone would not show that the body can be read, so the area is read back
         // as well.
         EXPECT_TRUE(ReadAsVersion23(root / "saved" / "COPY.XYZ").ends_with("areas: GLA1\n"));
       }},
      {{},
       "FILE;OCXFORMID;abc",
       0x8000,
       [&] { EXPECT_EQ(frame->Dde().Items().FormsProgramFormId, 256); }},
      {{},
       "FILE;OCXFORMID;7",
       0x8000,
       [&] { EXPECT_EQ(frame->Dde().Items().FormsProgramFormId, 7); }},
      {[&] { answers = {IDNO}; }, "FILE;CLOSE", 0x8000,
       [&] {
         // The prompt of the close is answered with IDNO from the row's before, and the bound
         // window still goes: two windows become one, with no sketch left for the client.
         EXPECT_EQ(frame->Windows().SketchForms().size(), 1u);
         EXPECT_EQ(DdeStatusText(), "NO SKETCH");
       }},
      // A file the user has open comes forward instead of opening twice.
      {[&] {
         frame->OpenFileByType(second.string());
         // A further window is put in front, so the row can see that opening the second file again
         // brings its window forward. The count of three is the untitled window, the second file
         // and this one.
         frame->FormNewClick();
       },
       "FILE;OPEN;" + second.string(), 0x8000,
       [&] {
         EXPECT_EQ(frame->Windows().SketchForms().size(), 3u);
         EXPECT_EQ(active()->FileName(), second.string());
         // The user opened this file, so the client's open only activates it and does not bind it.
         EXPECT_FALSE(flags() & kBoundToDdeClient);
       }},
      {[&] { untitled = "NONAME" + frame->Windows().GetWindowNumberText() + ".VN2"; }, "FILE;NEW",
       0x8000,
       [&] {
         EXPECT_EQ(active()->FileName(), untitled);
         EXPECT_TRUE(flags() & kBoundToDdeClient);
         // Position 6 is just past "NONAME", so the two characters are the number used for this
         // window. The counter must have moved on, or the next new sketch would get the same name.
         EXPECT_NE(frame->Windows().GetWindowNumberText(), untitled.substr(6, 2));
       }},
      {[&] { answers = {IDNO}; }, "FILE;CLOSE", 0x8000,
       [&] { EXPECT_EQ(frame->Windows().SketchForms().size(), 3u); }},
      {{},
       "FILE;OPEN;" + (root / "saved" / "house.pvn").string(),
       0x8000,
       [&] {
         // The close before this row left three windows, and the converted file opens in a fourth.
         // It was saved as HOUSE.PVN and is asked for in lower case, so this also depends on the
         // search that ignores case.
         EXPECT_EQ(frame->Windows().SketchForms().size(), 4u);
         EXPECT_TRUE(flags() & kBoundToDdeClient);
         EXPECT_EQ(sketchOf(active()).CurrentPage->AreaList.Areas().size(), 1u);
       }},
      {{}, "FILE;FROB", 0},
      {{}, "FILE;", 0},
  });

  // Without a client the sketch is neither saved as nor closed.
  frame->SetIntegrationActive(false);
  // The command is handed straight to the interpreter, so no client's connection takes part in the
  // check.
  EXPECT_EQ(ExecuteMacroCommand(*frame, "FILE;SAVEAS;nothing.wmf"), 0);
  // Looks for the upper-case name, the form in which the earlier commands wrote their files.
  EXPECT_FALSE(fs::exists(root / "saved" / "NOTHING.WMF"));
  EXPECT_EQ(ExecuteMacroCommand(*frame, "FILE;CLOSE"), 0);
  EXPECT_EQ(boxes.back(), "There is no DDE connection.");
}

TEST_F(MacroCommandTest, DatabaseOpenIsRefusedToTheClient) {
  startWithFiles();
  ASSERT_EQ(execute("FILE;OPEN;" + house.string()), 0x8000);
  // A single client subscribes, executes and waits, because the reason for the refusal comes as an
  // update of the SketchFile item and not in the result. The exact text also fixes the order: the
  // message arrives before the result 0.
  EXPECT_EQ(client({"Vornwin", "Integrate", "advise", "SketchFile", "execute", "FILE;DBOPEN",
                    "wait", "1", "5000"}),
            "connected\nadvise SketchFile: started\n"
            "advise SketchFile: ADVISE:15001 BDE Database module is not installed.\n"
            "execute: 0\nlast error: DMLERR_NOTPROCESSED\n");
}

TEST_F(MacroCommandTest, BatchPrintPrintsEveryPageWithoutTheDialog) {
  startWithFiles();
  const auto& names = print::ThePrinter().Printers();
  // The setting holds a position in the printer list, not a name, so the PDF printer's place is
  // worked out from the list of this machine.
  Program().VornwinRegistry->SetInteger(
      setting::printing::PrinterIndex,
      int(std::ranges::find(names, print::kPdfPrinter) - names.begin()));
  ASSERT_EQ(execute("FILE;OPEN;" + house.string()), 0x8000);
  // Adds a second page; the check of the finished file expects exactly 2.
  active()->Add1Click();
  sketchOf(active()).Subject.Fields[TSubjectInformation::CaseNo] = "Case 7";
  const fs::path pdf = root / "pages.pdf";
  // The PDF printer needs a file name, which is queued here before the command runs.
  saves.push_back(pdf.string());
  EXPECT_EQ(execute("FILE;BATCHPRINT"), 0x8000);
  // The flag marks a batch print under way and must be gone once the command has returned.
  EXPECT_FALSE(flags() & kBatchPrint);
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(pdf.string())});
  ASSERT_TRUE(info.waitForFinished(30000));
  // Error output is added so that a missing or damaged PDF explains itself in the failure message.
  const QByteArray pdfInfo = info.readAllStandardOutput() + info.readAllStandardError();
  EXPECT_TRUE(QString::fromLatin1(pdfInfo).contains(QRegularExpression("\\nPages: +2\\n")))
      << pdfInfo.toStdString();
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  // The printer object is shared by the whole process; without this the file name would carry over
  // to later tests.
  print::ThePrinter().SetOutputFile("");

  // With no sketch marked as modified, the exit has no unsaved work to ask about.
  for (TSketchForm* form : frame->Windows().SketchForms()) form->SetModified(false);
  EXPECT_EQ(execute("FILE;EXIT"), 0x8000);
  EXPECT_FALSE(frame->isVisible());
}

// Two lines of 10 units: the one on the icon layer keeps its length.
constexpr const char* kPlanDxf =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n10.0\n21\n0.0\n31\n0.0\n"
    "0\nLINE\n8\nZIZEVORUD\n10\n0.0\n20\n0.0\n30\n0.0\n11\n10.0\n21\n0.0\n31\n0.0\n"
    "0\nENDSEC\n0\nEOF\n";

TEST_F(MacroCommandTest, ImportOpensADxfDrawingInAWindowOfItsOwn) {
  // The engine's messages, which the reader shows.
  const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
  start();
  const fs::path plan = root / "plan.dxf";
  std::ofstream(plan) << kPlanDxf;
  const fs::path binary = root / "binary.dxf";
  // The length is given because the data holds a zero byte, at which a plain string constructor
  // would stop. It is 18 characters of text, 2 for the line end, 0x1A, the zero and 3 more bytes,
  // 25 in all.
  std::ofstream(binary, std::ios::binary)
      << std::string("AutoCAD Binary DXF\r\n\x1a\0\x01\x02\x03", 25);
  // Each import is expected to take over the subject data of the sketch that was active before it,
  // and this field is the one followed through all three.
  sketchOf(active()).Subject.Fields[TSubjectInformation::FileNo] = "File 9";
  // Collects the x of the end point of each line on the current page, in list order and skipping
  // other entities. A page without an entity list gives an empty result.
  const auto lineEnds = [&] {
    std::vector<double> ends;
    list_hdr* entities = EntitiesOf(sketchOf(active()).CurrentPage->DataArea);
    for (list_item* node = entities ? entities->head : nullptr; node; node = node->next)
      if (auto* record = static_cast<entity*>(node->data); record->entity_type == ENTITY_LINE)
        ends.push_back(static_cast<line_ent*>(record->geometry)->end.x);
    return ends;
  };
  // Holds for failed imports too: each one opens exactly one more window, named after the
  // requested file and marked as modified. The row's before must have set windows just ahead of
  // the command.
  const auto importedInto = [&](const fs::path& name) {
    EXPECT_EQ(frame->Windows().SketchForms().size(), windows + 1);
    EXPECT_EQ(active()->FileName(), name.string());
    EXPECT_EQ(active()->Instance()->Block->InstanceFileName, name.string());
    EXPECT_EQ(sketchOf(active()).Subject.Fields[TSubjectInformation::FileNo], "File 9");
    EXPECT_TRUE(active()->IsModified());
  };
  run({
      {[&] { windows = frame->Windows().SketchForms().size(); }, "FILE;IMPORT;" + plan.string(),
       0x8000,
       [&] {
         importedInto(plan);
         // The first line's 10 units are multiplied by the factor, while the second, on the layer
         // ZIZEVORUD, stays at 10. Exact comparison works because the expected value is computed
         // with the same table entry.
         EXPECT_EQ(lineEnds(), (std::vector<double>{10.0 * UnitFactors[5][4], 10.0}));
         EXPECT_TRUE(boxes.empty()) << boxes.front();
       }},
      {[&] { windows = frame->Windows().SketchForms().size(); },
       "FILE;IMPORT;" + (root / "missing.dxf").string(), 0x8000,
       [&] {
         // Nothing on disk matches the name, so the upper-cased form stays, unlike plan.dxf above,
         // whose own spelling was found again.
         importedInto(root / "MISSING.DXF");
         EXPECT_TRUE(lineEnds().empty());
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_TRUE(boxes[0].starts_with("NOFILE")) << boxes[0];
       }},
      {[&] {
         windows = frame->Windows().SketchForms().size();
         // The box of the missing file is still recorded and would make the count below 2.
         boxes.clear();
       },
       "FILE;IMPORT;" + binary.string(), 0x8000,
       [&] {
         importedInto(binary);
         EXPECT_TRUE(lineEnds().empty());
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_TRUE(boxes[0].starts_with("NOENTITIES")) << boxes[0];
       }},
  });
}

// A box of one client's command runs the event loop, and with it the transactions of
// other clients: none of them may close the window the waiting command works on.
TEST_F(MacroCommandTest, AnotherClientCannotCloseTheWindowUnderACommandThatWaits) {
  // Held in an optional so that the variable can be put back before the final exit, ahead of the
  // end of the test.
  std::optional<ScopedEnvironment> link{std::in_place, "KVLINK", VORN_BINARY_DIR "/data"};
  startWithFiles();
  ASSERT_NO_FATAL_FAILURE(RegisterInTestStore(root / "xdg_config", PVFILES_MODULE));
  const fs::path badNumber = root / "bad.dxf";
  // The first line's x is "nan", which is no usable number and brings up the BADNUMBER box that
  // the command then waits in.
  std::ofstream(badNumber) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\nnan\n"
                              "0\nLINE\n8\n0\n10\n1.0\n11\n2.0\n0\nENDSEC\n0\nEOF\n";
  const QStringList client{"--folder", QString::fromStdString(ddeFolder.string()), "Vornwin",
                           "Integrate", "execute"};
  // While the box is open, as a message box's own loop would, a second client exits.
  std::string secondClient;
  // Stands in for the message box while the first command is still on the call stack. It records
  // the text, lets a second client try to exit, keeps that client's output and then answers IDYES
  // so that the first command can go on.
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
    boxes.push_back(request.text);
    QProcess second;
    QEventLoop box;
    // Connected before the start, so the end of the process cannot be missed.
    QObject::connect(&second, &QProcess::finished, &box, &QEventLoop::quit);
    second.start(DDECLIENT, client + QStringList{"FILE;EXIT", "request", "SketchFile"});
    // The event loop has to run here because this same process answers the second client; a
    // blocking wait would leave its request unanswered.
    box.exec();
    secondClient = second.readAllStandardOutput().toStdString();
    return IDYES;
  });
  // waitsOn is the beginning of the box each command is expected to stop in, which proves that the
  // second client really ran in the middle of that command.
  const struct {
    const char* waitsOn;
    std::function<void()> before;
    std::string command;
  } cases[] = {
      {"BADNUMBER", {}, "FILE;IMPORT;" + badNumber.string()},
      {"Because of the limitations",
       [&] {
         // The case number goes into every open sketch, so it does not matter which of them is the
         // one being saved.
         for (TSketchForm* form : frame->Windows().SketchForms())
           sketchOf(form).Subject.Fields[TSubjectInformation::CaseNo] = "Case 7";
       },
       "FILE;SAVEAS;" + (root / "house.pvn").string()},
  };
  ASSERT_EQ(execute("FILE;OPEN;" + house.string()), 0x8000);
  frame->SetIntegrationActive(true);
  for (const auto& [waitsOn, before, command] : cases) {
    SCOPED_TRACE(command);
    boxes.clear();
    secondClient.clear();
    if (before) before();
    windows = frame->Windows().SketchForms().size();
    EXPECT_EQ(execute(command), 0x8000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with(waitsOn)) << boxes[0];
    // The second client gets result 0, and the reason is in the item it requests next. The
    // comparison is exact, so a changed wording in the program has to be changed here too.
    EXPECT_EQ(
        secondClient,
        "connected\nexecute: 0\nSketchFile: ADVISE:15001 The program was not ended: "
        "another command of a forms program is under way.\nlast error: DMLERR_NOTPROCESSED\n");
    EXPECT_TRUE(frame->isVisible());
    // The import adds a window and the save does not, so the count may grow but must not shrink.
    EXPECT_GE(frame->Windows().SketchForms().size(), windows);
  }
  // The save that waited in its box was still carried out to the end.
  EXPECT_TRUE(fs::exists(root / "HOUSE.PVN"));
  link.reset();

  // Once no command waits, the exit is carried out.
  win::setMessagePresenter([](const win::MessageBoxRequest&) { return IDNO; });
  EXPECT_EQ(execute("FILE;EXIT"), 0x8000);
  EXPECT_FALSE(frame->isVisible());
}

// Two sketches bound to the client: the data items describe the window the commands
// act on, the active one while it is bound.
TEST_F(MacroCommandTest, TheItemsDescribeTheWindowTheCommandsActOn) {
  startWithFiles();
  ASSERT_EQ(execute("FILE;OPEN;" + house.string()), 0x8000);
  TSketchForm* first = active();
  // Importing a sketch file binds its window without releasing the first, which is how two bound
  // windows come about.
  ASSERT_EQ(execute("FILE;IMPORT;" + second.string()), 0x8000);
  TSketchForm* imported = active();
  ASSERT_NE(imported, first);
  ASSERT_TRUE(flags() & kBoundToDdeClient);
  // Sets the two sketches apart: both have 40 * 30 = 1200 of GLA1, and only the imported one gets
  // 10 * 10 = 100 of GLA2.
  drawRectangle(imported, 50, 10, 10, "GLA2", "Second Floor");
  const auto areaTotals = [&] {
    const std::string output = client({"Vornwin", "IntegrateText", "request", "AreaSummaryText"});
    const std::size_t at = output.find("AreaSummaryText: ");
    // Cuts out the item's own line. If it is missing the whole output is returned, so the failure
    // shows what the client said.
    return at == std::string::npos ? output : output.substr(at, output.find('\n', at) - at);
  };
  const struct {
    TSketchForm* shown;
    const char* totals;
    const char* newName;
  } cases[] = {{imported, "AreaSummaryText: GLA1=1200.00|GLA2=100.00|", "imported.vn2"},
               {first, "AreaSummaryText: GLA1=1200.00|", "first.vn2"}};
  for (const auto& [shown, totals, newName] : cases) {
    SCOPED_TRACE(newName);
    // Brings the window to the front the way the user would; the items and the next command must
    // then both follow it.
    shown->FileSelectionClick();
    ASSERT_EQ(active(), shown);
    EXPECT_EQ(areaTotals(), totals);
    EXPECT_EQ(execute("FILE;CHANGEFILENAME;" + (root / newName).string()), 0x8000);
    // Only the last part is upper-cased in the expected path: the folder exists and keeps its
    // spelling, the new file does not exist yet.
    EXPECT_EQ(shown->FileName(),
              (root / QString::fromLatin1(newName).toUpper().toStdString()).string());
  }
}

// The dimension labels of a page, in the order of its texts.
std::vector<std::string> sideLabelsOf(const TSketchPage& page) {
  std::vector<std::string> texts;
  page.TextList.ForEach([&](void* data) {
    // The list hands out untyped pointers, so each is first taken as the common text type; the
    // dynamic cast then gives null for texts that are not dimension labels, and those are left
    // out.
    if (const auto* label = dynamic_cast<TWindowsDimension*>(static_cast<TWindowsText*>(data)))
      texts.push_back(label->Text);
  });
  return texts;
}

// The page's picture, as the clipboard takes it.
QByteArray pictureOf(TSketchPage& page) {
  METAFILEPICT picture{};
  SaveAsMetafile(page, "", true, picture);
  // The first call, without a buffer, only returns the size, and the second fills the array. The
  // metafile handle is no longer needed once the bytes are copied and is deleted here.
  QByteArray bits(static_cast<int>(GetMetaFileBitsEx(picture.hMF, 0, nullptr)), '\0');
  GetMetaFileBitsEx(picture.hMF, static_cast<UINT>(bits.size()), bits.data());
  DeleteMetaFile(picture.hMF);
  return bits;
}

// A forms program's commands work on its bound sketch, here in metres, while the user
// works in another, in feet: the side labels it asks for are the bound page's own,
// worded in metres and saved with it, and its clipboard copy is the bound page.
TEST_F(MacroCommandTest, CommandsWorkOnTheBoundSketchWhileTheUserWorksInAnother) {
  startWithFiles();
  Program().VornwinRegistry->SetText(setting::cad::ConvertDimensionText, "m");
  const fs::path metric = root / "metric.vn2";
  // The unit is set before the rectangle is drawn, so its 3 by 2 are metres.
  TSketchForm* made = frame->FormNewClick();
  sketchOf(made).SetMeasurement(kUnitMetres);
  drawRectangle(made, 0, 3, 2, "GLA1", "First Floor");
  saves.push_back(metric.string());
  frame->mnuSaveClick();
  ASSERT_TRUE(fs::exists(metric));
  made->Window()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // With the metric window closed and deleted, the untitled one from startWithFiles is active
  // again and becomes the user's sketch.
  TSketchForm* worked = active();
  drawRectangle(worked, 0, 40, 30, "GLA1", "First Floor");
  const std::vector<std::string> workedLabels = sideLabelsOf(*sketchOf(worked).CurrentPage);
  ASSERT_EQ(workedLabels.size(), 4u);

  TSketchForm* bound = nullptr;
  // Opens the metric file through the client and then puts the user's window in front. bound is
  // set anew each time, because the window of an earlier round is gone after FILE;CLOSE. Its
  // ASSERTs leave only this lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  const auto bindMetricAndWorkInTheOther = [&] {
    ASSERT_EQ(execute("FILE;OPEN;" + metric.string()), 0x8000);
    bound = active();
    ASSERT_NE(bound, worked);
    ASSERT_EQ(sketchOf(bound).Measurement, kUnitMetres);
    worked->FileSelectionClick();
    ASSERT_EQ(active(), worked);
  };
  const auto boundLabels = [&] {
    std::vector<std::string> texts = sideLabelsOf(*sketchOf(bound).CurrentPage);
    // Sorted because the order in which the page holds its labels is not part of what is tested.
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  // One label for each side of the 3 by 2 rectangle, so each length appears twice.
  const std::vector<std::string> metres{"2.0 m", "2.0 m", "3.0 m", "3.0 m"};
  ASSERT_NO_FATAL_FAILURE(bindMetricAndWorkInTheOther());

  EXPECT_EQ(execute("FILE;DIMENSIONMODE;0"), 0x8000);
  EXPECT_EQ(boundLabels(), metres);
  // The labels of the user's page must come through unchanged, in feet, although that window is
  // the active one.
  EXPECT_EQ(sideLabelsOf(*sketchOf(worked).CurrentPage), workedLabels);
  EXPECT_EQ(execute("FILE;SAVE"), 0x8000);
  EXPECT_EQ(execute("FILE;CLOSE"), 0x8000);
  ASSERT_EQ(frame->Windows().SketchForms().size(), 1u);
  // Reading the file again shows that the labels were saved with the page and not merely shown.
  ASSERT_NO_FATAL_FAILURE(bindMetricAndWorkInTheOther());
  EXPECT_EQ(boundLabels(), metres) << "as saved";

  EXPECT_EQ(execute("FILE;DIMENSIONMODE;2"), 0x8000);
  // Mode 2 leaves the bound page without side labels; the user's page keeps its four.
  EXPECT_EQ(boundLabels(), std::vector<std::string>{});
  EXPECT_EQ(sideLabelsOf(*sketchOf(worked).CurrentPage), workedLabels);

  // Emptied first, so a picture found afterwards can only come from this command.
  QApplication::clipboard()->clear();
  EXPECT_EQ(execute("EDIT;COPY2CLP"), 0x8000);
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(copied && copied->hasFormat("image/x-wmf"));
  const QByteArray boundPicture = pictureOf(*sketchOf(bound).CurrentPage);
  // If both pages gave the same picture, the comparison below could not tell which of them was
  // copied.
  ASSERT_NE(boundPicture, pictureOf(*sketchOf(worked).CurrentPage));
  EXPECT_EQ(copied->data("image/x-wmf"), boundPicture);
}

// A number no 32-bit integer holds is no number: each command takes its default, as for
// any other text that is not one, instead of what is left of the number once cut.
TEST_F(MacroCommandTest, ANumberTooLargeForItsArgumentIsNoNumber) {
  startWithFiles();
  ASSERT_EQ(execute("FILE;OPEN;" + house.string()), 0x8000);
  TSketchFile& sketch = sketchOf(active());
  ASSERT_EQ(execute("FILE;DIMENSIONMODE;0"), 0x8000);
  // The labels mode 0 produces are the reference: a number that is refused must lead to exactly
  // these.
  const std::vector<std::string> automatic = sideLabelsOf(*sketch.CurrentPage);
  ASSERT_EQ(automatic.size(), 4u);
  const std::size_t pages = sketch.Pages().size();
  ItemChoices& items = frame->Dde().Items();
  const auto labelsAsModeZero = [&] { EXPECT_EQ(sideLabelsOf(*sketch.CurrentPage), automatic); };
  // The values are chosen for what 32 bits would leave of them: 4294967298 is 2^32 + 2 and
  // -4294967294 is -2^32 + 2, so both would become 2, the mode that removes the labels. 4294967296
  // would become form 0 instead of the default 256, and 4294967297 would become picture page 1
  // instead of a refusal. 2147483647 does fit, and is handled like mode 0 as well.
  run({
      {{}, "FILE;DIMENSIONMODE;4294967298", 0x8000, labelsAsModeZero},
      {{}, "FILE;DIMENSIONMODE;-4294967294", 0x8000, labelsAsModeZero},
      {{}, "FILE;OCXFORMID;4294967296", 0x8000, [&] { EXPECT_EQ(items.FormsProgramFormId, 256); }},
      {{}, "IMAGE;4294967297", 0, [&] { EXPECT_EQ(items.ImagePage, 0); }},
      {{}, "PAGE;CHANGE;4294967298", 0x8000, [&] { EXPECT_EQ(sketch.Pages().size(), pages); }},
      {{}, "PAGE;4294967298", 0x8000, [&] { EXPECT_EQ(items.ListPage, 1); }},
      {{}, "FILE;DIMENSIONMODE;2147483647", 0x8000, labelsAsModeZero},
  });
}

// What a forms program's command has to say reaches the forms program, whichever window
// the user works in, and as whole sentences that fit the status item: no box waits for
// the user while the command's answer waits for it.
TEST_F(MacroCommandTest, ACommandsMessagesReachTheClientWholeWhateverWindowIsActive) {
  // No converter is registered in this test's store to begin with, which is what the first two
  // cases rely on.
  startWithFiles();
  TSketchForm* worked = active();
  ASSERT_EQ(execute("FILE;OPEN;" + house.string()), 0x8000);
  TSketchForm* bound = active();
  ASSERT_NE(bound, worked);
  const std::string handheld = "FILE;SAVEAS;" + (root / "copy.pvn").string();
  const std::string unregistered =
      "ADVISE:15001 Error creating PVN file.  The handheld file converter is not registered "
      "for this user.";
  const std::string unloadable =
      "ADVISE:15001 Error creating PVN file.  The library registered as the handheld file "
      "converter is missing or cannot be loaded.";
  const auto userWorks = [&] { worked->FileSelectionClick(); };
  // The converter registered, and then gone from where it was registered.
  const auto converterMoved = [&] {
    const fs::path moved = root / "moved" / "libpvfiles.so";
    fs::create_directories(moved.parent_path());
    fs::copy_file(PVFILES_MODULE, moved);
    ASSERT_NO_FATAL_FAILURE(RegisterInTestStore(root / "xdg_config", moved.string()));
    fs::remove(moved);
  };
  // The order matters: the last case leaves a registration behind, after which the answer "not
  // registered" could no longer be had.
  const struct {
    const char* what;
    std::function<void()> before;
    std::string command;
    std::string told;
  } cases[] = {
      {"the bound sketch active", {}, handheld, unregistered},
      {"the user's sketch active", userWorks, handheld, unregistered},
      {"the user's sketch active", userWorks, "FILE;DBOPEN",
       "ADVISE:15001 BDE Database module is not installed."},
      {"the converter moved", converterMoved, handheld, unloadable},
  };
  for (const auto& [what, before, command, told] : cases) {
    SCOPED_TRACE(std::string(what) + ": " + command);
    // Each case starts from the bound window in front; before may then put the user's window
    // there.
    bound->FileSelectionClick();
    if (before) before();
    // Remembered so that the check after the command can show that it did not change the active
    // window.
    const bool userActive = active() == worked;
    boxes.clear();
    const std::string answer = client({"Vornwin", "Integrate", "execute",
                                       QString::fromStdString(command), "request", "SketchFile"});
    // The line break after the text makes sure the message was not cut short and nothing follows
    // it.
    EXPECT_TRUE(answer.starts_with("connected\nexecute: 0\nSketchFile: " + told + "\n")) << answer;
    EXPECT_LE(told.size(), kDdeStatusLength);
    // A box would hold up the answer until the user closed it, so the message may go to the client
    // only.
    EXPECT_EQ(boxes, std::vector<std::string>{});
    EXPECT_EQ(active() == worked, userActive);
    EXPECT_FALSE(fs::exists(root / "COPY.PVN"));
  }
}

TEST_F(MacroCommandTest, EditImagePageAndWindow) {
  startWithFiles();
  ASSERT_EQ(execute("FILE;OPEN;" + house.string()), 0x8000);
  active()->Add1Click();
  // The garage goes on the new page only, so the two pages give different pictures.
  drawRectangle(active(), 0, 10, 10, "GAR", "Garage");
  const auto imageItem = [&] {
    const fs::path file = root / "image.bin";
    // The old file goes first, so a client that saves nothing gives an empty result and not the
    // picture of the call before.
    fs::remove(file);
    client({"Vornwin", "Integrate", "format", "VornSoftware", "save", "Image",
            QString::fromStdString(file.string())});
    return fs::exists(file) ? vstream::loadFile(file) : std::vector<std::uint8_t>{};
  };
  std::vector<std::uint8_t> firstPage;
  const auto wmfOnClipboard = [] {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasFormat("image/x-wmf");
  };
  // The edit field counts from 1 and shows page and total, while index counts from 0: "2:2"
  // belongs to index 1.
  const auto pageShown = [&](const char* text, int index) {
    EXPECT_EQ(FrameChild<QLineEdit>(*frame, "PageEdit")->text(), text);
    const std::vector<TSketchPage*> pages = sketchOf(active()).Pages();
    EXPECT_EQ(sketchOf(active()).CurrentPage, pages[std::size_t(index)]);
  };
  // A minimised window keeps its maximised state to return to; what shows is minimised.
  const auto state = [&] {
    return frame->isMinimized()   ? Qt::WindowMinimized
           : frame->isMaximized() ? Qt::WindowMaximized
                                  : Qt::WindowNoState;
  };

  // The rows lean on each other. IMAGE;TWO is refused and keeps page 1, whereas IMAGE;65536 is
  // refused and sets the page to 0. PAGE;CHANGE;X goes to the first page, and PAGE;CHANGE;9 on two
  // pages adds a single one, making three. PAGE;0 is taken as 1, PAGE;X5 leaves the 2 of the row
  // before, and 65535 is accepted. WINDOW;HIDE is acknowledged but leaves the window as it was.
  run({
      {[] { QApplication::clipboard()->clear(); }, "EDIT;COPY2CLP", 0x8000,
       [&] { EXPECT_TRUE(wmfOnClipboard()); }},
      {[&] {
         QApplication::clipboard()->clear();
         // Without the bound flag the command has no sketch to work on: it is still acknowledged,
         // but the clipboard stays empty.
         active()->Instance()->Block->IntegrationFlags = 0;
       },
       "EDIT;COPY2CLP", 0x8000,
       [&] {
         EXPECT_FALSE(wmfOnClipboard());
         // Bound again, because the rows that follow need the sketch as the client's.
         active()->Instance()->Block->IntegrationFlags = kBoundToDdeClient;
       }},
      {{}, "EDIT;PASTE", 0},
      {{}, "IMAGE;1", 0x8000, [&] { firstPage = imageItem(); }},
      {{},
       "IMAGE;2",
       0x8000,
       [&] {
         EXPECT_EQ(frame->Dde().Items().ImagePage, 2);
         const std::vector<std::uint8_t> item = imageItem();
         EXPECT_NE(item, firstPage);
         // Being different from page 1 is not enough; the item must hold exactly the picture the
         // program makes of the chosen page.
         EXPECT_EQ(item,
                   PictureItem(GetImagePagePicture(*active(), frame->Dde().Items().ImagePage)));
       }},
      {{}, "IMAGE;ANY;1", 0x8000, [&] { EXPECT_EQ(frame->Dde().Items().ImagePage, 1); }},
      {{}, "IMAGE;TWO", 0, [&] { EXPECT_EQ(frame->Dde().Items().ImagePage, 1); }},
      {{}, "IMAGE;65536", 0, [&] { EXPECT_EQ(frame->Dde().Items().ImagePage, 0); }},
      {{}, "PAGE;CHANGE;1", 0x8000, [&] { pageShown("1:2", 0); }},
      {{}, "PAGE;CHANGE;2", 0x8000, [&] { pageShown("2:2", 1); }},
      {{}, "PAGE;CHANGE;X", 0x8000, [&] { pageShown("1:2", 0); }},
      {{}, "PAGE;CHANGE;9", 0x8000, [&] { EXPECT_EQ(sketchOf(active()).Pages().size(), 3u); }},
      {{}, "PAGE;TURN;1", 0},
      {{}, "PAGE;0", 0x8000, [&] { EXPECT_EQ(frame->Dde().Items().ListPage, 1); }},
      {{}, "PAGE;2", 0x8000, [&] { EXPECT_EQ(frame->Dde().Items().ListPage, 2); }},
      {{}, "PAGE;X5", 0x8000, [&] { EXPECT_EQ(frame->Dde().Items().ListPage, 2); }},
      {{}, "PAGE;65535", 0x8000, [&] { EXPECT_EQ(frame->Dde().Items().ListPage, 65535); }},
      {{}, "WINDOW;1", 0x8000, [&] { EXPECT_EQ(state(), Qt::WindowMaximized); }},
      {{}, "WINDOW;2", 0x8000, [&] { EXPECT_EQ(state(), Qt::WindowNoState); }},
      {{}, "WINDOW;3", 0x8000, [&] { EXPECT_EQ(state(), Qt::WindowMinimized); }},
      {{}, "WINDOW;MAXIMIZE;", 0x8000, [&] { EXPECT_EQ(state(), Qt::WindowMaximized); }},
      {{}, "WINDOW;MINIMIZE", 0x8000, [&] { EXPECT_EQ(state(), Qt::WindowMinimized); }},
      {{}, "WINDOW;RESTORE", 0x8000, [&] { EXPECT_EQ(state(), Qt::WindowNoState); }},
      {{}, "WINDOW;HIDE", 0x8000, [&] { EXPECT_EQ(state(), Qt::WindowNoState); }},
  });
}

}  // namespace
}  // namespace vorn
