#pragma once
// "Configuration": the program-wide drawing, dimension, grid, mouse, survey and
// auto-save settings on the pages of one notebook. Every control is loaded from the
// settings object when the dialog is made; OK writes them all back, Cancel nothing.
// Controls carry their component names as object names.

#include <QDialog>

#include <string>

#include "platform/win/types.h"

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QShowEvent;
class QTabWidget;

namespace vorn {

class SketchWindow;

class TConfigurationDialog : public QDialog {
 public:
  // The pages in index order; System is hidden.
  enum Page { Alignment, Precision, Dimensions, Drawing, Mouse, Grid, Survey, System, Misc };

  explicit TConfigurationDialog(QWidget* parent = nullptr);

  // Every control from the settings; FormShow the Grid page's again as the dialog shows.
  void FormCreate();
  void FormShow();
  // Ctrl+Tab, Ctrl alone held, shows the next page; true when the key was taken.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // The window the dialog is opened for: kept, not read.
  void SetTarget(SketchWindow* target) { Target = target; }
  SketchWindow* Target = nullptr;

  void ShowPage(int index);
  // Ctrl+Tab: the next shown page, after the last the first.
  void ShowNextPage();
  // Writes every setting and closes; a "Strip If Over" that is no whole number is
  // reported, and then nothing is written and the dialog stays.
  void OKBtnClick();
  // "&Reset All": every setting back to its default after a question; the dialog
  // closes as cancelled.
  void Button2Click();

  QTabWidget* tNoteConfig;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildAlignment();
  void buildPrecision();
  void buildDimensions();
  void buildDrawing();
  void buildMouse();
  void buildGrid();
  void buildSurvey();
  void buildSystem();
  void buildMisc();
  void store();
  void stepClicked(int button);
  void sideClicked();
  void summaryChanged();
  void chooseSound();
  void chooseFormColor();
  void showFormColor();

  QButtonGroup* steps_;
  QDoubleSpinBox* stepField_;
  QComboBox* suffix_;
  QComboBox* stripIfOver_;
  QComboBox* summary_;
  QComboBox* threshold_;
  QComboBox* chords_;
  QComboBox* gridColor_;
  QComboBox* areaSuffix_;
  QLabel* formColorPanel_;
  QLabel* sidePictures_[4];
  std::string soundFile_;
  COLORREF formColor_ = 0;
  bool metric_ = false;
};

// Shows the dialog on the page; true when it was left with OK.
bool RunConfigurationDialog(QWidget* parent, int pageIndex);

}  // namespace vorn
