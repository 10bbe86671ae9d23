#pragma once
// "Layer Configuration": the engine layers of the current drawing, each made active or
// inactive and given a colour number.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

struct layer_tbl;

namespace vorn {

class TLayerConfigurationDialog : public QDialog {
 public:
  explicit TLayerConfigurationDialog(QWidget* parent = nullptr);

  void LayersChange();
  // Stores the state and colour of the chosen layer and closes; a colour that is not a
  // number is reported, nothing is stored and the dialog stays open.
  void accept() override;
  // OK: what the dialog changed is kept and the dialog closes.
  void OKBtnClick();

  QComboBox* Layers;
  QRadioButton* Active;
  QRadioButton* Inactive;
  QLineEdit* Color;

 private:
  layer_tbl* chosenLayer() const;
};

}  // namespace vorn
