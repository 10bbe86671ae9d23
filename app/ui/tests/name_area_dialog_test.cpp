// The name-area dialog (caption, names of the code's areas, the 20-character cut, the
// garage shortcut) and the not-recognised dialog's answers.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/model/area_code_table.h"
#include "app/program/program.h"
#include "app/model/sketch_page.h"
#include "app/ui/area_not_found_dialog.h"
#include "app/ui/name_area_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Exercises two dialogs inside their own modal loops. A test queues a callback, enters the loop,
// and the callback types keys or reads widgets while the dialog is up. What it sees is copied into
// locals and checked after the loop returns. One dialog object serves all runs within a test, so a
// later run starts from what an earlier one left.
class NameAreaTest : public SketchWindowFixture {
 protected:
  // Runs the dialog for the code, with `inside` while it shows; its result.
  int execute(const std::string& code, const std::string& name,
              const std::function<void()>& inside) {
    // Must be queued before Execute, which blocks until the dialog closes. The visibility check
    // keeps the result when the callback has already closed the dialog: accepting after Escape
    // would turn Rejected into Accepted.
    QTimer::singleShot(0, [&] {
      inside();
      if (dialog.isVisible()) dialog.accept();
    });
    // The looked-up type is dereferenced unchecked, so the code must exist in DDAList.
    return dialog.Execute(1, name, *FindAreaType(*Program().DDAList, code));
  }
  void type(Qt::Key key) { QTest::keyClick(dialog.cbAreaName->lineEdit(), key); }
  TNameAreaDialog dialog;
};

TEST_F(NameAreaTest, TheCaptionNamesTheCodeAndTheListTheCodesAreas) {
  TDrawableAreaList& areas = sketch().CurrentPage->AreaList;
  for (const auto& [name, code] : {std::pair{"Upper Floor", "GLA2"}, std::pair{"Garage", "GAR"}}) {
    areas.AddArea(name, code, 1, "", nullptr, 1);
    areas.CurrentArea->CreateOutline();
    areas.CurrentArea = nullptr;
  }
  dialog.SetAreaTable(&form->Panel()->Instance);
  QStringList names;
  // With an empty name given, the accepted result is the area type's own name, although the list
  // offers only the drawn GLA2 area.
  const int result = execute("GLA2", "", [&] {
    for (int i = 0; i < dialog.cbAreaName->count(); ++i) names << dialog.cbAreaName->itemText(i);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.windowTitle(), "Name Area  (GLA2)");
  EXPECT_EQ(names, QStringList{"Upper Floor"});
  EXPECT_EQ(dialog.AreaName(), FindAreaType(*Program().DDAList, "GLA2")->AreaName);
  EXPECT_EQ(dialog.GetSign(), 1);
}

TEST_F(NameAreaTest, ALongNameIsCutToTwenty) {
  // The name has 25 characters; the cut falls after the "v" of "Five".
  execute("GLA1", "A Name Of Twenty-Five Chr", [] {});
  EXPECT_EQ(dialog.AreaName(), "A Name Of Twenty-Fiv");
}

// Twenty characters, not twenty bytes: letters beyond ASCII take two bytes each in UTF-8.
TEST_F(NameAreaTest, ANameBeyondAsciiIsCutToTwentyCharacters) {
  // These are 20 characters but 22 bytes, so a cut by bytes would lose the final "ge".
  const std::string twenty = "B\u00fcro \u00dcber Der Garage";
  execute("GLA1", twenty + " Fl\u00fcgel", [] {});
  EXPECT_EQ(dialog.AreaName(), twenty) << "given";

  execute("GLA1", "", [&] {
    dialog.cbAreaName->lineEdit()->clear();
    for (const QChar letter : QString::fromStdString(twenty + "s")) {
      // The letter travels as the event's text, because letters such as ü are entered by text and
      // not by key code. The 21st, "s", must be refused.
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
      QApplication::sendEvent(dialog.cbAreaName->lineEdit(), &key);
    }
  });
  EXPECT_EQ(dialog.AreaName(), twenty) << "typed";
}

TEST_F(NameAreaTest, CTurnsAWhollySelectedGarageIntoCarportOnlyForGarages) {
  QString garage, other;
  int garageStart = -1;
  QString garageSelected;
  execute("GAR", "Garage", [&] {
    dialog.cbAreaName->lineEdit()->selectAll();
    type(Qt::Key_C);
    garage = dialog.cbAreaName->currentText();
    garageStart = dialog.cbAreaName->lineEdit()->selectionStart();
    garageSelected = dialog.cbAreaName->lineEdit()->selectedText();
  });
  EXPECT_EQ(garage, "Carport");
  // The selection starts after the typed C, so further typing replaces the suggested "arport".
  EXPECT_EQ(garageStart, 1);
  EXPECT_EQ(garageSelected, "arport");

  execute("GAR", "Garage", [&] {
    dialog.cbAreaName->lineEdit()->end(false);
    type(Qt::Key_C);
    other = dialog.cbAreaName->currentText();
  });
  EXPECT_EQ(other, "Garagec") << "with the caret at the end, C is typed";
  // Same text and selection under another code: C simply replaces the selection.
  execute("GLA1", "Garage", [&] {
    dialog.cbAreaName->lineEdit()->selectAll();
    type(Qt::Key_C);
    other = dialog.cbAreaName->currentText();
  });
  EXPECT_EQ(other, "c");
  execute("GAR", "", [&] {
    type(Qt::Key_C);
    other = dialog.cbAreaName->currentText();
  });
  EXPECT_EQ(other, "Carport") << "the garage's own name is offered selected";
}

TEST_F(NameAreaTest, EnterAndEscapeCloseTheNameBox) {
  // Escape closes the dialog within the callback, so the helper's own accept is skipped.
  EXPECT_EQ(execute("GLA1", "Den", [&] { type(Qt::Key_Escape); }), QDialog::Rejected);
  EXPECT_EQ(execute("GLA1", "Den", [&] { type(Qt::Key_Return); }), QDialog::Accepted);
}

TEST_F(NameAreaTest, NotRecognisedAnswersYesOrNoAndHasNoCloseBox) {
  TDDANotFoundDialog notFound;
  notFound.SetAreaName("Workshop");
  EXPECT_EQ(notFound.windowTitle(), "Area Not Recognized");
  EXPECT_EQ(notFound.AreaLabel->text(), "Workshop");
  EXPECT_FALSE(notFound.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(notFound.NonCalculated->isDefault());
  for (auto [button, answer] :
       {std::pair{notFound.NonCalculated, IDYES}, std::pair{notFound.DefineArea, IDNO}}) {
    // The click fires inside exec, which returns the message-box code instead of QDialog's
    // Accepted or Rejected.
    QTimer::singleShot(0, button, &QPushButton::click);
    EXPECT_EQ(notFound.exec(), answer);
  }
}

}  // namespace
}  // namespace vorn
