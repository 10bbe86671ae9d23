// The legal description of the sketch's site-plan areas, laid out line by line in the
// page's survey block (truncated at its end) or on survey addendum pages (continued
// page after page), in up to three columns with short calls. Counting runs the same
// layout without drawing, so that the count is the number of pages printing makes.

#include <cmath>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/output/page_printer.h"
#include "app/output/survey_text.h"
#include "platform/win/cp1252.h"

namespace vorn {
namespace {

constexpr std::uint8_t kPageBlockLayout = 1;
constexpr std::uint8_t kPlainText = 2;
constexpr std::uint8_t kLeftAligned = 1;
constexpr int kColumns = 3;
constexpr double kThenceIndent = 0.15;

}  // namespace

std::int32_t TPagePrinter::DrawSurveyDescription(std::uint8_t layout, std::int32_t pageSelector) {
  const TSurveyBlock& block = Layout.SurveyBlock;
  const TSubjectFormBlock& subject = Layout.SubjectBlock;
  const TSketchFile* sketch = sketchFile();
  // Nothing can be measured without a device.
  if (block.LeftPad == 0 || !sketch || !DC || DpiY == 0) return 0;
  const SurveyTextLines text = BuildSketchSurveyText(*sketch);
  if (text.empty()) return 0;

  const bool pageBlock = layout == kPageBlockLayout;
  const bool shortCalls = State.VornwinRegistry->Boolean(setting::survey::SurveyShortCalls);
  const bool enumerated = State.VornwinRegistry->Boolean(setting::printing::Enumerated);
  const double x1 = block.Left + block.LeftPad;
  const double top = pageBlock ? block.Top + block.TopPad : subject.Top + subject.Height + 0.05;
  const double available = pageBlock ? block.Height : FrameRect.Height - subject.Height;
  const auto columnLeft = [&](int column) { return x1 + (column - 1) * FrameRect.Width / 3; };
  const auto shown = [&](std::int32_t page) { return pageSelector == 0 || pageSelector == page; };

  int column = 1;
  std::int32_t page = 1, result = 0, rowsUsed = 0, maxRows = -1;
  double x = pageBlock ? x1 : subject.Left, y = top;
  if (!pageBlock && shown(page)) BeginSurveyAddendumPage(page);

  // Places the line in the current column and measures its rows; the first line
  // measured fixes the rows a column holds.
  const auto place = [&](const std::string& line, std::int32_t& rows) {
    if (line.find("THENCE") != std::string::npos) {
      if (!enumerated) x = x1 + kThenceIndent;
    } else {
      x = columnLeft(column);
    }
    double mx = x, my = y;
    const double height =
        DrawWrappedText(mx, my, block.Width - x, kSurveyText, kPlainText, line, kMeasureOnly, rows);
    if (maxRows < 0) {
      maxRows = height > 0 ? std::int32_t(std::lround(available / height)) - 1 : 0;
      result = 1;
    }
  };
  // Only the shown page's lines are drawn; y moves down by their rows.
  const auto draw = [&](const std::string& line) {
    std::int32_t rows = 0;
    if (shown(page))
      DrawWrappedText(x, y, block.Width - x, kSurveyText, kPlainText, line, kLeftAligned, rows);
  };
  // A note in the row below the last line, as wide as the line that did not fit.
  const auto note = [&](const char* words) {
    double nx = x1, ny = y;
    std::int32_t rows = 0;
    DrawWrappedText(nx, ny, block.Width - x, kSurveyText, kPlainText, words, kLeftAligned, rows);
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i].empty()) continue;
    const std::string line = win::cp1252ToUtf8(text[i]);
    std::int32_t rows = 0;
    place(line, rows);
    if (rowsUsed + rows < maxRows) {
      rowsUsed += rows;
      draw(line);
      continue;
    }
    if (shortCalls && column < kColumns) {
      ++column;
    } else if (pageBlock) {
      // The kept row takes a last line of one row, otherwise the note.
      const bool last = i + 1 == text.size();
      if (shown(page)) {
        if (last && rows == 1)
          draw(line);
        else
          note("Description truncated...");
      }
      break;
    } else {
      if (shown(page)) {
        note("List continues on next page...");
        EndSurveyAddendumPage(page);
      }
      ++page;
      ++result;
      if (shown(page)) BeginSurveyAddendumPage(page);
      column = 1;
    }
    y = top;
    place(line, rows);
    rowsUsed = rows;
    draw(line);
  }
  if (!pageBlock && shown(page)) EndSurveyAddendumPage(page);
  return result;
}

}  // namespace vorn
