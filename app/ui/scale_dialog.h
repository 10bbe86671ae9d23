#pragma once
// "Scale": the print scale of the active sketch's current page, chosen from presets
// (feet per inch, or ratios in a metric sketch), typed, or fitted to the drawing; and
// the sketch's unit of measure, switched alone or with its whole drawing converted.
// Controls carry their component names as object names.

#include <QDialog>
#include <QString>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QTabWidget;

namespace vorn {

class TSketchForm;

class TScaleDialog : public QDialog {
 public:
  // Serves the active sketch window, or none: then "Printing Scale" is offered.
  explicit TScaleDialog(QWidget* parent = nullptr);

  double Scale() const { return scale_; }
  // Writes everything the dialog changes and closes it.
  void RzDialogButtons1ClickOk();

  QTabWidget* Notebook;
  QComboBox* eCustom;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildEngineering();
  void buildOptions();
  void load();
  void rb1to120Click(QAbstractButton* button);
  void eCustomChange(const QString& text);
  void stepCustom(int step);
  void convert();
  // The print scale of preset `index`, or the one a text of `eCustom` stands for.
  double presetScale(int index) const;
  std::optional<double> customScale(const QString& text) const;

  TSketchForm* form_;
  bool metric_;
  double startScale_ = 0;
  double scale_ = 0;
  // What `eCustom` showed when the dialog opened: it stands for the starting scale.
  QString startCustom_;
  QButtonGroup* presets_;
  QRadioButton* rbCustom_;
  QRadioButton* toFit_;
  QCheckBox* saveDefault_;
  QComboBox* areaSuffix_;
  QComboBox* dimensionSuffix_;
};

// The print scale fitting the current drawing's entities into the current form's
// sketch block, in the unit of the active sketch; none without entities.
std::optional<double> ComputeFitScale();

// Shows the dialog for the active sketch window; true when it was left with OK.
bool RunScaleDialog(QWidget* parent);

}  // namespace vorn
