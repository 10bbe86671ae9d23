// The status bar's summary of the current page's areas, in the order of the area code table,
// and the sizes it shows.

#include "app/ui/area_summary.h"

#include <QComboBox>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/number_text.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/page_text_helpers.h"
#include "app/model/unit_tables.h"
#include "platform/win/cp1252.h"

namespace vorn {

namespace {

constexpr std::size_t kCodeWidth = 6;
constexpr std::size_t kNameWidth = 15;

std::string leftAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Whole numbers as "%3.0f" writes them, whatever the locale.
std::string paddedNumber(double value, int decimals) {
  std::string text = FormatFixed(value, decimals);
  return text.size() < 3 ? std::string(3 - text.size(), ' ') + text : text;
}

// The area being drawn shows "Open": a site outline while it is the page's current
// area, any other polyline while it is not closed, any other outline without geometry.
bool isComplete(const TDrawableArea& area, const TDrawableAreaList& areas, bool siteCode) {
  const entity* outline = area.Outline;
  if (!outline) return false;
  if (EntityType(outline) != ENTITY_POLYLINE) return HasTypeRecord(outline);
  if (siteCode) return areas.CurrentArea != &area;
  return IsClosedPolyline(outline);
}

// The line of an area being drawn is shown, otherwise the last; the free-form mode adds
// a line of its own, shown, and a box of no line shows "N/A", shut.
void showCurrentLine(QComboBox& box, const QStringList& lines) {
  const bool free = Program().EnvironmentObject && Program().EnvironmentObject->FreeFormMode;
  int current = static_cast<int>(lines.size()) - 1;
  for (int index = current; index >= 0 && !free; --index)
    if (lines[index].contains(QStringLiteral("Open"))) {
      current = index;
      break;
    }
  box.setCurrentIndex(current);
  box.setEnabled(free || lines.first() != QStringLiteral("N/A"));
}

// LAND and SITE areas, whose size shows in acres above the threshold.
bool measuredInAcres(const TDDA& definition) {
  const TDDAList* table = definition.Table();
  return table && (table->IsInCategory(kLandCategory, definition) ||
                   table->IsInCategory(kSiteCategory, definition));
}

double acreThreshold() {
  return Program().VornwinRegistry ? Program().VornwinRegistry->Real(setting::cad::Threshhold)
                                   : 1.0;
}

// Writes only the lines between the first and the last that differ: a change to one area
// rewrites its line alone, however many areas the page holds.
void showLines(QComboBox& box, const QStringList& lines) {
  const int had = box.count();
  const int has = static_cast<int>(lines.size());
  int first = 0;
  while (first < had && first < has && box.itemText(first) == lines[first]) ++first;
  int after = 0;
  while (after < had - first && after < has - first &&
         box.itemText(had - 1 - after) == lines[has - 1 - after])
    ++after;
  const int replaced = std::min(had, has) - first - after;
  for (int index = first; index < first + replaced; ++index) box.setItemText(index, lines[index]);
  if (has > had) box.insertItems(first + replaced, lines.mid(first + replaced, has - had));
  for (int removed = had - has; removed > 0; --removed) box.removeItem(first + replaced);
}

}  // namespace

std::string AreaSizeText(const TArea& area, const TDDA& definition, int unit) {
  const double size = area.NetSize() + 1e-12;
  const double acre = SquareUnitsPerAcre(unit);
  if (measuredInAcres(definition) && std::fabs(area.SqFt) > acreThreshold() * acre)
    return " " + paddedNumber(size / acre, 1) + "ac";
  return " " + paddedNumber(size, 0);
}

const QString& AreaSummaryLines::lineOf(TDrawableArea& area, const TDDA& definition,
                                        bool complete) {
  if (complete && area.CalcStatus == 0) area.CalcSize();
  Source source{area.AreaType, area.AreaName,   &definition,    measuredInAcres(definition),
                complete,      area.CalcStatus, area.NetSize(), area.SqFt};
  Line& line = lines_[&area];
  if (line.source == source && !line.text.isNull()) return line.text;
  // Cut and padded in Windows-1252, where a byte is a character, so that the columns
  // line up whatever letters the code and name hold.
  const std::string type = win::utf8ToCp1252(area.AreaType);
  const std::string name = win::utf8ToCp1252(area.AreaName);
  std::string text = leftAligned(ShortenText(kCodeWidth, type), kCodeWidth) + " " +
                     leftAligned(ShortenText(kNameWidth, name), kNameWidth);
  if (!complete)
    text += "Open  ";
  else
    text += area.CalcStatus == -1 ? "Invalid" : AreaSizeText(area, definition, unit_);
  line = {std::move(source), QString::fromStdString(win::cp1252ToUtf8(text))};
  return line.text;
}

void AreaSummaryLines::Fill(QComboBox* box, const TDrawableAreaList* areas) {
  if (!box) return;
  const std::vector<TDrawableArea*> listed = areas ? areas->Areas() : std::vector<TDrawableArea*>{};
  if (ActiveSketchUnit() != unit_ || acreThreshold() != threshold_) {
    unit_ = ActiveSketchUnit();
    threshold_ = acreThreshold();
    lines_.clear();
  }
  // One line per area, the areas of each definition together in the table's order.
  QStringList lines;
  if (!listed.empty() && Program().DDAList) {
    std::unordered_map<std::string, std::vector<TDrawableArea*>> byCode;
    for (TDrawableArea* area : listed) byCode[area->AreaType].push_back(area);
    // Each category but the non-calculated one, then its definitions depth first.
    ForEachDefinitionInOrder(*Program().DDAList, [&](const TDDA& definition, int category) {
      if (category == kNonCalculatedCategory) return;
      const auto found = byCode.find(definition.Name());
      if (found == byCode.end()) return;
      const bool siteCode = category == kSiteCategory;
      for (TDrawableArea* area : found->second)
        lines << lineOf(*area, definition, isComplete(*area, *areas, siteCode));
    });
  }
  // The lines of areas that are gone go with them.
  if (lines_.size() > listed.size()) {
    const std::unordered_set<const TDrawableArea*> present(listed.begin(), listed.end());
    std::erase_if(lines_, [&](const auto& kept) { return !present.contains(kept.first); });
  }
  if (Program().EnvironmentObject && Program().EnvironmentObject->FreeFormMode)
    lines << QStringLiteral("Free Form Mode");
  else if (lines.isEmpty())
    lines << QStringLiteral("N/A");
  showLines(*box, lines);
  showCurrentLine(*box, lines);
}

void FillAreaComboBox(QComboBox* box, const TDrawableAreaList* areas) {
  AreaSummaryLines().Fill(box, areas);
}

}  // namespace vorn
