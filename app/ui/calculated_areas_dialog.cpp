// The calculated-areas dialog: the summary rows come from the page printer, the outline
// is built here from the page's areas in the order of the area code table.

#include "app/ui/calculated_areas_dialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/model/advise.h"
#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/label_helpers.h"
#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/model/unit_tables.h"
#include "app/output/page_printer.h"
#include "app/model/page_text_helpers.h"
#include "app/dialogs/screen_fit.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/surface_widget.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

constexpr int kAreaLineLevel = 3;
constexpr int kUnderAreaLevel = 4;
constexpr int kCodeTotalWidth = 8;

// Pads on the right and never cuts: "AB" at width 5 gets three spaces, while a longer text comes
// back whole and pushes the rest of its line to the right.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

bool isLandCategory(int category) { return category == kLandCategory || category == kSiteCategory; }

// A LAND or SITE area is broken down only when it was made to show its breakdown.
bool isBrokenDown(const TDrawableArea& area) {
  // Without a definition list, or with a code the list does not hold, land stays false and the
  // area counts as broken down.
  TDDA* definition = Program().DDAList ? FindAreaType(*Program().DDAList, area.AreaType) : nullptr;
  const bool land = definition && (Program().DDAList->IsInCategory(kLandCategory, *definition) ||
                                   Program().DDAList->IsInCategory(kSiteCategory, *definition));
  return !land || area.ShowSiteBreakdown;
}

// The two numbers a piece line shows before its area: a rectangle's second side and
// its first, a triangle's height and base, an arc's length and included angle.
struct PieceNumbers {
  double First = 0, Second = 0;
};

// measurePieceWidths sizes the columns from this pair and BuildOutline prints it in the same
// order, so both must keep going through here. The adjoining side and the height lose their sign
// for display; the other numbers pass as they are.
PieceNumbers numbersOf(const BreakdownPiece& piece) {
  switch (piece.kind) {
    case BREAKDOWN_FOUR_CORNER:
      return {std::fabs(piece.geometry.four_corner.adjoining_side),
              piece.geometry.four_corner.longest_side};
    case BREAKDOWN_TRIANGLE:
      return {std::fabs(piece.geometry.triangle.height), piece.geometry.triangle.base};
    case BREAKDOWN_CIRCULAR_SEGMENT:
      return {ArcLengthOfBulge(piece.geometry.segment.chord, piece.geometry.segment.bulge),
              BulgeToIncludedAngle(piece.geometry.segment.bulge)};
    // Any other kind gives two zeros; BuildOutline writes no line for it but still adds its area
    // to the net.
    default: return {};
  }
}

int levelOf(const QTreeWidgetItem* item) {
  int level = 1;
  for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) ++level;
  return level;
}

void appendText(QTreeWidgetItem* item, const std::string& text) {
  item->setText(0, item->text(0) + QString::fromStdString(text));
}

// The hourglass while the outline is built, restored on every way out.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  // Qt keeps override cursors on a stack, so a copy would restore once more than was set.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The panel's device context, mapped as the view says, for the time of one drawing.
class PanelDc {
 public:
  explicit PanelDc(ui::SurfaceWidget& panel) : panel_(panel), dc_(GetDC(panel.hwnd())) {}
  ~PanelDc() {
    // The context is handed back before the repaint is requested, so a PanelDc should live in a
    // block no longer than its drawing.
    ReleaseDC(panel_.hwnd(), dc_);
    panel_.update();
  }
  // A copy would release the same device context twice.
  PanelDc(const PanelDc&) = delete;
  PanelDc& operator=(const PanelDc&) = delete;
  HDC get() const { return dc_; }

 private:
  ui::SurfaceWidget& panel_;
  HDC dc_;
};

}  // namespace

TCalculatedAreasDialog::TCalculatedAreasDialog(QWidget* parent)
    : QDialog(parent),
      TreeView1(new QTreeWidget(this)),
      ListView1(new QTreeWidget(this)),
      TotalsPanel(new QLabel(this)),
      ScrollBox1(new QScrollArea(this)),
      MyPanel1(new ui::SurfaceWidget) {
  setWindowTitle("Calculated Area Summary/Breakdown");
  auto* menus = new QMenuBar(this);
  QMenu* breakdown = menus->addMenu("&Breakdown");
  BreakdownToggleItem1 = breakdown->addAction("&Toggle Item");
  QMenu* method = breakdown->addMenu("&Method");
  BreakdownMethodStandard1 = method->addAction("&Standard");
  BreakdownMethodAlternate1 = method->addAction("&Alternate");
  // The two actions share no action group, so nothing in Qt makes them exclusive; setMethod sets
  // both marks on every click.
  BreakdownMethodStandard1->setCheckable(true);
  BreakdownMethodAlternate1->setCheckable(true);
  BreakdownMethodStandard1->setChecked(true);
  QAction* exit = breakdown->addAction("E&xit");
  QMenu* view = menus->addMenu("&View");
  ViewExpandAll1 = view->addAction("E&xpand All");
  ViewNormal1 = view->addAction("&Normal");
  ViewZoomIn1 = view->addAction("Zoom &In");
  ViewZoomOut1 = view->addAction("Zoom &Out");

  auto* toolbar = new QToolBar("Zoom", this);
  CloseDialog = toolbar->addAction("Close");
  toolbar->addAction(ViewZoomIn1);
  toolbar->addAction(ViewZoomOut1);

  TreeView1->setHeaderHidden(true);
  ListView1->setRootIsDecorated(false);
  // The panel is created without a parent; the scroll area takes ownership of it here.
  ScrollBox1->setWidget(MyPanel1);
  MyPanel1->platformWindow().setPaintHandler([this] { MyPanel1Paint(); });

  auto* summary = new QWidget(this);
  auto* summaryLayout = new QVBoxLayout(summary);
  summaryLayout->setContentsMargins(0, 0, 0, 0);
  summaryLayout->addWidget(ListView1);
  summaryLayout->addWidget(TotalsPanel);
  auto* right = new QSplitter(Qt::Vertical, this);
  right->addWidget(summary);
  right->addWidget(ScrollBox1);
  right->setStretchFactor(0, 45);
  right->setStretchFactor(1, 55);
  auto* panes = new QSplitter(Qt::Horizontal, this);
  panes->addWidget(TreeView1);
  panes->addWidget(right);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menus);
  layout->addWidget(toolbar);
  layout->addWidget(panes, 1);
  layout->addWidget(new QStatusBar(this));

  // The handler ignores the signal's arguments and reads the tree's current item. Moving through
  // the outline with the arrow keys sends no click and so leaves the drawing alone.
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
  connect(BreakdownToggleItem1, &QAction::triggered, this, [this] { BreakdownToggleItem1Click(); });
  connect(BreakdownMethodStandard1, &QAction::triggered, this,
          [this] { BreakdownMethodStandard1Click(); });
  connect(BreakdownMethodAlternate1, &QAction::triggered, this,
          [this] { BreakdownMethodAlternate1Click(); });
  connect(exit, &QAction::triggered, this, [this] { CloseDialogClick(); });
  connect(CloseDialog, &QAction::triggered, this, [this] { CloseDialogClick(); });
  connect(ViewExpandAll1, &QAction::triggered, this, [this] { ViewExpandAll1Click(); });
  connect(ViewNormal1, &QAction::triggered, this, [this] { ViewNormal1Click(); });
  connect(ViewZoomIn1, &QAction::triggered, this, [this] { ViewZoomIn1Click(); });
  connect(ViewZoomOut1, &QAction::triggered, this, [this] { ViewZoomOut1Click(); });

  SizeWithinScreen(*this, QSize(760, 520));
  FormCreate();
}

// The list's columns and the decimal counts of the numbers.
void TCalculatedAreasDialog::FormCreate() {
  ListView1->setHeaderLabels({"Code", "Area Name", "Net Size", "Net Total"});
  ListView1->setColumnWidth(1, 122);
  ListView1->setColumnWidth(2, 75);
  ListView1->setColumnWidth(3, 90);
  ListView1->headerItem()->setTextAlignment(2, Qt::AlignRight);
  ListView1->headerItem()->setTextAlignment(3, Qt::AlignRight);
  LengthDecimals = Program().VornwinRegistry->Integer(setting::survey::SurveyUnitOfPrecision);
  // An area is a product of two lengths and so gets twice their decimals, up to four: 1 gives 2, 2
  // gives 4, and 3 still gives 4.
  AreaDecimals = std::min(2 * LengthDecimals, 4);
}

void TCalculatedAreasDialog::CloseDialogClick() { accept(); }

TCalculatedAreasDialog::~TCalculatedAreasDialog() = default;

void TCalculatedAreasDialog::LoadFromSketch(SketchWindow* window) {
  WindowInstance* instance = window ? window->Instance() : nullptr;
  TSketchFile* sketch = instance && instance->Block ? instance->Block->SketchFile : nullptr;
  // Leaving here keeps page_ null and the dialog empty; painting and outline clicks test page_
  // before they touch the page.
  if (!sketch || !sketch->CurrentPage) return;
  page_ = sketch->CurrentPage;
  unit_ = sketch->Measurement;
  {
    // The block ends the printer and this page scope before BuildOutline opens a scope of its own.
    const CurrentPageScope scope(page_);
    TPagePrinter printer(nullptr, sketch->FormId, sketch->State);
    printer.AttachSketch(*window);
    printer.BuildSummaryLines(false, false, false);
    const std::vector<std::string>& lines = printer.SummaryLines;
    ListView1->clear();
    // Each row is four strings in a run: code, area name, net size and the code's total. The row +
    // 3 test drops an incomplete group at the end.
    for (std::size_t row = 0; row + 3 < lines.size(); row += 4) {
      // The total appears only on the last of neighbouring rows with one code. With codes A, A, B
      // at 0, 4 and 8, row 0 finds A again at 4 and stays blank, while rows 4 and 8 show theirs.
      const bool codeGoesOn = row + 4 < lines.size() && lines[row + 4] == lines[row];
      auto* item = new QTreeWidgetItem(ListView1);
      for (int column = 0; column < 3; ++column)
        item->setText(column, QString::fromStdString(lines[row + std::size_t(column)]));
      if (!codeGoesOn) item->setText(3, QString::fromStdString(lines[row + 3]));
      item->setTextAlignment(2, Qt::AlignRight);
      item->setTextAlignment(3, Qt::AlignRight);
    }
  }
  if (ListView1->topLevelItemCount() > 0) ListView1->setCurrentItem(ListView1->topLevelItem(0));
  BuildOutline();
  TreeView1->expandAll();
}

// The tree owns the new item, but the item stores only the record's bare address. The record must
// therefore sit in records_ for as long as the item exists. Without a record the data stays unset,
// which recordOf turns into null.
QTreeWidgetItem* TCalculatedAreasDialog::addLine(QTreeWidgetItem* parent, const std::string& text,
                                                 const ItemRecord* record) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
  item->setText(0, QString::fromStdString(text));
  if (record) item->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(record)));
  return item;
}

const TCalculatedAreasDialog::ItemRecord* TCalculatedAreasDialog::recordOf(
    const QTreeWidgetItem* item) const {
  const QVariant data = item->data(0, Qt::UserRole);
  return data.isValid() ? reinterpret_cast<const ItemRecord*>(data.value<quintptr>()) : nullptr;
}

// The order of this list matters: a record's Position is an index into it, and the page's selected
// area is that index plus one.
std::vector<TDrawableArea*> TCalculatedAreasDialog::pageAreas() const {
  return page_ ? page_->AreaList.Areas() : std::vector<TDrawableArea*>{};
}

// Finds the longest text of each column over all broken-down areas of the page, so that piece
// lines align across areas and codes. With one decimal, lengths of 9.5 and 120.0 make the column
// five characters wide.
TCalculatedAreasDialog::PieceWidths TCalculatedAreasDialog::measurePieceWidths() {
  PieceWidths widths;
  for (TDrawableArea* area : pageAreas()) {
    if (!isBrokenDown(*area)) continue;
    // Widths are needed before the first line is written, so a missing breakdown is worked out
    // here; BuildOutline then reuses the records.
    if (area->BreakdownRecords.empty()) area->CalcBreakdown();
    for (const BreakdownRecord& record : area->BreakdownRecords) {
      const PieceNumbers numbers = numbersOf(record.Piece);
      const auto widest = [](int& width, double value, int decimals) {
        width = std::max(width, int(FixedText(value, 1, decimals).size()));
      };
      widest(widths.Length, numbers.First, LengthDecimals);
      widest(widths.Second, numbers.Second, LengthDecimals);
      widest(widths.Area, record.Piece.area, AreaDecimals);
    }
  }
  return widths;
}

// Rebuilds the whole outline: measure the columns, drop the old lines, put the total lines at the
// top, let addCode add each code with its areas and sum them, then let finishTotals complete or
// remove the total lines.
void TCalculatedAreasDialog::BuildOutline() {
  const WaitCursor hourglass;
  const CurrentPageScope scope(page_);
  const PieceWidths widths = measurePieceWidths();
  // The items go first because they hold addresses into records_, and highlighted_ points there as
  // well, so all three are reset together.
  TreeView1->clear();
  records_.clear();
  highlighted_ = nullptr;
  TotalsPanel->clear();

  QTreeWidgetItem* root = addLine(nullptr, "Sketch Breakdown Details");
  QTreeWidgetItem* livingArea = addLine(root, "Total Livable  Area = ");
  QTreeWidgetItem* livingPerimeter = addLine(root, "Total Livable  Perimeter = ");
  QTreeWidgetItem* buildingArea = addLine(root, "Total Building Area = ");
  QTreeWidgetItem* buildingPerimeter = addLine(root, "Total Building  Perimeter = ");

  const double acre = SquareUnitsPerAcre(unit_);
  // The setting is in acres and is turned into square units to compare with areas: 0.5 at 43560
  // square feet per acre gives a limit of 21780.
  const double acreLimit = Program().VornwinRegistry->Real(setting::cad::Threshhold) * acre;
  const std::int32_t closureDecimals =
      Program().VornwinRegistry->Integer(setting::cad::SurveyDecimalPrecision);
  const std::vector<TDrawableArea*> areas = pageAreas();
  bool livingAreas = false, buildingAreas = false;
  double livingTotal = 0, livingLength = 0, buildingTotal = 0, buildingLength = 0;

  // Runs once per definition, in table order. A code with no area on the page gets no line and
  // leaves the living and building flags alone.
  const auto addCode = [&](const TDDA& definition, int category) {
    if (!FindPageAreaByCode(page_->AreaList, definition.Name())) return;
    livingAreas |= category == kLivingCategory;
    buildingAreas |= category == kBuildingCategory;
    const bool land = isLandCategory(category);
    // The bare name holds the line's place above its areas; the full text replaces it once the
    // code's total is known.
    QTreeWidgetItem* codeLine = addLine(root, definition.Name());
    QTreeWidgetItem* perimeterLine = addLine(codeLine, "Total Perimeter = ");
    double codeTotal = 0, codePerimeter = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      TDrawableArea& area = *areas[i];
      if (area.AreaType != definition.Name()) continue;
      area.ListNumber = std::int32_t(i) + 1;
      // Existing records count as a valid breakdown; only an empty list is calculated, and then
      // the returned status decides, with 1 as success.
      const std::int32_t status = area.BreakdownRecords.empty() ? area.CalcBreakdown() : 1;
      // Each record is allocated on its own, so its address stays the same while records_ grows. A
      // null Piece with number 0 stands for the area as a whole.
      records_.push_back(std::make_unique<ItemRecord>(
          ItemRecord{&area.BreakdownVertices, nullptr, std::int32_t(i), 0}));
      const ItemRecord* areaRecord = records_.back().get();
      QTreeWidgetItem* areaLine = addLine(codeLine, "", areaRecord);
      if (status != 1) {
        // An invalid area keeps its line, but the continue leaves it out of every sum, perimeters
        // included.
        areaLine->setText(0, QString::fromStdString(padded(area.AreaName, 15) + " = Invalid"));
        continue;
      }
      double net = 0;
      if (isBrokenDown(area)) {
        std::int32_t number = 0;
        for (const BreakdownRecord& record : area.BreakdownRecords) {
          // Counted before the kind is looked at, so the number stays the record's one-based place
          // in BreakdownRecords even when a kind gets no line.
          ++number;
          net += record.Piece.area;
          const PieceNumbers numbers = numbersOf(record.Piece);
          const std::string first = FixedText(numbers.First, widths.Length, LengthDecimals);
          const std::string second = FixedText(numbers.Second, widths.Second, LengthDecimals);
          const std::string size = FixedText(record.Piece.area, widths.Area, AreaDecimals);
          std::string text;
          switch (record.Piece.kind) {
            case BREAKDOWN_FOUR_CORNER:
              // The eight blanks are as wide as "0.5  x  " on triangle lines, which keeps the
              // number columns under each other.
              text = "        " + first + "  x  " + second + "  =  " + size;
              break;
            case BREAKDOWN_TRIANGLE:
              text = "0.5  x  " + first + "  x  " + second + "  =  " + size;
              break;
            case BREAKDOWN_CIRCULAR_SEGMENT:
              text = "        " + first + "  @  " + second + "\u00B0 =  " + size;
              break;
            default: continue;
          }
          // Piece points into the area's own BreakdownRecords, so this record is good only until
          // that list changes; the outline has to be rebuilt after a recalculation.
          records_.push_back(std::make_unique<ItemRecord>(
              ItemRecord{&area.BreakdownVertices, &record, std::int32_t(i), number}));
          addLine(areaLine, text, records_.back().get());
        }
      } else {
        net = area.SqFt;
      }
      const TArea* cut = area.SubtractFromPtr;
      // The cut-out comes off before the multiplier applies: 1200 less 200 at a multiplier of 0.5
      // passes 500 to Signed.
      if (cut) net -= cut->SqFt;
      // The definition's multiplier, not the area's: the list shows what the code counts.
      net = area.Signed(net * definition.Multiplier);
      codeTotal += net;
      // Only the displayed number turns into acres; the sums go on in square units. At 43560 per
      // acre and past the limit, 87120 shows as 2 while codeTotal receives 87120.
      const double shown = land && net >= acreLimit ? net / acre : net;
      areaLine->setText(0, QString::fromStdString(padded(area.AreaName, 14) + " = " +
                                                  FixedText(shown, 8, AreaDecimals)));
      // Areas of other categories count only in their own code's line, not in the page totals.
      if (category == kLivingCategory) {
        livingTotal += net;
        livingLength += area.Perimeter;
      } else if (category == kBuildingCategory) {
        buildingTotal += net;
        buildingLength += area.Perimeter;
      }
      // Perimeters are summed as they are, without the multiplier, the sign or any cut-out.
      codePerimeter += area.Perimeter;
      if (cut) {
        const std::string label = ("(Less)  " + cut->AreaName).substr(0, 28);
        // The line shows the deduction as a negative number and carries the area's record, not a
        // piece's, so clicking it selects the area with no piece highlighted.
        addLine(areaLine, padded(label, 21) + " = " + FixedText(-cut->SqFt, 8, AreaDecimals),
                areaRecord);
      }
      addLine(areaLine, "Perimeter = " + FixedText(area.Perimeter, 1, LengthDecimals), areaRecord);
      if (land)
        addLine(
            areaLine,
            "Error of Closure: " + FixedText(area.ClosureErrorPercent(), 1, closureDecimals) + "%",
            areaRecord);
    }
    // Decided on the code's sum, apart from its areas: two areas of 15000 against a limit of 21780
    // each show square units, while their total of 30000 shows acres.
    const bool acres = land && codeTotal >= acreLimit;
    codeLine->setText(0, QString::fromStdString(padded(definition.Name(), 5) + " = " +
                                                FixedText(acres ? codeTotal / acre : codeTotal,
                                                          kCodeTotalWidth, AreaDecimals) +
                                                (acres ? " acres" : "")));
    appendText(perimeterLine, FixedText(codePerimeter, 1, LengthDecimals));
  };
  // Without a definition list both flags stay false, and finishTotals removes all four total
  // lines.
  if (Program().DDAList) ForEachDefinitionInOrder(*Program().DDAList, addCode);

  QString totals;
  // Ends one pair of total lines in one of three ways: deleted when the page has no such area,
  // marked invalid when the sum is not above zero, or completed and added to the panel text.
  // Deleting a tree item also takes it out of its parent.
  const auto finishTotals = [&](bool exist, double total, double length, QTreeWidgetItem* areaLine,
                                QTreeWidgetItem* lengthLine, const char* caption) {
    if (!exist) {
      delete areaLine;
      delete lengthLine;
      return;
    }
    if (total <= 0) {
      appendText(areaLine, " Invalid");
      appendText(lengthLine, " Invalid");
      return;
    }
    appendText(areaLine, FixedText(total, 1, AreaDecimals));
    appendText(lengthLine, FixedText(length, 1, LengthDecimals));
    // The gap goes in only when the living total is already there, so a lone building total starts
    // at the left edge.
    if (!totals.isEmpty()) totals += QString(9, ' ');
    // The panel shows whole units, so 1499.6 reads 1500, while the outline keeps its decimals.
    totals += QString(caption) + QString::number(std::lround(total));
  };
  finishTotals(livingAreas, livingTotal, livingLength, livingArea, livingPerimeter,
               "Gross Living = ");
  finishTotals(buildingAreas, buildingTotal, buildingLength, buildingArea, buildingPerimeter,
               "Gross Building = ");
  TotalsPanel->setText(totals);
}

// Sets up the mapping on the given context and returns the same extents to the drawing calls. The
// window extent comes from the drawing and the viewport extent from the panel, so their ratio is
// the scale.
AreaView TCalculatedAreasDialog::panelView(HDC dc) const {
  AreaView view;
  view.Dc = dc;
  view.WindowExtX = MyPanel1->width();
  view.WindowExtY = MyPanel1->height();
  scrn_glb* screen = page_ ? page_->ScreenContext : nullptr;
  // Extents whose minimum lies past their maximum are passed over, and the panel's own size stays
  // as the window.
  if (screen && screen->extents_min.x <= screen->extents_max.x) {
    POINT corner{};
    try {
      ConvertFromPnt2D(screen, {screen->extents_max.x, screen->extents_max.y}, corner);
      // The window is twice the converted corner: with scale_ at 1, a corner at 300, 200 gives 600
      // by 400.
      view.WindowExtX = std::int32_t(std::lround(2 * corner.x * scale_));
      view.WindowExtY = std::int32_t(std::lround(2 * corner.y * scale_));
    } catch (const std::exception&) {
      // A corner out of range keeps the panel's own size.
    }
  }
  // The cap shrinks a large drawing but never enlarges a small one: a window of 600 in a panel of
  // 400 is drawn at two thirds, a window of 300 at full size.
  view.ViewportExtX = std::min(view.WindowExtX, MyPanel1->width());
  view.ViewportExtY = std::min(view.WindowExtY, MyPanel1->height());
  // The mode must be set first, since extents are ignored in the fixed modes. In isotropic mode
  // the window extent also has to precede the viewport extent, which Windows then adjusts to keep
  // both axes at one scale.
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, view.WindowExtX, view.WindowExtY, nullptr);
  SetViewportExtEx(dc, view.ViewportExtX, view.ViewportExtY, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  return view;
}

void TCalculatedAreasDialog::MyPanel1Paint() {
  const PanelDc dc(*MyPanel1);
  // The background is filled in plain pixels, so this comes before panelView changes the mapping.
  SetMapMode(dc.get(), MM_TEXT);
  RECT all{0, 0, MyPanel1->width(), MyPanel1->height()};
  FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (!page_) return;
  const CurrentPageScope scope(page_);
  page_->AreaList.DrawAllOverlays(panelView(dc.get()));
}

// Draws straight onto the panel, over what is already there. An area that is not broken down
// returns before its flag is set, so nothing of it is drawn here.
void TCalculatedAreasDialog::showArea(TDrawableArea* area) {
  if (!area) {
    AdviseMessage("No new area to display.");
    return;
  }
  if (!isBrokenDown(*area)) return;
  area->SetShowBreakdown(true);
  const PanelDc dc(*MyPanel1);
  const AreaView view = panelView(dc.get());
  area->DrawPieces(view);
  area->DrawOutline(view);
  area->DrawBreakdown(view);
}

// Takes the pointer by reference and nulls the caller's member, so shownArea_ or chosenArea_ is
// cleared along with the highlight. A null pointer does nothing.
void TCalculatedAreasDialog::unhighlight(TDrawableArea*& area) {
  if (!area) return;
  area->SetSelectedPiece(0);
  area->SetShowBreakdown(false);
  {
    const PanelDc dc(*MyPanel1);
    const AreaView view = panelView(dc.get());
    area->DrawPieces(view);
    area->DrawOutline(view);
  }
  // The comparison has to come before the null below. When shownArea_ is passed and is also the
  // chosen area, the page loses its selection but chosenArea_ stays, so the method can still be
  // switched.
  if (area == chosenArea_ && page_) page_->SetSelectedArea(0);
  area = nullptr;
}

void TCalculatedAreasDialog::TreeView1Click() {
  QTreeWidgetItem* item = TreeView1->currentItem();
  if (!item || !page_) return;
  const CurrentPageScope scope(page_);
  const ItemRecord* record = recordOf(item);
  // The root, the total lines and the code lines carry no record; a click on them clears both the
  // shown and the chosen area.
  if (!record) {
    unhighlight(shownArea_);
    unhighlight(chosenArea_);
    return;
  }
  const std::vector<TDrawableArea*> areas = pageAreas();
  // Position is checked against the page's present list before it is used as an index; the message
  // gives the clicked line's place in the tree, counting the root as 0.
  if (record->Position < 0 || record->Position >= std::ssize(areas)) {
    int index = 0;
    for (QTreeWidgetItemIterator it(TreeView1); *it && *it != item; ++it) ++index;
    AdviseMessage("Bad pointer encountered, Selected item was :" + std::to_string(index));
    return;
  }
  // The piece highlighted by the last click is redrawn unselected first, since a click on another
  // line of the same area may skip unhighlight.
  if (highlighted_ && shownArea_) {
    shownArea_->SetSelectedPiece(0);
    const PanelDc dc(*MyPanel1);
    const AreaView view = panelView(dc.get());
    shownArea_->DrawPieces(view);
    shownArea_->DrawOutline(view);
  }
  highlighted_ = nullptr;
  if (areas.empty()) return;
  TDrawableArea* area = areas[std::size_t(record->Position)];
  const int level = levelOf(item);
  if (level == kAreaLineLevel) {
    // This may clear the page's selection, so the new selection has to be set after it.
    unhighlight(shownArea_);
    chosenArea_ = area;
    page_->SetSelectedArea(record->Position + 1);
    area->SetSelectedPiece(0);
    area->SetShowBreakdown(false);
    showArea(area);
    shownArea_ = area;
  } else if (level == kUnderAreaLevel) {
    // After a click on an area line, shownArea_ can already be this area while shownChain_ still
    // belongs to another, so both are compared. unhighlight nulls shownArea_, which is why it is
    // assigned again below.
    if (shownArea_ != area || record->Chain != shownChain_) {
      const bool newChain = record->Chain != shownChain_;
      unhighlight(shownArea_);
      if (newChain) showArea(area);
      shownArea_ = area;
    }
    chosenArea_ = area;
    page_->SetSelectedArea(record->Position + 1);
    shownChain_ = record->Chain;
    // Perimeter, deduction and closure lines have no Piece and pass 0, which selects the area
    // without a piece.
    area->SetSelectedPiece(record->Piece ? record->PieceNumber : 0);
    showArea(area);
    highlighted_ = record;
  } else {
    unhighlight(shownArea_);
  }
}

// Takes 1 for standard and 2 for alternate. The marks change even when no broken-down area is
// chosen; the recalculation needs one.
void TCalculatedAreasDialog::setMethod(std::uint8_t calcType) {
  BreakdownMethodStandard1->setChecked(calcType == 1);
  BreakdownMethodAlternate1->setChecked(calcType == 2);
  if (!chosenArea_ || !isBrokenDown(*chosenArea_)) return;
  {
    const CurrentPageScope scope(page_);
    chosenArea_->SetCalcType(calcType);
    chosenArea_->CalcBreakdown();
  }
  // Must follow CalcBreakdown at once: the old lines' records point into the breakdown just
  // recalculated. chosenArea_ survives the rebuild, so the method can be switched again without
  // another click.
  BuildOutline();
  MyPanel1->platformWindow().invalidate(QRegion(MyPanel1->rect()), true);
  MyPanel1->update();
  ViewNormal1Click();
}

void TCalculatedAreasDialog::BreakdownMethodStandard1Click() { setMethod(1); }

void TCalculatedAreasDialog::BreakdownMethodAlternate1Click() { setMethod(2); }

void TCalculatedAreasDialog::ViewExpandAll1Click() { TreeView1->expandAll(); }

// Opening the root again after the collapse leaves the page totals and the code lines in view,
// with the areas folded away.
void TCalculatedAreasDialog::ViewNormal1Click() {
  TreeView1->collapseAll();
  if (QTreeWidgetItem* root = TreeView1->topLevelItem(0)) root->setExpanded(true);
}

// A square viewport gives 30 pixels and 600 by 400 gives 45; without height the step is 0, which
// also avoids the division.
int TCalculatedAreasDialog::ZoomStep() const {
  const QSize client = ScrollBox1->viewport()->size();
  if (client.height() <= 0) return 0;
  return int(std::lround(double(client.width()) / client.height() * 30));
}

// The panel never gets smaller than the viewport, so zooming out stops once it fills the scroll
// box.
void TCalculatedAreasDialog::setPanelSize(int width, int height) {
  const QSize client = ScrollBox1->viewport()->size();
  MyPanel1->resize(std::max(width, client.width()), std::max(height, client.height()));
}

// A larger panel raises the cap in panelView, so the drawing grows with it until the viewport
// reaches the window extent; beyond that only the white margin grows.
void TCalculatedAreasDialog::ViewZoomIn1Click() {
  const int step = ZoomStep();
  setPanelSize(MyPanel1->width() + step, MyPanel1->height() + step);
}

void TCalculatedAreasDialog::ViewZoomOut1Click() {
  const int step = ZoomStep();
  setPanelSize(MyPanel1->width() - step, MyPanel1->height() - step);
}

void TCalculatedAreasDialog::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(event->key())) QDialog::keyPressEvent(event);
}

// Escape ends the dialog with accept, as Close does, instead of the reject that QDialog would use.
bool TCalculatedAreasDialog::FormKeyDown(int key) {
  if (key != Qt::Key_Escape) return false;
  accept();
  return true;
}

void TCalculatedAreasDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

// Resizing the dialog also undoes any zoom, because the panel returns to the viewport's size. The
// queued call is tied to this object, so Qt drops it if the dialog is gone by then.
void TCalculatedAreasDialog::FormResize() {
  // The scroll box takes its new size once the layout has run.
  QMetaObject::invokeMethod(
      this, [this] { MyPanel1->resize(ScrollBox1->viewport()->size()); }, Qt::QueuedConnection);
}

// The dialog keeps bare pointers to the page and its areas, and lives only for this modal call.
// Without a sketch page it still opens, but empty.
void ShowCalculatedAreas(SketchWindow& window, QWidget* parent) {
  TCalculatedAreasDialog dialog(parent);
  dialog.LoadFromSketch(&window);
  dialog.exec();
}

}  // namespace vorn
