#pragma once
// A new spreadsheet workbook whose first worksheet holds texts and numbers at A1
// addresses, saved as an Office Open XML workbook (extension "xlsx") that spreadsheet
// programs open.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sheet {

// The letters of a column counted from 0: "A", ..., "Z", "AA", ...
std::string ColumnName(int column);

// What a cell holds: a text, or a number that formulas count.
using Value = std::variant<std::string, double>;

class Workbook {
 public:
  // Text (UTF-8) into the first worksheet at an address such as "AE12"; a later value at
  // the same address replaces an earlier one. Throws std::invalid_argument for an
  // address that names no cell.
  void SetText(const std::string& address, std::string text);
  // A number at an address, as SetText places a text.
  void SetNumber(const std::string& address, double number);
  const std::map<std::pair<int, int>, Value>& Cells() const { return cells_; }

  // Saves through the atomic file, so a failure leaves the older file as it was; the
  // reason when it fails.
  std::optional<std::string> SaveAs(const std::string& fileName) const;

 private:
  // Writes the whole workbook under the name; the reason when it cannot.
  std::optional<std::string> writeBook(const std::string& fileName) const;

  void set(const std::string& address, Value value);

  std::map<std::pair<int, int>, Value> cells_;  // by row and column, from 0
};

}  // namespace sheet
