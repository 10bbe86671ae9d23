// The pick-list editor: its registry layout, insert, edit, delete and compacting, and
// the two-line entry dialog it asks with.

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "app/ui/pick_list_dialog.h"
#include "app/ui/two_input_dialog.h"
#include "platform/settings/registry_store.h"
#include "platform/settings/tests/settings_folder.h"

namespace vorn {
namespace {

// Runs the pick-list editor on a registry kept in a settings folder, with scripts standing in for
// the user at the entry dialogs. A test seeds numbered subkeys of this key through storePairs(),
// opens them with LoadList(), drives the click handlers, and compares either the grid's rows or
// the stored tree read afresh. answer() has to come before the click that opens an entry dialog,
// because the script fills the boxes while that dialog runs. What each dialog showed first
// collects in one list, which the tests check afterwards.
constexpr const char* kKey =
    "Software\\Vornay Software\\Configuration\\Subject Information\\lendername\\lenderaddress";

class PickListTest : public SettingsFolder {
 protected:
  void SetUp() override {
    // The settings folder comes first and the registry object second; TearDown undoes them in the
    // reverse order.
    SettingsFolder::SetUp();
    registry = std::make_unique<TVornwinRegistry>();
    Program().VornwinRegistry = registry.get();
  }
  void TearDown() override {
    // Scripts set by answer() hold a pointer to this fixture, so they are dropped before it goes.
    SetModalScript({});
    // Program() holds a bare pointer to an object the fixture owns, so it is cleared before the
    // object is destroyed.
    Program().VornwinRegistry = nullptr;
    registry.reset();
    SettingsFolder::TearDown();
  }
  static settings::RegistryTree stored() {
    return *settings::RegistryStore(settings::Hive::CurrentUser).read();
  }
  static void storePairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        // The position gives the subkey: the first pair goes to H0, the second to H1. Keys beyond
        // the given pairs are left as they are.
        const std::string key = std::string(kKey) + "\\H" + std::to_string(i);
        tree.setValue(key, "lendername", pairs[i].first);
        tree.setValue(key, "lenderaddress", pairs[i].second);
      }
    });
  }
  // Answers the next entry dialog with the pair, keeping its caption and prompts.
  void answer(const QString& name, const QString& address, bool accepted = true) {
    // The texts and the result are captured by value, since the script runs after answer() has
    // returned.
    SetModalScript([=, this](QDialog& dialog) {
      auto& two = static_cast<TTwoInputDialog&>(dialog);
      // Recorded before the boxes are overwritten, so the entry holds what the editor proposed and
      // not the answer.
      asked.push_back(two.windowTitle() + "|" + two.EditLabel->text() + "|" +
                      two.EditLabel2->text() + "|" + two.EditBox->text() + "|" +
                      two.EditBox2->text());
      two.EditBox->setText(name);
      two.EditBox2->setText(address);
      return accepted ? QDialog::Accepted : QDialog::Rejected;
    });
  }
  static std::vector<std::string> rows(const TComboBoxEditDialog& dialog) {
    std::vector<std::string> texts;
    // Cell() takes the column before the row. A row with both cells empty reads as "/".
    for (int row = 0; row < dialog.Grid->rowCount(); ++row)
      texts.push_back((dialog.Grid->Cell(0, row) + "/" + dialog.Grid->Cell(1, row)).toStdString());
    return texts;
  }

  std::unique_ptr<TVornwinRegistry> registry;
  std::vector<QString> asked;
};

TEST_F(PickListTest, AListNeverStoredOpensWithOneEmptyRowAndOkWritesItAsEmpty) {
  TComboBoxEditDialog dialog;
  dialog.setWindowTitle("Edit Lender/Client");
  dialog.LoadList("lendername", "lenderaddress");
  // Loading alone creates the key, before OK is pressed.
  EXPECT_TRUE(stored().keyExists(kKey));
  EXPECT_EQ(rows(dialog), std::vector<std::string>{"/"});
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const settings::RegistryTree tree = stored();
  const std::string h0 = std::string(kKey) + "\\H0";
  EXPECT_EQ(tree.subKeyNames(kKey), std::vector<std::string>{"H0"});
  // The default "-" tells a missing value from one stored empty.
  EXPECT_EQ(tree.text(h0, "lendername", "-"), "");
  EXPECT_EQ(tree.text(h0, "lenderaddress", "-"), "");
  TComboBoxEditDialog again;
  again.LoadList("lendername", "lenderaddress");
  EXPECT_EQ(rows(again), std::vector<std::string>{"/"});
}

TEST_F(PickListTest, TheStoredListLoadsToItsFirstEmptyPairAndOkRewritesIt) {
  // A pair with only an address still counts. The load stops at H2, where both texts are empty, so
  // "Lost" in H3 is not reached.
  storePairs({{"First Bank", "1 Main St"}, {"", "PO Box 9"}, {"", ""}, {"Lost", "after gap"}});
  TComboBoxEditDialog dialog;
  dialog.LoadList("lendername", "lenderaddress");
  EXPECT_EQ(rows(dialog), (std::vector<std::string>{"First Bank/1 Main St", "/PO Box 9"}));
  dialog.OKBtnClick();
  // OK leaves only the two loaded pairs: H2 and H3 are gone from the store.
  EXPECT_EQ(stored().subKeyNames(kKey), (std::vector<std::string>{"H0", "H1"}));
}

TEST_F(PickListTest, InsertEditAndDelete) {
  storePairs({{"First Bank", "1 Main St"}, {"Second Bank", "2 Main St"}});
  TComboBoxEditDialog dialog;
  dialog.LoadList("lendername", "lenderaddress");
  dialog.SetCaptions("Lender", "Address");

  // An accepted dialog with both texts empty adds no row.
  answer("", "");
  dialog.InsertClick();
  EXPECT_EQ(rows(dialog).size(), 2u);
  answer("New Bank", "3 Main St");
  dialog.InsertClick();
  EXPECT_EQ(rows(dialog), (std::vector<std::string>{"New Bank/3 Main St", "First Bank/1 Main St",
                                                    "Second Bank/2 Main St"}));
  // Here the row comes before the column: row 1 is "First Bank", pushed down by the insert.
  dialog.Grid->setCurrentCell(1, 0);
  answer("First Bank", "");
  dialog.EditButtonClick();
  EXPECT_EQ(rows(dialog)[1], "First Bank/");
  // Emptying both texts of an existing row removes it, where an emptied address alone kept it.
  answer("", "");
  dialog.EditButtonClick();
  EXPECT_EQ(rows(dialog),
            (std::vector<std::string>{"New Bank/3 Main St", "Second Bank/2 Main St"}));
  answer("ignored", "ignored", false);
  dialog.InsertClick();
  EXPECT_EQ(rows(dialog).size(), 2u);
  // Five dialogs were asked: insert, insert, edit, edit and the cancelled insert. An insert opens
  // with empty boxes, an edit with the texts of the current row.
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked[0], "Insert|Lender:|Address:||");
  EXPECT_EQ(asked[2], "Edit Item|Lender:|Address:|First Bank|1 Main St");

  dialog.Grid->setCurrentCell(0, 0);
  dialog.DeleteClick();
  EXPECT_EQ(rows(dialog), std::vector<std::string>{"Second Bank/2 Main St"});
  // Deleting the last row leaves one empty row, and it is the current one.
  dialog.DeleteClick();
  EXPECT_EQ(rows(dialog), std::vector<std::string>{"/"});
  EXPECT_EQ(dialog.Grid->currentRow(), 0);
}

TEST_F(PickListTest, CancelWritesNothing) {
  storePairs({{"First Bank", "1 Main St"}});
  // Taken before the dialog loads, so the comparison also covers LoadList() on a list that exists.
  const std::string before = stored().serialise();
  TComboBoxEditDialog dialog;
  dialog.LoadList("lendername", "lenderaddress");
  dialog.DeleteClick();
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(stored().serialise(), before);
}

TEST_F(PickListTest, TheEntriesStopAtTheirLimits) {
  TComboBoxEditDialog dialog;
  dialog.LoadList("lendername", "lenderaddress");
  QString name, address;
  SetModalScript([&](QDialog& shown) {
    auto& two = static_cast<TTwoInputDialog&>(shown);
    // One character more than each limit is typed: 31 for a name of 30, 46 for an address of 45.
    QTest::keyClicks(two.EditBox, QString(31, 'n'));
    QTest::keyClicks(two.EditBox2, QString(46, 'a'));
    name = two.EditBox->text();
    address = two.EditBox2->text();
    return QDialog::Rejected;
  });
  dialog.InsertClick();
  EXPECT_EQ(name.size(), 30);
  EXPECT_EQ(address.size(), 45);
}

TEST(TwoInputDialogTest, OkReturnsBothTextsAndCancelKeepsThem) {
  QString text = "one", text2 = "two";
  SetModalScript([](QDialog& dialog) {
    auto& two = static_cast<TTwoInputDialog&>(dialog);
    two.EditBox->setText("first");
    two.EditBox2->setText("second");
    return QDialog::Rejected;
  });
  // The text for the second box is passed before the text for the first. Cancel leaves both
  // variables alone although the boxes were changed.
  EXPECT_FALSE(TwoInputDialog("Query", "A:", "B:", 0, 0, text2, text));
  EXPECT_EQ(text, "one");
  EXPECT_EQ(text2, "two");
  SetModalScript([](QDialog& dialog) {
    auto& two = static_cast<TTwoInputDialog&>(dialog);
    two.EditBox->setText("first");
    two.EditBox2->setText("second");
    return QDialog::Accepted;
  });
  EXPECT_TRUE(TwoInputDialog("Query", "A:", "B:", 0, 0, text2, text));
  EXPECT_EQ(text, "first");
  EXPECT_EQ(text2, "second");
  // This test has no fixture to clear the script, so it does so itself.
  SetModalScript({});
}

}  // namespace
}  // namespace vorn
