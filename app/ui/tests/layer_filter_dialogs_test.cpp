// The layer dialog (state and colour of a layer, an unreadable colour) and the filter
// dialog (counts of what is hidden, classes without things).

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/model/drawable_text.h"
#include "app/model/program_state.h"
#include "app/model/sketch_page.h"
#include "app/ui/filter_dialog.h"
#include "app/ui/layer_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "database/kvdata.h"
#include "database/kvtable.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// These tests drive the two dialogs through their public widgets and then read the layer records
// and page filters they stored. The fixture makes the sketch's page current, so that layers are
// added to its data area, and catches message boxes in a list, answering each with OK. Layers and
// drawables have to be added before a dialog is built or given its page. The later tests open the
// filter dialog from the menu and check that the frame's button follows the page in view.
class LayerFilterTest : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    page = sketch().CurrentPage;
    // Has to come before addLayer, which writes to whatever data area is current.
    CurrentPageScope::MakeCurrent(page);
    // Without a presenter of its own the test would wait for somebody to press the button.
    win::setMessagePresenter([this](const win::MessageBoxRequest& request) {
      boxes.push_back(request.text);
      return IDOK;
    });
  }
  // Names are passed as Windows-1252 bytes. The returned record is the one the dialog changes, so
  // tests read the outcome straight from it. A result of zero from the table update means the
  // layer was not added.
  layer_tbl* addLayer(const char* name, std::int32_t state, std::int32_t color) {
    layer_tbl* layer = kv_create_layer_tbl(name);
    layer->flags = state;
    layer->color = color;
    EXPECT_NE(kv_update_layer_table(CurrentDataArea(), UPDATE_ADD, layer), 0);
    return layer;
  }
  TSketchPage* page = nullptr;
  std::vector<std::string> boxes;
};

TEST_F(LayerFilterTest, AnInactiveLayerShowsInactiveAndOkStoresStateOneAndTheColour) {
  // State 2 also shows as inactive, yet OK stores 1: the dialog writes its own value for inactive
  // and does not keep the one it found.
  layer_tbl* walls = addLayer("WALLS", 2, 5);
  TLayerConfigurationDialog dialog;
  dialog.Layers->setCurrentText("WALLS");
  EXPECT_TRUE(dialog.Inactive->isChecked());
  EXPECT_FALSE(dialog.Active->isChecked());
  EXPECT_EQ(dialog.Color->text().trimmed(), "5");
  dialog.Color->setText("12");
  dialog.accept();
  EXPECT_EQ(walls->flags, 1);
  EXPECT_EQ(walls->color, 12);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(LayerFilterTest, AColourThatIsNoNumberStoresNothingAndKeepsTheDialogOpen) {
  layer_tbl* walls = addLayer("WALLS", 0, 5);
  TLayerConfigurationDialog dialog;
  dialog.Layers->setCurrentText("WALLS");
  // A valid change is made next to the bad colour, to show that nothing is stored by halves: the
  // colour is checked before the state is written.
  dialog.Inactive->setChecked(true);
  dialog.Color->setText("");
  // Shown first, since a dialog that was never visible could not prove that it stayed open.
  dialog.show();
  dialog.accept();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes.front().find("is not a valid integer value"), std::string::npos);
  EXPECT_EQ(walls->flags, 0) << "the state stays as it was";
  EXPECT_EQ(walls->color, 5);
  EXPECT_TRUE(dialog.isVisible());
}

// The engine keeps layer names in Windows-1252; the dialog shows them as letters and
// finds the layer chosen by its name.
TEST_F(LayerFilterTest, LayersNamedBeyondAsciiAreShownAndChosenByTheirLetters) {
  // Byte 80 is the euro sign, U+20AC, in Windows-1252 but a control character in Latin-1, so this
  // name tells the two apart. Byte FC is the same letter in both.
  layer_tbl* euro = addLayer("\x80 Plan", 0, 3);
  layer_tbl* green = addLayer("Gr\xFCn", 2, 5);
  TLayerConfigurationDialog dialog;
  QStringList names;
  for (int index = 0; index < dialog.Layers->count(); ++index)
    names << dialog.Layers->itemText(index);
  EXPECT_TRUE(names.contains(QStringLiteral("\u20ac Plan"))) << names.join('|').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("Gr\u00fcn"))) << names.join('|').toStdString();

  // The chosen text has to lead back to the record whose name is kept in bytes. The other layer's
  // colour, checked last, shows that the right one was changed.
  dialog.Layers->setCurrentText(QStringLiteral("Gr\u00fcn"));
  EXPECT_TRUE(dialog.Inactive->isChecked());
  EXPECT_EQ(dialog.Color->text().trimmed(), "5");
  dialog.Color->setText("12");
  dialog.accept();
  EXPECT_EQ(green->color, 12);
  EXPECT_EQ(green->flags, 1);
  EXPECT_EQ(euro->color, 3);
}

TEST_F(LayerFilterTest, HiddenClassesStoreTheirCountsAndEmptyClassesStoreZero) {
  // Texts and dimensions share one list and are told apart by their class, so hiding the five
  // texts must not count the three dimensions.
  for (int i = 0; i < 5; ++i) page->TextList.Append(new TDrawableWindowsText);
  for (int i = 0; i < 3; ++i) page->TextList.Append(new TWindowsDimension);
  TFilterDialog dialog;
  dialog.SetPage(page);
  EXPECT_TRUE(dialog.Visible[0]->isChecked());
  dialog.Hidden[0]->setChecked(true);
  dialog.accept();
  EXPECT_EQ(page->TextFilter, 5);
  EXPECT_EQ(page->DimensionFilter, 0);
  EXPECT_TRUE(page->FilterActive());

  // A new dialog takes its starting state from the filters stored on the page.
  TFilterDialog all;
  all.SetPage(page);
  EXPECT_TRUE(all.Hidden[0]->isChecked()) << "a filter set shows Hidden";
  // Hiding everything stores 3 for the dimensions but 0 for icons and free forms, because the
  // stored number is the count of things hidden. An empty class therefore never makes the filter
  // active.
  all.SelectAll();
  all.accept();
  EXPECT_EQ(page->DimensionFilter, 3);
  EXPECT_EQ(page->IconFilter, 0) << "no icons to hide";
  EXPECT_EQ(page->FreeFormFilter, 0);

  TFilterDialog none;
  none.SetPage(page);
  none.DeselectAll();
  none.accept();
  EXPECT_FALSE(page->FilterActive());
}

// View > Filter... leaves the frame's Filter button down exactly when a filter is set.
TEST_F(LayerFilterTest, TheFilterMenuItemSetsTheFrameButtonOnOk) {
  // One text is needed, as hiding an empty class would store 0 and leave the button up.
  page->TextList.Append(new TDrawableWindowsText);
  QAction* item = form->Menus().Item("Filter1");
  ASSERT_NE(item, nullptr);
  // Triggering the item blocks in the modal dialog's own event loop. The timer is therefore set
  // beforehand and fires inside that loop, where it finds the dialog and works it. Capturing by
  // reference is sound because trigger returns only after the dialog has closed.
  const auto runFilter = [&](const std::function<void(TFilterDialog&)>& choose) {
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TFilterDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      choose(*dialog);
    });
    item->trigger();
  };
  runFilter([](TFilterDialog& dialog) {
    dialog.Hidden[0]->setChecked(true);
    dialog.accept();
  });
  EXPECT_EQ(page->TextFilter, 1);
  EXPECT_TRUE(frame->FilterButton()->isChecked());

  // The choice is changed before Cancel, so a dialog that stored at once would be noticed.
  runFilter([](TFilterDialog& dialog) {
    dialog.DeselectAll();
    dialog.reject();
  });
  EXPECT_EQ(page->TextFilter, 1) << "Cancel stores nothing";
  EXPECT_TRUE(frame->FilterButton()->isChecked());

  runFilter([](TFilterDialog& dialog) {
    dialog.DeselectAll();
    dialog.accept();
  });
  EXPECT_FALSE(page->FilterActive());
  EXPECT_FALSE(frame->FilterButton()->isChecked());
}

// The Filter button shows the current page's filter, whichever way the page came.
TEST_F(LayerFilterTest, TheFilterButtonFollowsTheCurrentPage) {
  page->TextList.Append(new TDrawableWindowsText);
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TFilterDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Hidden[0]->setChecked(true);
    dialog->accept();
  });
  form->Menus().Item("Filter1")->trigger();
  ASSERT_TRUE(frame->FilterButton()->isChecked());

  // Adding a page makes it the current one, and the button must come up without any dialog being
  // opened.
  form->Add1Click();
  ASSERT_NE(sketch().CurrentPage, page);
  EXPECT_FALSE(frame->FilterButton()->isChecked()) << "a new page has no filter";
  frame->sbPageLeftClick();
  ASSERT_EQ(sketch().CurrentPage, page);
  EXPECT_TRUE(frame->FilterButton()->isChecked()) << "back on the filtered page";

  // The first window is remembered because the new sketch becomes the active one.
  TSketchForm* filtered = form;
  frame->CreateSketchWindowNew();
  ASSERT_NE(GetActiveSketchForm(), filtered);
  EXPECT_FALSE(frame->FilterButton()->isChecked()) << "another sketch's page has no filter";
  // Switching through the MDI area takes the path of a window change, not of a page change, and
  // the button must follow that too.
  frame->ClientArea()->setActiveSubWindow(filtered->Window());
  ASSERT_EQ(GetActiveSketchForm(), filtered);
  EXPECT_TRUE(frame->FilterButton()->isChecked()) << "its window active again";
}

}  // namespace
}  // namespace vorn
