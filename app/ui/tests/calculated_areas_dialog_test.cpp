// The calculated-areas dialog on a page drawn through the sketch model: the summary
// rows, the outline's texts and totals, acres, the clicks that highlight areas and
// pieces, the breakdown method, the zoom, and the frame's entry.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

#include "app/model/area_code_table.h"
#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/model/sketch_page.h"
#include "app/model/unit_tables.h"
#include "app/ui/calculated_areas_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/ui/surface_widget.h"
#include "platform/ui/window.h"

namespace vorn {
namespace {

// Loads the calculated-areas dialog from a page of known rectangles and reads its list, outline,
// totals panel and drawing back as text or pixels. Tests draw with rectangle() first and then call
// open(), because the dialog takes its content from the sketch when it is loaded. line() and
// click() find an outline entry by the start of its text and act on it as a user's click would.
// Selections and the breakdown method land on the page and its areas, where the tests look for
// them.
class CalculatedAreasTest : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    page = sketch().CurrentPage;
    CurrentPageScope::MakeCurrent(page);
  }
  void TearDown() override {
    // The dialog was loaded from the fixture's form, so it goes before the form does.
    dialog.reset();
    SketchWindowFixture::TearDown();
  }
  // A closed rectangle with its lower left corner at (x, 0).
  TDrawableArea* rectangle(const std::string& code, const std::string& name, double x, double width,
                           double height, std::uint8_t sign = 1) {
    // Sign 1 adds the area to the totals; sign 0 makes it count as negative.
    page->AreaList.AddArea(name, code, sign, "", nullptr, 1.0);
    TDrawableArea* area = page->AreaList.CurrentArea;
    for (const pnt_2d& point :
         std::vector<pnt_2d>{{x, 0}, {x + width, 0}, {x + width, height}, {x, height}})
      area->AddVertex(point);
    area->CloseArea(*page);
    page->AreaList.CurrentArea = nullptr;
    return area;
  }
  // May be called several times in one test; each call replaces the dialog by a newly loaded one.
  TCalculatedAreasDialog& open() {
    dialog = std::make_unique<TCalculatedAreasDialog>();
    dialog->LoadFromSketch(form);
    return *dialog;
  }
  // Searches all levels and returns the first entry that starts with the text, or null. The text
  // must therefore be long enough to tell entries apart.
  QTreeWidgetItem* line(const QString& start) const {
    const QList<QTreeWidgetItem*> found =
        dialog->TreeView1->findItems(start, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  QStringList lines() const {
    QStringList texts;
    // The iterator visits a parent before its children, so the first text is the root's.
    for (QTreeWidgetItemIterator it(dialog->TreeView1); *it; ++it) texts << (*it)->text(0);
    return texts;
  }
  void click(QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    // Making the item current does not stand for a click, so the handler is called directly
    // afterwards.
    dialog->TreeView1->setCurrentItem(item);
    dialog->TreeView1Click();
  }
  // Maps a point of the sketch to a pixel through the page's screen context and reads the colour
  // there from the panel's surface.
  QRgb panelPixel(const pnt_2d& world) const {
    POINT device{};
    ConvertFromPnt2D(page->ScreenContext, world, device);
    return ui::Window::fromHandle(dialog->MyPanel1->hwnd())
        ->surface()
        ->pixels()
        .pixel(device.x, device.y);
  }

  TSketchPage* page = nullptr;
  std::unique_ptr<TCalculatedAreasDialog> dialog;
};

// A definition's multiplier for one test.
class MultiplierScope {
 public:
  // Holds a reference to the program's own definition, so the change is seen everywhere. The code
  // must be in the table, as the lookup's result is dereferenced. definition_ is declared before
  // kept_, and so is bound before the old value is read from it.
  MultiplierScope(const std::string& code, double multiplier)
      : definition_(*FindAreaType(*Program().DDAList, code)), kept_(definition_.Multiplier) {
    definition_.Multiplier = multiplier;
  }
  // Runs however the test ends, so a failed assertion cannot leave the multiplier changed for
  // later tests.
  ~MultiplierScope() { definition_.Multiplier = kept_; }

 private:
  TDDA& definition_;
  double kept_;
};

TEST_F(CalculatedAreasTest, TwoLivingAreasListTheirSizesAndTheCodeTotal) {
  rectangle("GLA1", "First Floor", 0, 40, 25);
  rectangle("GLA1", "Second Floor", 50, 25, 20);
  TCalculatedAreasDialog& shown = open();

  EXPECT_EQ(shown.windowTitle(), "Calculated Area Summary/Breakdown");
  QTreeWidgetItem* header = shown.ListView1->headerItem();
  ASSERT_EQ(shown.ListView1->columnCount(), 4);
  EXPECT_EQ(QStringList({header->text(0), header->text(1), header->text(2), header->text(3)}),
            QStringList({"Code", "Area Name", "Net Size", "Net Total"}));
  EXPECT_EQ(shown.ListView1->columnWidth(1), 122);
  EXPECT_EQ(shown.ListView1->columnWidth(2), 75);
  EXPECT_EQ(shown.ListView1->columnWidth(3), 90);
  ASSERT_EQ(shown.ListView1->topLevelItemCount(), 2);
  QTreeWidgetItem* first = shown.ListView1->topLevelItem(0);
  QTreeWidgetItem* last = shown.ListView1->topLevelItem(1);
  EXPECT_EQ(first->text(0), "GLA1");
  EXPECT_EQ(first->text(1), "First Floor");
  EXPECT_EQ(first->text(2).trimmed(), "1000.00");
  EXPECT_EQ(first->textAlignment(2), int(Qt::AlignRight));
  EXPECT_EQ(first->text(3), "") << "the code's total stands on its last row";
  EXPECT_EQ(last->text(3).trimmed(), "1500.00");
  EXPECT_EQ(shown.ListView1->currentItem(), first);

  const QStringList texts = lines();
  EXPECT_EQ(texts.front(), "Sketch Breakdown Details");
  // 40 x 25 = 1000 and 25 x 20 = 500, together 1500.
  EXPECT_TRUE(texts.contains("GLA1  =  1500.00"));
  EXPECT_TRUE(texts.contains("First Floor    =  1000.00"));
  EXPECT_TRUE(texts.contains("Second Floor   =   500.00"));
  EXPECT_TRUE(texts.contains("Total Livable  Area = 1500.00"));
  // The perimeters are 2 x 65 = 130 and 2 x 45 = 90, together 220.
  EXPECT_TRUE(texts.contains("Total Livable  Perimeter = 220.0"));
  EXPECT_TRUE(texts.contains("Total Perimeter = 220.0"));
  EXPECT_EQ(line("Total Building"), nullptr) << "no building area, no building lines";
  // The panel shows whole figures, without the two decimals of the outline.
  EXPECT_EQ(shown.TotalsPanel->text(), "Gross Living = 1500");
}

TEST_F(CalculatedAreasTest, LivingAndBuildingTotalsShareThePanel) {
  rectangle("GLA1", "First Floor", 0, 40, 25);
  rectangle("GBA1", "First Floor", 50, 30, 20);
  open();
  EXPECT_EQ(dialog->TotalsPanel->text(), "Gross Living = 1000         Gross Building = 600");
  EXPECT_TRUE(lines().contains("Total Building Area = 600.00"));
  // Only the building area counts here: 2 x (30 + 20) = 100.
  EXPECT_TRUE(lines().contains("Total Building  Perimeter = 100.0"));
}

TEST_F(CalculatedAreasTest, NeitherLivingNorBuildingAreasShowNoTotalLines) {
  rectangle("GAR", "Garage", 0, 20, 20);
  open();
  EXPECT_EQ(line("Total Livable"), nullptr);
  EXPECT_EQ(line("Total Building"), nullptr);
  EXPECT_EQ(dialog->TotalsPanel->text(), "");
  // The area is still listed with its code's total, 20 x 20 = 400; only the living and building
  // totals are missing.
  EXPECT_NE(line("GAR   =   400.00"), nullptr);
}

TEST_F(CalculatedAreasTest, ARectangleShowsItsPieceArithmeticAndPerimeter) {
  rectangle("GLA1", "First Floor", 0, 40, 30);
  open();
  QTreeWidgetItem* area = line("First Floor");
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->childCount(), 2);
  // Drawn 40 wide and 30 high, the piece is listed as 30 x 40. The perimeter, 2 x 70 = 140,
  // follows the pieces as the last child.
  EXPECT_EQ(area->child(0)->text(0), "        30.0  x  40.0  =  1200.00");
  EXPECT_EQ(area->child(1)->text(0), "Perimeter = 140.0");
  // Loading the dialog numbers the areas from 1.
  EXPECT_EQ(page->AreaList.Areas().front()->ListNumber, 1);
}

TEST_F(CalculatedAreasTest, LargeLandIsShownInAcresOfTheSketchsUnit) {
  struct Case {
    double side;
    std::int32_t unit;
    const char* areaLine;
    const char* codeLine;
    const char* listSize;
  };
  // 250 x 200 = 50000 square feet is 1.15 acres, while 40000 is less than one acre (43560) and
  // stays a plain size. The same 50000 in square metres is about 12.36 acres. In the list a star
  // marks a size given in acres.
  const Case cases[] = {
      {250, kUnitFeet, "Land           =     1.15", "LAND  =     1.15 acres", "1.15*"},
      {200, kUnitFeet, "Land           = 40000.00", "LAND  = 40000.00", "40000.00"},
      {250, kUnitMetres, "Land           =    12.36", "LAND  =    12.36 acres", "12.36*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codeLine);
    for (TDrawableArea* old : page->AreaList.Areas()) page->AreaList.DeleteArea(old);
    sketch().Measurement = c.unit;
    rectangle("LAND", "Land", 0, c.side, 200);
    open();
    EXPECT_TRUE(lines().contains(c.areaLine)) << lines().join("|").toStdString();
    EXPECT_TRUE(lines().contains(c.codeLine));
    EXPECT_TRUE(lines().contains("Error of Closure: 0.0%"));
    EXPECT_EQ(dialog->ListView1->topLevelItem(0)->text(2).trimmed(), c.listSize);
  }
}

TEST_F(CalculatedAreasTest, SignMultiplierSubtractionAndFailuresChangeTheTotals) {
  const MultiplierScope half("GAR", 0.5);
  rectangle("GLA1", "First Floor", 0, 40, 25);
  rectangle("GLA1", "Cut Out", 50, 25, 20, 0);
  TDrawableArea* storage = rectangle("GAR", "Storage", 100, 10, 10);
  // Storage is an area of its own and is also taken out of the garage, so it shows up twice: as a
  // size and as a "(Less)" line.
  rectangle("GAR", "Garage", 120, 20, 20)->SubtractFromPtr = storage;
  open();
  const QStringList texts = lines();
  EXPECT_TRUE(texts.contains("Cut Out        =  -500.00"));
  // 1000 for the floor less 500 for the cut-out.
  EXPECT_TRUE(texts.contains("GLA1  =   500.00"));
  EXPECT_TRUE(texts.contains("Storage        =    50.00")) << "half of 100";
  EXPECT_TRUE(texts.contains("Garage         =   150.00")) << "(400 - 100) halved";
  // The deduction is listed before the multiplier: the full 100, not 50.
  EXPECT_TRUE(texts.contains("(Less)  Storage       =  -100.00"));
  // The code's total adds the halved sizes: 50 + 150 = 200.
  EXPECT_TRUE(texts.contains("GAR   =   200.00"));
}

TEST_F(CalculatedAreasTest, AnAreaThatCannotBeComputedIsInvalidAndLeftOutOfTheTotals) {
  page->AreaList.AddArea("Broken", "GLA1", 1, "", nullptr, 1.0);
  // One corner encloses nothing, and the outline is never closed, so no size can be computed.
  page->AreaList.CurrentArea->AddVertex({0, 0});
  page->AreaList.CurrentArea = nullptr;
  open();
  const QStringList texts = lines();
  EXPECT_TRUE(texts.contains("Broken          = Invalid"));
  // The broken area is the only living one, so the total lines say Invalid too and the panel stays
  // empty.
  EXPECT_TRUE(texts.contains("Total Livable  Area =  Invalid"));
  EXPECT_TRUE(texts.contains("Total Livable  Perimeter =  Invalid"));
  EXPECT_EQ(dialog->TotalsPanel->text(), "");
}

TEST_F(CalculatedAreasTest, APageWithoutAreasShowsTheRootAlone) {
  open();
  EXPECT_EQ(lines(), QStringList{"Sketch Breakdown Details"});
  EXPECT_EQ(dialog->ListView1->topLevelItemCount(), 0);
}

TEST_F(CalculatedAreasTest, ClicksSelectTheAreaAndHighlightThePiece) {
  rectangle("GAR", "Garage", 0, 20, 20);
  TDrawableArea* floor = rectangle("GLA1", "First Floor", 40, 40, 30);
  open();
  dialog->MyPanel1->resize(4000, 4000);
  // The middle of the floor, which spans 40 to 80 across and 0 to 30 up, well away from the lines
  // and from the garage.
  const pnt_2d inside{60, 15};

  click(line("First Floor"));
  EXPECT_EQ(page->SelectedArea, 2) << "position 1 plus 1";
  EXPECT_EQ(floor->SelectedPiece, 0);
  // Selecting a whole area does not fill it; the yellow appears only once a piece is clicked.
  EXPECT_NE(panelPixel(inside), qRgb(255, 255, 0));

  // The garage's piece line starts with 20.0, so this start finds the floor's piece.
  click(line("        30.0"));
  EXPECT_EQ(page->SelectedArea, 2);
  EXPECT_EQ(floor->SelectedPiece, 1);
  EXPECT_EQ(panelPixel(inside), qRgb(255, 255, 0)) << "the piece in the highlight colour";

  click(line("Sketch Breakdown Details"));
  // 0 stands for no selected area, which is why positions are stored plus 1. Clicking the root
  // clears area, piece and breakdown together.
  EXPECT_EQ(page->SelectedArea, 0);
  EXPECT_EQ(floor->SelectedPiece, 0);
  EXPECT_FALSE(floor->ShowBreakdown);
}

TEST_F(CalculatedAreasTest, AlternateMethodStaysWithTheAreaAfterClosing) {
  TDrawableArea* floor = rectangle("GLA1", "First Floor", 0, 40, 30);
  open();
  // The method applies to the selected area, so the area is clicked before the menu item is
  // triggered.
  click(line("First Floor"));
  dialog->BreakdownMethodAlternate1->trigger();
  EXPECT_TRUE(dialog->BreakdownMethodAlternate1->isChecked());
  EXPECT_FALSE(dialog->BreakdownMethodStandard1->isChecked());
  EXPECT_NE(line("        30.0  x  40.0  =  1200.00"), nullptr) << "the outline is rebuilt";
  dialog.reset();
  // Read after the dialog is gone: the choice is kept in the area itself, with 2 for the alternate
  // method.
  EXPECT_EQ(floor->CalcType, 2);
}

TEST_F(CalculatedAreasTest, ZoomEscapeAndTheEmptyToggle) {
  rectangle("GLA1", "First Floor", 0, 40, 30);
  open();
  // The zoom step depends on the viewport's size, which is settled only once the dialog is shown
  // and its events have run.
  dialog->show();
  QApplication::processEvents();
  const QSize client = dialog->ScrollBox1->viewport()->size();
  const int step = dialog->ZoomStep();
  // The step is 30 times the viewport's width over height, rounded: at 400 by 300 it would be 40.
  EXPECT_EQ(step, int(std::lround(double(client.width()) / client.height() * 30)));
  const QSize before = dialog->MyPanel1->size();
  dialog->ViewZoomIn1->trigger();
  EXPECT_EQ(dialog->MyPanel1->size(), before + QSize(step, step));
  // The first step out undoes the step in; the second would shrink the panel further and is held
  // at the scroll box's size.
  dialog->ViewZoomOut1->trigger();
  dialog->ViewZoomOut1->trigger();
  EXPECT_EQ(dialog->MyPanel1->size(), client.expandedTo(before)) << "never below the scroll box";

  const QStringList outline = lines();
  // The toggle must neither change the outline nor close the dialog.
  dialog->BreakdownToggleItem1->trigger();
  EXPECT_EQ(lines(), outline);
  EXPECT_TRUE(dialog->isVisible());

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(dialog.get(), &escape);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CalculatedAreasTest, TheFrameOpensTheDialogForTheWindow) {
  rectangle("GLA1", "First Floor", 0, 40, 25);
  QString title, total;
  // Queued before the dialog opens, because the call below returns only after it closes. The timer
  // fires inside the dialog's own event loop, copies the texts and closes it. If no such dialog is
  // active, both strings stay empty and the checks fail.
  QTimer::singleShot(0, [&] {
    auto* shown = dynamic_cast<TCalculatedAreasDialog*>(QApplication::activeModalWidget());
    if (!shown) return;
    title = shown->windowTitle();
    total = shown->TotalsPanel->text();
    shown->reject();
  });
  frame->Dialogs().ShowCalculatedAreas(*form);
  EXPECT_EQ(title, "Calculated Area Summary/Breakdown");
  EXPECT_EQ(total, "Gross Living = 1000");
}

}  // namespace
}  // namespace vorn
