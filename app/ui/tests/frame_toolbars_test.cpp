// The frame's toolbars and palette: their buttons, the buttons that forward to the
// active sketch window, the Options toggles, Filter, Font and Polygon, the page
// indicator's buttons and the choice of a page for a survey.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/polygon_command.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

class FrameToolbars : public SketchWindowFixture {
 protected:
  static QStringList buttons(const QToolBar* bar) {
    QStringList names;
    for (const QAction* action : bar->actions())
      if (action->isSeparator())
        names << "-";
      else if (!action->objectName().isEmpty())
        names << action->objectName();
    return names;
  }
  QToolButton* paletteButton(const char* name) const {
    return frame->PaletteToolbar->findChild<QToolButton*>(name);
  }
  std::size_t pageIndex() {
    const std::vector<TSketchPage*> pages = sketch().Pages();
    return static_cast<std::size_t>(std::find(pages.begin(), pages.end(), sketch().CurrentPage) -
                                    pages.begin());
  }
  QStringList pageItems() const {
    QStringList captions;
    for (const QAction* item : form->Pages3->actions()) captions << item->text();
    return captions;
  }
  void click(const char* name) { frame->findChild<QAction*>(name)->trigger(); }
};

TEST_F(FrameToolbars, EachBarHoldsItsButtonsInOrder) {
  EXPECT_EQ(buttons(frame->FileToolbar),
            (QStringList{"sbNew", "sbOpen", "sbSave", "sbPrint", "sbCut", "sbCopy", "sbPaste", "-",
                         "sbFont"}));
  EXPECT_EQ(buttons(frame->DrawToolbar), (QStringList{"sbLine", "sbMultiLine", "sbPolygon",
                                                      "sbRectangle", "sbCircle", "sbArc"}));
  EXPECT_EQ(buttons(frame->OptionsToolbar),
            (QStringList{"SnapButton", "OrthoButton", "GeoSnapButton", "FilterButton",
                         "GridButton"}));
  EXPECT_EQ(frame->PageToolbar->windowTitle(), "Page Indicator");
  EXPECT_EQ(frame->PaletteToolbar->windowTitle(), "Palette");
  // All five may be up at once: no group makes one of them down.
  for (QAction* toggle : frame->OptionsToolbar->actions()) {
    toggle->setChecked(false);
    EXPECT_EQ(toggle->actionGroup(), nullptr);
  }

  const char* rows[][2] = {{"sbDefine", "sbFreeFormCmdPal"},  {"sbRescale", "sbCurve"},
                           {"sbIcons", "sbText"},             {"sbLinestyle", "sbFill"},
                           {"sbZoomIn", "sbZoomOut"},         {"sbMove", "sbMoveArea"},
                           {"sbRotateSketch", "sbRotate"},    {"sbClone", "sbViewCalcs"},
                           {"sbPageLayout", "sbConfiguration"}, {"sbRefreshScreen", "sbHelpIndex"}};
  EXPECT_EQ(frame->PaletteToolbar->findChildren<QToolButton*>().size(), 20);
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 2; ++column) {
      const QToolButton* button = paletteButton(rows[row][column]);
      ASSERT_NE(button, nullptr) << rows[row][column];
      EXPECT_EQ(button->size(), QSize(40, 40));
      EXPECT_EQ(button->pos(), QPoint(40 * column, 40 * row)) << rows[row][column];
    }
}

// Each forwarding button does what its sketch window item does; without a window, nothing.
TEST_F(FrameToolbars, ForwardingButtonsRunTheSketchWindowsHandlers) {
  struct Row {
    const char* button;
    const char* dialog;   // the modal dialog the handler opens, or none
    bool startsCommand;  // whether the handler starts a command
  };
  const Row rows[] = {{"sbDefine", "Define Area", false},
                      {"sbPageLayout", "Page Layout", false},
                      {"sbZoomIn", nullptr, true},
                      {"sbMultiLine", nullptr, true}};
  for (const bool open : {true, false}) {
    if (!open) {
      frame->CloseAll1Click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_TRUE(frame->SketchForms().empty());
    }
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.button) + (open ? " with a window" : " without"));
      QString shown;
      QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
          shown = dialog->windowTitle();
          static_cast<QDialog*>(dialog)->reject();
        }
      });
      if (QToolButton* palette = paletteButton(row.button))
        palette->click();
      else
        click(row.button);
      QApplication::processEvents();
      EXPECT_EQ(shown, open && row.dialog ? QString::fromLatin1(row.dialog) : QString());
      if (open) {
        EXPECT_EQ(form->Panel->CommandSet().ActiveCommand() != nullptr, row.startsCommand);
        form->Panel->CommandSet().Terminate();
      }
    }
  }
}

TEST_F(FrameToolbars, TogglesFollowTheirSettingsAndFilterClearsAnActiveFilter) {
  for (const bool on : {true, false}) {
    for (const char* name : {"Snap On", "Ortho On", "Geometrics On", "Grid On"})
      VornwinRegistry->SetBoolean("CAD", name, on);
    frame->SetToggleButtons();
    for (QAction* button :
         {frame->SnapButton, frame->OrthoButton, frame->GeoSnapButton, frame->GridButton}) {
      EXPECT_EQ(button->isChecked(), on) << button->objectName().toStdString();
      EXPECT_TRUE(button->isEnabled());
    }
  }
  TSketchPage& page = *sketch().CurrentPage;
  page.IconFilter = 1;
  frame->FilterButton->trigger();
  EXPECT_EQ(page.TextFilter + page.DimensionFilter + page.IconFilter + page.FreeFormFilter, 0);
  EXPECT_FALSE(frame->FilterButton->isChecked());
}

TEST_F(FrameToolbars, FontWithoutASelectedTextSaysSo) {
  win::clearRecordedMessageBoxes();
  click("sbFont");
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No text selected.");
  EXPECT_EQ(boxes[0].caption, "Text Error");
  EXPECT_EQ(boxes[0].style & MB_ICONMASK, MB_ICONINFORMATION);
}

TEST_F(FrameToolbars, PolygonStartsAPolygonOfTheSettingsSides) {
  VornwinRegistry->SetInteger("CAD", "Polygon Sides", 7);
  click("sbPolygon");
  TCommandSet& commands = form->Panel->CommandSet();
  ASSERT_EQ(commands.ActiveCommand(), commands.PolygonCommand.get());
  EXPECT_EQ(commands.PolygonCommand->RubberPolygon.Sides(), 7);
}

TEST_F(FrameToolbars, PageButtonsOfferANewPageAtEitherEndAndStepBetweenPages) {
  answer(IDNO);
  click("sbPageLeft");
  click("sbPageRight");
  EXPECT_EQ(questions,
            (std::vector<std::string>{"Do you wish to insert a page?", "Do you wish to add a page?"}));
  EXPECT_EQ(sketch().Pages().size(), 1u);
  answer(IDYES);
  click("sbPageRight");  // page 2 added
  click("sbPageLeft");   // back to page 1
  click("sbPageLeft");   // a page inserted before it
  ASSERT_EQ(sketch().Pages().size(), 3u);
  EXPECT_EQ(pageItems(), (QStringList{"Page 1", "Page 2", "Page 3"}));
  const std::size_t start = pageIndex();
  questions.clear();
  click("sbPageRight");
  EXPECT_EQ(pageIndex(), start + 1);
  EXPECT_EQ(frame->PageEdit->text(), QString("%1:3").arg(start + 2));
  EXPECT_TRUE(questions.empty());

  frame->UpdateMenuItems();
  QAction* third = form->Pages3->actions().value(2);
  ASSERT_NE(third, nullptr);
  third->setText(QStringLiteral("Page &3"));
  frame->PageMenuItemClick(third);
  EXPECT_EQ(pageIndex(), 2u);
  EXPECT_EQ(frame->PageEdit->text(), "3:3");
}

TEST_F(FrameToolbars, ASurveyOnABuildingSketchGetsANewPageAndTheSiteDefineArea) {
  TSketchPage& first = *sketch().CurrentPage;
  first.AreaList.AddArea("Area", "GLA1", 1, "", nullptr, 1.0);
  for (const pnt_2d& corner : {pnt_2d{0, 0}, pnt_2d{10, 0}, pnt_2d{10, 10}})
    first.AreaList.CurrentArea->AddVertex(corner);
  first.AreaList.CurrentArea->CloseArea();
  VornwinRegistry->SetBoolean("CAD", "Show Define Area Dialog on startup", true);
  std::string chosen;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget())) {
      if (dialog->SelectedDefinition()) chosen = dialog->SelectedDefinition()->Name();
      dialog->reject();
    }
  });
  frame->SelectPageAndDefineArea(true, false);
  ASSERT_EQ(sketch().Pages().size(), 2u);
  EXPECT_EQ(pageIndex(), 1u);
  EXPECT_EQ(frame->PageEdit->text(), "2:2");
  EXPECT_EQ(pageItems(), (QStringList{"Page 1", "Page 2"}));
  EXPECT_EQ(chosen, "SITE");
}

}  // namespace
}  // namespace vorn
