#pragma once
// The status bar's summary of the current page's areas: one line per area with its
// code, name and size, in the order of the area code table.

#include <QString>

#include <string>
#include <unordered_map>

class QComboBox;

namespace vorn {

class TArea;
class TDDA;
class TDrawableArea;
class TDrawableAreaList;

// The size column of a complete area: its net size in whole square units, or in acres
// for a LAND or SITE area above the setting "Threshhold".
std::string AreaSizeText(const TArea& area, const TDDA& definition, int unit);

// The summary's lines kept from one fill of a box to the next: a fill makes again only
// the lines of areas whose code, name, state or size changed, and writes into the box only
// the lines that differ from what it shows.
class AreaSummaryLines {
 public:
  // Brings the box to the list's lines (the current page's, or none).
  void Fill(QComboBox* box, const TDrawableAreaList* areas);

 private:
  // What an area's line is made from.
  struct Source {
    std::string type, name;
    const TDDA* definition = nullptr;
    bool acres = false;
    bool complete = false;
    int calcStatus = 0;
    double netSize = 0, sqFt = 0;
    bool operator==(const Source&) const = default;
  };
  struct Line {
    Source source;
    QString text;
  };
  const QString& lineOf(TDrawableArea& area, const TDDA& definition, bool complete);

  // The unit and the acre threshold every size of the kept lines was written in.
  int unit_ = -1;
  double threshold_ = 0;
  std::unordered_map<const TDrawableArea*, Line> lines_;
};

// A fill of the box with no lines kept from before.
void FillAreaComboBox(QComboBox* box, const TDrawableAreaList* areas);

}  // namespace vorn
