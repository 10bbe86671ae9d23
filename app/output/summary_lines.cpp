// The texts of the area summary and the area breakdown: every area of a page, or of the
// whole sketch, in the order of the area code table, with running totals per code and
// the living and building totals.

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_area.h"
#include "app/model/label_helpers.h"
#include "app/model/number_text.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/output/calculation_pieces.h"
#include "app/output/page_printer.h"
#include "app/model/page_text_helpers.h"
#include "app/model/unit_tables.h"

namespace vorn {
namespace {

constexpr int kSizeWidth = 8;
constexpr int kLeastSummaryColumnWidth = 7;

// These categories can show their sizes in acres, and their pieces are calculated only when the
// area asks for it.
bool isAcreageCategory(int category) {
  return category == kLandCategory || category == kSiteCategory;
}

// The calculation status of the area, calculating it again when it keeps no pieces.
std::int32_t calculationStatus(TDrawableArea& area, int category, bool withPieces) {
  // Kept pieces count as a good status, 1, even when the caller wants no pieces.
  if (!area.BreakdownRecords.empty()) return 1;
  if ((isAcreageCategory(category) && !area.ShowSiteBreakdown) || !withPieces)
    return area.CalcSize();
  return area.CalcBreakdown();
}

// The triangle and segment marks match the HasStarredItems and HasDegreeItems flags that
// BuildSummaryLines sets.
std::string kindMark(std::int32_t kind) {
  switch (kind) {
    case BREAKDOWN_FOUR_CORNER: return " ";
    case BREAKDOWN_TRIANGLE: return "*";
    case BREAKDOWN_CIRCULAR_SEGMENT: return "\u00B0";
    default: return "!";
  }
}

}  // namespace

// Picks the two figures to print by the piece's kind. A kind not listed keeps zeros for both, but
// still carries its area.
PieceFigures FiguresOf(const BreakdownPiece& piece) {
  PieceFigures figures{piece.kind, 0, 0, piece.area};
  switch (piece.kind) {
    case BREAKDOWN_FOUR_CORNER:
      figures.First = piece.geometry.four_corner.longest_side;
      figures.Second = piece.geometry.four_corner.adjoining_side;
      break;
    case BREAKDOWN_TRIANGLE:
      figures.First = piece.geometry.triangle.height;
      figures.Second = piece.geometry.triangle.base;
      break;
    case BREAKDOWN_CIRCULAR_SEGMENT:
      figures.First = ArcLengthOfBulge(piece.geometry.segment.chord, piece.geometry.segment.bulge);
      figures.Second = BulgeToIncludedAngle(piece.geometry.segment.bulge);
      break;
    default: break;
  }
  return figures;
}

// Walks the areas twice: the first pass calculates them and finds the column widths, the second
// writes texts padded to those widths. SummaryLines gets exactly four texts per area, which
// DrawAreaSummary relies on when it steps through them.
void TPagePrinter::BuildSummaryLines(bool allPages, bool wholeNumbers, bool withBreakdownLines) {
  LivingTotal = BuildingTotal = 0;
  // The decimals are members that the formatting below reads, so the whole-number setting is
  // temporary and the old values are put back at the end.
  const std::int32_t dimensionDecimals = DimensionDecimals, areaDecimals = AreaDecimals;
  if (wholeNumbers) DimensionDecimals = AreaDecimals = 0;
  SummaryLines.clear();
  LessLines.clear();
  BreakdownLines.clear();

  // The walk attaches one page after another, which would otherwise leave the printer on the last
  // one.
  TSketchPage* const attached = Page;
  std::vector<TSketchPage*> pages;
  if (allPages) {
    if (TSketchFile* sketch = sketchFile()) pages = sketch->Pages();
  } else if (Page) {
    pages.push_back(Page);
  }
  // Each area of the pages in the table's order, with its list, its category and the
  // number of its code's group: a code on each page is a group of its own.
  using AreaVisit = std::function<void(std::size_t, TDrawableAreaList&, TDrawableArea&, int)>;
  const auto forEachArea = [&](const AreaVisit& visit) {
    std::size_t group = 0;
    for (TSketchPage* page : pages) {
      AttachPage(page);
      TDrawableAreaList& list = page->AreaList;
      const std::vector<TDrawableArea*> areas = list.Areas();
      if (areas.empty() || !State.DDAList) continue;
      ForEachDefinitionInOrder(*State.DDAList, [&](const TDDA& code, int category) {
        if (category == kNonCalculatedCategory) return;
        // The number also advances for codes without areas, so groups may skip numbers but never
        // share one. It restarts with each walk and its first value is 1.
        ++group;
        for (TDrawableArea* area : areas)
          if (area->AreaType == code.Name()) visit(group, list, *area, category);
      });
    }
  };

  HasStarredItems = HasDegreeItems = false;
  int width1 = 0, width2 = 0, width3 = 0;
  forEachArea([&](std::size_t, TDrawableAreaList&, TDrawableArea& area, int category) {
    if (calculationStatus(area, category, withBreakdownLines) != 1) return;
    for (const BreakdownRecord& record : area.BreakdownRecords) {
      const PieceFigures piece = FiguresOf(record.Piece);
      // The flags are set before the category test, so the pieces of a site area count for them
      // too, though they get no breakdown lines.
      HasStarredItems |= piece.Kind == BREAKDOWN_TRIANGLE;
      HasDegreeItems |= piece.Kind == BREAKDOWN_CIRCULAR_SEGMENT;
      if (category > kBuildingCategory) continue;
      // The text's own length is measured here: "12.50" asks for 5 columns, which the minimum
      // below raises to 7.
      width1 = std::max(width1, int(FixedText(piece.First, 1, DimensionDecimals).size()));
      width2 = std::max(width2, int(FixedText(piece.Second, 1, DimensionDecimals).size()));
      width3 = std::max(width3, int(FixedText(area.Signed(piece.Area), 1, AreaDecimals).size()));
    }
  });
  width1 = std::max(width1, kLeastSummaryColumnWidth);
  width2 = std::max(width2, kLeastSummaryColumnWidth);
  width3 = std::max(width3, kLeastSummaryColumnWidth);
  // The member is one byte; without the limit a width of 300 would wrap to 44.
  BreakdownWidth = std::uint8_t(std::min(width3, 255));

  const TSketchFile* sketch = sketchFile();
  const double acre = SquareUnitsPerAcre(sketch ? sketch->Measurement : kUnitFeet);
  // The setting counts acres and the limit square units: in feet, 0.5 gives 0.5 * 43560 = 21780.
  const double acreLimit = State.VornwinRegistry->Real(setting::cad::Threshhold) * acre;
  // Zero matches no group, so the first area visited opens one.
  std::size_t currentGroup = 0;
  double runningTotal = 0;
  bool groupOpen = false;
  forEachArea([&](std::size_t group, TDrawableAreaList& list, TDrawableArea& area, int category) {
    if (group != currentGroup) {
      currentGroup = group;
      runningTotal = 0;
      groupOpen = false;
    }
    const bool complete = list.IsAreaFinished(&area);
    // An unfinished area opens its group from its own row on. Sizes of 100, unfinished and 50 give
    // the totals "100", "Open" and "Open".
    groupOpen |= !complete;
    SummaryLines.push_back(area.AreaType);
    SummaryLines.push_back(area.AreaName);
    if (calculationStatus(area, category, withBreakdownLines) != 1) {
      // Two texts are still added to keep four per area, and the return leaves every total
      // unchanged.
      SummaryLines.push_back("Invalid");
      SummaryLines.push_back("");
      return;
    }
    if (const TArea* cut = area.SubtractFromPtr) {
      LessLines.push_back("(Less)  " + cut->AreaName);
      // The sign is turned, so a SqFt of 120 reads -120.00, with two decimals whatever
      // AreaDecimals says.
      LessLines.push_back(FixedText(-cut->SqFt, 1, 2));
    }
    if (complete && withBreakdownLines && category <= kBuildingCategory) {
      for (const BreakdownRecord& record : area.BreakdownRecords) {
        const PieceFigures piece = FiguresOf(record.Piece);
        BreakdownLines.push_back(area.AreaName);
        // The blank after the first and third figures fills the column that the kind mark takes
        // after the second.
        BreakdownLines.push_back(FixedText(std::fabs(piece.First), width1, DimensionDecimals) +
                                 " ");
        BreakdownLines.push_back(FixedText(piece.Second, width2, DimensionDecimals) +
                                 kindMark(piece.Kind));
        BreakdownLines.push_back(FixedText(area.Signed(piece.Area), width3, kFigureDecimals) + " ");
      }
    }
    // An unfinished area adds nothing to its group or to the living and building totals.
    const double size = complete ? area.NetSize() : 0;
    if (size != 0) runningTotal += size;
    // Size and running total are tested apart: with a limit of 21780, two areas of 15000 stay in
    // square feet while their total of 30000 becomes 0.69 acres. DrawAreaSummary looks for the "*"
    // added here.
    const auto sizeText = [&](double value) {
      if (isAcreageCategory(category) && std::fabs(value) > acreLimit)
        return FixedText(value / acre, kSizeWidth, AreaDecimals) + "*";
      return FixedText(value, kSizeWidth, AreaDecimals);
    };
    SummaryLines.push_back(complete ? sizeText(size) : "Open");
    SummaryLines.push_back(groupOpen ? "Open" : sizeText(runningTotal));
    // Unrounded sizes are summed over all visited pages; rounding waits until the block is drawn.
    if (category == kLivingCategory) LivingTotal += size;
    if (category == kBuildingCategory) BuildingTotal += size;
  });

  AttachPage(attached);
  DimensionDecimals = dimensionDecimals;
  AreaDecimals = areaDecimals;
}

}  // namespace vorn
