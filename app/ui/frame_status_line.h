#pragma once
// The frame's status bar and the tools around it, as the sketch windows write to them:
// the prompt and command lines, the measurement read-outs and the direction dial, the
// Line and Arc buttons, the palette's definition, and the page lists and page indicator.

#include <QString>

#include "app/sketch/frame_services.h"

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;

namespace vorn {

class TDialPanel;
class TMainForm;

// What the frame's toolbars hold that the status line writes to.
struct StatusTools {
  QAction* Line = nullptr;
  QAction* Arc = nullptr;
  QLineEdit* PageEdit = nullptr;
  TDialPanel* Rosette = nullptr;
  QLabel* AngleP = nullptr;
};

class FrameStatusLine final : public FrameStatus {
 public:
  // Builds the frame's status bar, whose panels sit on one line.
  FrameStatusLine(TMainForm& frame, const StatusTools& tools);

  void SetPrompt(const QString& text) override;
  QString Prompt() const override;
  QString CommandLineText() const override;
  void SetCommandLine(const QString& text, bool shown) override;
  void SetReadout(Readout readout, const QString& text) override;
  void SetDialDegrees(double degrees) override;
  void SetIndicatorsActive(bool active) override;
  void AreaDone() override;
  void DisableLineTools() override;
  const TDDA* PaletteDefinition() const override { return paletteDefinition_; }
  // Without an active sketch window the page lists go and the indicator shows "None".
  void UpdateMenuItems() override;
  void ShowPageIndicator(int pageIndex) override;

  void SetLineToolsEnabled(bool enabled);
  bool LineToolsEnabled() const { return lineToolsEnabled_; }
  // Lays the panels out for the bar's width; the area summary sits after the prompt line.
  void LayOut(QWidget& summary, bool maximized);

  QWidget* BottomPanel() const { return bottomPanel_; }
  QLabel* lStatus() const { return lStatus_; }
  QLabel* lCommandLine() const { return lCommandLine_; }
  QProgressBar* PercentMeter() const { return percentMeter_; }

 private:
  TMainForm& frame_;
  StatusTools tools_;
  QWidget* bottomPanel_;
  QLabel* lStatus_;
  QProgressBar* percentMeter_;
  QLabel* lCommandLine_;
  QLabel* drawnCaption_;
  QLabel* northSouthP_;
  QLabel* riseP_;
  QLabel* eastWestP_;
  QLabel* runP_;
  QLabel* distanceP_;
  QLabel* surveyCallPanel_;
  // What the commands last put in the prompt line; a hint shows over it only for a while.
  QString prompt_;
  // The definition chosen in the palette; new free-form entities take its pen.
  const TDDA* paletteDefinition_;
  bool lineToolsEnabled_ = true;
};

}  // namespace vorn
