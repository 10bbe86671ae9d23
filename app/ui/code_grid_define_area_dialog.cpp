// The code-grid define-area dialog and the run of it that the define-area chooser and
// the unknown-code question share.

#include "app/ui/code_grid_define_area_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/model/area.h"
#include "app/model/area_code_table.h"
#include "app/model/sketch_file.h"
#include "app/program/program.h"
#include "app/ui/area_definition_dialog.h"
#include "app/ui/name_area_dialog.h"
#include "app/ui/panel_drawing.h"
#include "database/kvdata.h"
#include "platform/stream/filer.h"
#include "platform/ui/surface_widget.h"

namespace vorn {
namespace {

// Picks an area definition from a grid of categories and a row of level buttons, then has it named
// in a second dialog. The selected row and the pressed level together give SelectedDefinition,
// which the line sample, the properties editor and the naming step all read. A change of row puts
// the level back to the first through refreshLevels, so code that restores both must set the row
// before the level. exec repeats the choice until bOKClick succeeds or the user cancels. The
// definitions belong to the program's table; grid rows only point to them.
constexpr int kLevels = 10;
constexpr int kRowHeight = 18;

// The pointer is the one fillGrid stored in the code column; a missing item gives null.
TDDA* definitionOf(const QTableWidgetItem* item) {
  return item ? static_cast<TDDA*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

// A character typed without Ctrl or Alt.
bool typedCharacter(const QKeyEvent& key) {
  // Shift is left out of the test, so Shift+A counts as typed and Ctrl+A does not. Enter, Tab and
  // Escape carry no printable text and keep their usual meaning.
  return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0 &&
         !key.text().isEmpty() && key.text()[0].isPrint();
}

// The line type's name, without the NUL the table keeps after it.
std::string lineType(const TDDA& definition) { return definition.Linestyle.c_str(); }

}  // namespace

// The signals are connected before the grid is filled, so selecting the first row already sets the
// levels and the sample. NameArea stays null until near the end; Assign and SetAreaTable need it.
TDefineAreaDialog::TDefineAreaDialog(QWidget* parent)
    : QDialog(parent),
      lbAreaName(new QTableWidget(0, 2, this)),
      pSampleLine(new ui::SurfaceWidget(this)),
      NameArea(nullptr) {
  setWindowTitle("Define Area");
  auto* levelBox = new QGroupBox("Level", this);
  auto* levelRow = new QHBoxLayout(levelBox);
  auto* levels = new QButtonGroup(this);
  for (int index = 0; index < kLevels; ++index) {
    auto* button = new QToolButton(levelBox);
    button->setText(QString::number(index + 1));
    button->setCheckable(true);
    // Without focus on the buttons a click on a level leaves the keyboard with the grid, where
    // arrows and letters are handled.
    button->setFocusPolicy(Qt::NoFocus);
    levels->addButton(button, index);
    levelRow->addWidget(button);
    sbLevel[std::size_t(index)] = button;
  }
  // idClicked reports clicks only. Code that presses a level itself has to call repaintSample.
  connect(levels, &QButtonGroup::idClicked, this, [this] { repaintSample(); });

  lbAreaName->setHorizontalHeaderLabels({"Code", "Description"});
  lbAreaName->setColumnWidth(0, 49);
  lbAreaName->setColumnWidth(1, 227);
  lbAreaName->verticalHeader()->hide();
  lbAreaName->verticalHeader()->setDefaultSectionSize(kRowHeight);
  lbAreaName->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lbAreaName->setSelectionBehavior(QAbstractItemView::SelectRows);
  lbAreaName->setSelectionMode(QAbstractItemView::SingleSelection);
  lbAreaName->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The filter sees the grid's keys first, so arrows change the level and letters search
  // descriptions instead of driving the table's own navigation.
  lbAreaName->installEventFilter(this);
  connect(lbAreaName, &QTableWidget::currentCellChanged, this, [this] {
    refreshLevels();
    repaintSample();
  });
  connect(lbAreaName, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });

  auto* sample = new QGroupBox("Linestyle", this);
  pSampleLine->setMinimumSize(160, 24);
  pSampleLine->platformWindow().setPaintHandler([this] { pSampleLinePaint(); });
  auto* properties = new QPushButton("P&roperties...", sample);
  // Push buttons in a dialog are auto-default; with this off, Enter doesn't open the properties
  // when the button has the focus.
  properties->setAutoDefault(false);
  connect(properties, &QPushButton::clicked, this, [this] { CustomizeClick(); });
  auto* sampleRow = new QHBoxLayout(sample);
  sampleRow->addWidget(pSampleLine, 1);
  sampleRow->addWidget(properties);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TDefineAreaDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(levelBox);
  layout->addWidget(lbAreaName);
  layout->addWidget(sample);
  layout->addWidget(buttons);

  fillGrid();
  SelectRow(0);
  // With an empty grid SelectRow does nothing and no signal comes, so the levels are set here as
  // well.
  refreshLevels();
  NameArea = new TNameAreaDialog(this);
  lbAreaName->setFocus();
}

void TDefineAreaDialog::SetAreaTable(WindowInstance* instance) { NameArea->SetAreaTable(instance); }

// The shortened name is kept in name_ too, because bOKClick hands that copy to the naming dialog
// on every try.
void TDefineAreaDialog::Assign(const TArea& area) {
  name_ = vstream::cutToCharacters(area.AreaName, TNameAreaDialog::kNameLength);
  NameArea->cbAreaName->setEditText(QString::fromStdString(name_));
  refreshLevels();
}

// Removing the rows also drops the current row, so a caller that wants to keep the selection must
// save it first. Without a table the grid stays empty.
void TDefineAreaDialog::fillGrid() {
  lbAreaName->setRowCount(0);
  if (!Program().DDAList) return;
  for (const auto& category : Program().DDAList->Categories) {
    const int row = lbAreaName->rowCount();
    lbAreaName->insertRow(row);
    auto* code = new QTableWidgetItem(QString::fromStdString(category->Name()));
    code->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(category.get())));
    lbAreaName->setItem(row, 0, code);
    lbAreaName->setItem(row, 1,
                        new QTableWidgetItem(QString::fromStdString(category->AreaDescription)));
  }
}

void TDefineAreaDialog::SelectRow(int row) {
  // A row out of range is ignored, so the -1 that SelectedRow gives for no selection can be passed
  // back in.
  if (row >= 0 && row < lbAreaName->rowCount()) lbAreaName->setCurrentCell(row, 0);
}

int TDefineAreaDialog::SelectedRow() const { return lbAreaName->currentRow(); }

// The definition is read from column 0 whichever cell of the row is current.
TDDA* TDefineAreaDialog::rowDefinition() const {
  const int row = lbAreaName->currentRow();
  return row < 0 ? nullptr : definitionOf(lbAreaName->item(row, 0));
}

// Button index n stands for level n + 1 and is enabled when the category has more than n floors:
// three floors enable indexes 1 and 2, levels 2 and 3. Index 1 stays disabled with fewer than two
// floors, which GetLevel uses to tell level 1 from level 0.
void TDefineAreaDialog::refreshLevels() {
  const TDDA* category = rowDefinition();
  const std::size_t floors = category ? category->Children.size() : 0;
  sbLevel[0]->setChecked(true);
  for (std::size_t button = 1; button < sbLevel.size(); ++button)
    sbLevel[button]->setEnabled(floors > button);
}

// The first button is never asked. If no higher one is down, the answer is 1 when the second
// button is enabled and 0 when it is not.
int TDefineAreaDialog::GetLevel() const {
  for (int button = 1; button < kLevels; ++button)
    if (sbLevel[std::size_t(button)]->isChecked()) return button + 1;
  return sbLevel[1]->isEnabled() ? 1 : 0;
}

// Level 2 gives Children[1]. At level 0 the category itself is the choice, even if it has a single
// floor; a level past the last floor also falls back to the category.
TDDA* TDefineAreaDialog::SelectedDefinition() const {
  TDDA* category = rowDefinition();
  const int level = GetLevel();
  if (!category || level == 0) return category;
  const auto floor = std::size_t(level - 1);
  return floor < category->Children.size() ? category->Children[floor].get() : category;
}

std::string TDefineAreaDialog::GetAreaName() const { return NameArea->AreaName(); }

int TDefineAreaDialog::GetPosNeg() const { return NameArea->GetSign(); }

// The level must be 0 to 10, since level - 1 indexes the buttons unchecked.
void TDefineAreaDialog::pressLevel(int level) {
  QButtonGroup* group = sbLevel[0]->group();
  if (level == 0) {
    // An exclusive group keeps one button down; none is down at level 0.
    group->setExclusive(false);
    for (QToolButton* button : sbLevel) button->setChecked(false);
    group->setExclusive(true);
    return;
  }
  sbLevel[std::size_t(level - 1)]->setChecked(true);
}

// The step wraps at both ends: with three floors, right from level 3 gives 4 and so 1, and left
// from level 1 gives 0 and so 3.
void TDefineAreaDialog::stepLevel(int step) {
  const TDDA* category = rowDefinition();
  const int level = GetLevel();
  if (!category || level == 0) {
    pressLevel(0);
    return;
  }
  // There are only ten buttons, so floors past the tenth can't be reached and must not become an
  // index.
  const int floors = std::min(int(category->Children.size()), kLevels);
  int next = level + step;
  if (next < 1) next = floors;
  if (next > floors) next = 1;
  pressLevel(next);
  repaintSample();
}

// The search starts below the current row and wraps to the rows above it: with five rows and row 2
// current it tries 3, 4, 0, 1. Repeating a letter therefore walks through the matches. With no
// current row the first loop covers the whole grid.
void TDefineAreaDialog::search(QChar letter) {
  const int rows = lbAreaName->rowCount();
  const int selected = lbAreaName->currentRow();
  const auto matches = [&](int row) {
    const QTableWidgetItem* description = lbAreaName->item(row, 1);
    return description && description->text().startsWith(letter);
  };
  for (int row = selected + 1; row < rows; ++row)
    if (matches(row)) return SelectRow(row);
  for (int row = 0; row < selected; ++row)
    if (matches(row)) return SelectRow(row);
}

bool TDefineAreaDialog::event(QEvent* event) {
  // Letters search the grid even where a window behind has them as shortcuts.
  if (event->type() == QEvent::ShortcutOverride &&
      typedCharacter(*static_cast<QKeyEvent*>(event))) {
    // Accepting the override makes Qt send the key on as an ordinary key press instead of firing a
    // shortcut.
    event->accept();
    return true;
  }
  return QDialog::event(event);
}

bool TDefineAreaDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbAreaName && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
      stepLevel(key->key() == Qt::Key_Left ? -1 : 1);
      return true;
    }
    // The key goes straight to the dialog's handler and is then consumed, so the table's own
    // keyboard search doesn't run on it too.
    if (typedCharacter(*key)) {
      keyPressEvent(key);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TDefineAreaDialog::keyPressEvent(QKeyEvent* event) {
  // Every character typed in the dialog searches the grid; none reaches a control.
  if (!typedCharacter(*event)) return QDialog::keyPressEvent(event);
  // Upper-casing can lengthen the text, as ß becomes SS; such input is dropped, as are digits and
  // punctuation.
  const QString typed = event->text().toUpper();
  if (typed.size() == 1 && typed[0].isLetter()) search(typed[0]);
}

void TDefineAreaDialog::pSampleLinePaint() {
  const TDDA* definition = SelectedDefinition();
  if (!definition) return;
  PaintSampleLine(*pSampleLine, lineType(*definition), definition->GetWidth(ActiveSketchUnit()),
                  definition->Color);
}

void TDefineAreaDialog::repaintSample() {
  pSampleLine->platformWindow().invalidate(QRegion(pSampleLine->rect()), true);
  pSampleLine->update();
}

// The edit changes the program's own table entry and is saved at once, so cancelling Define Area
// afterwards doesn't undo it.
void TDefineAreaDialog::CustomizeClick() {
  TDDA* definition = SelectedDefinition();
  if (!definition) return;
  TDDADialog editor(this);
  editor.Assign(*definition);
  if (editor.exec() != QDialog::Accepted) return;
  editor.AssignTo(*definition);
  if (Program().DDAList) Program().DDAList->SaveToFile();
  // Row and level are read before the refill, which loses both.
  const int row = SelectedRow();
  const int level = GetLevel();
  fillGrid();
  SelectRow(row);
  // This must follow SelectRow, whose change of row puts the level back to the first.
  pressLevel(level);
  repaintSample();
}

// Each failed bOKClick, such as a cancelled naming, shows the dialog again with row and level
// unchanged. Only a cancel of this dialog ends the loop without a choice.
int TDefineAreaDialog::exec() {
  while (QDialog::exec() == QDialog::Accepted) {
    if (!bOKClick()) continue;
    setResult(QDialog::Accepted);
    return QDialog::Accepted;
  }
  return QDialog::Rejected;
}

bool TDefineAreaDialog::bOKClick() {
  const TDDA* definition = SelectedDefinition();
  if (!definition) return false;
  if (NameArea->Execute(GetLevel(), name_, *definition) != QDialog::Accepted) return false;
  // The pen is set only after the naming is accepted, so a cancelled name leaves the drawing as it
  // was.
  setCurrentDrawingPen(*definition);
  return true;
}

void TDefineAreaDialog::setCurrentDrawingPen(const TDDA& definition) const {
  data_area* drawing = CurrentDataArea();
  if (!drawing) return;
  const std::string type = lineType(definition);
  kv_set_sys_ltype(drawing, type.c_str());
  kv_set_sys_color(drawing, definition.Color);
  // Exactly the solid type and its NUL: only a solid line is drawn wide.
  const bool solid = definition.Linestyle == std::string("CONTINUOUS", sizeof "CONTINUOUS");
  // The sizeof above counts ten letters and the NUL, 11 in all. A name stored without its NUL
  // doesn't match and gets width 0 like the broken lines.
  kv_set_sys_tracewid(drawing, solid ? definition.GetWidth(ActiveSketchUnit()) : 0);
}

std::optional<AreaDefinitionChoice> ChooseAreaInCodeGrid(QWidget* parent, WindowInstance* instance,
                                                         const QString& caption,
                                                         const TArea* unknownCode) {
  TDefineAreaDialog dialog(parent);
  dialog.SetAreaTable(instance);
  if (unknownCode) {
    // Changing the flags hides a window that is already shown, so it is done before exec.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.Assign(*unknownCode);
  }
  if (!caption.isEmpty()) dialog.setWindowTitle(caption);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The definition points into the program's table and not into the dialog, so it stays usable
  // after the dialog is destroyed here.
  return AreaDefinitionChoice{dialog.SelectedDefinition(), dialog.GetAreaName(), true,
                              dialog.GetPosNeg()};
}

}  // namespace vorn
