// The area calculations summary: one row per area of the summary lines, the code shown
// once per group with the group's total on its last row, then the living, building or
// site totals.

#include <optional>

#include "app/model/sketch_page.h"
#include "app/output/page_printer.h"
#include "app/model/page_text_helpers.h"

namespace vorn {
namespace {

constexpr double kSummaryWidth = 3.7;
constexpr double kSummaryBand = 0.35;
constexpr double kSummaryRow = 0.15;
constexpr double kSummaryShadow = 0.075;
// The total cell ends at 2.8 + 0.72 = 3.52, which leaves 0.18 of the 3.7 width for the acre sign.
constexpr double kTotalCell = 2.8, kTotalCellWidth = 0.72;
constexpr char kAcreSign = '*';

// The small addition lifts a sum that floating-point error left just under a half, such as
// 1234.4999999999998, before the decimals are dropped.
std::string roundedTotal(double value) { return FixedText(value + 1e-12, 9, 0); }

}  // namespace

// Splits a total such as "1.25*" so that the digits keep to the cell and the sign stands right of
// it. starred is set here but not cleared, so one flag gathers the signs of the whole block.
void TPagePrinter::drawGroupTotal(const std::string& total, double x, double y, bool& starred) {
  const std::size_t sign = total.find(kAcreSign);
  if (sign == std::string::npos) {
    text(kSurveyText, x + kTotalCell, y, kTotalCellWidth, total, 2);
    return;
  }
  text(kSurveyText, x + kTotalCell, y, kTotalCellWidth, total.substr(0, sign), 2);
  text(kSurveyText, x + kTotalCell + kTotalCellWidth, y, 0, std::string(1, kAcreSign), 1);
  starred = true;
}

// Needs BuildSummaryLines to have run: it reads that method's four texts per area and its living
// and building totals. The extent is set before anything is drawn, so a caller can ask for the
// size alone.
void TPagePrinter::DrawAreaSummary(std::int32_t lines, bool blockFlag, double x, double y,
                                   TPageExtent& extent) {
  const bool living = LivingTotal != 0, building = BuildingTotal != 0;
  // Ten lines with both totals give 1.5 + 0.35 + 0.7 = 2.55; without totals they give 1.85.
  const double height =
      lines * kSummaryRow + kSummaryBand + kSummaryBand * (int(living) + int(building));
  extent = {kSummaryWidth + kSummaryShadow, height + kSummaryShadow};
  // An x of -1 or less only measures.
  if (x <= -1.0) return;

  FillGrayRect(240, x, y, kSummaryWidth, kSummaryBand);
  drawBlockFrame({200, kSummaryShadow}, blockFlag, x, y, kSummaryWidth, height);
  DrawHorzRule(1, x, y + kSummaryBand, kSummaryWidth);
  DrawVertRule(1, x + 2.85, y + kSummaryBand, height - kSummaryBand);
  text(kTableText, x, y + 0.02, kSummaryWidth, "AREA  CALCULATIONS  SUMMARY", 0);
  text(kFieldValue, x + 0.05, y + 0.2, 0, "Code", 1);
  text(kFieldValue, x + 0.6, y + 0.2, 0, "Description", 1);
  text(kFieldValue, x + 2.7, y + 0.2, 0, "Size", 2);
  text(kFieldValue, x + 2.95, y + 0.2, 0, "Net Totals", 1);

  bool starred = false;
  const std::size_t records = SummaryLines.size() / 4;
  if (!(Options & kOptionLayoutPreview) && records > 0) {
    // With both totals the two bands add 0.7 but their texts start 0.4 above the bottom, which
    // leaves room for one more row.
    const std::int32_t limit = lines + (living && building ? 1 : 0);
    double row = y + 0.37;
    std::int32_t listed = 0;
    std::optional<double> truncatedAt;
    std::optional<std::string> previousCode, pendingTotal;
    for (std::size_t r = 0; r < records; ++r) {
      if (listed >= limit) {
        // Set only when a record is left over, so a list that just fills the limit gets no "more
        // data" note. The position is that of the last listed row.
        if (!truncatedAt) truncatedAt = row - kSummaryRow;
        continue;
      }
      const std::string& code = SummaryLines[4 * r];
      // The empty optional differs from every string, so the first row shows its code even when
      // that is blank.
      if (code != previousCode) {
        text(kSurveyText, x + 0.05, row, 0, code, 1);
        // A group's end is known only at the next code, so its total goes one row up. For rows at
        // 0.37, 0.52 and 0.67 it is drawn at 0.67 when row is already 0.82.
        if (pendingTotal) drawGroupTotal(*pendingTotal, x, row - kSummaryRow, starred);
        pendingTotal.reset();
        previousCode = code;
      }
      text(kSurveyText, x + 0.6, row, 0, SummaryLines[4 * r + 1], 1);
      const std::string& size = SummaryLines[4 * r + 2];
      const std::size_t sign = size.find(kAcreSign);
      text(kSurveyText, x + 2.7, row, 0, size.substr(0, sign), 2);
      if (sign != std::string::npos) {
        text(kSurveyText, x + 2.7, row, 0, std::string(1, kAcreSign), 1);
        starred = true;
      }
      // Each row replaces the running total, so the one left at the group's end is the group's
      // total.
      pendingTotal = SummaryLines[4 * r + 3];
      row += kSummaryRow;
      ++listed;
    }
    if (truncatedAt) {
      // The last listed row carries its group's running total as it stands, sign and all.
      text(kSurveyText, x + kTotalCell, *truncatedAt, kTotalCellWidth, *pendingTotal, 2);
      // The total above is drawn whole, not through drawGroupTotal, so its sign has to be noted
      // here.
      starred |= pendingTotal->find(kAcreSign) != std::string::npos;
      text(kSurveyText, x - 0.05, *truncatedAt + kSummaryRow, 0,
           "..............more data .............", 1);
    } else if (pendingTotal) {
      // No further code follows the last group to bring its total out.
      drawGroupTotal(*pendingTotal, x, row - kSummaryRow, starred);
    }
  }

  const auto totalLine = [&](const char* label, double at, const std::string& value) {
    text(kTableText, x + 0.5, at, 0, label, 1);
    if (living || building) text(kTableText, x + 1.8, at, 0, "(rounded)", 1);
    text(kTableText, x + kTotalCell, at, kTotalCellWidth, value, 2);
  };
  if (building) totalLine("TOTAL BUILDING", y + height - 0.2, roundedTotal(BuildingTotal));
  if (living)
    totalLine("TOTAL LIVABLE", y + height - (building ? 0.4 : 0.2), roundedTotal(LivingTotal));
  // The last text is the running total of the last record, already formatted and possibly "Open",
  // so it is not rounded again.
  if (!living && !building && Page && Page->IsSitePlanPage() && records > 0)
    totalLine("TOTAL SITE AREA", y + height - 0.2, SummaryLines.back());
  if (starred)
    text(kFieldLabel, x + 0.05, y + height + kSummaryShadow, 0,
         "* Acreage rounded to " + std::to_string(AreaDecimals) + " decimal places", 1);
}

}  // namespace vorn
