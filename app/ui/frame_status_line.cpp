// The status bar's panels, what the commands write to them, and the page lists and page
// indicator that follow the active sketch window.

#include "app/program/program.h"
#include "app/ui/frame_status_line.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/entity_records.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/dial_panel.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Writes what the sketch commands report to the measurement panels, the prompt line and the page
// indicator. The toolbars must be built first, because the constructor copies a StatusTools whose
// pointers must all be set by then. LayOut reads the panels' current widths and places them in a
// row. Most setters write straight to a label, while UpdateMenuItems looks up the active window
// again on each call and passes the position of its page on to ShowPageIndicator.
constexpr int kStatusBarHeight = 24;

// Null when there is no active window, panel or instance block; the block's SketchFile can be null
// as well, so callers test the result.
const TSketchFile* activeSketch() {
  const TSketchForm* form = GetActiveSketchForm();
  return form && form->Panel() && form->Panel()->Instance.Block
             ? form->Panel()->Instance.Block->SketchFile
             : nullptr;
}

}  // namespace

// The status bar spans the frame below the docks; its panels are laid out by LayOut
// whenever it changes width.
FrameStatusLine::FrameStatusLine(TMainForm& frame, const StatusTools& tools)
    : frame_(frame), tools_(tools), paletteDefinition_(FreeFormDefinition()) {
  auto* bar = new QStatusBar(&frame);
  bar->setSizeGripEnabled(false);
  bar->setContentsMargins(0, 0, 0, 0);
  bottomPanel_ = new QWidget(bar);
  bottomPanel_->setObjectName(QStringLiteral("BottomPanel"));
  bottomPanel_->setFixedHeight(kStatusBarHeight);
  // The frame was designed around a small sans-serif of 8 points: in it the longest
  // prompt fits the prompt line at the designed width.
  bottomPanel_->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
  bar->addWidget(bottomPanel_, 1);
  frame.setStatusBar(bar);
  auto panel = [&](const char* name, const char* text, int width, const char* hint) {
    auto* item = new QLabel(QString::fromLatin1(text), bottomPanel_);
    item->setObjectName(QString::fromLatin1(name));
    item->setAutoFillBackground(true);
    item->setFrameShape(QFrame::Panel);
    item->setFrameShadow(QFrame::Sunken);
    item->setToolTip(QString::fromLatin1(hint));
    // Two pixels stay free above and below: y is 2 and the height 24 - 4 = 20. LayOut sets x later
    // and changes only the prompt's width.
    item->setGeometry(0, 2, width, kStatusBarHeight - 4);
    return item;
  };
  lStatus_ = panel("lStatus", "Command", 300, "");
  // The progress bar and the command line are children of the prompt label, so they cover the
  // prompt when shown and move with it; LayOut only has to resize them.
  percentMeter_ = new QProgressBar(lStatus_);
  percentMeter_->hide();
  lCommandLine_ = new QLabel(lStatus_);
  lCommandLine_->setObjectName(QStringLiteral("lCommandLine"));
  lCommandLine_->setStyleSheet(QStringLiteral("background: yellow; font-weight: bold"));
  lCommandLine_->hide();
  drawnCaption_ = panel("DrawnCaption", "Drawn", 40, "");
  northSouthP_ = panel("NorthSouthP", "", 60, "North/South Indicator");
  riseP_ = panel("RiseP", "", 60, "Rise");
  eastWestP_ = panel("EastWestP", "", 60, "East/West Indicator");
  runP_ = panel("RunP", "", 60, "Run");
  distanceP_ = panel("DistanceP", "", 70, "Run");
  surveyCallPanel_ = panel("SurveyCallPanel", "", 150, "");
  surveyCallPanel_->hide();
}

// Works from left to right, placing each panel from the one before it, so the prompt needs its
// width first. With a bar of 1000 and a summary of 100, the six panels from Drawn to distance take
// 350, the prompt gets 1000 - 450 - 43 = 507, and with maximized set the distance panel ends at
// 978.
void FrameStatusLine::LayOut(QWidget& summary, bool maximized) {
  const int width = bottomPanel_->width();
  surveyCallPanel_->move(width - surveyCallPanel_->width() - 18, surveyCallPanel_->y());
  lStatus_->move(maximized ? 3 : 1, lStatus_->y());
  int used = summary.width();
  for (const QLabel* panel : {drawnCaption_, northSouthP_, riseP_, eastWestP_, runP_, distanceP_})
    used += panel->width();
  lStatus_->resize(width - used - 43, lStatus_->height());
  percentMeter_->resize(lStatus_->width() - 2, lStatus_->height() - 2);
  lCommandLine_->resize(lStatus_->width() - 2, lStatus_->height() - 2);
  summary.move(lStatus_->x() + lStatus_->width() + 3, summary.y());
  drawnCaption_->move(summary.x() + summary.width() + 5, drawnCaption_->y());
  // 40 is the width the constructor gives the Drawn caption; change both together.
  northSouthP_->move(drawnCaption_->x() + 40, northSouthP_->y());
  riseP_->move(northSouthP_->x() + northSouthP_->width(), riseP_->y());
  eastWestP_->move(riseP_->x() + riseP_->width() + 5, eastWestP_->y());
  runP_->move(eastWestP_->x() + eastWestP_->width(), runP_->y());
  distanceP_->move(runP_->x() + runP_->width() + 5, distanceP_->y());
}

// prompt_ is a separate copy because lStatus() lets others write the label directly; Prompt()
// still returns the text set here.
void FrameStatusLine::SetPrompt(const QString& text) {
  prompt_ = text;
  lStatus_->setText(text);
}

QString FrameStatusLine::Prompt() const { return prompt_; }

QString FrameStatusLine::CommandLineText() const { return lCommandLine_->text(); }

// The text is stored even when shown is false, so CommandLineText can return text that is not on
// screen.
void FrameStatusLine::SetCommandLine(const QString& text, bool shown) {
  lCommandLine_->setText(text);
  lCommandLine_->setVisible(shown);
}

void FrameStatusLine::SetReadout(Readout readout, const QString& text) {
  // In the order of Readout.
  QLabel* const panels[] = {drawnCaption_, distanceP_, runP_,        riseP_,
                            tools_.AngleP, eastWestP_, northSouthP_, surveyCallPanel_};
  panels[static_cast<int>(readout)]->setText(text);
}

void FrameStatusLine::SetDialDegrees(double degrees) { tools_.Rosette->SetDegrees(degrees); }

void FrameStatusLine::SetIndicatorsActive(bool active) {
  auto colour = [&](QLabel* panel, bool on) {
    // Starting from the frame's palette each time lets switching off restore the normal colours
    // without remembering them.
    QPalette colours = frame_.palette();
    if (on) {
      colours.setColor(QPalette::Window, Qt::red);
      colours.setColor(QPalette::WindowText, Qt::white);
    }
    panel->setPalette(colours);
  };
  for (QLabel* panel : {tools_.AngleP, eastWestP_, northSouthP_, runP_, riseP_, distanceP_})
    colour(panel, active);
  if (!GetActiveSketchForm()) return;
  bool siteOutline = false;
  if (const TSketchFile* sketch = activeSketch(); sketch && sketch->CurrentPage) {
    const TDrawableArea* area = sketch->CurrentPage->AreaList.CurrentArea;
    const TDDA* definition =
        area && Program().DDAList ? FindAreaType(*Program().DDAList, area->AreaType) : nullptr;
    // The survey call panel turns red only for a current area of a known type, with a polyline as
    // outline, in the site or land category.
    siteOutline = definition && EntityType(area->Outline) == ENTITY_POLYLINE &&
                  (Program().DDAList->IsInCategory(kSiteCategory, *definition) ||
                   Program().DDAList->IsInCategory(kLandCategory, *definition));
  }
  colour(surveyCallPanel_, active && siteOutline);
}

// The message is sent, not posted, so the frame has handled it when this returns.
void FrameStatusLine::AreaDone() { SendMessageA(frame_.Handle(), WM_VNWAREADONE, 0, 0); }

void FrameStatusLine::SetLineToolsEnabled(bool enabled) {
  lineToolsEnabled_ = enabled;
  tools_.Line->setEnabled(enabled);
  tools_.Arc->setEnabled(enabled);
}

void FrameStatusLine::DisableLineTools() { SetLineToolsEnabled(false); }

// A live active window with a sketch updates the commands and the page lists; with no window open
// they are switched off and emptied. With windows open but no sketch to show, nothing changes.
void FrameStatusLine::UpdateMenuItems() {
  const std::vector<TSketchForm*> open = frame_.Windows().SketchForms();
  TSketchForm* form = GetActiveSketchForm();
  // A window being closed is no longer the active one.
  if (std::find(open.begin(), open.end(), form) == open.end()) form = nullptr;
  TSketchPanel* panel = form ? form->Panel() : nullptr;
  const TSketchFile* sketch =
      panel && panel->Instance.Block ? panel->Instance.Block->SketchFile : nullptr;
  if (sketch) {
    frame_.EnableFileCommands();
    frame_.mnuUpdateMenuClick();
    frame_.Assign(*form);
    const std::vector<TSketchPage*> pages = sketch->Pages();
    // A CurrentPage that is not in the list is passed on as null and 255, which shows as "None".
    const auto current = std::find(pages.begin(), pages.end(), sketch->CurrentPage);
    frame_.ShowPage(current != pages.end() ? *current : nullptr);
    ShowPageIndicator(current != pages.end() ? static_cast<int>(current - pages.begin()) : 255);
  } else if (open.empty()) {
    frame_.DisableFileCommands();
    frame_.ShowPage(nullptr);
    ShowPageIndicator(255);
  }
}

// pageIndex counts from 0, and 255 stands for no page. Index 0 in a sketch of three pages shows as
// "1:3".
void FrameStatusLine::ShowPageIndicator(int pageIndex) {
  const TSketchFile* sketch = activeSketch();
  if (pageIndex == 255 || !sketch) {
    tools_.PageEdit->setText(QStringLiteral("None"));
    return;
  }
  tools_.PageEdit->setText(QString::number(pageIndex + 1) + u':' +
                           QString::number(sketch->Pages().size()));
}

}  // namespace vorn
