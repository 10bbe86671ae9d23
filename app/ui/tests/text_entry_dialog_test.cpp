// "Text Entry": the text library, placing a text in the active sketch window, Caps Lock,
// the library's editing, the font, the focus message and both uses of the dialog.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "app/model/drawable_text.h"
#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/text_command.h"
#include "app/ui/edit_combo_box_dialog.h"
#include "app/ui/font_dialog.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "app/ui/one_input_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "app/ui/text_entry_dialog.h"
#include "platform/settings/registry_store.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// The library's entries are values under this key, named H0, H1 and so on. The editing test reads
// them here directly, past the dialog.
constexpr const char* kLibraryKey =
    "Software\\Vornay Software\\Configuration\\v2\\ComboBox\\TextTraverseEdit";

// The tests share one path: open() shows the dialog, place() types a text and presses OK, which
// starts the text command on the panel, and clickPanel() then drops the text on the page, where
// lastText() finds it.
class TextEntryDialogTest : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    frame->show();
    panel = form->Panel();
    form->ClearShortCuts();  // as the Text command does when it opens the dialog
  }
  // The dialog is a child of the frame, so it is deleted before the base takes the frame down. If
  // it has already closed, the QPointer is null and the delete does nothing. The script and the
  // key state service are global and must not reach the next test.
  void TearDown() override {
    delete dialog.data();
    SetModalScript({});
    win::setKeyStateService({});
    SketchWindowFixture::TearDown();
  }
  // The dialog is modeless, so show() returns at once. The returned reference is valid until the
  // dialog is deleted; after a close, test the QPointer and not the reference.
  TTextEntryDialog& open() {
    dialog = new TTextEntryDialog(frame);
    dialog->show();
    return *dialog;
  }
  // The move comes first, so the command has followed the cursor to the point before the press. As
  // in real Qt events, the left button counts as held during the press and no longer during the
  // release.
  void clickPanel(POINT at) {
    const QPointF local(at.x, at.y);
    for (QEvent::Type type :
         {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, local, panel->mapToGlobal(local), button,
                        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(panel, &event);
    }
  }
  // The lookup is dereferenced unchecked, so the name must be that of an existing action of the
  // window.
  QString shortcutOf(const char* name) const {
    return form->Window()->findChild<QAction*>(QString::fromLatin1(name))->shortcut().toString();
  }
  // Types the text and presses OK.
  void place(const QString& text) {
    dialog->TextTraverseEdit->setEditText(text);
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
  }
  // Needs at least one text on the page, and the newest must be a TDrawableWindowsText, since the
  // cast does not check.
  TDrawableWindowsText* lastText() {
    return static_cast<TDrawableWindowsText*>(page().TextList.Tail->Data);
  }

  TSketchPanel* panel = nullptr;
  QPointer<TTextEntryDialog> dialog;
};

// Both lists offer the same 21 built-in entries, and the first one is selected at the start.
TEST_F(TextEntryDialogTest, WithoutAStoredLibraryTheBuiltInEntriesShow) {
  TTextEntryDialog& shown = open();
  EXPECT_EQ(shown.windowTitle(), "Text Entry");
  EXPECT_EQ(shown.objectName(), "TTextEntryDialog");
  ASSERT_EQ(shown.cbText->count(), 21);
  EXPECT_EQ(shown.cbText->currentItem()->text(), "Atrium");
  EXPECT_EQ(shown.cbText->Items().last(), "Wood Deck");
  EXPECT_EQ(shown.TextTraverseEdit->count(), 21);
  EXPECT_TRUE(shown.AutoClose->isChecked());
  EXPECT_EQ(shown.AutoClose->text(), "Close dialog after selection.");
}

TEST_F(TextEntryDialogTest, OkStartsTheTextCommandClosesTheDialogAndAClickPlacesTheText) {
  TTextEntryDialog& shown = open();
  EXPECT_EQ(shown.OKBtn->text(), "&Ok");
  // The status line is remembered before the command changes it, to be compared once the text is
  // placed.
  const QString prompt = frame->StatusLine().lStatus()->text();
  shown.Font.Color = RGB(0, 0, 255);
  shown.Font.Name = "Liberation Serif";
  place("Kitchen");
  // Closing leaves the deletion to a posted event. After this line the reference taken at the top
  // is dead, and just the QPointer may be asked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull()) << "closed after the selection";
  // The set-up removed the one-letter shortcuts, so finding "P" again shows that closing the
  // dialog restored them.
  EXPECT_EQ(shortcutOf("SetPOB1"), "P") << "the one-letter shortcuts are back";
  TCommandSet& commands = panel->CommandSet();
  ASSERT_EQ(commands.ActiveCommand(), commands.TextCommand.get());
  EXPECT_EQ(commands.TextCommand->Step, 1);
  EXPECT_EQ(commands.TextCommand->Color, RGB(0, 0, 255));
  LOGFONTA placing{};
  GetObjectA(commands.TextCommand->Rubber.Font(), sizeof placing, &placing);
  EXPECT_STREQ(placing.lfFaceName, "Liberation Serif") << "the dialog's font";
  EXPECT_EQ(Program().EnvironmentObject->LastText, "Kitchen");
  EXPECT_EQ(Program().EnvironmentObject->LastTextColor, RGB(0, 0, 255));

  // A single click both adds one text and ends the command. The count is relative, so texts
  // already on the page do not matter.
  const int before = page().TextList.Count;
  clickPanel({60, 40});
  ASSERT_EQ(page().TextList.Count, before + 1);
  EXPECT_EQ(lastText()->Text, "Kitchen");
  EXPECT_EQ(lastText()->Color, RGB(0, 0, 255));
  EXPECT_EQ(commands.ActiveCommand(), nullptr);
  EXPECT_EQ(frame->StatusLine().lStatus()->text(), prompt) << "the prompt is back as it was";
}

// The sketch keeps its texts in UTF-8: letters beyond ASCII are placed as typed.
TEST_F(TextEntryDialogTest, TextsBeyondAsciiArePlacedAsTyped) {
  open();
  place(QStringLiteral("K\u00fcche \u20ac"));
  clickPanel({60, 40});
  EXPECT_EQ(lastText()->Text, "K\u00fcche \u20ac");
  EXPECT_EQ(Program().EnvironmentObject->LastText, "K\u00fcche \u20ac");
}

// A text holds at most 255 letters, however many bytes each takes: a longer one is cut
// between letters, a shorter one placed whole.
TEST_F(TextEntryDialogTest, ALongTextIsCutBetweenLetters) {
  for (const int letters : {200, 300}) {
    SCOPED_TRACE(letters);
    open();
    // The letter é takes two bytes in UTF-8. 200 of them are 400 bytes and must stay whole, so the
    // limit cannot be in bytes; 300 are cut to 255 letters, or 510 bytes.
    place(QString(letters, QChar(0x00E9)));
    clickPanel({60, 40});
    EXPECT_EQ(lastText()->Text, QString(std::min(letters, 255), QChar(0x00E9)).toStdString());
  }
}

TEST_F(TextEntryDialogTest, LeftOpenTheDialogTakesTheFocusBackAfterThePlacement) {
  TTextEntryDialog& shown = open();
  // The check box and the setting are opposites: clearing "close after selection" stores true for
  // always showing the dialog.
  QTest::mouseClick(shown.AutoClose, Qt::LeftButton);
  EXPECT_FALSE(shown.AutoClose->isChecked());
  EXPECT_TRUE(Program().VornwinRegistry->Boolean(setting::always_show::TextEntryDialog))
      << "written at once";
  place("Den");
  ASSERT_FALSE(dialog.isNull());
  // The focus is first put on the list and then on the panel, so finding the text box focused
  // afterwards must be the work of the placement. Its text is selected, and the next typing
  // replaces it.
  shown.cbText->setFocus();
  panel->setFocus();
  clickPanel({60, 40});
  EXPECT_EQ(lastText()->Text, "Den");
  // The text box is the dialog's focus, which it has whenever the dialog is active.
  EXPECT_EQ(shown.focusWidget(), shown.TextTraverseEdit);
  EXPECT_EQ(shown.TextTraverseEdit->lineEdit()->selectedText(), "Den");
}

TEST_F(TextEntryDialogTest, CapsLockPlacesCapitalsUnlessOverridden) {
  // Bit 0 of a key state says that the key is toggled on. Caps Lock reports 1 and all other keys
  // 0.
  win::setKeyStateService([](int key) { return SHORT(key == VK_CAPITAL ? 1 : 0); });
  TTextEntryDialog& shown = open();
  shown.TextTraverseEdit->setEditText("Kitchen");
  EXPECT_EQ(shown.GetText(), "KITCHEN");
  // The box still holds "Kitchen": the capitals are made when GetText is called, and the override
  // is read then too, so it works on a dialog already open.
  Program().VornwinRegistry->SetBoolean(setting::cad::CapsLockOverride, true);
  EXPECT_EQ(shown.GetText(), "Kitchen");
  Program().VornwinRegistry->SetBoolean(setting::cad::CapsLockOverride, false);
  place("Kitchen");
  clickPanel({60, 40});
  EXPECT_EQ(lastText()->Text, "KITCHEN");
}

TEST_F(TextEntryDialogTest, AnEditedLibraryIsStoredShownInBothListsAndByTheNextDialog) {
  TTextEntryDialog& shown = open();
  // The script runs for two dialogs, one inside the other: the insert click in the list editor
  // opens the input box, which calls the script again. The first cast tells them apart, and
  // whatever else arrives is taken to be the input box.
  SetModalScript([](QDialog& running) {
    if (auto* items = dynamic_cast<TEditComboBoxDialog*>(&running)) {
      items->InsertButtonClick();
      return int(QDialog::Accepted);
    }
    static_cast<TOneInputDialog&>(running).EditBox->setText("Sunroom");
    return int(QDialog::Accepted);
  });
  shown.EditListClick();
  const settings::RegistryTree tree = *settings::RegistryStore(settings::Hive::CurrentUser).read();
  const std::vector<std::string> names = tree.valueNames(kLibraryKey);
  ASSERT_EQ(names.size(), 22u);
  // One entry joins the 21 built-in ones, giving H0 to H21. H21 is last in stored order; sorted as
  // text, H9 would be.
  EXPECT_EQ(names.back(), "H21");
  EXPECT_TRUE(shown.cbText->Items().contains("Sunroom"));
  EXPECT_TRUE(shown.TextTraverseEdit->Items().contains("Sunroom"));
  EXPECT_EQ(shown.cbText->currentRow(), 0);
  shown.close();

  TTextEntryDialog& next = open();
  EXPECT_EQ(next.cbText->count(), 22);
  EXPECT_TRUE(next.cbText->Items().contains("Sunroom"));
}

TEST_F(TextEntryDialogTest, TheFocusMessageSelectsTheTextAndTakesThePagesFont) {
  TTextEntryDialog& shown = open();
  // The text is set and the focus moved away first, so the selection and the focus checked below
  // can only come from the message. The page's font is changed for the same reason.
  shown.TextTraverseEdit->setEditText("Porch");
  shown.cbText->setFocus();
  page().TextFont.Name = "Liberation Serif";
  page().TextFont.Size = 20;
  QEvent message(TextEntryFocusEvent);
  QApplication::sendEvent(&shown, &message);
  // The text box is the dialog's focus, which it has whenever the dialog is active.
  EXPECT_EQ(shown.focusWidget(), shown.TextTraverseEdit);
  EXPECT_EQ(shown.TextTraverseEdit->lineEdit()->selectedText(), "Porch");
  EXPECT_EQ(shown.Font.Name, "Liberation Serif");
  EXPECT_EQ(shown.Font.Size, 20);
}

TEST_F(TextEntryDialogTest, TheFontButtonUsesTheProgramsFontDialogWithColourAndStyles) {
  TTextEntryDialog& shown = open();
  shown.Font.Name = "Liberation Sans";
  shown.Font.Color = RGB(255, 0, 0);
  std::vector<FontChoice> presets;
  // The runner returns this variable by reference: empty it means a cancelled font dialog, and
  // filling it later changes the next reply without a new runner.
  std::optional<FontChoice> answer;
  SetFontDialogRunner([&](QWidget*, const FontChoice& preset) {
    presets.push_back(preset);
    return answer;
  });
  QTest::mouseClick(shown.FontButton, Qt::LeftButton);
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_STREQ(presets[0].Font.lfFaceName, "Liberation Sans");
  EXPECT_EQ(presets[0].Color, RGB(255, 0, 0));
  EXPECT_EQ(shown.Font.Name, "Liberation Sans") << "cancelled";

  // The reply starts as a copy of the preset, so the parts not set below stay as the dialog
  // offered them.
  answer = presets[0];
  std::strcpy(answer->Font.lfFaceName, "Liberation Serif");
  // A negative height asks for the character height itself, without the internal leading. It has
  // to come back from the dialog's font as -20, sign included.
  answer->Font.lfHeight = -20;
  answer->Font.lfWeight = FW_BOLD;
  answer->Font.lfItalic = 1;
  answer->Color = RGB(0, 128, 0);
  QTest::mouseClick(shown.FontButton, Qt::LeftButton);
  // The runner refers to locals of this test and TearDown does not clear it, so it is removed
  // here.
  SetFontDialogRunner({});
  EXPECT_EQ(shown.Font.Name, "Liberation Serif");
  EXPECT_EQ(shown.Font.Height(), -20);
  EXPECT_EQ(shown.Font.Style, fsBold | fsItalic);
  EXPECT_EQ(shown.Font.Color, RGB(0, 128, 0));
  // The choice goes to the page as well as to the dialog, and the text placed below keeps a font
  // of its own with the same face, weight and slant.
  EXPECT_EQ(page().TextFont.Name, "Liberation Serif") << "the page's text font";
  EXPECT_EQ(page().TextFont.Style, fsBold | fsItalic);

  place("Porch");
  clickPanel({60, 40});
  EXPECT_EQ(lastText()->Text, "Porch");
  EXPECT_STREQ(lastText()->TextLogFont.lfFaceName, "Liberation Serif");
  EXPECT_EQ(lastText()->TextLogFont.lfWeight, FW_BOLD);
  EXPECT_EQ(lastText()->TextLogFont.lfItalic, 1);
  EXPECT_EQ(lastText()->Color, RGB(0, 128, 0));
}

TEST_F(TextEntryDialogTest, EscCloses) {
  open();
  QTest::keyClick(dialog.data(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(TextEntryDialogTest, UsedModallyOkOnlyClosesAndTheTextIsRead) {
  TTextEntryDialog modal(frame);
  // This dialog lives on the stack. In modal use OK just closes it and the caller reads the text
  // afterwards, so the object must outlive RunModal.
  modal.UseModally();
  SetModalScript([&](QDialog& running) {
    modal.TextTraverseEdit->setEditText("Suite");
    // The click sets the dialog's result, and the script passes that result on, so the Accepted
    // seen below is the dialog's own and not one chosen by the script.
    static_cast<TTextEntryDialog&>(running).bOKClick();
    return running.result();
  });
  EXPECT_EQ(RunModal(modal), QDialog::Accepted);
  EXPECT_EQ(modal.GetText(), "Suite");
  TTextEntryDialog picked(frame);
  picked.UseModally();
  SetModalScript([&](QDialog&) {
    QListWidgetItem* bath = picked.cbText->findItems("Bath", Qt::MatchExactly).front();
    picked.cbText->setCurrentItem(bath);
    // A real double click sends the click first: that one puts the entry into the text box, and
    // the double click accepts the dialog.
    emit picked.cbText->itemClicked(bath);
    emit picked.cbText->itemDoubleClicked(bath);
    return picked.result();
  });
  EXPECT_EQ(RunModal(picked), QDialog::Accepted) << "a double click on the library closes it";
  EXPECT_EQ(picked.GetText(), "Bath");
  TCommandSet& commands = panel->CommandSet();
  EXPECT_EQ(commands.ActiveCommand(), nullptr) << "nothing is placed";
}

}  // namespace
}  // namespace vorn
