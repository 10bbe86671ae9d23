#pragma once
// The status bar's area summary as the sketch windows use it: the current page's areas,
// a line lent to the text feedback, and the free-form mode's colours.

#include "app/sketch/frame_services.h"
#include "app/ui/area_summary.h"

class QComboBox;
class QWidget;

namespace vorn {

class TMainForm;
class TSketchPage;

class FrameAreaSummaryBox final : public FrameAreaSummary {
 public:
  // The summary box on the status bar's panel.
  FrameAreaSummaryBox(TMainForm& frame, QWidget& statusPanel);

  void BorrowAreaSummary() override;
  void ShowOnBorrowedAreaSummary(const QString& text) override;
  void ReturnAreaSummary() override;
  void ShowFreeFormSummary(bool on) override;

  // The page's areas, or "N/A" without a page; while the line is lent, once it is back.
  void ShowAreasOf(const TSketchPage* page);
  QComboBox* AreaComboBox() const { return areaComboBox_; }

  // Set while the text feedback has the box's line.
  bool SummaryBoxBusy = false;

 private:
  // The active sketch window's current page, as the frame shows it.
  void showLivePage();

  TMainForm& frame_;
  QComboBox* areaComboBox_;
  AreaSummaryLines lines_;
  // The areas changed while the line was lent.
  bool missed_ = false;
};

}  // namespace vorn
