#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

class PageMenu : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    answer(IDYES);
  }
  QStringList captions() const {
    QStringList texts;
    for (const QAction* item : form->Pages3->actions()) texts << item->text();
    return texts;
  }
  std::size_t currentIndex() {
    const std::vector<TSketchPage*> pages = sketch().Pages();
    return static_cast<std::size_t>(std::find(pages.begin(), pages.end(), sketch().CurrentPage) - pages.begin());
  }
  QString indicator() const { return frame->PageEdit->text(); }
};

TEST_F(PageMenu, FollowsAddInsertAndDeleteAndSwitchesPages) {
  EXPECT_EQ(captions(), QStringList{"Page 1"});
  form->Add1Click();
  EXPECT_EQ(captions(), (QStringList{"Page 1", "Page 2"}));
  EXPECT_EQ(indicator(), "2:2");
  form->Insert1Click();
  EXPECT_EQ(captions(), (QStringList{"Page 1", "Page 2", "Page 3"}));
  EXPECT_EQ(indicator(), "2:3");

  form->Pages3->actions()[0]->trigger();
  EXPECT_EQ(currentIndex(), 0u);
  EXPECT_EQ(CurrentDataArea, sketch().CurrentPage->DataArea);
  EXPECT_EQ(indicator(), "1:3");
  EXPECT_TRUE(caption().contains("(1 of 3)"));

  form->Delete1Click();
  EXPECT_EQ(captions(), (QStringList{"Page 1", "Page 2"}));
  EXPECT_EQ(indicator(), "2:2");
}

TEST_F(PageMenu, ThePageIsReadFromTheItemsCaption) {
  form->Add1Click();
  form->Add1Click();
  TSketchPanel* panel = form->Panel;
  const struct {
    const char* caption;
    std::size_t page;
  } cases[] = {{"Page 2", 1}, {"Page &3", 2}, {"Page 1", 0}, {"Page 9", 0}, {"Page x", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    QAction item(QString::fromLatin1(c.caption));
    panel->PageMenuItemClick(&item);
    EXPECT_EQ(currentIndex(), c.page);
    EXPECT_EQ(indicator(), QString::number(c.page + 1) + ":3");
  }
}

TEST_F(PageMenu, TheWindowItemNamesTheSketchAndBringsItsWindowForward) {
  QAction* item = form->Panel->WindowMenuItem;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), form->FFileName) << "a new window is opened under its untitled name";
  TSketchForm* second = frame->FormNewClick();
  ASSERT_EQ(GetActiveSketchForm(), second);
  item->trigger();
  QApplication::processEvents();
  EXPECT_EQ(GetActiveSketchForm(), form);
}

}  // namespace
}  // namespace vorn
