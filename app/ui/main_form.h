#pragma once
// The frame window in the form the sketch windows' commands need it: its window handle
// for messages, the status line with the measurement indicators, the direction dial,
// the area summary box, the area definition chosen in the palette and the auto-save
// entry point.

#include <QMainWindow>

#include "platform/win/types.h"

class QComboBox;
class QLabel;

namespace vorn {

class TDDA;
class TDialPanel;
class TDrawableAreaList;

// Sent by the commands when an area was finished.
inline constexpr UINT WM_VNWAREADONE = WM_USER + 1;

class TMainForm : public QMainWindow {
 public:
  TMainForm();
  ~TMainForm() override;

  HWND Handle() const { return handle_; }

  // Red indicators with white text while the outline heads back to its beginning.
  void SetIndicatorsActive(bool active);
  void EnableLineTools() { LineToolsEnabled = true; }
  void DisableLineTools() { LineToolsEnabled = false; }
  // Writes the auto-save backups; called when a command ends.
  virtual void Timer1Timer() {}

  QLabel* lStatus;
  QLabel* lCommandLine;
  QLabel* DrawnCaption;
  QLabel* NorthSouthP;
  QLabel* RiseP;
  QLabel* EastWestP;
  QLabel* RunP;
  QLabel* DistanceP;
  QLabel* AngleP;
  QLabel* SurveyCallPanel;
  QComboBox* AreaComboBox;
  TDialPanel* Rosette;
  // The definition chosen in the palette; new free-form entities take its pen.
  TDDA* CurrentAreaDefinition = nullptr;
  bool LineToolsEnabled = true;

 private:
  HWND handle_;
};

// The one frame window, or none.
extern TMainForm* MainForm;

// Lists the areas of a page in the summary box, one line each.
void FillAreaComboBox(QComboBox* box, const TDrawableAreaList* areas);

}  // namespace vorn
