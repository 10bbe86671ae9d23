// The fill pattern dialog: three tabs of pattern panels and the fill colour.

#include "app/ui/fill_pattern_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "app/model/engine_colors.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/panel_drawing.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "display/kvattrib.h"
#include "display/kvhatch.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Offers pattern samples on three tabs and a colour list, and turns the choice into numbers for
// the caller. Three lists of numbers and names give the panels; a panel's number decides how its
// sample is painted and what GetPattern returns. The choice moves only through choose, which keeps
// one panel marked. Callers preset the dialog with SetPattern and SetColor and read it back after
// OK, which also stores the colour in the settings. The form of that colour depends on the pattern
// chosen.
constexpr int kPanelSize = 48;
constexpr int kPanelsPerRow = 6;
constexpr int kSolidPanel = 6;
constexpr int kFirstEnginePattern = 9000;
constexpr int kLastEnginePattern = 9066;
constexpr std::uint16_t kDefaultPattern = 9001;
constexpr COLORREF kChosenBackground = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

using PatternList = std::vector<std::pair<int, const char*>>;

const PatternList& basicPatterns() {
  static const PatternList list = {{9001, "Ansi31"}, {9002, "Ansi32"}, {9003, "Ansi33"},
                                   {9004, "Ansi34"}, {9005, "Ansi35"}, {9006, "Ansi36"},
                                   {9007, "Ansi37"}, {9008, "Ansi38"}};
  return list;
}

// The numbers 0 to 5 go straight to CreateHatchBrush as its hatch styles, so they must keep the
// GDI values. 6 and 7 are no GDI styles and are painted on their own paths.
const PatternList& windowsPatterns() {
  static const PatternList list = {{0, "Horizontal"}, {1, "Vertical"}, {2, "FDiagonal"},
                                   {3, "BDiagonal"},  {4, "Cross"},    {5, "DiagCross"},
                                   {6, "Solid"},      {7, "None"}};
  return list;
}

const PatternList& newPatterns() {
  static const PatternList list = [] {
    static constexpr const char* kNames[] = {
        "B816",   "B816c",  "B88",   "Brelm", "Brst",   "Conc",    "Hbone",  "Parq1",  "Rroof",
        "Rshke",  "Sand",   "Box",   "Brass", "Brick",  "Brstone", "Clay",   "Cork",   "Cross2",
        "Dash",   "Dolmit", "Dots",  "Earth", "Escher", "Flex",    "Grass",  "Grate",  "Hex",
        "Honey",  "Hound",  "Insul", "Line",  "Mudst",  "Net",     "Net3",   "Plast",  "Plasti",
        "Sacncr", "Square", "Stars", "Steel", "Swamp",  "Trans",   "Triang", "Zipzag", "Iso02",
        "Iso03",  "Iso04",  "Iso05", "Iso06", "Iso07",  "Iso08",   "Iso09",  "Iso10",  "Iso11",
        "Iso12",  "Iso13",  "Iso14", "Iso15"};
    PatternList patterns = {{kFirstEnginePattern, "Angle"}};
    // Numbers follow the order of the names: the 58 names run from 9009 to 9066, which must agree
    // with kLastEnginePattern. Moving or inserting a name would shift the number of those after
    // it.
    int number = 9009;
    for (const char* name : kNames) patterns.emplace_back(number++, name);
    return patterns;
  }();
  return list;
}

bool isEnginePattern(int tag) { return tag >= kFirstEnginePattern && tag <= kLastEnginePattern; }

bool isColorCode(std::uint32_t color) { return color <= 7 || (color >= 9000 && color <= 9007); }

// A row leads to a colour through its colour code, so the combo's rows must stay in the order
// ListIndexToColorCode expects.
COLORREF rowColor(int row) { return ColorCodeToRGB(ListIndexToColorCode(row)); }

}  // namespace

TPatternPanel::TPatternPanel(int tag, const QString& name, QWidget* parent)
    : ui::SurfaceWidget(parent), tag_(tag) {
  setObjectName(name);
  setToolTip(name);
  setFixedSize(kPanelSize, kPanelSize);
  platformWindow().setPaintHandler([this] { paintPattern(); });
}

void TPatternPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnClick) OnClick();
}

void TPatternPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnDoubleClick) OnDoubleClick();
}

// Paints in two passes: GDI fills the background and draws the text, hatch or solid samples; then,
// with the device context released, an engine pattern is drawn on top through PanelDrawing.
void TPatternPanel::paintPattern() {
  HDC dc = GetDC(hwnd());
  RECT all{0, 0, width(), height()};
  HBRUSH background = CreateSolidBrush(Chosen ? kChosenBackground : RGB(255, 255, 255));
  FillRect(dc, &all, background);
  DeleteObject(background);
  // Has to be tested before the hatch branch, which would otherwise hand 7 to CreateHatchBrush as
  // a style.
  if (tag_ == TNewFillPatternDialog::kNonePanel) {
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_CENTER);
    TextOutA(dc, width() / 2, height() / 3, "None", 4);
  } else if (!isEnginePattern(tag_)) {
    // A solid sample covers the whole background, so the yellow of a chosen panel would not be
    // seen; red marks it instead.
    HBRUSH brush = tag_ == kSolidPanel ? CreateSolidBrush(Chosen ? kRed : RGB(0, 0, 0))
                                       : CreateHatchBrush(tag_, RGB(0, 0, 0));
    // Lets the chosen or plain background show between the lines of a hatch.
    SetBkMode(dc, TRANSPARENT);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ReleaseDC(hwnd(), dc);
  if (!isEnginePattern(tag_)) return;
  PanelDrawing drawing(*this, {1, 1});
  if (!drawing) return;
  // Style and colour are set on the drawing first, as kv_fill_entity is given only the drawing and
  // the outline.
  kv_set_fillstyle(drawing.Drawing, tag_);
  kv_set_fillcolor(drawing.Drawing, 0);
  // A square of side 2 whose centre is (1, 1), the point given to PanelDrawing above.
  const pnt_3d corners[4] = {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
  entity* outline = kv_construct_polyline(drawing.Area, 1, corners, 4);
  if (!outline) return;
  entity* fill = kv_fill_entity(drawing.Drawing, outline);
  // The outline serves only to shape the fill and is removed so that the sample shows no border.
  kv_purge_entity(outline);
  drawing.Draw(fill);
}

TNewFillPatternDialog::TNewFillPatternDialog(QWidget* parent)
    : QDialog(parent),
      PageControl(new QTabWidget(this)),
      New(new QScrollArea(this)),
      FillColor(new QComboBox(this)) {
  setWindowTitle("Fill Pattern Dialog");
  Basic = addPanels(basicPatterns());
  Windows = addPanels(windowsPatterns());
  // Only this tab scrolls: its 59 panels take ten rows of six.
  New->setWidget(addPanels(newPatterns()));
  New->setWidgetResizable(true);
  PageControl->addTab(Basic, "Basic");
  PageControl->addTab(Windows, "Windows");
  PageControl->addTab(New, "New");
  for (const char* name : kColourNames) FillColor->addItem(QString::fromLatin1(name));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl);
  layout->addWidget(new QLabel("Fill Color:", this));
  layout->addWidget(FillColor);
  layout->addWidget(buttons);

  // Needs the panels, so it follows the calls to addPanels. A dialog that gets no SetPattern thus
  // starts at 9001 on the first tab.
  choose(Panel(kDefaultPattern));
  PageControl->setCurrentWidget(Basic);
}

QWidget* TNewFillPatternDialog::addPanels(
    const std::vector<std::pair<int, const char*>>& patterns) {
  auto* tab = new QWidget(this);
  auto* grid = new QGridLayout(tab);
  for (const auto& [tag, name] : patterns) {
    auto* panel = new TPatternPanel(tag, QString::fromLatin1(name), tab);
    panel->OnClick = [this, panel] { choose(panel); };
    // Nothing is chosen here, since the first press of a double click has already chosen the panel
    // through OnClick.
    panel->OnDoubleClick = [this] { accept(); };
    // The count before adding is the new panel's place: with 7 panels present the next goes to row
    // 1, column 1.
    const int index = int(grid->count());
    grid->addWidget(panel, index / kPanelsPerRow, index % kPanelsPerRow);
    // The list is for lookup only; the panels belong to their tab and are deleted with it.
    panels_.push_back(panel);
  }
  return tab;
}

TPatternPanel* TNewFillPatternDialog::Panel(int tag) const {
  for (TPatternPanel* panel : panels_)
    if (panel->Tag() == tag) return panel;
  return nullptr;
}

void TNewFillPatternDialog::choose(TPatternPanel* panel) {
  // Visits the old and the new panel, so one is cleared and the other marked. Choosing the same
  // panel again leaves it marked, and either pointer may be null.
  for (TPatternPanel* changed : {chosen_, panel}) {
    if (!changed) continue;
    changed->Chosen = changed == panel;
    changed->platformWindow().invalidate(QRegion(changed->rect()), true);
    changed->update();
  }
  chosen_ = panel;
}

void TNewFillPatternDialog::SetPattern(int pattern) {
  TPatternPanel* panel = Panel(pattern);
  // kNoPattern, 65535, has no panel either and so arrives at "None"; this makes SetPattern accept
  // whatever GetPattern returned.
  if (!panel) panel = Panel(kNonePanel);
  choose(panel);
  if (New->widget()->isAncestorOf(panel)) {
    PageControl->setCurrentWidget(New);
    New->verticalScrollBar()->setValue(panel->y());
  } else {
    PageControl->setCurrentWidget(Basic->isAncestorOf(panel) ? Basic : Windows);
  }
}

void TNewFillPatternDialog::SetColor(std::uint32_t color) {
  // Codes are tested first, so a number in their ranges is taken as a code and not as an RGB
  // value.
  if (isColorCode(color)) {
    FillColor->setCurrentIndex(ColorCodeToListIndex(std::int32_t(color)));
    return;
  }
  for (int row = 0; row < FillColor->count(); ++row) {
    if (rowColor(row) == color) {
      FillColor->setCurrentIndex(row);
      return;
    }
  }
  // No row fits, so the combo shows none and the colour is kept aside; GetColor returns it for a
  // pattern outside the engine's as long as no row is picked.
  FillColor->setCurrentIndex(-1);
  otherColor_ = color;
}

std::uint16_t TNewFillPatternDialog::GetPattern() const {
  if (!chosen_) return kDefaultPattern;
  // The panel's number 7 is internal to the dialog; callers get kNoPattern instead.
  return chosen_->Tag() == kNonePanel ? kNoPattern : std::uint16_t(chosen_->Tag());
}

std::uint32_t TNewFillPatternDialog::GetColor() const {
  const int row = FillColor->currentIndex();
  // The pattern decides the form: with row r chosen, pattern 9001 yields the row's colour code,
  // and pattern 2 or none yields its RGB value.
  if (isEnginePattern(GetPattern())) return std::uint32_t(ListIndexToColorCode(row));
  return row >= 0 ? rowColor(row) : otherColor_;
}

// Both the OK button and a double click on a panel end here, so either one stores the colour.
void TNewFillPatternDialog::accept() { RzDialogButtons1ClickOk(); }

void TNewFillPatternDialog::RzDialogButtons1ClickOk() {
  Program().VornwinRegistry->SetInteger(setting::cad::FillColor, std::int32_t(GetColor()));
  // Names the base class because the dialog's own accept would call this method again.
  QDialog::accept();
}

}  // namespace vorn
