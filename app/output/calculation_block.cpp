// The calculation block of one area on the calculation addendum: a formula line per
// breakdown piece, a line for the pieces beyond the rows, and the area's total.

#include <algorithm>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/output/calculation_pieces.h"
#include "app/output/page_printer.h"
#include "app/model/page_text_helpers.h"
#include "app/model/program_state.h"

namespace vorn {
namespace {

// Prints one area's calculation as text lines padded to common column widths.
// DrawBreakdownAddendum draws the frame, makes sure the area is calculated, measures all pieces,
// and only then writes the lines, adding up the total as it goes. Pieces past rowCount are merged
// into one extra row.
constexpr double kCalculationBand = 0.25;
constexpr double kLine = 0.13;
constexpr double kCalculationShadow = 0.05;
constexpr int kLeastCalculationColumnWidth = 7;

std::string codeHeading(const TDrawableArea& area) {
  TDDAList* codes = area.State.DDAList;
  const TDDA* definition = codes ? FindAreaType(*codes, area.AreaType) : nullptr;
  return definition ? definition->Name() : std::string();
}

// Existing records count as calculated. Otherwise the area is calculated here, by size alone for a
// site type that does not show its breakdown, so this must run before BreakdownRecords is read.
// Drawing can therefore change the area.
std::int32_t addendumCalculationStatus(TDrawableArea& area) {
  if (!area.BreakdownRecords.empty()) return 1;
  TDDAList* codes = area.State.DDAList;
  const TDDA* definition = codes ? FindAreaType(*codes, area.AreaType) : nullptr;
  const bool siteSizeOnly =
      definition && codes->IsInCategory(kSiteCategory, *definition) && !area.ShowSiteBreakdown;
  return siteSizeOnly ? area.CalcSize() : area.CalcBreakdown();
}

}  // namespace

void TPagePrinter::DrawBreakdownAddendum(TDrawableArea& area, std::int32_t rowCount, double x,
                                         double y, TPageExtent& extent) {
  const double width = Partner.IntegrationSending ? 3.3 : 3.5;
  // The 0.65 holds the title band, a spare row for unlisted pieces and the total. With 20 rows the
  // height is 3.25, the spare row lies at 0.3 + 2.6 = 2.9 and the total at 3.05.
  const double height = rowCount * kLine + 0.65;
  extent = {width, height};
  // A negative position asks for the size alone; extent is already set.
  if (x < 0 || y < 0 || rowCount < 1) return;

  const bool shadowed = Options & kOptionShadow;
  if (shadowed) FillGrayRect(240, x, y, width, kCalculationBand);
  drawBlockFrame({180, kCalculationShadow}, shadowed, x, y, width, height);
  DrawHorzRule(1, x, y + kCalculationBand, width);
  text(kTableText, x + 0.4, y + 0.05, 0, area.AreaName, 1);
  text(kTableText, x + 2.5, y + 0.05, 0, codeHeading(area), 1);

  double sum = 0;
  if (addendumCalculationStatus(area) == 1) {
    std::vector<PieceFigures> pieces;
    for (const BreakdownRecord& record : area.BreakdownRecords)
      pieces.push_back(FiguresOf(record.Piece));
    // Widths and prefix depend on every piece, unlisted ones too, so a full pass comes before the
    // first line is built.
    int width1 = kLeastCalculationColumnWidth, width2 = kLeastCalculationColumnWidth,
        width3 = kLeastCalculationColumnWidth;
    bool prefixed = false;
    for (const PieceFigures& piece : pieces) {
      width1 = std::max(width1, int(FixedText(piece.First, 1, DimensionDecimals).size()));
      width2 = std::max(width2, int(FixedText(piece.Second, 1, DimensionDecimals).size()));
      width3 = std::max(width3, int(FixedText(piece.Area, 1, AreaDecimals).size()));
      prefixed |= piece.Kind == BREAKDOWN_TRIANGLE || piece.Kind == BREAKDOWN_CIRCULAR_SEGMENT;
    }
    double unlistedSum = 0;
    std::int32_t unlisted = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const PieceFigures& piece = pieces[i];
      const std::string first = FixedText(piece.First, width1, DimensionDecimals);
      const std::string second = FixedText(piece.Second, width2, DimensionDecimals);
      const std::string pieceArea = FixedText(piece.Area, width3, AreaDecimals);
      std::string line;
      // The three prefixes are seven characters each, which keeps the figures after them in the
      // same columns.
      switch (piece.Kind) {
        case BREAKDOWN_FOUR_CORNER:
          line = (prefixed ? "       " : "") + first + "  x  " + second;
          break;
        case BREAKDOWN_TRIANGLE:
          line = (prefixed ? "0.5  x " : "") + first + "  x  " + second;
          break;
        case BREAKDOWN_CIRCULAR_SEGMENT:
          line = (prefixed ? "Curve  " : "") + first + "  @  " + second + "\u00B0";
          break;
        default: line = (prefixed ? "       " : "") + std::string("Irregular shape"); break;
      }
      // The degree sign takes the place of one blank, so a curve's equals sign stays in line with
      // the others.
      line += (piece.Kind == BREAKDOWN_CIRCULAR_SEGMENT ? " =  " : "  =  ") + pieceArea;
      sum += piece.Area;
      if (std::int32_t(i) < rowCount) {
        text(kSurveyText, x + 0.1, y + 0.3 + double(i) * kLine, width, line, 0);
      } else {
        unlistedSum += piece.Area;
        ++unlisted;
      }
    }
    if (unlisted > 0) {
      // Pads the count to four characters, so 12 becomes "  12".
      std::string count = std::to_string(unlisted);
      if (count.size() < 4) count.insert(0, 4 - count.size(), ' ');
      text(kSurveyText, x + 0.1, y + 0.3 + rowCount * kLine, width,
           count + " unlisted calculations =  " + FixedText(unlistedSum, width3, AreaDecimals), 0);
    }
    // Signed is applied to the total only; the lines above show each piece's area as it was
    // calculated. With any other status the sum stays 0 and only the total line is printed.
    sum = area.Signed(sum);
  }
  text(kTableText, x + 0.1, y + height - 0.2, width,
       "Area total (rounded)     = " + FixedText(sum, 10, 0), 0);
}

}  // namespace vorn
