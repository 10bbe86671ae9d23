// The frame's toolbars and tool windows: File, Draw, Options, the command palette, the
// page indicator and the rosette. Most buttons forward to the active sketch window's
// handler of the same purpose, so that a button and its menu item behave alike.

#include <QAction>
#include <algorithm>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/dial_panel.h"
#include "app/sketch/polygon_command.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/ui/button_glyphs.h"
#include "app/ui/help.h"
#include "app/ui/main_form.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Builds the frame's bars and docks and returns the controls that the status line writes to in a
// StatusTools. Apart from Help Index, a table entry names a menu item; a click passes that name to
// forward, which triggers the item in the live sketch window. Files, polygon, filter, font and
// page turning have handlers in the frame itself. The toggles take their down state from the
// settings after a click and in SetToggleButtons, except Filter, which follows the current page.
struct ToolButton {
  const char* name;
  const char* hint;
  // The object name of the sketch window's menu item whose handler the button runs.
  const char* item;
};

// The third string has to match the menu item's object name; forward does nothing when the lookup
// finds no item.
const ToolButton kEditButtons[] = {
    {"sbCut", "Cut", "Cut1"}, {"sbCopy", "Copy", "Copy3"}, {"sbPaste", "Paste", "Paste1"}};
// Stands alone so that buildToolbars can return its action in StatusTools; the same goes for Arc.
const ToolButton kLineButton{"sbLine", "Line", "Line1"};
const ToolButton kMultiLineButton{"sbMultiLine", "Multi-Line", "OpenPolyline1"};
const ToolButton kShapeButtons[] = {{"sbRectangle", "Rectangle", "Rectangle1"},
                                    {"sbCircle", "Circle", "Circle1"}};
const ToolButton kArcButton{"sbArc", "Arc", "Arc1"};

// The palette's buttons, two to a row from the top; Help Index has a behaviour of its own.
const ToolButton kPaletteButtons[] = {
    {"sbDefine", "Define an area", "DefineArea1"},
    {"sbFreeFormCmdPal", "Draw free form lines", "FreeFormOn1"},
    {"sbRescale", "Rescale the drawing", "RescaleDrawing1"},
    {"sbCurve", "Define a curve", "Curve1"},
    {"sbIcons", "Place an icon", "Icons1"},
    {"sbText", "Place a label", "Text1"},
    {"sbLinestyle", "Change linestyles", "LineAttributes1"},
    {"sbFill", "Fill an area", "FillArea1"},
    {"sbZoomIn", "Zoom in a window", "Window2"},
    {"sbZoomOut", "Unzoom all", "PrintableArea2"},
    {"sbMove", "Move the sketch", "MoveSketch1"},
    {"sbMoveArea", "Move an Area", "MoveArea1"},
    {"sbRotateSketch", "Rotate the sketch", "RotateSketch1"},
    {"sbRotate", "Rotate an area", "RotateArea1"},
    {"sbClone", "Clone an area", "CloneArea1"},
    {"sbViewCalcs", "View area calculations", "CalculatedAreas1"},
    {"sbPageLayout", "Change the page layout", "PageLayout1"},
    {"sbConfiguration", "Modify Vorn configuration", "Configuration1"},
    {"sbRefreshScreen", "Refresh the display", "RefreshScreen1"},
    {"sbHelpIndex", "View the help index", nullptr},
};

// The Options toggles that run a sketch window's item and are down exactly when their
// setting is on.
struct SettingToggle {
  ToolButton button;
  Setting<bool> setting;
};
// Snap, Ortho and Align, in the order of the frame's buttons.
const SettingToggle kSnapToggles[] = {
    {{"sbSnap", "Snap", "ToGrid1"}, setting::cad::SnapOn},
    {{"sbOrtho", "Ortho", "To4590Degrees1"}, setting::cad::OrthoOn},
    {{"sbGeoSnap", "Align", "GeometricAlignOn1"}, setting::cad::GeometricsOn}};
const SettingToggle kGridToggle{{"GridButton", "Grid", "Grid1"}, setting::cad::GridOn};

// A 32-pixel glyph in a 40-pixel button leaves 4 pixels on each side. The palette's width is also
// derived from the button size.
constexpr int kPaletteButtonSize = 40;
constexpr int kPaletteGlyphSize = 32;
constexpr int kGlyphSize = 24;
constexpr int kRosetteSize = 80;

TSketchPanel* activePanel() {
  TSketchForm* form = GetActiveSketchForm();
  return form ? form->Panel() : nullptr;
}

// Accepts a null panel, so the result of activePanel can be passed in untested.
TSketchPage* currentPage(TSketchPanel* panel) {
  return panel && panel->Instance.Block && panel->Instance.Block->SketchFile
             ? panel->Instance.Block->SketchFile->CurrentPage
             : nullptr;
}

}  // namespace

// Without a live sketch window, or when its menu has no such item, the click has no effect. The
// window is looked up at the time of the click, so one button serves whichever sketch is active.
void TMainForm::forward(const char* item) {
  // The item runs its handler as a click on it would.
  if (TSketchForm* form = windows_->LiveSketchForm())
    if (QAction* action = form->Menus().Item(item)) action->trigger();
}

// No button: Tools, Center Sketch of the active window.
void TMainForm::sbCenterClick() { forward("Center2"); }

// Buttons appear in the order of the calls below. Their Qt parents own the widgets and actions
// made here, so the pointers in StatusTools are borrowed and must not be deleted by whoever
// receives them.
StatusTools TMainForm::buildToolbars() {
  StatusTools tools;
  auto toolbar = [&](const char* name, const char* caption, Qt::ToolBarArea area) {
    auto* bar = new QToolBar(QString::fromLatin1(caption), this);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(QSize(kGlyphSize, kGlyphSize));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(area, bar);
    return bar;
  };
  auto button = [&](QToolBar* bar, const char* name, const char* hint, auto&& click) {
    QAction* action = bar->addAction(QString::fromLatin1(hint));
    action->setObjectName(QString::fromLatin1(name));
    // The glyph is looked up by object name, so the name must be set first.
    action->setIcon(ButtonGlyph(action->objectName()));
    action->setToolTip(QString::fromLatin1(hint));
    action->setStatusTip(QString::fromLatin1(hint));
    connect(action, &QAction::triggered, this, click);
    return action;
  };
  // Records an action as one that needs a sketch and hands it back, so the call can wrap the
  // creation. New, Open, Font and the Options toggles are left out.
  auto sketchCommand = [&](QAction* action) {
    sketchOnlyCommands_.push_back(action);
    return action;
  };

  auto forwarding = [&](QToolBar* bar, const ToolButton& entry) {
    return button(bar, entry.name, entry.hint, [this, item = entry.item] { forward(item); });
  };

  fileToolbar_ = toolbar("FileToolbar", "File", Qt::LeftToolBarArea);
  button(fileToolbar_, "sbNew", "New", [this] { mnuNewClick(); });
  button(fileToolbar_, "sbOpen", "Open", [this] { mnuOpenClick(); });
  sketchCommand(button(fileToolbar_, "sbSave", "Save", [this] { mnuSaveClick(); }));
  sketchCommand(button(fileToolbar_, "sbPrint", "Print", [this] { mnuPrintClick(); }));
  for (const ToolButton& entry : kEditButtons) sketchCommand(forwarding(fileToolbar_, entry));
  fileToolbar_->addSeparator();
  button(fileToolbar_, "sbFont", "Font", [this] { sbFontClick(); });

  drawToolbar_ = toolbar("DrawToolbar", "Draw", Qt::LeftToolBarArea);
  tools.Line = sketchCommand(forwarding(drawToolbar_, kLineButton));
  sketchCommand(forwarding(drawToolbar_, kMultiLineButton));
  sketchCommand(button(drawToolbar_, "sbPolygon", "Polygon", [this] { sbPolygonClick(); }));
  for (const ToolButton& entry : kShapeButtons) sketchCommand(forwarding(drawToolbar_, entry));
  tools.Arc = sketchCommand(forwarding(drawToolbar_, kArcButton));

  optionsToolbar_ = toolbar("OptionsToolbar", "Options", Qt::LeftToolBarArea);
  auto toggle = [&](const char* name, const char* caption, auto&& click) {
    QAction* action = button(optionsToolbar_, name, caption, click);
    // A checkable action flips its own state on a click before it emits triggered, so the handlers
    // have to set the final state.
    action->setCheckable(true);
    return action;
  };
  // The button follows the setting also when no sketch window took the click.
  auto settingToggle = [&](const SettingToggle& entry) {
    QAction* action = toggle(entry.button.name, entry.button.hint,
                             [this, item = entry.button.item] { forward(item); });
    // Slots run in the order they were connected: forward acts first, then this one reads the
    // setting. With Snap off and no sketch window, the click presses the button, forward does
    // nothing, SettingOn gives false and the button comes up again. setChecked does not emit
    // triggered, so there is no loop.
    connect(action, &QAction::triggered, this,
            [action, setting = entry.setting] { action->setChecked(SettingOn(setting)); });
    return action;
  };
  sbSnap_ = settingToggle(kSnapToggles[0]);
  sbOrtho_ = settingToggle(kSnapToggles[1]);
  sbGeoSnap_ = settingToggle(kSnapToggles[2]);
  // Filter has no setting behind it; FilterButtonClick sets its state from the current page.
  filterButton_ = toggle("FilterButton", "Filter", [this] { FilterButtonClick(); });
  gridButton_ = settingToggle(kGridToggle);

  // Added before the rosette, the palette is placed above it in the right dock area.
  buildPalette();

  pageToolbar_ = toolbar("PageToolbar", "Page Indicator", Qt::RightToolBarArea);
  sketchCommand(button(pageToolbar_, "sbPageLeft", "<", [this] { sbPageLeftClick(); }));
  sketchCommand(button(pageToolbar_, "sbPageRight", ">", [this] { sbPageRightClick(); }));
  pageToolbar_->addWidget(new QLabel(QStringLiteral("Page # of #"), pageToolbar_));
  tools.PageEdit = new QLineEdit(QStringLiteral("1:1"), pageToolbar_);
  tools.PageEdit->setObjectName(QStringLiteral("PageEdit"));
  tools.PageEdit->setReadOnly(true);
  // Without focus the box cannot draw typed keys away from the sketch window.
  tools.PageEdit->setFocusPolicy(Qt::NoFocus);
  tools.PageEdit->setFixedWidth(60);
  pageToolbar_->addWidget(tools.PageEdit);

  windowToolbarsRosette1_ = new QDockWidget(this);
  windowToolbarsRosette1_->setObjectName(QStringLiteral("WindowToolbarsRosette1"));
  auto* rosette = new QWidget(windowToolbarsRosette1_);
  auto* column = new QVBoxLayout(rosette);
  column->addWidget(new QLabel(QStringLiteral("Angle"), rosette));
  tools.Rosette = new TDialPanel(rosette);
  tools.Rosette->setObjectName(QStringLiteral("Rosette"));
  // The dial keeps its designed size however tall the dock grows.
  tools.Rosette->setFixedSize(kRosetteSize, kRosetteSize);
  column->addWidget(tools.Rosette);
  tools.AngleP = new QLabel(rosette);
  tools.AngleP->setObjectName(QStringLiteral("AngleP"));
  // The label fills its background with the palette's Window colour only with this on;
  // SetIndicatorsActive needs it to show red.
  tools.AngleP->setAutoFillBackground(true);
  column->addWidget(tools.AngleP);
  // The stretch takes the spare height, so caption, dial and angle stay together at the top.
  column->addStretch();
  windowToolbarsRosette1_->setWidget(rosette);
  addDockWidget(Qt::RightDockWidgetArea, windowToolbarsRosette1_);
  return tools;
}

void TMainForm::buildPalette() {
  paletteToolbar_ = new QDockWidget(QStringLiteral("Palette"), this);
  paletteToolbar_->setObjectName(QStringLiteral("PaletteToolbar"));
  auto* scroll = new QScrollArea(paletteToolbar_);
  auto* buttons = new QWidget(scroll);
  auto* grid = new QGridLayout(buttons);
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  int index = 0;
  for (const ToolButton& entry : kPaletteButtons) {
    auto* button = new QToolButton(buttons);
    button->setObjectName(QString::fromLatin1(entry.name));
    button->setToolTip(QString::fromLatin1(entry.hint));
    button->setStatusTip(QString::fromLatin1(entry.hint));
    button->setText(QString::fromLatin1(entry.hint));
    button->setIcon(ButtonGlyph(button->objectName()));
    button->setIconSize(QSize(kPaletteGlyphSize, kPaletteGlyphSize));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(kPaletteButtonSize, kPaletteButtonSize);
    // A null item marks Help Index, which opens the help itself, but only while a sketch window is
    // live.
    if (entry.item)
      connect(button, &QToolButton::clicked, this, [this, item = entry.item] { forward(item); });
    else
      connect(button, &QToolButton::clicked, this, [this] {
        if (windows_->LiveSketchForm()) ShowHelpContext(1000000);
      });
    // Two buttons to a row: index 5 goes to row 2, column 1, and the 20 entries fill 10 rows.
    grid->addWidget(button, index / 2, index % 2);
    ++index;
  }
  // Has to follow the filling of the grid: the scroll area gives the widget its size hint at this
  // call and, not being set resizable, does not fit it again later.
  scroll->setWidget(buttons);
  // A click on a button would give the keys to the scroll area: typed lengths and Esc
  // belong to the sketch window.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Two columns of 40 plus the vertical scroll bar, so that the bar covers no button; a bar 16
  // wide gives 96.
  scroll->setFixedWidth(2 * kPaletteButtonSize + scroll->verticalScrollBar()->sizeHint().width());
  paletteToolbar_->setWidget(scroll);
  addDockWidget(Qt::RightDockWidgetArea, paletteToolbar_);
}

// setChecked does not emit triggered, so bringing the buttons in line with the settings runs no
// menu item. Filter is not touched, as its state belongs to the page.
void TMainForm::SetToggleButtons() {
  QAction* const snaps[] = {sbSnap_, sbOrtho_, sbGeoSnap_};
  // snaps and kSnapToggles are paired by index, so both must keep the same order.
  for (std::size_t index = 0; index < std::size(snaps); ++index) {
    snaps[index]->setEnabled(true);
    snaps[index]->setChecked(SettingOn(kSnapToggles[index].setting));
  }
  gridButton_->setChecked(SettingOn(kGridToggle.setting));
}

// Calls the polygon command directly instead of a menu item. The number of sides comes from the
// settings, or is 5 when there is no registry object.
void TMainForm::sbPolygonClick() {
  Handled("Virovir.TMainForm.sbPolygonClick", [&] {
    if (TSketchPanel* panel = activePanel())
      if (TPolygonCommand* polygon = panel->CommandSet().GetPolygon())
        polygon->Polygon(Program().VornwinRegistry
                             ? Program().VornwinRegistry->Integer(setting::cad::PolygonSides)
                             : 5);
  });
}

// While the page has an active filter, a click clears all four filters and refreshes the screen;
// otherwise it runs the sketch window's Filter item. Either way the last step sets the button from
// the page's state, which undoes the flip Qt made on the click. Without a page the button comes
// up.
void TMainForm::FilterButtonClick() {
  Handled("Virovir.TMainForm.FilterButtonClick", [&] {
    TSketchPage* page = currentPage(activePanel());
    if (page && page->FilterActive()) {
      page->TextFilter = page->DimensionFilter = page->IconFilter = page->FreeFormFilter = 0;
      GetActiveSketchForm()->RefreshScreen2Click();
    } else {
      forward("Filter1");
    }
    filterButton_->setChecked(page && page->FilterActive());
  });
}

// The button is not among the sketch-only commands, so it can be clicked with no window open. That
// case, an empty selection and a selection without text all end in the same message.
void TMainForm::sbFontClick() {
  Handled("Virovir.TMainForm.sbFontClick", [&] {
    TSketchPanel* panel = activePanel();
    TSelection* selection = panel ? &panel->CommandSet().Selection() : nullptr;
    if (selection && selection->Count() > 0 && selection->HasText())
      selection->ChangeTextFont();
    else
      MessageBoxA(Handle(), "No text selected.", "Text Error", MB_OK | MB_ICONINFORMATION);
  });
}

}  // namespace vorn
