// The workbook over libxlsxwriter, which writes the package; nothing here writes zip or
// XML of its own.

#include "platform/sheet/workbook.h"

#include <xlsxwriter.h>

#include "platform/stream/streams.h"
#include "platform/win/late_library.h"

#include <cctype>
#include <stdexcept>

namespace sheet {
namespace {

// Row and column from 0 of an A1 address; both -1 when it names no cell.
std::pair<int, int> cellOf(const std::string& address) {
  constexpr std::pair<int, int> none{-1, -1};
  std::size_t at = 0;
  long column = 0;
  // Letters count in base 26 with digits 1 to 26: AE is 1 * 26 + 5 = 31, which is column 30 from
  // 0.
  while (at < address.size() && std::isupper(static_cast<unsigned char>(address[at]))) {
    column = column * 26 + (address[at++] - 'A' + 1);
    // Checked after each letter, so a long run of letters ends here before the number can
    // overflow; the row below is held the same way.
    if (column > LXW_COL_MAX) return none;
  }
  // Refuses an address with no letters, with nothing after them, or with a row that starts with 0.
  // The size test must come before address[at] is read.
  if (at == 0 || at == address.size() || address[at] == '0') return none;
  long row = 0;
  for (; at < address.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(address[at]))) return none;
    row = row * 10 + (address[at] - '0');
    if (row > static_cast<long>(LXW_ROW_MAX)) return none;
  }
  return {static_cast<int>(row - 1), static_cast<int>(column - 1)};
}

}  // namespace

// The reverse of the letter count in cellOf(), built from the last letter. For 701, rest is 702:
// 701 % 26 gives Z, rest becomes 26, 25 % 26 gives Z again, and rest ends at 0, so the name is ZZ.
std::string ColumnName(int column) {
  std::string name;
  for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (rest - 1) % 26));
  return name;
}

void Workbook::SetText(const std::string& address, std::string text) {
  set(address, std::move(text));
}

void Workbook::SetNumber(const std::string& address, double number) { set(address, number); }

// A bad address throws before the cells change. A later value for the same cell replaces the
// earlier one, whether text or number.
void Workbook::set(const std::string& address, Value value) {
  const std::pair<int, int> cell = cellOf(address);
  if (cell.first < 0) throw std::invalid_argument("no cell at \"" + address + "\"");
  cells_[cell] = std::move(value);
}

// Gives none on success, else the reason as text. The book is written to the temporary path and
// commit() is reached only when that succeeded, so a failed write does not touch the target.
std::optional<std::string> Workbook::SaveAs(const std::string& fileName) const {
  try {
    vstream::AtomicFile file(fileName);
    if (const std::optional<std::string> failure = writeBook(file.temporaryPath().string()))
      return failure;
    file.commit();
  } catch (const vstream::StreamError& error) {
    return error.what();
  }
  return std::nullopt;
}

std::optional<std::string> Workbook::writeBook(const std::string& fileName) const {
  // The library and the zip library under it wait for the first workbook written.
  static win::LateLibrary library(SPREADSHEET_LIBRARY);
  // Taking each type from the library's header keeps the looked-up pointers in step with the real
  // signatures.
  auto* newBook = library.function<decltype(workbook_new)>("workbook_new");
  auto* addSheet = library.function<decltype(workbook_add_worksheet)>("workbook_add_worksheet");
  auto* writeString = library.function<decltype(worksheet_write_string)>("worksheet_write_string");
  auto* writeNumber = library.function<decltype(worksheet_write_number)>("worksheet_write_number");
  auto* closeBook = library.function<decltype(workbook_close)>("workbook_close");
  auto* errorText = library.function<decltype(lxw_strerror)>("lxw_strerror");
  if (!newBook || !addSheet || !writeString || !writeNumber || !closeBook || !errorText)
    return "the spreadsheet library cannot be loaded";
  lxw_workbook* book = newBook(fileName.c_str());
  if (!book) return "it cannot be created";
  lxw_worksheet* first = addSheet(book, nullptr);
  // From here to closeBook() nothing returns early: a missing sheet or a failed cell is only
  // recorded and ends the loop, so the book is still closed.
  lxw_error error = first ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
  for (const auto& [cell, value] : cells_) {
    if (error != LXW_NO_ERROR) break;
    // set() admits only addresses within the sheet's limits, so the narrower library types lose
    // nothing.
    const auto row = static_cast<lxw_row_t>(cell.first);
    const auto column = static_cast<lxw_col_t>(cell.second);
    if (const auto* text = std::get_if<std::string>(&value))
      error = writeString(first, row, column, text->c_str(), nullptr);
    else
      error = writeNumber(first, row, column, std::get<double>(value), nullptr);
  }
  // Closing writes the file and frees the workbook whatever happened before.
  const lxw_error closed = closeBook(book);
  // The first error is the one reported; an error from closing counts only when the cells were
  // written without one.
  if (error == LXW_NO_ERROR) error = closed;
  if (error != LXW_NO_ERROR) return errorText(error);
  return std::nullopt;
}

}  // namespace sheet
