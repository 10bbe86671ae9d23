#pragma once
// The frame as the sketch window's commands see it: it keeps what they show and ask.

#include <map>
#include <string>
#include <vector>

#include "app/model/drawable_area.h"
#include "app/sketch/frame_services.h"

namespace vorn {

class FrameDouble final : public FrameServices {
 public:
  void SetPrompt(const QString& text) override { prompt = text; }
  QString CommandLineText() const override { return commandLine; }
  void SetCommandLine(const QString& text, bool shown) override {
    commandLine = text;
    commandLineShown = shown;
  }
  void SetReadout(Readout readout, const QString& text) override { readouts[readout] = text; }
  void SetDialDegrees(double degrees) override { dialDegrees = degrees; }
  void SetIndicatorsActive(bool active) override { indicatorsActive = active; }
  // The codes of the areas summarised, as they were then.
  void RefreshAreaSummary(const TDrawableAreaList* areas) override {
    summary.clear();
    if (areas)
      for (const TDrawableArea* area : areas->Areas()) summary.push_back(area->AreaType);
  }
  void BorrowAreaSummary() override {}
  void ShowOnBorrowedAreaSummary(const QString&) override {}
  void ReturnAreaSummary() override {}
  void AreaDone() override { ++areasDone; }
  void DisableLineTools() override {}
  const TDDA* PaletteDefinition() const override { return paletteDefinition; }
  std::optional<AreaDefinitionChoice> ChooseAreaDefinition(bool) override { return std::nullopt; }
  void Timer1Timer() override { ++backups; }
  void UpdateMenuItems() override {}
  void ShowPageIndicator(int) override {}
  int GetDrawAreaWidth() const override { return 0; }
  int GetDrawAreaHeight() const override { return 0; }
  std::string GetWindowNumberText() const override { return "01"; }
  void NextWindowNumber() override {}
  bool SaveSketchForm(TSketchForm&) override { return false; }
  void WriteIniExport(TSketchForm&) override {}
  void RefreshIntegrationData(TSketchForm&) override {}
  void AddToRecentFiles(const std::string&) override {}
  std::vector<TSketchForm*> SketchForms() const override { return {}; }
  void ShowHiddenForm() override { ++hiddenFormsShown; }

  QString prompt;
  QString commandLine;
  bool commandLineShown = false;
  std::map<Readout, QString> readouts;
  double dialDegrees = 0;
  bool indicatorsActive = false;
  std::vector<std::string> summary;
  int areasDone = 0;
  const TDDA* paletteDefinition = nullptr;
  int backups = 0;
  int hiddenFormsShown = 0;
};

}  // namespace vorn
