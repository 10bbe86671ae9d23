// The layer dialog over the layer table of the current drawing.

#include "app/ui/layer_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>
#include <string>

#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "database/kvdata.h"
#include "database/kvtable.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Shows the layers of the current data area by name and writes state and colour back to the chosen
// layer's record. The combo box holds names only, so each change of choice and each OK walks the
// layer list again to find the record. Choosing another layer reloads the fields, which drops
// edits not yet confirmed with OK.
constexpr std::int32_t kActive = 0;
constexpr std::int32_t kInactive = 1;
constexpr std::size_t kLayerNameWidth = 32;

// The engine's name: Windows-1252, zero-terminated unless it fills the field.
std::string nameOf(const layer_tbl& layer) {
  return std::string(layer.name, strnlen(layer.name, kLayerNameWidth));
}

// Visits the layers in list order until visit returns true. Without a current data area nothing is
// visited, and the dialog comes up with an empty list.
template <typename Visit>
void forEachLayer(Visit visit) {
  if (!CurrentDataArea()) return;
  for (list_item* item : ListItems(CurrentDataArea()->layer_list))
    if (visit(static_cast<layer_tbl*>(item->data))) return;
}

}  // namespace

TLayerConfigurationDialog::TLayerConfigurationDialog(QWidget* parent)
    : QDialog(parent),
      Layers(new QComboBox(this)),
      Active(new QRadioButton("&Active", this)),
      Inactive(new QRadioButton("&Inactive", this)),
      Color(new QLineEdit(this)) {
  setWindowTitle("Layer Configuration");
  // Takes at most three digits; an empty field fails the conversion on OK.
  Color->setInputMask("999;_");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* fields = new QFormLayout;
  fields->addRow("Layer:", Layers);
  fields->addRow(Active);
  fields->addRow(Inactive);
  fields->addRow("Color:", Color);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);

  forEachLayer([this](layer_tbl* layer) {
    Layers->addItem(QString::fromStdString(win::cp1252ToUtf8(nameOf(*layer))));
    return false;
  });
  connect(Layers, &QComboBox::currentIndexChanged, this, [this] { LayersChange(); });
  Layers->setCurrentIndex(0);
  // Adding the first name already made row 0 current, so setting it again sends no signal and the
  // fields need this direct call.
  LayersChange();
  Layers->setFocus();
}

layer_tbl* TLayerConfigurationDialog::chosenLayer() const {
  // The box holds Unicode text and the records Windows-1252, so the choice is converted back
  // before comparing. Of several layers with one name, the first is found.
  const std::string name = win::utf8ToCp1252(Layers->currentText().toStdString());
  layer_tbl* found = nullptr;
  forEachLayer([&](layer_tbl* layer) {
    if (name == nameOf(*layer)) found = layer;
    return found != nullptr;
  });
  return found;
}

void TLayerConfigurationDialog::LayersChange() {
  const layer_tbl* layer = chosenLayer();
  if (!layer) return;
  // A checked button of an exclusive pair cannot be cleared directly; checking its partner does
  // that.
  Active->setChecked(layer->flags == kActive);
  Inactive->setChecked(layer->flags == 1 || layer->flags == 2);
  Color->setText(QString::number(layer->color));
}

void TLayerConfigurationDialog::accept() { OKBtnClick(); }

void TLayerConfigurationDialog::OKBtnClick() {
  layer_tbl* layer = chosenLayer();
  if (layer) {
    const QString digits = Color->text().trimmed();
    bool readable = false;
    const int color = digits.toInt(&readable);
    if (!readable) {
      const std::string message = "'" + digits.toStdString() + "' is not a valid integer value";
      MessageBoxA(nullptr, message.c_str(), "Error", MB_OK | MB_ICONERROR);
      return;
    }
    layer->flags = Active->isChecked() ? kActive : kInactive;
    layer->color = color;
  }
  // The base class is named because the override would call this method again without end.
  QDialog::accept();
}

}  // namespace vorn
