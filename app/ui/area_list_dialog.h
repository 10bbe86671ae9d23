#pragma once
// The "Select Area" dialog: the areas of a page, one row each; the area list of the
// sketch model asks it which area a command means.

#include <QDialog>

#include <vector>

class QTableWidget;

namespace vorn {

class TDrawableArea;
class TDrawableAreaList;

class TAreaListDialog : public QDialog {
 public:
  explicit TAreaListDialog(QWidget* parent = nullptr);

  void LoadAreas(const TDrawableAreaList& list);
  // Rows for the SITE areas only.
  void LoadSiteAreas(const TDrawableAreaList& list);
  // None without rows; the only row's area without showing the dialog; otherwise
  // the area of the row chosen, none when cancelled.
  TDrawableArea* SelectArea();

  QTableWidget* AreaListBox;

 protected:
  // The dialog sees keys first: a digit selects the next row whose number begins with
  // it, from the top again after the last.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void selectRowStartingWith(QChar digit);
  void load(const TDrawableAreaList& list, bool siteAreasOnly);
  std::vector<TDrawableArea*> rowAreas_;
};

// The dialog as the area list asks it: one area of the list (of its SITE areas only),
// none when cancelled.
TDrawableArea* ChooseAreaInDialog(const TDrawableAreaList& list, bool siteAreasOnly);

}  // namespace vorn
