// The file commands through the dialogs the user sees: a name typed into the open,
// save, spreadsheet and print-to-file dialogs and accepted, and the file each command
// then opened or wrote; an area's name typed into its dialog, as each of those files
// carries it.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "app/program/program.h"
#include "app/model/sketch_container.h"
#include "app/dialogs/print_dialog.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/modern_open_dialog.h"
#include "app/ui/modern_save_dialog.h"
#include "app/ui/save_commands.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/tests/typed_area_names.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"
#include "platform/print/printing.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The file's first bytes.
std::string firstBytes(const fs::path& file, std::size_t count) {
  std::string bytes(count, '\0');
  std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(count));
  return bytes;
}

std::string wholeFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

class FileDialogPaths : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    SetFileDialogRunner({});
    sketches = root / "sketches";
    fs::create_directories(sketches);
    start();
    Program().VornwinRegistry->SetText(setting::directories::SaveFileDirectory, sketches.string());
    Program().VornwinRegistry->SetText(setting::directories::OpenFileDirectory, sketches.string());
    form = active();
    drawSquare(form, 0, 10, "GLA1", "First Floor");
  }
  void TearDown() override {
    for (QTimer* timer : timers) delete timer;
    FileCommandTest::TearDown();
  }
  // The action runs on the first modal dialog of the type, once it shows. When none
  // shows within ten seconds, whatever dialog is open instead is cancelled.
  template <typename Dialog>
  void whenShown(std::function<void(Dialog&)> action) {
    auto* timer = timers.emplace_back(new QTimer);
    QObject::connect(timer, &QTimer::timeout, [timer, action, ticks = 0]() mutable {
      QWidget* shown = QApplication::activeModalWidget();
      if (auto* dialog = dynamic_cast<Dialog*>(shown)) {
        timer->stop();
        action(*dialog);
      } else if (++ticks == 500) {
        timer->stop();
        ADD_FAILURE() << "another dialog showed: "
                      << (shown ? shown->windowTitle().toStdString() : "none");
        if (auto* other = qobject_cast<QDialog*>(shown)) other->reject();
      }
    });
    timer->start(20);
  }
  // Types the name over what the box holds and presses Enter.
  static void typeAndEnter(QLineEdit* box, const QString& name) {
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, name);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Types the name into the typed save dialog and accepts it; the dialog's title, type
  // and the name it proposed are kept.
  void typeIntoTypedSave(const QString& name) {
    whenShown<QFileDialog>([this, name](QFileDialog& dialog) {
      shownTitle = dialog.windowTitle();
      shownType = dialog.selectedNameFilter();
      shownFolder = dialog.directory().absolutePath();
      QLineEdit* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(box, nullptr);
      proposed = box->text();
      typeAndEnter(box, name);
      if (dialog.isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog.reject();
      }
    });
  }
  // Print with OK in the print dialog, the PDF printer chosen.
  void printToPdf() {
    const auto& printers = print::ThePrinter().Printers();
    Program().VornwinRegistry->SetInteger(
        setting::printing::PrinterIndex,
        int(std::ranges::find(printers, print::kPdfPrinter) - printers.begin()));
    Program().VornwinRegistry->SetBoolean(setting::cad::AutoDisplay, false);
    whenShown<TPrintDlg>([](TPrintDlg& dialog) {
      for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "&OK") return button->click();
      ADD_FAILURE() << "no OK button";
    });
    frame->mnuPrintClick();
    print::ThePrinter().SetOutputFile("");
  }
  void exportToExcel() {
    for (QAction* action : frame->findChildren<QAction*>())
      if (action->text() == QStringLiteral("&Excel...")) action->trigger();
  }
  // The sketch saved as house.VN2 among the sketches, its bytes.
  std::string saveHouse() {
    EXPECT_TRUE(SaveSketchFileSafe(form->Panel()->Instance, (sketches / "house.VN2").string()));
    form->SetFileNameAndCaption((sketches / "house.VN2").string());
    std::ifstream file(sketches / "house.VN2", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  TSketchForm* form = nullptr;
  fs::path sketches;
  std::vector<QTimer*> timers;
  QString shownTitle, shownType, shownFolder, proposed;
};

TEST_F(FileDialogPaths, OpenOpensTheSketchWhoseNameIsTyped) {
  ASSERT_TRUE(SaveSketchFileSafe(form->Panel()->Instance, (sketches / "house.VN2").string()));
  whenShown<TModernOpenDialog>([](TModernOpenDialog& dialog) {
    typeAndEnter(dialog.Filename->lineEdit(), QStringLiteral("house.VN2"));
  });
  frame->mnuOpenClick();
  ASSERT_EQ(frame->Windows().SketchForms().size(), 2u);
  EXPECT_EQ(active()->FileName(), (sketches / "house.VN2").string());
  EXPECT_EQ(sketchOf(active()).CurrentPage->AreaList.Areas().size(), 1u);
}

TEST_F(FileDialogPaths, SaveAsGivesABareNameTheChosenTypesExtension) {
  whenShown<TModernSaveDialog>([](TModernSaveDialog& dialog) {
    typeAndEnter(dialog.Filename->lineEdit(), QStringLiteral("house"));
  });
  frame->mnuSaveAsClick();
  const fs::path sketch = sketches / "house.VN2";
  EXPECT_EQ(form->FileName(), sketch.string());
  SketchPreview preview(Program());
  EXPECT_EQ(ReadSketchFileHeader(preview, sketch.string()), 0);

  // A picture: the type chosen in the list decides the extension and the format.
  whenShown<TModernSaveDialog>([](TModernSaveDialog& dialog) {
    dialog.OvcComboBox1->setCurrentText(QStringLiteral("(*.JPG) JPEG files"));
    typeAndEnter(dialog.Filename->lineEdit(), QStringLiteral("plan"));
  });
  frame->mnuSaveAsClick();
  EXPECT_EQ(firstBytes(sketches / "plan.JPG", 3), "\xFF\xD8\xFF");
  EXPECT_EQ(form->FileName(), sketch.string()) << "a picture leaves the window's name";
}

TEST_F(FileDialogPaths, ExcelExportGivesABareNameTheWorkbooksExtension) {
  const std::string sketch = saveHouse();
  answers = {IDNO};
  typeIntoTypedSave(QStringLiteral("house"));
  exportToExcel();
  EXPECT_EQ(shownTitle, "Save As");
  EXPECT_EQ(shownType, "(*.XLSX) Microsoft Excel");
  EXPECT_EQ(shownFolder.toStdString(), sketches.string()) << "beside the sketch";
  EXPECT_EQ(proposed, "house.XLSX");
  const fs::path workbook = sketches / "house.XLSX";
  EXPECT_EQ(firstBytes(workbook, 2), "PK");
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(),
            "File saved as " + workbook.string() + ".\r\nDo you wish to open this file?");
  std::ifstream file(sketches / "house.VN2", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), sketch) << "the sketch stays";
}

TEST_F(FileDialogPaths, PrintToFileGivesABareNameThePdfExtension) {
  const std::string sketch = saveHouse();
  typeIntoTypedSave(QStringLiteral("house"));
  printToPdf();
  EXPECT_EQ(shownTitle, "Print to File");
  EXPECT_EQ(shownType, "(*.PDF) PDF files");
  EXPECT_EQ(proposed, "house.pdf");
  EXPECT_EQ(firstBytes(sketches / "house.pdf", 5), "%PDF-");
  std::ifstream file(sketches / "house.VN2", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), sketch) << "the sketch stays";
}

// The dialogs list only their own type, so the user does not see that a name is one
// of the program's own files; the toolkit asks only whether to replace it.
TEST_F(FileDialogPaths, ExcelAndPrintToFileRefuseTheNamesOfTheProgramsOwnFiles) {
  const std::string sketch = saveHouse();
  const std::pair<const char*, std::string> files[] = {
      {"house.VN2", sketch}, {"house.vnb", "backup"}, {"house.PNG", "picture"}};
  for (const auto& [name, bytes] : files) std::ofstream(sketches / name) << bytes;
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Excel", [this] { exportToExcel(); }}, {"Print to File", [this] { printToPdf(); }}};
  for (const auto& [command, run] : commands)
    for (const auto& [name, _] : files) {
      boxes.clear();
      typeIntoTypedSave(QString::fromLatin1(name));
      // The toolkit asks whether to replace the file, and the user says yes.
      whenShown<QMessageBox>(
          [](QMessageBox& question) { question.button(QMessageBox::Yes)->click(); });
      run();
      ASSERT_EQ(boxes.size(), 1u) << command << " " << name;
      EXPECT_NE(boxes[0].find("extension"), std::string::npos) << command << " " << name;
      for (const auto& [file, kept] : files)
        EXPECT_TRUE(wholeFile(sketches / file) == kept)
            << command << " " << name << " wrote over " << file;
    }
}

TEST_F(FileDialogPaths, ATypedAreaNameKeepsTwentyWholeLettersInEveryFile) {
  // The page's texts are drawn in the page font, found where KVLINK points.
  const ScopedEnvironment data("KVLINK", VORN_BINARY_DIR "/data");
  // The PDF and the workbook are named through the script; the sketch is saved and
  // opened through the program's own dialogs.
  SetFileDialogRunner(
      {.SaveTyped = [this](QWidget*, const TypedSaveRequest&) { return nextSave(); }});
  TDrawableAreaList& list = sketchOf(form).CurrentPage->AreaList;
  const TDrawableArea* area = list.Areas().at(0);
  // The square is finished: no area is being drawn, as after the user closes one.
  list.CurrentArea = nullptr;
  for (std::size_t k = 0; k < std::size(kTypedAreaNames); ++k) {
    const auto& [typed, kept] = kTypedAreaNames[k];
    SCOPED_TRACE(kept);
    // Edit > Area Properties: OK on the Define tab goes on to the name, typed there.
    // A structured binding is captured through an initializer: clang 14 cannot name it.
    whenShown<TNewDefineAreaDialog>([typed = typed](TNewDefineAreaDialog& dialog) {
      dialog.accept();
      QApplication::processEvents();
      typeAreaName(dialog, typed);
      dialog.accept();
    });
    form->Menus().Item("AreaProperties1")->trigger();
    ASSERT_EQ(area->AreaName, kept);
    const std::string name = "names" + std::to_string(k);

    saves.push_back((sketches / (name + ".pdf")).string());
    printToPdf();
    const auto printed = gdi::testing::runTool(
        QStringLiteral("pdftotext"),
        {QString::fromStdString((sketches / (name + ".pdf")).string()), QStringLiteral("-")});
    ASSERT_TRUE(printed.started);
    EXPECT_NE(printed.out.find(kept), std::string::npos) << printed.out;

    answers = {IDNO};
    saves.push_back((sketches / (name + ".XLSX")).string());
    exportToExcel();
    const auto exported = gdi::testing::runTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, openpyxl\n"
                        "print(openpyxl.load_workbook(sys.argv[1]).worksheets[0]['B4'].value)"),
         QString::fromStdString((sketches / (name + ".XLSX")).string())});
    ASSERT_TRUE(exported.started);
    EXPECT_EQ(exported.out, kept + "\n");

    whenShown<TModernSaveDialog>([name](TModernSaveDialog& dialog) {
      typeAndEnter(dialog.Filename->lineEdit(), QString::fromStdString(name));
    });
    frame->mnuSaveAsClick();
    // The saved bytes opened under a name of their own: the window saved stays open.
    const std::string copy = "reopened" + name + ".VN2";
    fs::copy_file(sketches / (name + ".VN2"), sketches / copy);
    whenShown<TModernOpenDialog>([copy](TModernOpenDialog& dialog) {
      typeAndEnter(dialog.Filename->lineEdit(), QString::fromStdString(copy));
    });
    frame->mnuOpenClick();
    TSketchForm* reopened = active();
    ASSERT_NE(reopened, form);
    const std::vector<TDrawableArea*> areas = sketchOf(reopened).CurrentPage->AreaList.Areas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->AreaName, kept);
    ASSERT_TRUE(reopened->Window()->close());
  }
}

}  // namespace
}  // namespace vorn
