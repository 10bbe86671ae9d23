// The frame's toolbars and palette: their buttons, the buttons that forward to the
// active sketch window, the Options toggles, Filter, Font and Polygon, the page
// indicator's buttons and the choice of a page for a survey.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/model/drawable_area.h"
#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_buffer.h"
#include "app/sketch/command_set.h"
#include "app/sketch/polygon_command.h"
#include "app/sketch/zoom_command.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/help.h"
#include "app/ui/tests/paint_counter.h"
#include "app/ui/tests/ui_fixture.h"
#include "app/ui/tests/url_recorder.h"
#include "display/kvzoom.h"

namespace vorn {
namespace {

// The settings of the toggle buttons.
constexpr Setting<bool> kToggleSettings[] = {setting::cad::SnapOn, setting::cad::OrthoOn,
                                             setting::cad::GeometricsOn, setting::cad::GridOn};

// Fixture for the buttons on the bars and the palette. Its helpers press a button by name and turn
// the state that follows into a short string, so that one table can hold the expected result of
// very different buttons. resetWindow() puts the sketch window back between rows.
class FrameToolbars : public SketchWindowFixture {
 protected:
  static QStringList buttons(const QToolBar* bar) {
    QStringList names;
    // Separators are tested first because they need no name to be listed. Other actions without an
    // object name are left out of the list.
    for (const QAction* action : bar->actions())
      if (action->isSeparator())
        names << "-";
      else if (!action->objectName().isEmpty())
        names << action->objectName();
    return names;
  }
  // Searches the palette dock alone and gives null for a button of another bar, which press() uses
  // to tell the two kinds apart.
  QToolButton* paletteButton(const char* name) const {
    return FrameChild<QDockWidget>(*frame, "PaletteToolbar")->findChild<QToolButton*>(name);
  }
  std::size_t pageIndex() {
    // The index counts from 0. Should the current page not be in the list, the result equals the
    // number of pages, which is no valid index.
    const std::vector<TSketchPage*> pages = sketch().Pages();
    return static_cast<std::size_t>(std::find(pages.begin(), pages.end(), sketch().CurrentPage) -
                                    pages.begin());
  }
  QStringList pageItems() const {
    QStringList captions;
    for (const QAction* item : form->Menus().Pages3()->actions()) captions << item->text();
    return captions;
  }
  // Triggers the action and not its widget; the name must exist under the frame. trigger() does
  // nothing on a disabled action, as a user's click would.
  void click(const char* name) { frame->findChild<QAction*>(name)->trigger(); }
  // A bar's or the palette's button clicked.
  void press(const char* name) {
    if (QToolButton* palette = paletteButton(name))
      palette->click();
    else
      click(name);
  }
  // A closed ten-foot square on the current page.
  void addSquare() {
    TDrawableAreaList& areas = sketch().CurrentPage->AreaList;
    // The new area becomes CurrentArea, which is where the vertices and the closing below go, so
    // the order of these calls matters.
    areas.AddArea("Area", "GLA1", 1, "", nullptr, 1.0);
    for (const pnt_2d& corner : {pnt_2d{0, 0}, pnt_2d{10, 0}, pnt_2d{10, 10}, pnt_2d{0, 10}})
      areas.CurrentArea->AddVertex(corner);
    areas.CurrentArea->CloseArea(*sketch().CurrentPage);
  }
  // The window's active command, named after its member of the command set, and its step.
  std::string activeCommand() {
    TCommandSet& commands = form->Panel()->CommandSet();
    const std::pair<const TCommandProcessor*, const char*> named[] = {
        {commands.LineCommand.get(), "line"},       {commands.PolylineCommand.get(), "polyline"},
        {commands.PolygonCommand.get(), "polygon"}, {commands.CircleCommand.get(), "circle"},
        {commands.ZoomCommand.get(), "zoom"},       {commands.CommandBuffer.get(), "buffer"}};
    const TCommandProcessor* active = commands.ActiveCommand();
    if (!active) return "no command";
    // The parentheses build a std::string first; name and the blank are both char pointers and
    // could not be added to each other.
    for (const auto& [command, name] : named)
      if (command == active) return name + (" " + std::to_string(active->Step));
    return "another command";
  }
  // The width of the drawing's part the window shows.
  double shownWidth() {
    // Elements 2 and 0 are the right and left edges in drawing units, so a smaller result means a
    // closer view.
    const vport_tbl& viewport = *form->Panel()->CommandSet().GetZoom()->CurrentViewport;
    return viewport.window[2] - viewport.window[0];
  }
  // The titles of the shown windows besides the frame and the sketch windows.
  std::string shownWindows() {
    // Titles are joined without a separator, so a second titled window left open changes the
    // string and fails the row.
    std::string titles;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != frame && window->isVisible() && !window->windowTitle().isEmpty())
        titles += window->windowTitle().toStdString();
    return titles;
  }
  std::string settingsNow() {
    // One digit for each toggle in the order of kToggleSettings, then one for free form: "10000"
    // is Snap on and all else off.
    std::string states;
    for (const Setting<bool> key : kToggleSettings)
      states += Program().VornwinRegistry->Boolean(key) ? '1' : '0';
    return states + (Program().EnvironmentObject->FreeFormMode ? '1' : '0');
  }
  // What a row left behind taken away: its command, areas, buffer, free form and windows.
  void resetWindow() {
    TCommandSet& commands = form->Panel()->CommandSet();
    // The command and the selection go before the areas, as either may still refer to an area that
    // is about to be deleted.
    commands.Terminate();
    commands.Selection().Clear();
    TDrawableAreaList& areas = sketch().CurrentPage->AreaList;
    for (TDrawableArea* area : areas.Areas()) areas.DeleteArea(area);
    // The buffer belongs to the class and not to a window, so what one row cut or copied would
    // otherwise still be there for the next.
    TCommandBuffer::ClearBuffer();
    Program().EnvironmentObject->FreeFormMode = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != frame && window->isVisible()) window->close();
    // Carries out the deletions the closing may have posted, so the next row starts without
    // leftover windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(FrameToolbars, EachBarHoldsItsButtonsInOrder) {
  EXPECT_EQ(buttons(frame->FileToolbar()),
            (QStringList{"sbNew", "sbOpen", "sbSave", "sbPrint", "sbCut", "sbCopy", "sbPaste", "-",
                         "sbFont"}));
  EXPECT_EQ(
      buttons(FrameChild<QToolBar>(*frame, "DrawToolbar")),
      (QStringList{"sbLine", "sbMultiLine", "sbPolygon", "sbRectangle", "sbCircle", "sbArc"}));
  EXPECT_EQ(buttons(FrameChild<QToolBar>(*frame, "OptionsToolbar")),
            (QStringList{"sbSnap", "sbOrtho", "sbGeoSnap", "FilterButton", "GridButton"}));
  EXPECT_EQ(FrameChild<QToolBar>(*frame, "PageToolbar")->windowTitle(), "Page Indicator");
  EXPECT_EQ(FrameChild<QDockWidget>(*frame, "PaletteToolbar")->windowTitle(), "Palette");
  // All five may be up at once: no group makes one of them down.
  for (QAction* toggle : FrameChild<QToolBar>(*frame, "OptionsToolbar")->actions()) {
    toggle->setChecked(false);
    EXPECT_EQ(toggle->actionGroup(), nullptr);
  }

  const char* rows[][2] = {{"sbDefine", "sbFreeFormCmdPal"},
                           {"sbRescale", "sbCurve"},
                           {"sbIcons", "sbText"},
                           {"sbLinestyle", "sbFill"},
                           {"sbZoomIn", "sbZoomOut"},
                           {"sbMove", "sbMoveArea"},
                           {"sbRotateSketch", "sbRotate"},
                           {"sbClone", "sbViewCalcs"},
                           {"sbPageLayout", "sbConfiguration"},
                           {"sbRefreshScreen", "sbHelpIndex"}};
  // Ten rows of two buttons; the exact count catches a button that is in the palette but not in
  // the table.
  EXPECT_EQ(FrameChild<QDockWidget>(*frame, "PaletteToolbar")->findChildren<QToolButton*>().size(),
            20);
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 2; ++column) {
      const QToolButton* button = paletteButton(rows[row][column]);
      ASSERT_NE(button, nullptr) << rows[row][column];
      EXPECT_EQ(button->size(), QSize(40, 40));
      // Cells are 40 pixels square without gaps: sbZoomOut, in row 4 and column 1, belongs at (40,
      // 160).
      EXPECT_EQ(button->pos(), QPoint(40 * column, 40 * row)) << rows[row][column];
    }
}

// Every button shows a glyph of its own, drawn at the screen's density, grey when
// disabled; the bars keep their glyph sizes.
TEST_F(FrameToolbars, EveryButtonShowsItsOwnDrawnGlyph) {
  std::vector<std::pair<QString, QIcon>> glyphs;
  for (QToolBar* bar : {frame->FileToolbar(), FrameChild<QToolBar>(*frame, "DrawToolbar"),
                        FrameChild<QToolBar>(*frame, "OptionsToolbar"),
                        FrameChild<QToolBar>(*frame, "PageToolbar")}) {
    EXPECT_EQ(bar->iconSize(), QSize(24, 24));
    for (QAction* action : bar->actions()) {
      // Entries without a name carry no glyph to check, so only named actions go on.
      if (action->isSeparator() || action->objectName().isEmpty()) continue;
      // widgetForAction() gives the tool button the bar made for the action, which is where the
      // button style is kept.
      const auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
      ASSERT_NE(button, nullptr) << action->objectName().toStdString();
      EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
      glyphs.emplace_back(action->objectName(), action->icon());
    }
  }
  for (const QToolButton* button :
       FrameChild<QDockWidget>(*frame, "PaletteToolbar")->findChildren<QToolButton*>()) {
    EXPECT_EQ(button->iconSize(), QSize(32, 32));
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    glyphs.emplace_back(button->objectName(), button->icon());
  }
  // The bars give 21: eight on File, six on Draw, five on Options and two on Page. The palette
  // adds its 20. A button skipped by mistake would show here.
  ASSERT_EQ(glyphs.size(), 21u + 20u);

  std::vector<QImage> seen;
  for (const auto& [name, icon] : glyphs) {
    SCOPED_TRACE(name.toStdString());
    const QImage single = icon.pixmap(QSize(24, 24), 1.0).toImage();
    // At a ratio of 2.0 the same 24x24 logical size takes 48x48 pixels, and a QImage reports its
    // size in pixels.
    const QImage dense = icon.pixmap(QSize(24, 24), 2.0).toImage();
    ASSERT_EQ(single.size(), QSize(24, 24));
    ASSERT_EQ(dense.size(), QSize(48, 48));
    // Counts the pixels more than about half opaque. Over 30 of the 576 are required, so an empty
    // or nearly empty icon fails.
    int inked = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) inked += qAlpha(single.pixel(x, y)) > 128;
    EXPECT_GT(inked, 30);
    // Drawn anew for the dense screen, not the small glyph blown up.
    EXPECT_NE(dense.convertToFormat(QImage::Format_ARGB32),
              single.scaled(48, 48).convertToFormat(QImage::Format_ARGB32));
    // Each glyph is compared by its pixels with all those before it, so every pair is compared
    // once and two buttons cannot share a picture.
    for (const QImage& other : seen) EXPECT_NE(single, other);
    seen.push_back(single);
    const QImage disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
    bool grey = true;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const QRgb pixel = disabled.pixel(x, y);
        // A fully transparent pixel passes whatever colour it stores, as it is not seen. Any other
        // must have equal red, green and blue.
        grey = grey && (qAlpha(pixel) == 0 ||
                        (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)));
      }
    EXPECT_TRUE(grey);
  }
}

// Each forwarding button does what its sketch window item does; without a window, nothing.
TEST_F(FrameToolbars, ForwardingButtonsRunTheSketchWindowsHandlers) {
  struct Row {
    const char* button;
    // The title of the modal dialog or the text of the box the click brings up, else
    // what the probe reads after it.
    const char* effect;
    // Asked only with a window open and only when the click brought up neither a dialog nor a box.
    std::function<std::string()> probe = {};
    // Runs before the click and only with a window open, since it works on that window's sketch.
    std::function<void()> prepare = {};
  };
  const auto command = [this] { return activeCommand(); };
  const auto setting = [](Setting<bool> key) {
    // The key is captured by value, because the parameter is gone by the time the returned probe
    // runs.
    return [key] { return std::string(Program().VornwinRegistry->Boolean(key) ? "on" : "off"); };
  };
  // Tells cut from copy: with one selected square, Cut leaves "0 areas, buffer" and Copy "1 areas,
  // buffer".
  const auto areasAndBuffer = [this] {
    return std::to_string(sketch().CurrentPage->AreaList.Count) + " areas, " +
           (TCommandBuffer::HasBuffer() ? "buffer" : "no buffer");
  };
  const auto selectedSquare = [this] {
    addSquare();
    form->Panel()->CommandSet().Selection().SelectAllAreas(*sketch().CurrentPage);
  };
  // Shared by two rows' steps: zoomedIn writes it before the click and zoom reads it afterwards.
  double limits = 0;
  const auto zoomedIn = [&] {
    form->Panel()->mnuZoomLimitsClick();
    limits = shownWidth();
    const vport_tbl& viewport = *form->Panel()->CommandSet().GetZoom()->CurrentViewport;
    // Half the height about the same centre narrows the shown width, so "limits" afterwards can
    // only come from the button zooming back out.
    kv_zoom_vport_center(CurrentDrawing(), 0, viewport.view_center, viewport.view_height / 2);
  };
  const auto zoom = [&] { return std::string(shownWidth() == limits ? "limits" : "zoomed"); };
  PaintCounter paints;
  UrlRecorder help(QStringLiteral("file"));
  const std::filesystem::path helpFile = root / kHelpFileName;
  std::ofstream(helpFile) << "help";
  // Points the program folder at the test's root, where the help file was just written, so the
  // help button has a file to open.
  Program().VornwinRegistry->SetText(setting::directories::ProgramDirectory, root.string() + "/");
  const auto helpOpened = [&] { return std::to_string(help.opened.size()) + " opened"; };

  // All four start off, so "on" after a click is that click's doing. The toggles are not reset
  // between rows and stay on for the pass without a window, which compares before and after
  // instead.
  for (const Setting<bool> key : kToggleSettings) Program().VornwinRegistry->SetBoolean(key, false);
  // Command rows name the command and its step, so buttons sharing a command stay apart: sbCircle
  // starts the circle command at step 2 and sbArc the same command at step 3.
  const Row rows[] = {
      {"sbLine", "line 1", command},
      {"sbMultiLine", "polyline 4", command},
      {"sbRectangle", "polygon 6", command},
      {"sbCircle", "circle 2", command},
      {"sbArc", "circle 3", command},
      {"sbCut", "0 areas, buffer", areasAndBuffer, selectedSquare},
      {"sbCopy", "1 areas, buffer", areasAndBuffer, selectedSquare},
      {"sbPaste", "buffer 3", command,
       [&] {
         // Paste needs a filled buffer, so the square is selected and copied through the sketch
         // window's own menu first.
         selectedSquare();
         form->Menus().Item("Copy3")->trigger();
       }},
      {"sbDefine", "Define Area"},
      {"sbFreeFormCmdPal", "on",
       [] { return std::string(Program().EnvironmentObject->FreeFormMode ? "on" : "off"); }},
      {"sbCurve", "Curve Properties", {}, [this] { form->OpenPolyline1Click(); }},
      {"sbIcons", "Icon Selection", [this] { return shownWindows(); }},
      {"sbText", "Text Entry", [this] { return shownWindows(); }},
      {"sbLinestyle", "No entities selected to change"},
      {"sbFill", "No available areas to fill."},
      {"sbZoomIn", "zoom 3", command},
      {"sbZoomOut", "limits", zoom, zoomedIn},
      {"sbMove", "At least one area is necessary for move sketch."},
      {"sbMoveArea", "No available areas to move."},
      {"sbRotateSketch", "At least one area is necessary for rotate sketch."},
      {"sbRotate", "No available areas to rotate."},
      {"sbClone", "No available areas to clone."},
      {"sbPageLayout", "Page Layout"},
      {"sbRefreshScreen", "redrawn",
       [&] { return std::string(paints.count > 0 ? "redrawn" : "as it was"); },
       [&] {
         // Works off paints already pending before the count goes to zero, so a repaint counted
         // later follows from the button and not from the setup.
         QApplication::processEvents();
         paints.count = 0;
         form->Panel()->installEventFilter(&paints);
       }},
      {"sbHelpIndex", "1 opened", helpOpened},
      {"sbSnap", "on", setting(setting::cad::SnapOn)},
      {"sbOrtho", "on", setting(setting::cad::OrthoOn)},
      {"sbGeoSnap", "on", setting(setting::cad::GeometricsOn)},
      {"GridButton", "on", setting(setting::cad::GridOn)},
  };
  // The pass with a window has to be first, since the second closes it for good.
  for (const bool open : {true, false}) {
    if (!open) {
      answer(IDNO);  // the rows' areas are not kept
      frame->CloseAll1Click();
      win::setMessagePresenter({});
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_TRUE(frame->Windows().SketchForms().empty());
    }
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.button) + (open ? " with a window" : " without"));
      if (open && row.prepare) row.prepare();
      win::clearRecordedMessageBoxes();
      const std::string settingsBefore = settingsNow();
      std::string shown;
      // Queued before the press because a modal dialog blocks the press in its own event loop. The
      // timer fires in that loop, notes the title and rejects the dialog, which lets the press
      // return. Without a dialog it fires in processEvents() below and finds nothing.
      QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
          shown = dialog->windowTitle().toStdString();
          static_cast<QDialog*>(dialog)->reject();
        }
      });
      press(row.button);
      // Also makes sure the timer has run while shown, which it holds by reference, still exists.
      QApplication::processEvents();
      if (const auto boxes = win::recordedMessageBoxes(); !boxes.empty()) shown = boxes[0].text;
      if (!open) {
        // Without a window a press may bring up no dialog and no box, and must leave every toggle
        // and free form as it was.
        EXPECT_EQ(shown, "");
        EXPECT_EQ(settingsNow(), settingsBefore);
        continue;
      }
      // Icon Selection and Text Entry are not modal, so the timer does not see them and the probe
      // looks for their titles instead.
      if (shown.empty() && row.probe) shown = row.probe();
      EXPECT_EQ(shown, row.effect);
      resetWindow();
    }
  }
  // The one opening comes from the pass with a window; the help button pressed without a window
  // must add none.
  EXPECT_EQ(help.opened.size(), 1u);
}

TEST_F(FrameToolbars, TogglesFollowTheirSettingsAndFilterClearsAnActiveFilter) {
  for (const bool on : {true, false}) {
    for (const Setting<bool> key : kToggleSettings) Program().VornwinRegistry->SetBoolean(key, on);
    // The settings were written directly, so the buttons catch up only through this call. Both
    // values are tried, so a button stuck in either state fails.
    frame->SetToggleButtons();
    for (QAction* button :
         {FrameChild<QAction>(*frame, "sbSnap"), FrameChild<QAction>(*frame, "sbOrtho"),
          FrameChild<QAction>(*frame, "sbGeoSnap"), FrameChild<QAction>(*frame, "GridButton")}) {
      EXPECT_EQ(button->isChecked(), on) << button->objectName().toStdString();
      EXPECT_TRUE(button->isEnabled());
    }
  }
  TSketchPage& page = *sketch().CurrentPage;
  // One active filter is enough for the click to clear. All four must be zero afterwards and the
  // button up, although triggering a checkable action flips it.
  page.IconFilter = 1;
  frame->FilterButton()->trigger();
  EXPECT_EQ(page.TextFilter + page.DimensionFilter + page.IconFilter + page.FreeFormFilter, 0);
  EXPECT_FALSE(frame->FilterButton()->isChecked());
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
  // Set before the click, because the command takes its number of sides when it starts.
  Program().VornwinRegistry->SetInteger(setting::cad::PolygonSides, 7);
  click("sbPolygon");
  TCommandSet& commands = form->Panel()->CommandSet();
  ASSERT_EQ(commands.ActiveCommand(), commands.PolygonCommand.get());
  EXPECT_EQ(commands.PolygonCommand->RubberPolygon.Sides(), 7);
}

TEST_F(FrameToolbars, PageButtonsOfferANewPageAtEitherEndAndStepBetweenPages) {
  // With a refusal each button only asks: to insert at the left end and to add at the right, and
  // the single page stays alone.
  answer(IDNO);
  click("sbPageLeft");
  click("sbPageRight");
  EXPECT_EQ(questions, (std::vector<std::string>{"Do you wish to insert a page?",
                                                 "Do you wish to add a page?"}));
  EXPECT_EQ(sketch().Pages().size(), 1u);
  answer(IDYES);
  click("sbPageRight");  // page 2 added
  click("sbPageLeft");   // back to page 1
  // The sketch is on its first page again, so this press asks once more and the yes makes it three
  // pages. The step before it had a page to go to.
  click("sbPageLeft");   // a page inserted before it
  ASSERT_EQ(sketch().Pages().size(), 3u);
  EXPECT_EQ(pageItems(), (QStringList{"Page 1", "Page 2", "Page 3"}));
  // Taken from the sketch rather than assumed, as the checks below are relative to wherever the
  // insertion left the current page.
  const std::size_t start = pageIndex();
  questions.clear();
  click("sbPageRight");
  EXPECT_EQ(pageIndex(), start + 1);
  // The field reads page and count, with pages from 1. The new index is start + 1, so the shown
  // number is start + 2: from index 0 it becomes "2:3".
  EXPECT_EQ(FrameChild<QLineEdit>(*frame, "PageEdit")->text(), QString("%1:3").arg(start + 2));
  EXPECT_TRUE(questions.empty());

  frame->StatusLine().UpdateMenuItems();
  // value(2) gives null when there is no third entry, which the ASSERT catches before the pointer
  // is used.
  QAction* third = form->Menus().Pages3()->actions().value(2);
  ASSERT_NE(third, nullptr);
  // Puts a mnemonic ampersand inside the caption. The click must still lead to the third page,
  // index 2, so the plain text "Page 3" cannot be relied on.
  third->setText(QStringLiteral("Page &3"));
  frame->PageMenuItemClick(third);
  EXPECT_EQ(pageIndex(), 2u);
  EXPECT_EQ(FrameChild<QLineEdit>(*frame, "PageEdit")->text(), "3:3");
}

TEST_F(FrameToolbars, ASurveyOnABuildingSketchGetsANewPageAndTheSiteDefineArea) {
  // Keeps hold of the first page, because the current page changes once the survey gets its own.
  TSketchPage& first = *sketch().CurrentPage;
  first.AreaList.AddArea("Area", "GLA1", 1, "", nullptr, 1.0);
  for (const pnt_2d& corner : {pnt_2d{0, 0}, pnt_2d{10, 0}, pnt_2d{10, 10}})
    first.AreaList.CurrentArea->AddVertex(corner);
  first.AreaList.CurrentArea->CloseArea(first);
  Program().VornwinRegistry->SetBoolean(setting::cad::ShowDefineAreaDialogOnStartup, true);
  std::string chosen;
  // Queued before the call, since the dialog is modal and the call does not return until it is
  // closed. The selected definition's name is read while the dialog still exists, and a missing
  // selection leaves chosen empty.
  QTimer::singleShot(0, [&] {
    if (auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget())) {
      if (dialog->SelectedDefinition()) chosen = dialog->SelectedDefinition()->Name();
      dialog->reject();
    }
  });
  frame->SelectPageAndDefineArea(true, false);
  // The page already holding a building area is not reused: a second one is added and made
  // current, hence index 1 and "2:2".
  ASSERT_EQ(sketch().Pages().size(), 2u);
  EXPECT_EQ(pageIndex(), 1u);
  EXPECT_EQ(FrameChild<QLineEdit>(*frame, "PageEdit")->text(), "2:2");
  EXPECT_EQ(pageItems(), (QStringList{"Page 1", "Page 2"}));
  EXPECT_EQ(chosen, "SITE");
}

}  // namespace
}  // namespace vorn
