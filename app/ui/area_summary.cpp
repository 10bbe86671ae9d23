// The status bar's summary of the current page's areas, in the order of the area code table,
// and the sizes it shows.

#include "app/ui/area_summary.h"

#include <QComboBox>
#include <cmath>
#include <cstdio>
#include <functional>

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

bool SummaryBoxBusy = false;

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

// Each category but the non-calculated one, then its definitions depth first.
void forEachSummaryDefinition(TDDAList& table, const std::function<void(TDDA&)>& visit) {
  std::function<void(TDDA&)> walk = [&](TDDA& definition) {
    visit(definition);
    for (const auto& child : definition.Children) walk(*child);
  };
  for (std::size_t index = 0; index < table.Categories.size(); ++index)
    if (static_cast<int>(index) != kNonCalculatedCategory) walk(*table.Categories[index]);
}

}  // namespace

std::string AreaSizeText(const TArea& area, const TDDA& definition, int unit) {
  const double size = area.NetSize() + 1e-12;
  const double acre = SquareUnitsPerAcre(unit);
  const TDDAList* table = definition.Table();
  const bool land = table && (table->IsInCategory(kLandCategory, definition) ||
                              table->IsInCategory(kSiteCategory, definition));
  const double threshold =
      Program().VornwinRegistry ? Program().VornwinRegistry->Real(setting::cad::Threshhold) : 1.0;
  if (land && std::fabs(area.SqFt) > threshold * acre)
    return " " + paddedNumber(size / acre, 1) + "ac";
  return " " + paddedNumber(size, 0);
}

void FillAreaComboBox(QComboBox* box, const TDrawableAreaList* areas) {
  if (SummaryBoxBusy || !box) return;
  box->clear();
  const std::vector<TDrawableArea*> listed = areas ? areas->Areas() : std::vector<TDrawableArea*>{};
  if (!listed.empty() && Program().DDAList) {
    box->setEnabled(true);
    const int unit = ActiveSketchUnit();
    forEachSummaryDefinition(*Program().DDAList, [&](TDDA& definition) {
      const bool siteCode = Program().DDAList->IsInCategory(kSiteCategory, definition);
      for (TDrawableArea* area : listed) {
        if (area->AreaType != definition.Name()) continue;
        // Cut and padded in Windows-1252, where a byte is a character, so that the
        // columns line up whatever letters the code and name hold.
        const std::string type = win::utf8ToCp1252(area->AreaType);
        const std::string name = win::utf8ToCp1252(area->AreaName);
        std::string item = leftAligned(ShortenText(kCodeWidth, type), kCodeWidth) + " " +
                           leftAligned(ShortenText(kNameWidth, name), kNameWidth);
        if (!isComplete(*area, *areas, siteCode)) {
          item += "Open  ";
        } else {
          if (area->CalcStatus == 0) area->CalcSize();
          item += area->CalcStatus == -1 ? "Invalid" : AreaSizeText(*area, definition, unit);
        }
        box->addItem(QString::fromStdString(win::cp1252ToUtf8(item)));
      }
    });
    if (box->count() > 0) {
      box->setCurrentIndex(box->count() - 1);
      for (int index = box->count() - 1; index >= 0; --index)
        if (box->itemText(index).contains(QStringLiteral("Open"))) {
          box->setCurrentIndex(index);
          break;
        }
    }
  }
  if (Program().EnvironmentObject && Program().EnvironmentObject->FreeFormMode) {
    box->setEnabled(true);
    box->addItem(QStringLiteral("Free Form Mode"));
    box->setCurrentIndex(box->count() - 1);
  } else if (box->count() == 0) {
    box->addItem(QStringLiteral("N/A"));
    box->setCurrentIndex(0);
    box->setEnabled(false);
  }
}

}  // namespace vorn
