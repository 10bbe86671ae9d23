/*
 * Tests queue the answers a command will need, then run it; each file dialog or message box takes
 * one entry from the front of its queue, and what it proposed or said is recorded for checking
 * afterwards. SetUp installs these scripted answers before any program exists, and start or
 * startWith then builds the program and fills in frame, which the drawing and printing helpers'
 * callers rely on. The drawing helpers write straight to the current page's model, while printing
 * goes through the real command and dialog.
 */
#pragma once
// A started program whose file dialogs and message boxes answer from a script, with
// a helper that draws labelled areas through the sketch model.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/print_dialog.h"
#include "app/model/drawable_area.h"
#include "app/program/program.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "database/kvdata.h"
#include "app/model/drawable_text.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/windows_text.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/integration_services.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {

class FileCommandTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Program().WindowIntegrationState = 0;
    // The callbacks capture this fixture, so TearDown has to take them out again. A test that
    // wants the real dialogs passes an empty runner after this SetUp has run.
    SetFileDialogRunner(
        {.Open = [this](TMainForm&, const std::string&) { return nextOpen(); },
         .Save =
             [this](QWidget*, const std::string& folder, const std::string& proposed) {
               proposals.push_back(folder + "|" + proposed);
               return nextSave();
             },
         .SaveTyped =
             [this](QWidget*, const TypedSaveRequest& request) {
               proposals.push_back(request.Folder + "|" + request.Proposed);
               return nextSave();
             }});
    win::setMessagePresenter([this](const win::MessageBoxRequest& request) {
      boxes.push_back(request.text);
      // With nothing queued a box is answered OK. Answers go by position: to say No to the second
      // box, queue IDOK and then IDNO.
      if (answers.empty()) return IDOK;
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  void TearDown() override {
    SetFileDialogRunner({});
    ProgramFixture::TearDown();
  }
  // View > Zoom > All.
  static void zoomAll(TSketchForm* form) {
    QAction* action = nullptr;
    for (const QMenu* menu : form->Menus().MainMenu1())
      if (auto* found = menu->findChild<QAction*>("Extents1")) action = found;
    ASSERT_NE(action, nullptr);
    action->trigger();
  }
  void startWith(std::vector<std::string> arguments) {
    program = std::make_unique<ProgramStart>(std::move(arguments));
    QApplication::processEvents();
    frame = &program->MainWindow();
  }
  // Hides the base version so that frame is taken afresh from each new program; a pointer kept
  // from an earlier start must not be used.
  void start() {
    ProgramFixture::start();
    frame = &program->MainWindow();
  }
  std::string folder(Setting<std::string> key) const {
    return Program().VornwinRegistry->Text(key);
  }
  TSketchForm* active() const { return GetActiveSketchForm(); }
  static TSketchFile& sketchOf(TSketchForm* form) {
    return *form->Panel()->Instance.Block->SketchFile;
  }
  // Input as the panel sends it, at the cursor's world point.
  static void send(TSketchForm* form, UINT code, DWORD wParam = 0) {
    const SketchCursor cursor = form->Panel()->Input.CurrentCursor;
    SketchMessage record{};
    record.message = code;
    record.wParam = wParam;
    form->Panel()->CommandSet().ProcessMessage(record, cursor);
  }

  // A closed square of the current page with a length label on every vertex.
  TDrawableArea* drawSquare(TSketchForm* form, double x, double side, const std::string& code,
                            const std::string& name) {
    return drawRectangle(form, x, side, side, code, name);
  }
  TDrawableArea* drawRectangle(TSketchForm* form, double x, double width, double height,
                               const std::string& code, const std::string& name) {
    TSketchPage& page = *sketchOf(form).CurrentPage;
    CurrentPageScope::MakeCurrent(&page);
    page.AreaList.AddArea(name, code, 1, "", nullptr, 1.0);
    TDrawableArea* area = page.AreaList.CurrentArea;
    const std::vector<pnt_2d> corners{{x, 0}, {x + width, 0}, {x + width, height}, {x, height}};
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
      area->AddVertex(corners[corner]);
      // The vertex just added is the list's tail, so the label has to be attached before the next
      // corner goes in.
      list_item* tail = static_cast<polyline_ent*>(area->Outline->geometry)->vertices->tail;
      auto* label = new TWindowsDimension();
      label->SetOwner(tail);
      // Even corners start a horizontal side and odd ones a vertical side: a 30 by 40 rectangle
      // gets 30', 40', 30', 40'. The cast drops fractions, so 12.5 reads 12'.
      label->SetText(std::to_string(static_cast<int>(corner % 2 ? height : width)) + "'");
      label->SetPosition({x, 1});
      SetVertexLabelNode(static_cast<entity*>(tail->data), page.TextList.Append(label));
    }
    // The list's CurrentArea is not cleared here; a test that needs no area under way sets it to
    // null itself.
    area->CloseArea(page);
    form->SetModified(true);
    return area;
  }

  // File > Print on the PDF printer into the file, OK in the print dialog; the words of
  // the page as pdftotext reads them, in the page's layout where asked.
  std::string printedPdfText(const std::filesystem::path& pdf, bool layout) {
    // The page's texts are drawn in the page font, found where KVLINK points.
    const ScopedEnvironment data("KVLINK", VORN_BINARY_DIR "/data");
    const auto& printers = print::ThePrinter().Printers();
    Program().VornwinRegistry->SetInteger(
        setting::printing::PrinterIndex,
        int(std::ranges::find(printers, print::kPdfPrinter) - printers.begin()));
    Program().VornwinRegistry->SetBoolean(setting::cad::AutoDisplay, false);
    // An earlier print to the same path must not be read as this one's result; a file that does
    // not exist is no error.
    std::filesystem::remove(pdf);
    // The name joins the back of the queue, so names left over from earlier steps would be taken
    // first.
    saves.push_back(pdf.string());
    // Queued before the command because the print dialog is modal: the click below returns only
    // after it closes, and the timer fires inside its event loop.
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<TPrintDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "&OK") return button->click();
      ADD_FAILURE() << "no OK button";
    });
    frame->mnuPrintClick();
    // Keeps this file name from carrying over into a later print.
    print::ThePrinter().SetOutputFile("");
    // The dash sends the text to standard output, where it is captured.
    QStringList arguments{QString::fromStdString(pdf.string()), QStringLiteral("-")};
    if (layout) arguments.prepend(QStringLiteral("-layout"));
    const auto text = gdi::testing::runTool("pdftotext", arguments);
    EXPECT_TRUE(text.started) << "pdftotext could not be run";
    return text.out;
  }

  // One entry serves one dialog and may hold several names; an empty queue gives an empty list.
  std::vector<std::string> nextOpen() {
    if (opens.empty()) return {};
    std::vector<std::string> names = opens.front();
    opens.pop_front();
    return names;
  }
  // No name comes back when the queue is empty or when the entry itself is nullopt, which lets a
  // script place a nameless answer between named ones.
  std::optional<std::string> nextSave() {
    if (saves.empty()) return std::nullopt;
    std::optional<std::string> name = saves.front();
    saves.pop_front();
    return name;
  }

  TMainForm* frame = nullptr;
  std::deque<std::vector<std::string>> opens;
  std::deque<std::optional<std::string>> saves;
  // Each entry is the folder and the proposed name joined by a bar, recorded for save dialogs
  // only.
  std::vector<std::string> proposals;
  std::deque<int> answers;
  std::vector<std::string> boxes;
};

}  // namespace vorn
