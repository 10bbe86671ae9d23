// The name-area dialog, with the garage-to-carport shortcut of its name box.

#include "app/ui/name_area_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/window_instance.h"
#include "app/ui/my_controls.h"
#include "platform/stream/filer.h"

namespace vorn {
namespace {

// Asks for the name and the sign of an area in a modal dialog. SetAreaTable comes before Execute
// when names are to be offered; Execute then fills the list from the areas of the current page
// that have the same code, puts a name in the box and runs the dialog. The caller reads GetSign
// and AreaName afterwards. While it runs, eventFilter sees the key presses sent to the name's edit
// first, and uses the definition that Execute stored.
const QString kGarage = QStringLiteral("Garage");

}  // namespace

TNameAreaDialog::TNameAreaDialog(QWidget* parent)
    : QDialog(parent), cbAreaName(new QComboBox(this)) {
  auto* sign = new QGroupBox("Area Sign", this);
  Positive = new QRadioButton("&Positive", sign);
  Negative = new QRadioButton("&Negative", sign);
  Positive->setChecked(true);
  auto* signs = new QVBoxLayout(sign);
  signs->addWidget(Positive);
  signs->addWidget(Negative);
  auto* name = new QGroupBox("Name", this);
  cbAreaName->setEditable(true);
  KeepTypedCase(*cbAreaName);
  cbAreaName->lineEdit()->setMaxLength(kNameLength);
  cbAreaName->lineEdit()->installEventFilter(this);
  (new QVBoxLayout(name))->addWidget(cbAreaName);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sign);
  layout->addWidget(name);
  layout->addWidget(buttons);
  cbAreaName->setFocus();
}

// Only the address of the definition is kept, for eventFilter, so the object must live as long as
// the dialog can receive keys.
int TNameAreaDialog::Execute(int /*level*/, const std::string& name, const TDDA& definition) {
  definition_ = &definition;
  const std::string given = vstream::cutToCharacters(name, kNameLength);
  setWindowTitle(QString::fromStdString("Name Area  (" + definition.Name() + ")"));
  if (instance_ && instance_->Block && instance_->Block->SketchFile &&
      instance_->Block->SketchFile->CurrentPage) {
    // The list is rebuilt only when there is a current page; otherwise the items of an earlier
    // call stay. Names are not compared, so two areas called "Porch" give two entries.
    cbAreaName->clear();
    for (const TDrawableArea* area : instance_->Block->SketchFile->CurrentPage->AreaList.Areas())
      if (area->AreaType == definition.Name())
        cbAreaName->addItem(QString::fromStdString(area->AreaName));
  }
  // This has to follow the filling of the list: the first item added to an empty combo box becomes
  // its current one and puts its own text in the edit.
  cbAreaName->setEditText(QString::fromStdString(given.empty() ? definition.AreaName : given));
  // The name offered is selected whole, so that typing replaces it.
  cbAreaName->lineEdit()->selectAll();
  cbAreaName->setFocus();
  return exec();
}

int TNameAreaDialog::GetSign() const {
  if (Positive->isChecked()) return 1;
  return Negative->isChecked() ? 0 : 2;
}

std::string TNameAreaDialog::AreaName() const {
  return vstream::cutToCharacters(cbAreaName->currentText().toStdString(), kNameLength);
}

bool TNameAreaDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != cbAreaName->lineEdit() || event->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  QLineEdit* edit = cbAreaName->lineEdit();
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    accept();
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  // The shortcut needs the whole word selected, as Execute leaves it; after a click into the text,
  // C is an ordinary letter.
  const bool garage = definition_ && definition_->Name() == "GAR" && key->key() == Qt::Key_C &&
                      edit->text() == kGarage && edit->selectionStart() == 0 &&
                      edit->selectedText().size() == kGarage.size();
  if (!garage) return QDialog::eventFilter(watched, event);
  QApplication::processEvents();
  edit->setText(QStringLiteral("Carport"));
  // Characters 1 to 6, "arport", are left selected behind the typed C, so that a further letter
  // replaces them: C and then e gives "Ce".
  edit->setSelection(1, 6);
  return true;
}

}  // namespace vorn
