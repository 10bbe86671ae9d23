// Beside the summary, the area breakdown (every piece of the living and building areas
// with its dimensions and area, the subtracted area, the pieces that did not fit and the
// total of all), or the sketch's comment table in its three columns.

#include <charconv>
#include <optional>

#include "app/model/advise.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_window.h"
#include "app/output/page_printer.h"
#include "app/model/page_text_helpers.h"

namespace vorn {
namespace {

// Prints the printer object's breakdown texts, or the sketch's comments, as a shaded and framed
// table. DrawAreaBreakdown reads BreakdownLines as records of four texts (name, two dimensions,
// area), hands pieces to drawBreakdownPiece until the lines run out, and folds the rest into one
// row above the total. The Has flags and the living and building totals must be set beforehand,
// since they decide the row prefixes and the title.
constexpr double kBreakdownWidth = 2.85;
constexpr double kBreakdownBand = 0.35;
constexpr double kBreakdownRow = 0.15;
constexpr double kBreakdownShadow = 0.075;
constexpr double kAreaCell = 1.82, kAreaCellWidth = 0.75;
constexpr const char* kDegree = "\u00B0";

// Skips leading blanks and reads the number in front, ignoring what follows it: "  120.5 x" gives
// 120.5. Blank or non-numeric text gives nullopt, which lets DrawAreaBreakdown tell a bad record
// from an area of 0.
std::optional<double> numberIn(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() + start) return std::nullopt;
  return value;
}

bool endsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const char* breakdownTitle(bool living, bool building) {
  if (living && building) return "LIVING/BUILDING AREA BREAKDOWN";
  if (living) return "LIVING  AREA  BREAKDOWN";
  if (building) return "BUILDING  AREA  BREAKDOWN";
  return "AREA  BREAKDOWN";
}

}  // namespace

// The end of the second dimension tells the kind of piece: "!" an irregular shape, a degree sign a
// curve, "*" a product taken by half, anything else a plain product. With prefixes on, "8.0" and
// "12.0*" print as "0.5 x 8.0 x 12.0".
void TPagePrinter::drawBreakdownPiece(std::size_t record, double x, double y) {
  const std::string& first = BreakdownLines[4 * record + 1];
  std::string second = BreakdownLines[4 * record + 2];
  const bool prefixed = HasStarredItems || HasDegreeItems;
  std::string piece;
  if (endsWith(second, "!")) {
    piece = "    Irregular shape";
  } else if (endsWith(second, kDegree)) {
    piece = std::string(prefixed ? "Curve " : "") + first + " @ " + second;
  } else if (endsWith(second, "*")) {
    // The star is only a marker and must not be printed, which is why second is a copy.
    second.pop_back();
    piece = std::string(prefixed ? "0.5 x " : "") + first + " x " + second;
  } else {
    piece = std::string(prefixed ? "       " : "") + first + " x " + second;
  }
  text(kSurveyText, x + 0.1, y, 1.9, piece, 0);
  const std::optional<double> area = numberIn(BreakdownLines[4 * record + 3]);
  text(kSurveyText, x + kAreaCell, y, kAreaCellWidth,
       FixedText(area.value_or(0), 1, AreaDecimals) + " ", 2);
}

void TPagePrinter::DrawAreaBreakdown(std::int32_t lines, bool blockFlag, double x, double y,
                                     double heightLimit, TPageExtent& extent) {
  // Without a limit the height follows the line count: 10 lines give 10 * 0.15 + 2 * 0.35 = 2.2.
  // With one, the shadow is taken out first, so the extent's height comes back equal to the limit.
  const double height = heightLimit == 0 ? lines * kBreakdownRow + 2 * kBreakdownBand
                                         : heightLimit - kBreakdownShadow;
  extent = {kBreakdownWidth + kBreakdownShadow, height + kBreakdownShadow};
  // An x of -1 or less asks for the size alone; extent is already set here.
  if (x <= -1.0) return;

  FillGrayRect(240, x, y, kBreakdownWidth, kBreakdownBand);
  drawBlockFrame({200, kBreakdownShadow}, blockFlag, x, y, kBreakdownWidth, height);
  DrawHorzRule(1, x, y + kBreakdownBand, kBreakdownWidth);
  text(kFieldValue, x, y + 0.2, 2.1, "Breakdown", 0);
  text(kFieldValue, x + 2.0, y + 0.2, 0, "Subtotals", 1);
  text(kTableText, x, y + 0.02, kBreakdownWidth,
       breakdownTitle(LivingTotal != 0, BuildingTotal != 0), 0);
  DrawVertRule(1, x + 1.9, y + kBreakdownBand, height - kBreakdownBand);
  if (Options & kOptionLayoutPreview) return;

  const std::size_t records = BreakdownLines.size() / 4;
  double row = y + 0.37, sum = 0, unlistedSum = 0;
  std::int32_t used = 0, unlisted = 0;
  std::optional<double> unlistedAt;
  std::size_t firstUnlisted = 0;
  // Starts as nullopt, so the first record gets a heading even if its name is empty.
  std::optional<std::string> previousName;
  for (std::size_t r = 0; r < records; ++r) {
    const std::optional<double> area = numberIn(BreakdownLines[4 * r + 3]);
    if (!area) {
      AdviseMessage("Item index was not found: " + std::to_string(4 * r));
      continue;
    }
    sum += *area;
    // Room is tested once per piece, before its heading, so a new heading keeps its first piece:
    // with 10 lines and 9 used, both are still drawn. After that used no longer grows, and the
    // remaining pieces go unlisted.
    if (used < lines) {
      const std::string& name = BreakdownLines[4 * r];
      if (name != previousName) {
        text(kSurveyText, x + 0.1, row, 0, name, 1);
        previousName = name;
        row += kBreakdownRow;
        ++used;
      }
      drawBreakdownPiece(r, x, row);
      row += kBreakdownRow;
      ++used;
    } else {
      if (!unlistedAt) {
        unlistedAt = row;
        firstUnlisted = r;
      }
      unlistedSum += *area;
      ++unlisted;
    }
  }

  // The subtracted amount is added with the sign in its text, so "-150.0" lowers the total. It
  // takes the row kept for the unlisted pieces, which move down by one.
  if (LessLines.size() >= 2) {
    text(kSurveyText, x + 0.1, row, 1.9, LessLines[0], 1);
    text(kSurveyText, x + kAreaCell, row, kAreaCellWidth, LessLines[1] + " ", 2);
    sum += numberIn(LessLines[1]).value_or(0);
    if (unlistedAt) unlistedAt = row + kBreakdownRow;
  }
  // A single leftover piece fits the row that a count would take, so it is printed itself, without
  // its name.
  if (unlisted == 1) {
    drawBreakdownPiece(firstUnlisted, x, *unlistedAt);
  } else if (unlisted > 1 && unlistedSum > 0) {
    text(kSurveyText, x + 0.1, *unlistedAt, 0, std::to_string(unlisted) + " unlisted calculations",
         1);
    text(kSurveyText, x + kAreaCell, *unlistedAt, kAreaCellWidth,
         FixedText(unlistedSum, BreakdownWidth, AreaDecimals) + " ", 2);
  }
  if (records > 0) {
    const std::string count =
        std::to_string(records) +
        (records == 1 ? " Calculation Total (rounded)" : " Calculations Total (rounded)");
    text(kTableText, x + 0.1, y + height - 0.2, 0, count, 1);
    // The 1e-8 lifts a sum that binary addition left just under a half, such as 1234.4999999999,
    // so that it rounds up.
    text(kTableText, x + kAreaCell, y + height - 0.2, 0.62, FixedText(sum + 1e-8, 9, 0), 2);
  }
}

// CommentLines is read in groups of 11, a title and ten lines each: 0 to 10 fill the upper half,
// 11 to 21 the lower left, 22 to 32 the lower right. Here heightLimit has no special zero and must
// be a real height.
void TPagePrinter::DrawCommentTable(std::int32_t, bool blockFlag, double x, double y,
                                    double heightLimit, TPageExtent&) {
  constexpr double kTableWidth = 2.55, kTitleBand = 0.25, kSecondColumn = 1.375;
  const double height = heightLimit - kBreakdownShadow, half = height / 2;
  FillGrayRect(240, x, y, kTableWidth, kTitleBand);
  FillGrayRect(240, x, y + half, kTableWidth, kTitleBand);
  drawBlockFrame({200, kBreakdownShadow}, blockFlag, x, y, kTableWidth, height);
  DrawHorzRule(1, x, y + half, kTableWidth);
  DrawHorzRule(1, x, y + kTitleBand, kTableWidth);
  DrawHorzRule(1, x, y + half + kTitleBand, kTableWidth);
  DrawVertRule(1, x + 1.275, y + half, half);

  TSketchFile* sketch = sketchFile();
  const std::vector<std::string> none;
  const std::vector<std::string>& table = sketch ? sketch->CommentTable.CommentLines : none;
  const auto entry = [&](std::size_t i) { return i < table.size() ? table[i] : std::string(); };
  text(kTableText, x + 0.1, y + 0.05, 0, entry(0), 1);
  text(kTableText, x + 0.1, y + half + 0.05, 0, entry(11), 1);
  text(kTableText, x + kSecondColumn, y + half + 0.05, 0, entry(22), 1);
  // A limit of 5.075 gives a height of 5, halves of 2.5 and a step of 0.225, so the tenth line
  // starts at 2.275 within its half.
  const double step = (half - kTitleBand) / 10;
  for (std::size_t i = 1; i <= 10; ++i) {
    const double offset = kTitleBand + double(i - 1) * step;
    text(kFieldLabel, x + 0.1, y + offset, 0, entry(i), 1);
    text(kFieldLabel, x + 0.1, y + half + offset, 0, entry(11 + i), 1);
    text(kFieldLabel, x + kSecondColumn, y + half + offset, 0, entry(22 + i), 1);
  }
}

}  // namespace vorn
