// A forms program's FILE;CLOSE and FILE;EXIT while a box the user opened is up: each box
// of a sketch window, shown for real in its own loop, while ddeclient sends the commands
// over the program's DDE service; then the box answered as the user would.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/dialogs/print_dialog.h"
#include "app/dialogs/survey_test_close_dialog.h"
#include "app/model/dde_status.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/message_box_presenter.h"
#include "app/ui/modern_save_dialog.h"
#include "app/ui/subject_dialog.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/yes_no_dialog.h"
#include "platform/dde/tests/child_process.h"
#include "platform/win/messages.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Sends a forms program's close and exit commands while a modal box holds the program in a nested
// loop, and expects both to be refused without harm to the box. For each entry of a table a fresh
// program is started with a saved sketch, the box is opened, and a timer running inside the box's
// loop calls the client and then answers the box. Afterwards the answer's effect is checked and
// the exit is sent again, now to succeed. The text here is how the client's output has to begin:
// answer 0 for each command, followed by its reason.
constexpr const char* kRefused =
    "connected\n"
    "execute: 0\n"
    "SketchFile: ADVISE:15001 The sketch was not closed: a box is open for the user.\n"
    "execute: 0\n"
    "SketchFile: ADVISE:15001 The program was not ended: a box is open for the user.\n";

class FormsCommandsUnderBoxes : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    house = root / "house.vn2";
  }

  // house.vn2 written, then the program started with it, as a forms program starts it:
  // bound to the client and active, and the user's boxes shown for real.
  void startBound() {
    // The first program exists only to write the file. Its save takes the name from the scripted
    // answers, so the real boxes may be switched on only after it, for the second program.
    start();
    drawRectangle(active(), 0, 40, 30, "GLA1", "First Floor");
    saves.push_back(house.string());
    frame->mnuSaveClick();
    program.reset();
    startWith({house.string()});
    ASSERT_NE(active(), nullptr);
    ASSERT_TRUE(active()->Block()->IntegrationFlags & kBoundToDdeClient);
    // From here on file dialogs and messages are no longer answered by the fixture, so each one
    // opens and waits for the timer in the test.
    SetFileDialogRunner({});
    win::setMessagePresenter(PresentMessageBox);
  }
  std::string client(const QStringList& arguments) {
    return dde::testing::runChild(
        DDECLIENT, QStringList{"--folder", QString::fromStdString(ddeFolder.string())} + arguments);
  }
  // Looked up in the active window at each call, because every table entry runs on a new program.
  QAction* sketchItem(const char* name) const {
    if (QAction* found = MainMenuItem(*active(), name)) return found;
    ADD_FAILURE() << "no menu item " << name;
    return nullptr;
  }
  // Goes straight to the window's key handler, so neither focus nor the event queue matters.
  void key(WORD code) { active()->FormKeyDown(code, Qt::NoModifier); }
  TSketchPage& page() { return *sketchOf(active()).CurrentPage; }

  fs::path house;
};

// What the user opens, how the box is known and answered, and what the answer did.
struct Box {
  const char* name;
  // Runs before the windows are counted and may be empty; the other four have to be set.
  std::function<void()> before;
  // Returns only when the box has been closed, so what follows it in the test sees the finished
  // action.
  std::function<void()> open;
  // This and the answer are called by the timer, while open is still waiting.
  std::function<bool(QWidget&)> isTheBox;
  std::function<void(QWidget&)> answer;
  std::function<void()> effect;
};

// Null for a box of another class, so it serves both as the test and as the cast; the answers use
// it unchecked because isTheBox has already matched.
template <class Dialog>
Dialog* as(QWidget& box) {
  return dynamic_cast<Dialog*>(&box);
}

TEST_F(FormsCommandsUnderBoxes, NoWindowGoesWhileABoxOfTheUsersIsOpen) {
  TSketchForm* bound = nullptr;
  TDrawableArea* tract = nullptr;
  const fs::path untitled = root / "untitled.vn2";
  const Box boxes[] = {
      {"the delete question",
       [&] {
         // Turns the question on; without a selection there would be nothing for it to ask about.
         Program().VornwinRegistry->SetBoolean(setting::always_show::DeleteItemsDialog, true);
         sketchItem("All2")->trigger();
       },
       [&] { key(VK_DELETE); },
       [](QWidget& box) {
         return as<TYesNoDialog>(box) &&
                as<TYesNoDialog>(box)->TextLabel->text() == "Delete selected items?";
       },
       [](QWidget& box) { as<TYesNoDialog>(box)->OKBtn->click(); },
       [&] { EXPECT_TRUE(page().AreaList.Areas().empty()) << "Yes deletes"; }},
      {"Edit Subject Info",
       {},
       [&] { sketchItem("ChangeSubjectInfo1")->trigger(); },
       [](QWidget& box) { return as<TSubjectInformationDialog>(box) != nullptr; },
       [](QWidget& box) {
         as<TSubjectInformationDialog>(box)->SetText(TSubjectInformation::CaseNo, "Case 7");
         as<TSubjectInformationDialog>(box)->accept();
       },
       [&] {
         EXPECT_EQ(sketchOf(active()).Subject.Fields[TSubjectInformation::CaseNo], "Case 7");
       }},
      {"the subject box a print asks first",
       [&] { Program().VornwinRegistry->SetBoolean(setting::cad::AutoDisplay, true); },
       [&] { frame->mnuPrintClick(); },
       [](QWidget& box) { return as<TSubjectInformationDialog>(box) != nullptr; },
       [](QWidget& box) {
         // The text is typed and then cancelled, so the empty case number afterwards shows that
         // nothing was taken over.
         as<TSubjectInformationDialog>(box)->SetText(TSubjectInformation::CaseNo, "Case 8");
         as<TSubjectInformationDialog>(box)->reject();
       },
       [&] { EXPECT_EQ(sketchOf(active()).Subject.Fields[TSubjectInformation::CaseNo], ""); }},
      {"the print dialog",
       [&] { Program().VornwinRegistry->SetBoolean(setting::cad::AutoDisplay, false); },
       [&] { frame->mnuPrintClick(); }, [](QWidget& box) { return as<TPrintDlg>(box) != nullptr; },
       [](QWidget& box) {
         for (QPushButton* button : box.findChildren<QPushButton*>())
           if (button->text() == "&Cancel") return button->click();
         ADD_FAILURE() << "no Cancel button";
       },
       [&] {
         for (const auto& entry : fs::directory_iterator(root))
           EXPECT_NE(entry.path().extension(), ".pdf") << "Cancel prints nothing";
       }},
      {"Save As of an untitled sketch",
       [&] {
         // Opens a second, untitled window in front of the bound one, so two windows have to
         // survive the commands.
         drawRectangle(frame->FormNewClick(), 0, 10, 10, "GLA1", "Porch");
         ASSERT_NE(active(), bound);
       },
       [&] { frame->mnuSaveClick(); },
       [](QWidget& box) { return as<TModernSaveDialog>(box) != nullptr; },
       [&](QWidget& box) {
         as<TModernSaveDialog>(box)->Filename->setEditText(QString::fromStdString(untitled));
         as<TModernSaveDialog>(box)->RzButton1->click();
       },
       [&] { EXPECT_TRUE(fs::exists(untitled)) << "OK saves"; }},
      {"Define Area",
       {},
       [&] { sketchItem("DefineArea1")->trigger(); },
       [](QWidget& box) {
         // Area Properties uses the same dialog class, so the title has to tell the two apart.
         return as<TNewDefineAreaDialog>(box) && box.windowTitle() == "Define Area";
       },
       [](QWidget& box) {
         // The first OK moves to the name, the second takes it.
         as<TNewDefineAreaDialog>(box)->accept();
         as<TNewDefineAreaDialog>(box)->accept();
       },
       [&] {
         // First Floor and the new area.
         EXPECT_EQ(page().AreaList.Areas().size(), 2u) << "OK begins an area";
         EXPECT_EQ(active()->Panel()->CommandSet().ActiveCommand(),
                   active()->Panel()->CommandSet().PolylineCommand.get());
       }},
      {"Area Properties", [&] { sketchItem("All2")->trigger(); },
       [&] { sketchItem("AreaProperties1")->trigger(); },
       [](QWidget& box) {
         return as<TNewDefineAreaDialog>(box) &&
                box.windowTitle().startsWith("Editing Area Properties for First Floor");
       },
       [](QWidget& box) {
         as<TNewDefineAreaDialog>(box)->accept();
         as<TNewDefineAreaDialog>(box)->accept();
       },
       [&] { EXPECT_EQ(page().AreaList.Areas().size(), 1u); }},
      {"Survey Test Close",
       [&] {
         // Labels placed by themselves: the close asks for nothing more.
         Program().VornwinRegistry->SetInteger(setting::cad::DimensionPlacement, 0);
         page().AreaList.AddArea("Tract", "SITE", 1, "", nullptr, 1.0);
         // Kept for the checks, which follow the outline from three open corners to a closed
         // tract.
         tract = page().AreaList.CurrentArea;
         TSketchPanel& panel = *active()->Panel();
         panel.CommandSet().GetPolyline()->StartPolyline();
         for (const pnt_2d& corner : {pnt_2d{100, 100}, pnt_2d{200, 100}, pnt_2d{130, 140}}) {
           // Set again for each corner, so that every one lands exactly on its coordinates. The
           // last, at 130,140, lies 30 and 40 away from the first, which leaves a gap of 50 for
           // the dialog to close.
           panel.Input.NoSnapOnce = true;
           panel.MoveCursorEx(corner);
           key(VK_RETURN);
         }
         ASSERT_EQ(ItemCount(PolylineVertices(tract->Outline)), 3);
       },
       [&] { sketchItem("TestClose1")->trigger(); },
       [](QWidget& box) { return as<TSurveyTestCloseDialog>(box) != nullptr; },
       [](QWidget& box) { as<TSurveyTestCloseDialog>(box)->OKBtn->click(); },
       [&] { EXPECT_TRUE(tract->Closed) << "OK closes the tract"; }},
      {"the question when the user closes a changed sketch", [&] { active()->SetModified(true); },
       [&] { active()->Window()->close(); },
       [](QWidget& box) { return as<QMessageBox>(box) != nullptr; },
       [](QWidget& box) { as<QMessageBox>(box)->button(QMessageBox::No)->click(); },
       [&] {
         // A closed window may be waiting for its deferred deletion; carrying that out now lets
         // the list be checked at once.
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         EXPECT_TRUE(frame->Windows().SketchForms().empty()) << "No closes without saving";
       }},
  };
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.name);
    // Each box on a program of its own, in settings of its own.
    TearDown();
    // The framework has already set up once and will tear down once more at the end, so tearing
    // down first keeps the calls in pairs.
    SetUp();
    ASSERT_NO_FATAL_FAILURE(startBound());
    bound = active();
    if (box.before) box.before();
    const std::size_t windows = frame->Windows().SketchForms().size();
    // The client's commands and the user's answer, in the box's own loop once it is up;
    // any other box is turned down and named.
    bool answered = false;
    std::vector<std::string> others;
    std::string during;
    std::size_t windowsDuring = 0;
    QTimer user;
    // The timer has to be running before the box opens, since open does not return until something
    // answers it.
    QObject::connect(&user, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (!shown || answered) return;
      if (!box.isTheBox(*shown)) {
        // Closing an unexpected box lets open return, so the test fails with the box's class name
        // and does not wait forever.
        others.push_back(shown->metaObject()->className());
        shown->close();
        return;
      }
      // Set before the client is called, so that a timer tick arriving during that call does not
      // send the commands twice. It also means that no later box is answered, so each answer has
      // to finish its action without raising another.
      answered = true;
      during = client({"Vornwin", "Integrate", "execute", "FILE;CLOSE", "request", "SketchFile",
                       "execute", "FILE;EXIT", "request", "SketchFile"});
      // Counted before the answer, because the answer itself may close a window, as the last entry
      // does.
      windowsDuring = frame->Windows().SketchForms().size();
      box.answer(*shown);
    });
    user.start(20);
    box.open();
    user.stop();
    ASSERT_TRUE(answered) << ::testing::PrintToString(others);
    EXPECT_TRUE(others.empty()) << ::testing::PrintToString(others);
    EXPECT_TRUE(during.starts_with(kRefused)) << during;
    EXPECT_EQ(windowsDuring, windows);
    EXPECT_TRUE(frame->isVisible());
    box.effect();

    // With the box gone the forms program's exit is carried out.
    win::setMessagePresenter([](const win::MessageBoxRequest&) { return IDNO; });
    // An unchanged sketch gives the exit no reason to ask about saving. In the last entry no
    // window is left and the loop does nothing.
    for (TSketchForm* form : frame->Windows().SketchForms()) form->SetModified(false);
    // 32768 is 0x8000, the DDE flag for an accepted command, where the refused ones gave 0.
    EXPECT_TRUE(client({"Vornwin", "Integrate", "execute", "FILE;EXIT"})
                    .starts_with("connected\nexecute: 32768\n"));
    EXPECT_FALSE(frame->isVisible());
  }
}

}  // namespace
}  // namespace vorn
