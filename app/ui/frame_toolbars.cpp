// The frame's toolbars and tool windows: File, Draw, Options, the command palette, the
// page indicator and the rosette. Most buttons forward to the active sketch window's
// handler of the same purpose, so that a button and its menu item behave alike.

#include <QAction>
#include <algorithm>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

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
#include "app/ui/help.h"
#include "app/ui/main_form.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

using SketchHandler = void (*)(TSketchForm&);

struct ToolButton {
  const char* name;
  const char* hint;
  // None where the sketch window's handler has not been built yet.
  SketchHandler handler;
};

const ToolButton kEditButtons[] = {
    {"sbCut", "Cut", nullptr}, {"sbCopy", "Copy", nullptr}, {"sbPaste", "Paste", nullptr}};
const ToolButton kLineButton{"sbLine", "Line", nullptr};
const ToolButton kMultiLineButton{"sbMultiLine", "Multi-Line",
                                  [](TSketchForm& form) { form.OpenPolyline1Click(); }};
const ToolButton kShapeButtons[] = {{"sbRectangle", "Rectangle", nullptr},
                                    {"sbCircle", "Circle", nullptr}};
const ToolButton kArcButton{"sbArc", "Arc", nullptr};

// The palette's buttons, two to a row from the top.
const ToolButton kPaletteButtons[] = {
    {"sbDefine", "Define an area", [](TSketchForm& form) { form.DefineArea1Click(); }},
    {"sbFreeFormCmdPal", "Draw free form lines", nullptr},
    {"sbRescale", "Rescale the drawing", nullptr},
    {"sbCurve", "Define a curve", nullptr},
    {"sbIcons", "Place an icon", nullptr},
    {"sbText", "Place a label", nullptr},
    {"sbLinestyle", "Change linestyles", nullptr},
    {"sbFill", "Fill an area", nullptr},
    {"sbZoomIn", "Zoom in a window",
     [](TSketchForm& form) {
       if (form.Panel) form.Panel->mnuZoomWindowClick();
     }},
    {"sbZoomOut", "Unzoom all", nullptr},
    {"sbMove", "Move the sketch", nullptr},
    {"sbMoveArea", "Move an Area", nullptr},
    {"sbRotateSketch", "Rotate the sketch", nullptr},
    {"sbRotate", "Rotate an area", nullptr},
    {"sbClone", "Clone an area", nullptr},
    {"sbViewCalcs", "View area calculations", nullptr},
    {"sbPageLayout", "Change the page layout",
     [](TSketchForm& form) { form.PageLayout1Click(); }},
    {"sbConfiguration", "Modify Vorn configuration", nullptr},
    {"sbRefreshScreen", "Refresh the display",
     [](TSketchForm& form) { form.RefreshScreen2Click(); }},
    {"sbHelpIndex", "View the help index", [](TSketchForm&) { ShowHelpContext(1000000); }},
};

constexpr int kPaletteButtonSize = 40;
constexpr int kGlyphSize = 24;

// Until the bars have drawn glyphs, each button shows its caption's first letters in a
// glyph-sized square, so that the bars keep their designed width.
QIcon letterGlyph(const QString& caption) {
  QPixmap glyph(kGlyphSize, kGlyphSize);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(10);
  painter.setFont(font);
  painter.drawText(glyph.rect(), Qt::AlignCenter, caption.left(3));
  return QIcon(glyph);
}
constexpr int kRosetteSize = 80;

TSketchPanel* activePanel() {
  TSketchForm* form = GetActiveSketchForm();
  return form ? form->Panel : nullptr;
}

TSketchPage* currentPage(TSketchPanel* panel) {
  return panel && panel->Instance.Block && panel->Instance.Block->SketchFile
             ? panel->Instance.Block->SketchFile->CurrentPage
             : nullptr;
}

bool filterActive(const TSketchPage& page) {
  return page.TextFilter || page.DimensionFilter || page.IconFilter || page.FreeFormFilter;
}

}  // namespace

void TMainForm::forward(SketchHandler handler) {
  // A window that is closing is no longer there for the buttons.
  const std::vector<TSketchForm*> open = SketchForms();
  if (TSketchForm* form = GetActiveSketchForm();
      form && handler && std::find(open.begin(), open.end(), form) != open.end())
    handler(*form);
}

void TMainForm::buildToolbars() {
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
    action->setIcon(letterGlyph(action->text()));
    action->setToolTip(QString::fromLatin1(hint));
    action->setStatusTip(QString::fromLatin1(hint));
    connect(action, &QAction::triggered, this, click);
    return action;
  };
  auto sketchCommand = [&](QAction* action) {
    sketchOnlyCommands_.push_back(action);
    return action;
  };

  auto forwarding = [&](QToolBar* bar, const ToolButton& entry) {
    return button(bar, entry.name, entry.hint,
                  [this, handler = entry.handler] { forward(handler); });
  };

  FileToolbar = toolbar("FileToolbar", "File", Qt::LeftToolBarArea);
  button(FileToolbar, "sbNew", "New", [this] { mnuNewClick(); });
  button(FileToolbar, "sbOpen", "Open", [this] { mnuOpenClick(); });
  sketchCommand(button(FileToolbar, "sbSave", "Save", [this] { mnuSaveClick(); }));
  sketchCommand(button(FileToolbar, "sbPrint", "Print", [this] { mnuPrintClick(); }));
  for (const ToolButton& entry : kEditButtons) sketchCommand(forwarding(FileToolbar, entry));
  FileToolbar->addSeparator();
  button(FileToolbar, "sbFont", "Font", [this] { sbFontClick(); });

  DrawToolbar = toolbar("DrawToolbar", "Draw", Qt::LeftToolBarArea);
  sbLine = sketchCommand(forwarding(DrawToolbar, kLineButton));
  sketchCommand(forwarding(DrawToolbar, kMultiLineButton));
  sketchCommand(button(DrawToolbar, "sbPolygon", "Polygon", [this] { sbPolygonClick(); }));
  for (const ToolButton& entry : kShapeButtons) sketchCommand(forwarding(DrawToolbar, entry));
  sbArc = sketchCommand(forwarding(DrawToolbar, kArcButton));

  OptionsToolbar = toolbar("OptionsToolbar", "Options", Qt::LeftToolBarArea);
  auto toggle = [&](const char* name, const char* caption, auto&& click) {
    QAction* action = button(OptionsToolbar, name, caption, click);
    action->setCheckable(true);
    return action;
  };
  auto forwardingToggle = [&](const ToolButton& entry) {
    return toggle(entry.name, entry.hint, [this, handler = entry.handler] { forward(handler); });
  };
  SnapButton = forwardingToggle({"SnapButton", "Snap", nullptr});
  OrthoButton = forwardingToggle({"OrthoButton", "Ortho", nullptr});
  GeoSnapButton = forwardingToggle({"GeoSnapButton", "Align", nullptr});
  FilterButton = toggle("FilterButton", "Filter", [this] { FilterButtonClick(); });
  GridButton = toggle("GridButton", "Grid", [this] {
    GridButton->setChecked(VornwinRegistry && VornwinRegistry->Boolean("CAD", "Grid On"));
  });

  buildPalette();

  PageToolbar = toolbar("PageToolbar", "Page Indicator", Qt::RightToolBarArea);
  sketchCommand(button(PageToolbar, "sbPageLeft", "<", [this] { sbPageLeftClick(); }));
  sketchCommand(button(PageToolbar, "sbPageRight", ">", [this] { sbPageRightClick(); }));
  PageToolbar->addWidget(new QLabel(QStringLiteral("Page # of #"), PageToolbar));
  PageEdit = new QLineEdit(QStringLiteral("1:1"), PageToolbar);
  PageEdit->setObjectName(QStringLiteral("PageEdit"));
  PageEdit->setReadOnly(true);
  PageEdit->setFixedWidth(60);
  PageToolbar->addWidget(PageEdit);

  WindowToolbarsRosette1 = new QDockWidget(this);
  WindowToolbarsRosette1->setObjectName(QStringLiteral("WindowToolbarsRosette1"));
  auto* rosette = new QWidget(WindowToolbarsRosette1);
  auto* column = new QVBoxLayout(rosette);
  column->addWidget(new QLabel(QStringLiteral("Angle"), rosette));
  Rosette = new TDialPanel(rosette);
  Rosette->setObjectName(QStringLiteral("Rosette"));
  // The dial keeps its designed size however tall the dock grows.
  Rosette->setFixedSize(kRosetteSize, kRosetteSize);
  column->addWidget(Rosette);
  AngleP = new QLabel(rosette);
  AngleP->setObjectName(QStringLiteral("AngleP"));
  AngleP->setAutoFillBackground(true);
  column->addWidget(AngleP);
  column->addStretch();
  WindowToolbarsRosette1->setWidget(rosette);
  addDockWidget(Qt::RightDockWidgetArea, WindowToolbarsRosette1);
}

void TMainForm::buildPalette() {
  PaletteToolbar = new QDockWidget(QStringLiteral("Palette"), this);
  PaletteToolbar->setObjectName(QStringLiteral("PaletteToolbar"));
  auto* scroll = new QScrollArea(PaletteToolbar);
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
    button->setFixedSize(kPaletteButtonSize, kPaletteButtonSize);
    connect(button, &QToolButton::clicked, this,
            [this, handler = entry.handler] { forward(handler); });
    grid->addWidget(button, index / 2, index % 2);
    ++index;
  }
  scroll->setWidget(buttons);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedWidth(2 * kPaletteButtonSize + scroll->verticalScrollBar()->sizeHint().width());
  PaletteToolbar->setWidget(scroll);
  addDockWidget(Qt::RightDockWidgetArea, PaletteToolbar);
}

void TMainForm::SetToggleButtons() {
  const auto on = [](const char* name) {
    return VornwinRegistry && VornwinRegistry->Boolean("CAD", name);
  };
  for (const auto& [button, name] : {std::pair{SnapButton, "Snap On"},
                                     std::pair{OrthoButton, "Ortho On"},
                                     std::pair{GeoSnapButton, "Geometrics On"}}) {
    button->setEnabled(true);
    button->setChecked(on(name));
  }
  GridButton->setChecked(on("Grid On"));
}

void TMainForm::sbPolygonClick() {
  Handled("Virovir.TMainForm.sbPolygonClick", [&] {
    if (TSketchPanel* panel = activePanel())
      if (TPolygonCommand* polygon = panel->CommandSet().GetPolygon())
        polygon->Polygon(VornwinRegistry ? VornwinRegistry->Integer("CAD", "Polygon Sides") : 5);
  });
}

void TMainForm::FilterButtonClick() {
  Handled("Virovir.TMainForm.FilterButtonClick", [&] {
    TSketchPage* page = currentPage(activePanel());
    if (page && filterActive(*page)) {
      page->TextFilter = page->DimensionFilter = page->IconFilter = page->FreeFormFilter = 0;
      GetActiveSketchForm()->RefreshScreen2Click();
    }
    // The filter dialog comes with the sketch window's Options menu.
    FilterButton->setChecked(page && filterActive(*page));
  });
}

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
