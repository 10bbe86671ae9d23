// "Subject Information" and "Edit List" on the program with one sketch window: prompts,
// pick lists, histories, the required file number, file details and File, Info.

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "app/program/program.h"
#include "app/model/version_header.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_records.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "app/ui/pick_list_dialog.h"
#include "app/ui/subject_dialog.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/print/printer_object.h"
#include "platform/settings/registry_store.h"
#include "platform/stream/streams.h"
#include "platform/win/cp1252.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

using Dialog = TSubjectInformationDialog;

// Runs the subject dialogs without a user. Message boxes are recorded and answered with OK, modal
// dialogs are handed to a script whose return value becomes their result, and pick lists are
// written to and read from the registry store directly, so a test checks the stored form and not
// just what the dialog reports.
class SubjectDialog : public SketchWindowFixture {
 protected:
  // The base set-up runs first, so the presenter installed here is the one in force. Its entries
  // join caption and text, as in "Required Field: File No must be filled out.", unlike the bare
  // texts other tests compare.
  void SetUp() override {
    SketchWindowFixture::SetUp();
    win::setMessagePresenter([this](const win::MessageBoxRequest& request) {
      questions.push_back(request.caption + ": " + request.text);
      return IDOK;
    });
  }
  // Scripts and runners are global and capture locals of the test by reference, so they must be
  // dropped before another test can call them. The printer is shared too, and its output file
  // would otherwise still point into a deleted temporary folder.
  void TearDown() override {
    SetModalScript({});
    SetFileDialogRunner({});
    print::ThePrinter().SetOutputFile("");
    SketchWindowFixture::TearDown();
  }
  // For "lendername" and "lenderaddress" the key ends in Subject
  // Information\lendername\lenderaddress. The two words serve again as the value names inside each
  // H entry.
  static std::string listKey(const char* name, const char* address) {
    return Program().VornwinRegistry->BaseKey() + "Subject Information\\" + name + "\\" + address;
  }
  // Stores the pairs of a pick list as H0, H1, ...
  static void storeList(const char* name, const char* address,
                        const std::vector<std::array<settings::RegistryValue, 2>>& pairs) {
    // The pairs are raw registry values and not strings, so a test can store a number or bytes
    // where text is expected.
    settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string key = listKey(name, address) + "\\H" + std::to_string(i);
        tree.setValue(key, name, pairs[i][0]);
        tree.setValue(key, address, pairs[i][1]);
      }
    });
  }
  // Reads the store anew on each call, so a result shows what has been written up to that moment.
  // The read is dereferenced unchecked and must succeed.
  static settings::RegistryTree stored() {
    return *settings::RegistryStore(settings::Hive::CurrentUser).read();
  }
};

TEST_F(SubjectDialog, PromptsComeCutFromTheSettingsAndOkLeavesThemAlone) {
  Program().VornwinRegistry->SetText(setting::form_prompts::FileNumber, "File Number");
  Dialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "Subject Information");
  // This prompt is cut to seven characters before the colon: "File Number" becomes "File Nu:".
  // "L/C Address" keeps its eleven, so the limit is not the same for every prompt.
  EXPECT_EQ(dialog.Prompts[Dialog::FileNo]->text(), "File Nu:");
  EXPECT_EQ(dialog.Prompts[Dialog::CaseNo]->text(), "Case No:");
  EXPECT_EQ(dialog.Prompts[Dialog::LenderAddress]->text(), "L/C Address:");
  EXPECT_EQ(dialog.height(), 344);
  // The dialog is never shown, so isVisible() would be false throughout. isVisibleTo asks whether
  // the part would appear if the dialog did.
  EXPECT_FALSE(dialog.Details->isVisibleTo(&dialog));
  // Opening the details adds 113 pixels, from 344 to 457, and hides the button, which leaves no
  // way back to the small form.
  dialog.DetailsBtn->click();
  EXPECT_EQ(dialog.height(), 457);
  EXPECT_TRUE(dialog.Details->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.DetailsBtn->isVisibleTo(&dialog));
  dialog.Prompts[Dialog::FileNo]->click();
  dialog.AutoDisplay->setChecked(false);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The full prompt must still be stored: writing back the text on the label would leave "File Nu"
  // in the settings.
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::form_prompts::FileNumber), "File Number");
  EXPECT_FALSE(Program().VornwinRegistry->Boolean(setting::cad::AutoDisplay));
}

TEST_F(SubjectDialog, PickListsFillANewSubjectAndAPickedLenderGivesItsAddress) {
  // Reading stops at the first empty pair. H2 is empty, so the list has two lenders and H3 is not
  // reached.
  storeList("lendername", "lenderaddress",
            {{std::string("First Bank"), std::string("1 Main St")},
             {std::string("Second Bank"), std::string("2 Oak Ave")},
             {std::string(), std::string()},
             {std::string("Unreached"), std::string("after the first empty pair")}});
  // H2 holds a number and bytes here. Both read as empty text, which ends the list just as an
  // empty pair does.
  storeList("appraisername", "appraiseraddress",
            {{std::string("Ann Smith"), std::string("3 Elm Rd")},
             {std::string("Bob Jones"), std::string("4 Pine Ln")},
             {std::uint32_t(7), std::vector<std::uint8_t>{1, 2}}});
  Dialog dialog;
  EXPECT_EQ(dialog.Lenders.size(), 2u);
  EXPECT_EQ(dialog.Appraisers.size(), 2u) << "values of another type read as empty";
  EXPECT_EQ(dialog.LenderClientEdit->Items(), (QStringList{"First Bank", "Second Bank"}));

  // For an empty subject the appraiser comes from the last pair of the pick list, Bob Jones, while
  // the lender stays blank although its list has entries.
  TSubjectInformation subject;
  dialog.LoadFromSubject(subject, form->Instance());
  EXPECT_EQ(dialog.Text(Dialog::LenderClient), "");
  EXPECT_EQ(dialog.Text(Dialog::LenderAddress), "");
  EXPECT_EQ(dialog.Text(Dialog::AppraiserName), "Bob Jones");
  EXPECT_EQ(dialog.Text(Dialog::AppraiserAddress), "4 Pine Ln");

  // Qt sends activated when the user picks an item, not when code sets the index, so the signal is
  // emitted by hand to make the address follow the name.
  dialog.LenderClientEdit->setCurrentIndex(0);
  emit dialog.LenderClientEdit->activated(0);
  EXPECT_EQ(dialog.Text(Dialog::LenderAddress), "1 Main St");

  // With this flag the same empty subject gets no appraiser from the pick list: every field has to
  // stay blank.
  form->Instance()->Block->IntegrationFlags = kBatchPrint;
  Dialog bound;
  bound.LoadFromSubject(subject, form->Instance());
  for (std::size_t field = 0; field < Dialog::FieldCount; ++field)
    EXPECT_EQ(bound.Text(Dialog::Field(field)), "") << field;

  subject.Fields[Dialog::Borrower] = "Jane Doe";
  subject.Fields[Dialog::City] = "Springfield";
  // The flag is cleared again, so the blank appraiser below is due to the subject already holding
  // data. One filled field is enough to turn the pick list default off.
  form->Instance()->Block->IntegrationFlags = 0;
  Dialog filled;
  filled.LoadFromSubject(subject, form->Instance());
  EXPECT_EQ(filled.Text(Dialog::AppraiserName), "") << "a subject is copied whole";
  // The trip through the dialog must return all fields unchanged, the blank ones included.
  TSubjectInformation back;
  filled.AssignTo(back);
  EXPECT_EQ(back.Fields, subject.Fields);
}

TEST_F(SubjectDialog, LeavingTheCitySavesItsHistoryAndOkTheOthers) {
  const std::string cityKey = ComboBoxHistoryKey("CityEdit");
  Dialog dialog;
  dialog.CityEdit->Assign({"Springfield", "Shelbyville"});
  // Emitting editingFinished stands for leaving the field. The city's history is written at that
  // point, without OK, one value per entry: H0 Springfield, H1 Shelbyville.
  emit dialog.CityEdit->lineEdit()->editingFinished();
  EXPECT_EQ(stored().text(cityKey, "H1", ""), "Shelbyville");
  dialog.AppraiserNameEdit->Assign({"Ann Smith"});
  // The appraiser's history is not written until accept(), so its key must not exist yet.
  EXPECT_FALSE(stored().keyExists(ComboBoxHistoryKey("AppraiserNameEdit")));
  dialog.accept();
  EXPECT_EQ(stored().text(ComboBoxHistoryKey("AppraiserNameEdit"), "H0", ""), "Ann Smith");

  Dialog again;
  EXPECT_EQ(again.Text(Dialog::City), "Springfield") << "the first entry of the history";
}

TEST_F(SubjectDialog, ARequiredFileNumberKeepsTheDialogOpenUntilTyped) {
  Dialog dialog;
  dialog.RequireFileNumber = true;
  dialog.accept();
  EXPECT_EQ(questions, std::vector<std::string>{"Required Field: File No must be filled out."});
  // A QDialog's result is 0 until it is closed with another value, so 0 here means that accept()
  // returned without accepting.
  EXPECT_EQ(dialog.result(), 0);
  dialog.SetText(Dialog::FileNo, "F-12");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SubjectDialog, InfoShowsTheFileDetailsAndOkCountsAChange) {
  // These copies are taken inside the script, while the dialog exists; once Info1Click returns,
  // the dialog can no longer be asked.
  QString creation, fileSize;
  QString borrower = "Jane Doe";
  SetModalScript([&](QDialog& shown) {
    auto& dialog = dynamic_cast<Dialog&>(shown);
    creation = dialog.CreationDate->text();
    fileSize = dialog.FileSize->text();
    EXPECT_TRUE(dialog.Details->isVisibleTo(&dialog));
    dialog.SetText(Dialog::Borrower, borrower);
    return int(QDialog::Accepted);
  });
  // The count is compared with its value before the command, so the test does not depend on
  // changes counted during the set-up.
  const std::int32_t changes = form->Instance()->Block->ChangeCount;
  frame->Info1Click();
  EXPECT_EQ(creation, "N/A") << "never saved";
  EXPECT_EQ(fileSize, "N/A");
  EXPECT_EQ(sketch().Subject.Fields[Dialog::Borrower], "Jane Doe");
  EXPECT_EQ(form->Instance()->Block->ChangeCount, changes + 1);

  QTemporaryDir dir;
  const std::string file = dir.filePath("house.VN2").toStdString();
  SetFileDialogRunner({.Open = {}, .Save = [&](QWidget*, const std::string&, const std::string&) {
                         return std::optional<std::string>(file);
                       }});
  // The first script must go before saving: its dynamic_cast to a reference throws if any other
  // kind of dialog is handed to it.
  SetModalScript({});
  ASSERT_TRUE(frame->SaveSketchFormAs(*form));
  ASSERT_TRUE(std::filesystem::exists(file));
  Dialog dialog;
  // The header and the file are read after the save, which is what gives the details something to
  // show in place of "N/A".
  dialog.ShowFileDetails(form->Instance()->Block->Header.get(), file);
  // The time of the save varies from run to run, so only its shape is checked: three pairs of
  // digits for the date and three for the time.
  EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                  .match(dialog.CreationDate->text())
                  .hasMatch())
      << dialog.CreationDate->text().toStdString();
  EXPECT_EQ(dialog.CreatedBy->text(), "VRN4WIN");
  EXPECT_EQ(dialog.LastModifiedBy->text(), "VRN4WIN");
  EXPECT_TRUE(dialog.FileVersion->text().endsWith(
      QString(" (%1)").arg(form->Instance()->Block->Header->FileVersion)))
      << dialog.FileVersion->text().toStdString();
  EXPECT_EQ(dialog.FileSize->text(), QString::number(std::filesystem::file_size(file)));
}

TEST_F(SubjectDialog, PrintAsksAnEmptySubjectFirstAndItsCancelStopsThePrint) {
  const auto& names = print::ThePrinter().Printers();
  // The setting stores a position in the printer list, so the PDF printer is looked up by name. If
  // it were not listed, the search would give the list's length, an index past the end.
  Program().VornwinRegistry->SetInteger(
      setting::printing::PrinterIndex,
      int(std::ranges::find(names, print::kPdfPrinter) - names.begin()));
  // This setting makes printing ask for the subject first when the subject is empty.
  Program().VornwinRegistry->SetBoolean(setting::cad::AutoDisplay, true);
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("pages.pdf").toStdString();
  SetFileDialogRunner({.SaveTyped = [&](QWidget*, const TypedSaveRequest&) {
    return std::optional<std::string>(pdf);
  }});
  form->Instance()->Block->IntegrationFlags |= kBatchPrint;
  int asked = 0;
  // The cast throws for any other dialog, so the counter stands for subject dialogs alone.
  SetModalScript([&](QDialog& shown) {
    ++asked;
    // A name is typed even though the dialog is then cancelled. The subject staying empty shows
    // that Cancel drops what was typed as well as stopping the print.
    dynamic_cast<Dialog&>(shown).SetText(Dialog::Borrower, "Jane Doe");
    return int(QDialog::Rejected);
  });
  frame->mnuPrintClick();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_TRUE(sketch().Subject.IsEmpty());

  SetModalScript([&](QDialog& shown) {
    ++asked;
    dynamic_cast<Dialog&>(shown).SetText(Dialog::Borrower, "Jane Doe");
    return int(QDialog::Accepted);
  });
  // The subject is still empty after the cancelled run, so the question comes a second time.
  // Accepting it stores the name and lets the same command go on to write the PDF.
  frame->mnuPrintClick();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(sketch().Subject.Fields[Dialog::Borrower], "Jane Doe");
}

TEST_F(SubjectDialog, TheListEditorStoresItsGridInPlaceOfTheList) {
  const std::string key = listKey("lendername", "lenderaddress");
  {
    TComboBoxEditDialog editor;
    editor.LoadList("lendername", "lenderaddress");
    // A list that was never stored still shows one blank row. OK writes that row as H0, but
    // ReadPickList stops at an empty pair and so finds no entries.
    EXPECT_EQ(editor.Grid->rowCount(), 1) << "a list never stored";
    editor.OKBtnClick();
    EXPECT_TRUE(stored().keyExists(key + "\\H0"));
    EXPECT_TRUE(ReadPickList("lendername", "lenderaddress").empty());
  }
  TComboBoxEditDialog editor;
  editor.LoadList("lendername", "lenderaddress");
  std::vector<std::pair<QString, QString>> typed = {
      {"", ""}, {"First Bank", "1 Main St"}, {"Second Bank", "2 Oak Ave"}};
  std::size_t next = 0;
  SetModalScript([&](QDialog& query) {
    auto edits = query.findChildren<TMyEdit*>();
    // The order of findChildren depends on how the dialog was built. Sorting by object name fixes
    // which edit is the name, with 30 characters, and which the address, with 45.
    std::ranges::sort(edits, {}, [](TMyEdit* edit) { return edit->objectName(); });
    EXPECT_EQ(edits[0]->maxLength(), 30);
    EXPECT_EQ(edits[1]->maxLength(), 45);
    edits[0]->setText(typed[next].first);
    edits[1]->setText(typed[next].second);
    ++next;
    return int(QDialog::Accepted);
  });
  // The script types one pair per call. The blank one is dropped, First Bank takes the place of
  // the blank row, and Second Bank goes in before it, which explains the reversed order read back
  // below.
  for (int i = 0; i < 3; ++i) editor.InsertClick();
  EXPECT_EQ(editor.Grid->rowCount(), 2) << "an empty pair adds nothing";
  editor.OKBtnClick();
  const std::vector<PickPair> pairs = ReadPickList("lendername", "lenderaddress");
  EXPECT_EQ(pairs,
            (std::vector<PickPair>{{"Second Bank", "2 Oak Ave"}, {"First Bank", "1 Main St"}}));

  editor.Grid->selectRow(0);
  // The first deletion removes Second Bank and leaves First Bank; the second removes the only pair
  // left, and the grid keeps one blank row.
  editor.DeleteClick();
  editor.DeleteClick();
  EXPECT_EQ(editor.Grid->rowCount(), 1) << "deleting the only pair leaves one empty row";
  EXPECT_EQ(editor.Grid->Cell(0, 0), "");
  editor.reject();
  EXPECT_EQ(ReadPickList("lendername", "lenderaddress").size(), 2u) << "Cancel stores nothing";
}

// Adds to the file fixture a recording of the printed page, so that a name can be followed from
// the dialog through the file to the paper.
class SubjectText : public FileCommandTest {
 protected:
  void TearDown() override {
    SetModalScript({});
    FileCommandTest::TearDown();
  }
  // The texts the page frame of the sketch draws, in Windows-1252, with the page fonts
  // the program finds at start in its data folder.
  static std::vector<DrawnText> pageTexts(TSketchForm& form) {
    // The variable has to stay set while the page is drawn, since the fonts are found through it,
    // so this object lives until the function returns.
    const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
    return textsOf(recordedBy([&](HDC dc) {
      TPagePrinter printer(dc, 256, form.State());
      printer.SetPrintOptions(56);
      printer.AttachSketch(form);
      EXPECT_EQ(printer.DrawPageFrame(), kPrintOk);
    }));
  }
};

TEST_F(SubjectText, ABorrowerOfWindows1252LettersSurvivesTheDialogTheFileAndThePage) {
  // The letters all exist in Windows-1252, but the euro sign, the dash, the curly quotes and Œ lie
  // in its range 0x80 to 0x9F, where it differs from Latin-1. The plain name is the case that
  // needs no conversion.
  const char* const names[] = {"José Müller – ½ share", "Ångström & Søn “Œuvre” €5", "Jane Doe"};
  start();
  int index = 0;
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    // The start opens the first window. Each pass closes the window it used, so later passes have
    // no active one and must make their own.
    if (!active()) frame->FormNewClick();
    TSketchForm* form = active();
    ASSERT_NE(form, nullptr);
    SetModalScript([&](QDialog& shown) {
      dynamic_cast<Dialog&>(shown).SetText(Dialog::Borrower, QString::fromStdString(name));
      return int(QDialog::Accepted);
    });
    frame->Info1Click();
    SetModalScript({});
    EXPECT_EQ(sketchOf(form).Subject.Fields[Dialog::Borrower], name);

    const std::filesystem::path file = root / ("subject" + std::to_string(++index) + ".VN2");
    // The path is queued before the command runs, because the command asks for a file name while
    // it is running.
    saves.push_back(file.string());
    frame->mnuSaveClick();
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(form->Window()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    opens.push_back({file.string()});
    frame->mnuOpenClick();
    TSketchForm* reopened = active();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(sketchOf(reopened).Subject.Fields[Dialog::Borrower], name);
    QString shown;
    SetModalScript([&](QDialog& dialog) {
      shown = dynamic_cast<Dialog&>(dialog).Text(Dialog::Borrower);
      // Rejecting the dialog leaves the reopened sketch unchanged, so the window can be closed
      // below without a question about saving.
      return int(QDialog::Rejected);
    });
    frame->Info1Click();
    SetModalScript({});
    EXPECT_EQ(shown.toStdString(), name) << "the dialog shows the reopened name";
    // The recorded page texts are in Windows-1252 while the name here is UTF-8, so it is converted
    // before the search.
    EXPECT_NE(findText(pageTexts(*reopened), win::utf8ToCp1252(name)), nullptr)
        << "the page prints the name";
    ASSERT_TRUE(reopened->Window()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace vorn
