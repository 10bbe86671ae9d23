// The program's own entry controls: type-ahead, Enter as Tab, case keys, histories in
// the registry, the "Edit Items" dialog, grid copies and the entry bounded by a button.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/ui/edit_combo_box_dialog.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "app/ui/one_input_dialog.h"
#include "platform/settings/registry_store.h"
#include "platform/settings/tests/settings_folder.h"
#include "platform/win/message_box.h"

namespace vorn::entry_controls_test {
namespace {

// Types into the program's entry controls as a user would and checks the text, the focus, the
// companion lists and what reaches the registry. The fixture lays out a combo box above a plain
// line edit, so that Enter has a next field to go to, and tests switch behaviour on through the
// controls' public flags. Dialogs are answered by a modal script and questions by a message
// presenter, both removed again in TearDown. The history test writes to and reads from this key,
// whose last part is the object name SetUp gives the combo.
constexpr const char* kKey = "Software\\Vornay Software\\Configuration\\v2\\ComboBox\\RoomBox";

// The window is a member and owns the combo and the line edit through Qt's parent relation, so the
// two pointers must not be deleted.
class EntryControlsTest : public SettingsFolder {
 protected:
  void SetUp() override {
    SettingsFolder::SetUp();
    combo = new TMyComboBox(&window);
    combo->setObjectName("RoomBox");
    next = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(combo);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    // A widget has keyboard focus only while its window is active, so without this wait the
    // hasFocus() checks could fail for reasons outside the controls.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    combo->setFocus();
  }
  // Scripts and presenters set by the tests capture locals by reference, so they must not outlive
  // the test body.
  void TearDown() override {
    SetModalScript({});
    win::setMessagePresenter({});
    win::clearRecordedMessageBoxes();
    SettingsFolder::TearDown();
  }
  // QComboBox::lineEdit() is null unless the combo is editable, so this relies on TMyComboBox
  // being so from the start.
  QLineEdit& edit() { return *combo->lineEdit(); }
  // Opens the store anew on each call, so a test compares what was really written and not what the
  // combo remembers.
  static settings::RegistryTree stored() {
    return *settings::RegistryStore(settings::Hive::CurrentUser).read();
  }
  static void store(const std::vector<std::pair<std::string, std::string>>& values) {
    settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
      tree.createKey(kKey);
      for (const auto& [name, text] : values) tree.setValue(kKey, name, text);
    });
  }

  QWidget window;
  TMyComboBox* combo = nullptr;
  QLineEdit* next = nullptr;
};

TEST_F(EntryControlsTest, TypeAheadCompletesFromTheItemsAndBackspaceDoesNotCompleteAgain) {
  combo->TypeAhead = true;
  TMyListBox list;
  combo->ListBox = &list;
  combo->addItems({"Gable", "Garage"});
  list.addItems({"Gable", "Garage"});
  struct Case {
    const char* typed;
    const char* text;
    int selectionStart;
    const char* selected;
  };
  // Both items begin with "Ga", so "ga" stops at the first, Gable, with "ble" selected from
  // position 2. With "gar" the third key replaces that selected tail, and the text becomes Garage
  // with "age" selected from position 3. The typed letters take on the item's own case.
  for (const Case& c : {Case{"ga", "Gable", 2, "ble"}, Case{"gar", "Garage", 3, "age"}}) {
    SCOPED_TRACE(c.typed);
    edit().clear();
    QTest::keyClicks(&edit(), c.typed);
    EXPECT_EQ(edit().text(), c.text);
    EXPECT_EQ(edit().selectionStart(), c.selectionStart);
    EXPECT_EQ(edit().selectedText(), c.selected);
    EXPECT_EQ(list.currentItem()->text(), c.text) << "the companion list follows";
  }
  // Goes on from the last case: "Garage" with "age" selected loses just the selection. Completing
  // again at this point would make it impossible to delete a completion.
  QTest::keyClick(&edit(), Qt::Key_Backspace);
  EXPECT_EQ(edit().text(), "Gar") << "the selection went and nothing was completed again";
}

TEST_F(EntryControlsTest, EnterMovesOnAndTheCaseKeysChangeTheText) {
  combo->EnterNext = true;
  combo->ChangeCase = true;
  edit().setText("garage door");
  QTest::keyClick(&edit(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(edit().text(), "GARAGE DOOR");
  // Ctrl+Down lowers everything except the first letter, so it does not bring back the "garage
  // door" the test began with.
  QTest::keyClick(&edit(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(edit().text(), "Garage door");
  QTest::keyClick(&edit(), Qt::Key_Return);
  EXPECT_TRUE(next->hasFocus());

  TMyEdit plain(&window);
  plain.ChangeCase = false;
  plain.setText("den");
  QTest::keyClick(&plain, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(plain.text(), "den") << "only with ChangeCase";
}

TEST_F(EntryControlsTest, TheNumericFieldTakesDigitsAndEnterMovesOnOnlyWithEnterNext) {
  QWidget form;
  auto* field = new TMyOvcNumericField(&form);
  auto* after = new QLineEdit(&form);
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(field);
  layout->addWidget(after);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  field->setFocus();
  // The letter is dropped without ending the entry, and the digit after it still counts.
  QTest::keyClicks(field, "12a3");
  EXPECT_EQ(field->text(), "123");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(field->hasFocus()) << "without EnterNext";
  // The flag is set on a field already in use, so it has to be read when the key arrives and not
  // once at creation.
  field->EnterNext = true;
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(after->hasFocus());
}

TEST_F(EntryControlsTest, AnEditWalksItsListAndTheListFollowsWhatIsTyped) {
  // This local hides the fixture's edit() accessor for the rest of the test.
  TMyEdit edit(&window);
  TMyListBox list(&window);
  edit.ListBox = &list;
  // Padding to two digits gives "Room 00" to "Room 29", so the text of a row shows its number.
  for (int row = 0; row < 30; ++row) list.addItem(QString("Room %1").arg(row, 2, 10, QChar('0')));
  // The height of ten rows sets the page size: Page Up from row 29 lands on 19, while Page Down
  // from 28 is cut off at 29.
  list.resize(100, 10 * list.sizeHintForRow(0));
  list.setCurrentRow(29);
  QTest::keyClick(&edit, Qt::Key_Down);
  EXPECT_EQ(list.currentRow(), 29) << "Down on the last item moves nothing";
  list.setCurrentRow(28);
  QTest::keyClick(&edit, Qt::Key_PageDown);
  EXPECT_EQ(list.currentRow(), 29) << "a page down stops at the last item";
  EXPECT_EQ(edit.text(), "Room 29");
  EXPECT_EQ(edit.selectedText(), "Room 29");
  QTest::keyClick(&edit, Qt::Key_PageUp);
  EXPECT_EQ(list.currentRow(), 19);
  edit.clear();
  // The match ignores case and takes the first hit: "room 0" fits Room 00 to Room 09 and selects
  // row 0.
  QTest::keyClicks(&edit, "room 0");
  EXPECT_EQ(list.currentRow(), 0) << "the first item that begins so";
  EXPECT_EQ(edit.text(), "room 0") << "the edit's own text stays";
  edit.ResetToZero = true;
  list.setCurrentRow(5);
  edit.clear();
  EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(EntryControlsTest, AHistoryIsStoredAsNumberedValuesAndReadBackUpToTheFirstGap) {
  combo->History = true;
  combo->addItems({"Den", "Attic"});
  combo->LoadHistory();
  EXPECT_EQ(combo->Items(), QStringList({"Den", "Attic"})) << "no key: the items stay";

  // H2 is missing, so loading stops after Deck and does not reach Shed. Saving then leaves just H0
  // and H1 under the key, so H3 and the unrelated value Other are gone as well.
  store({{"H0", "Porch"}, {"H1", "Deck"}, {"H3", "Shed"}, {"Other", "x"}});
  combo->LoadHistory();
  EXPECT_EQ(combo->Items(), QStringList({"Porch", "Deck"}));
  combo->SaveHistory();
  const settings::RegistryTree tree = stored();
  EXPECT_EQ(tree.valueNames(kKey), (std::vector<std::string>{"H0", "H1"}));
  EXPECT_EQ(tree.text(kKey, "H1", ""), "Deck");

  combo->History = false;
  // Two lambdas have different types, so both are wrapped in std::function to fit in one
  // initializer list.
  for (const auto& call : {std::function<void()>([&] { combo->LoadHistory(); }),
                           std::function<void()>([&] { combo->SaveHistory(); })}) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const EHistoryNotEnabled& error) {
      EXPECT_STREQ(error.what(), "History functions not enabled for TMyComboBox.");
    }
  }
}

TEST_F(EntryControlsTest, EditItemsAddsDeletesAndEditsAndIgnoresBlankEntries) {
  combo->addItem("Den");
  TEditComboBoxDialog dialog(combo);
  dialog.Assign(*combo);
  EXPECT_EQ(dialog.windowTitle(), "Edit Items");
  EXPECT_EQ(dialog.InsertButton->text(), "&Add");
  // The script takes one answer per dialog, so this list needs as many entries as there are Add
  // clicks below; takeFirst() on an empty list is invalid.
  QStringList typed = {"   ", "Sunroom"};
  std::vector<QString> asked;
  SetModalScript([&](QDialog& shown) {
    // The cast is unchecked and holds because adding an item opens a TOneInputDialog.
    auto& input = static_cast<TOneInputDialog&>(shown);
    asked.push_back(input.windowTitle() + "|" + input.EditLabel->text());
    input.EditBox->setText(typed.takeFirst());
    return int(QDialog::Accepted);
  });
  dialog.InsertButtonClick();
  dialog.InsertButtonClick();
  EXPECT_EQ(asked, (std::vector<QString>{"Insert Item|Item:", "Insert Item|Item:"}));
  EXPECT_EQ(dialog.ComboBoxItems->Items(), QStringList({"Den", "Sunroom"}))
      << "the blank one was ignored";
  EXPECT_EQ(dialog.ComboBoxItems->currentItem()->text(), "Sunroom");

  std::vector<std::string> questions;
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
    questions.push_back(request.caption + "|" + request.text);
    return IDYES;
  });
  // Works on the current item, which is the Sunroom just added. Den remains and becomes the target
  // of the second click, after which the list is empty and the buttons go off.
  dialog.DeleteButtonClick();
  EXPECT_EQ(questions, (std::vector<std::string>{"Delete|Do you wish to delete this item?"}));
  EXPECT_EQ(dialog.ComboBoxItems->Items(), QStringList({"Den"}));
  EXPECT_TRUE(dialog.EditButton->isEnabled());
  dialog.DeleteButtonClick();
  EXPECT_EQ(dialog.ComboBoxItems->count(), 0);
  EXPECT_FALSE(dialog.DeleteButton->isEnabled()) << "the last item deleted";
  EXPECT_FALSE(dialog.EditButton->isEnabled());
}

TEST_F(EntryControlsTest, EditItemsReplacesTheComboItemsOnlyOnOk) {
  combo->addItems({"Den", "Attic"});
  // Cancel runs first on purpose: if it changed the combo, the OK run would take a second item and
  // the final list would be empty instead of holding Den.
  for (int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
    SetModalScript([&](QDialog& shown) {
      auto& dialog = static_cast<TEditComboBoxDialog&>(shown);
      // takeItem() hands ownership to the caller, hence the delete. Row 0 is Attic, because the
      // dialog's list is sorted while the combo has Den first.
      delete dialog.ComboBoxItems->takeItem(0);
      return result;
    });
    EXPECT_EQ(combo->EditItems(), result == QDialog::Accepted);
  }
  EXPECT_EQ(combo->Items(), QStringList({"Den"})) << "the sorted list lost Attic on OK";
}

TEST_F(EntryControlsTest, AGridCopiesColumnByColumn) {
  // Three rows by two columns, with Cell taking the column first. String number i lands in column
  // i / 3, row i % 3: "c" is number 2 and goes to (0, 2), "d" is number 3 and starts the next
  // column at (1, 0).
  TMyGrid grid(3, 2);
  const QStringList strings = {"a", "b", "c", "d", "e", "f"};
  grid.Assign(strings);
  EXPECT_EQ(grid.Cell(0, 2), "c");
  EXPECT_EQ(grid.Cell(1, 0), "d");
  QStringList back;
  grid.AssignTo(back);
  EXPECT_EQ(back, strings);
  TMyGrid copy(3, 2);
  grid.AssignTo(copy);
  EXPECT_EQ(copy.Cell(1, 2), "f");
  TMyGrid tall(11, 1);
  tall.Assign(QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
  // The list still holds six strings from above, so a size of 11 shows that AssignTo replaces the
  // content and does not append 11 to 6.
  tall.AssignTo(back);
  EXPECT_EQ(back.size(), 11);
  EXPECT_EQ(back.last(), "11");
}

TEST_F(EntryControlsTest, AnEntryForAButtonStopsTakingTextAtTheButtonsWidth) {
  QPushButton button("Owner");
  button.resize(60, 24);
  QString text = "x";
  int length = 0;
  SetModalScript([&](QDialog& shown) {
    auto& input = static_cast<TOneInputDialog&>(shown);
    EXPECT_EQ(input.EditBox->width(), 60);
    input.show();
    // Forty wide letters are far more than 60 pixels can hold, so the entry has to refuse some.
    // The test gives bounds and no exact count, since the number that fits depends on the font.
    QTest::keyClicks(input.EditBox, QString(40, 'W'));
    length = static_cast<int>(input.EditBox->text().size());
    return int(QDialog::Accepted);
  });
  EXPECT_TRUE(OneInputDialogForButton("Rename", "Name:", text, button, 0));
  EXPECT_GT(length, 1);
  EXPECT_LT(length, 15) << "typing stopped at the width";
  EXPECT_EQ(text.size(), length);
}

}  // namespace
}  // namespace vorn::entry_controls_test
