// The area workbook's layout and the command that saves it.

#include "app/ui/area_workbook.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>

#include "app/model/advise.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_area.h"
#include "app/model/execute_file.h"
#include "app/model/label_helpers.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/window_instance.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/file_types.h"
#include "app/ui/main_form.h"
#include "platform/sheet/workbook.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Rows count from 1 and columns from 0: the title stands in row 1, the header in row 3 and the
// areas from row 4 on.
constexpr int kHeaderRow = 3;
// Block k starts at column 5k, so the second area's block starts at column 5 and column 4 stays
// empty between the two.
constexpr int kBlockWidth = 5;  // four columns and a gap

std::string address(int column, int row) { return sheet::ColumnName(column) + std::to_string(row); }

// A figure as the spreadsheet makes it of the number's text: a number, which sums count.
void putNumber(sheet::Workbook& book, const std::string& at, double value) {
  // The value goes through text so that the cell holds the 15 digits a reader would see: 0.1 + 0.2
  // is stored as 0.3, not as 0.30000000000000004.
  const std::string text = SheetNumber(value);
  double figure = 0;
  std::from_chars(text.data(), text.data() + text.size(), figure);
  book.SetNumber(at, figure);
}

std::string blockTitle(const TArea& area) {
  // Any other value gives an empty title, which writeBlock leaves unwritten while still keeping
  // its row.
  switch (area.PosNeg) {
    case 1: return area.AreaType + " - Area Breakdown";
    case 2: return area.AreaType + " - Area Breakdown (Auto-Subtract)";
    case 0: return area.AreaType + " - Area Breakdown (Negative)";
    default: return {};
  }
}

// Shape, width and height of a piece; only the size for the kinds without a shape.
void writePiece(sheet::Workbook& book, int column, int row, const BreakdownSummary& piece) {
  const auto shape = [&](const char* name, double width, double height) {
    book.SetText(address(column, row), name);
    putNumber(book, address(column + 1, row), width);
    putNumber(book, address(column + 2, row), height);
  };
  switch (piece.Kind) {
    case BREAKDOWN_FOUR_CORNER:
      // The second dimension goes under Width and the first under Height, here and for triangles.
      shape("Rectangle", piece.SecondDimension, piece.FirstDimension);
      break;
    case BREAKDOWN_TRIANGLE: shape("Triangle", piece.SecondDimension, piece.FirstDimension); break;
    case BREAKDOWN_CIRCULAR_SEGMENT: {
      const double bulge = piece.FirstDimension, chord = piece.SecondDimension;
      // An arc puts its length under Width and its included angle under Height. The bulge's sign
      // is dropped, so arcs bulging either way get the same two figures.
      shape("Arc", ArcLengthOfBulge(chord, std::fabs(bulge)),
            BulgeToIncludedAngle(std::fabs(bulge)));
      break;
    }
    default: break;
  }
  // The size is the piece's own Area, not a product of the two columns before it. A kind without a
  // shape leaves those three cells empty.
  putNumber(book, address(column + 3, row), piece.Area);
}

// The lowest row the block uses.
int writeBlock(sheet::Workbook& book, int column, int top, TDrawableArea& area) {
  const std::string title = blockTitle(area);
  if (!title.empty()) book.SetText(address(column, top), title);
  const char* headers[] = {"Shape", "Width", "Height", "Size"};
  for (int offset = 0; offset < 4; ++offset)
    book.SetText(address(column + offset, top + 1), headers[offset]);
  // Starts on the header row and moves down before each piece, so an area without pieces returns
  // its header row as the lowest.
  int row = top + 1;
  for (const BreakdownSummary& piece : area.BreakdownSummaryList())
    writePiece(book, column, ++row, piece);
  return row;
}

bool isOldWorkbookName(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  // Upper case lets .xls and .Xls match too, while .XLSX compares unequal and passes.
  std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);
  return extension == ".XLS";
}

}  // namespace

std::string SheetNumber(double value) {
  // Fifteen digits with sign, point and exponent take at most 22 characters, so the buffer
  // suffices and the error code goes unchecked.
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  return std::string(text, written.ptr);
}

void WriteAreaWorkbook(sheet::Workbook& book, const std::string& sketchName,
                       const std::vector<TDrawableArea*>& areas, bool withBreakdown) {
  book.SetText("A1", "Vornay Windows sketch (" + sketchName + ")");
  const char* headers[] = {"Code", "Name", "SqFt", "Perimeter"};
  for (int column = 0; column < 4; ++column)
    book.SetText(address(column, kHeaderRow), headers[column]);
  int row = kHeaderRow;
  for (const TDrawableArea* area : areas) {
    ++row;
    book.SetText(address(0, row), area->AreaType);
    book.SetText(address(1, row), area->AreaName);
    putNumber(book, address(2, row), area->SignedSqFt());
    putNumber(book, address(3, row), area->Perimeter);
  }
  if (!withBreakdown) return;

  // With no area the notes follow the header instead of covering it.
  int lowest = kHeaderRow;
  // One empty row parts the areas from the blocks: with two areas the last stands in row 5, the
  // block titles in row 7, their headers in row 8 and the pieces from row 9.
  const int top = static_cast<int>(areas.size()) + 5;
  for (std::size_t k = 0; k < areas.size(); ++k)
    lowest = std::max(lowest, writeBlock(book, kBlockWidth * static_cast<int>(k), top, *areas[k]));
  const char* notes[] = {"NOTE:", "Rectangle areas are width times height.",
                         "Triangles are one half width times height.",
                         "Arcs are degree of curvature times arc length."};
  // If the longest block ends in row 11, the notes fill rows 13 to 16; with no areas they fill
  // rows 5 to 8.
  for (int line = 0; line < 4; ++line) book.SetText(address(0, lowest + 2 + line), notes[line]);
}

// Fills the whole workbook before asking for a name, so a failure there ends the command before
// the user has chosen anything. Without an active sketch or a current page it returns silently.
void TMainForm::Excel1Click() {
  TSketchForm* active = GetActiveSketchForm();
  if (!active) return;
  TSketchForm& form = *active;
  InstanceBlock* block = form.Block();
  TSketchPage* page = block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
  if (!page) return;
  sheet::Workbook book;
  const bool built = Handled("Virovir.TMainForm.Excel1Click", [&] {
    // The scope covers only the filling and ends before the save dialog opens.
    CurrentPageScope scope(page);
    WriteAreaWorkbook(book, form.FileName(), page->AreaList.Areas(),
                      Program().VornwinRegistry->Boolean(setting::v2::ExportBreakdown));
  });
  if (!built) {
    AdviseMessage("Excel not properly installed on this machine.");
    return;
  }

  // Beside the sketch; a sketch never saved has no folder of its own.
  const std::filesystem::path sketch(form.FileName());
  const std::string folder =
      HasFolder(form.FileName())
          ? sketch.parent_path().string()
          : Program().VornwinRegistry->Text(setting::directories::SaveFileDirectory);
  // A sketch plan.VN2 is offered as plan.XLSX. The extension is replaced in the copy that
  // filename() returns, so the sketch's own path stays as it is.
  const std::optional<std::string> chosen =
      RunTypedSaveDialog(this, {"Save As", "(*.XLSX) Microsoft Excel", "XLSX", folder,
                                sketch.filename().replace_extension(".XLSX").string()});
  if (!chosen) return;
  const std::string fileName = InFolder(folder, *chosen);
  // The check needs the name the user settled on, so it follows the dialog. A refused name ends
  // the command, and the export has to be started again.
  if (isOldWorkbookName(fileName)) {
    AdviseMessage(
        "The workbook is written in the newer format; save it with the extension "
        "xlsx rather than " +
        std::filesystem::path(fileName).extension().string() + ".");
    return;
  }

  // SaveAs returns a text only for a failure; no value means the file is written and leads on to
  // the question.
  if (const std::optional<std::string> failure = book.SaveAs(fileName)) {
    AdviseMessage("Could not save " + fileName + ": " + *failure);
    return;
  }
  const std::string question = "File saved as " + fileName + ".\r\nDo you wish to open this file?";
  // MessageBoxA takes text in the ANSI code page, so the UTF-8 question, with the file name in it,
  // is converted first.
  if (MessageBoxA(nullptr, win::utf8ToCp1252(question).c_str(), "Open Excel",
                  MB_YESNO | MB_ICONQUESTION) == IDYES)
    ExecuteFile("", fileName, false);
}

}  // namespace vorn
