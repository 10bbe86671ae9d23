#pragma once
// File, Export, Excel: the areas of the active sketch's current page, and with the
// setting "ExportBreakdown" their pieces, as a spreadsheet workbook the user names.

#include <string>
#include <vector>

class QWidget;

namespace sheet {
class Workbook;
}

namespace vorn {

class TDrawableArea;
class TSketchForm;

// Shortest text of at most 15 significant digits, with a period whatever the locale.
std::string SheetNumber(double value);

// The title row, the header and a row per area; with the breakdown a block of pieces
// per area side by side below them, and the notes under the lowest block.
void WriteAreaWorkbook(sheet::Workbook& book, const std::string& sketchName,
                       const std::vector<TDrawableArea*>& areas, bool withBreakdown);

}  // namespace vorn
