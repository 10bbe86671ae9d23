// "Define Area": the code, level, name, sign and side labelling of a new area, and the code's
// line attributes on the Properties tab.

#include "app/ui/define_area_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/model/area.h"
#include "app/model/area_code_table.h"
#include "app/model/engine_colors.h"
#include "app/model/number_text.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/ui/my_controls.h"
#include "app/ui/panel_drawing.h"
#include "app/ui/width_buttons.h"
#include "kernel/kvmath.h"
#include "platform/ui/surface_widget.h"
#include "platform/win/beep.h"

namespace vorn {

// The rows run parallel to kLineTypeNames: the list shows the name from here, and the same index
// picks the stored line type there. Row 2, "Dash 2", is stored as DASHED, so a change of order has
// to be made in both tables.
const std::array<const char*, 11> kLineStyleNames = {
    "Solid", "Dash 1",     "Dash 2",     "Dash 3",     "Dot 1",        "Dot 2",
    "Dot 3", "Dash Dot 1", "Dash Dot 2", "Dash Dot 3", "Dash Dash Dot"};
const std::array<const char*, 11> kLineTypeNames = {"CONTINUOUS", "DASHED2",   "DASHED", "DASHEDX2",
                                                    "DOT",        "DOT2",      "DOTX2",  "DASHDOT",
                                                    "DASHDOT2",   "DASHDOTX2", "BORDER2"};
const std::array<const char*, 16> kColourNames = {
    "Black",  "Maroon", "Green", "Olive",  "Navy", "Purple",  "Teal", "Gray",
    "Silver", "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White"};

// Takes the stored name up to its first NUL, which writeProperties appends, and compares it in
// capitals: "dashed" with a trailing NUL gives row 2. An unknown name gives -1, and ShowDefinition
// then leaves the list as it is.
int LineStyleRow(const std::string& linestyle) {
  std::string name = linestyle.substr(0, linestyle.find('\0'));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto row = std::find(kLineTypeNames.begin(), kLineTypeNames.end(), name);
  return row == kLineTypeNames.end() ? -1 : static_cast<int>(row - kLineTypeNames.begin());
}

namespace {

constexpr int kNameLength = 20;
// This and the next two are indexes into Widths. The first eight buttons also index kPresetWidths,
// where entry 4 is a third of a foot, or 4 inches; Custom has no entry there.
constexpr int kHairline = 0;
constexpr int kFourInch = 4;
constexpr int kCustom = 8;
// Feet of the fixed width buttons, Hairline to 10 inch.
constexpr std::array<double, 8> kPresetWidths = {0,       1.0 / 12, 1.0 / 6, 0.25,
                                                 1.0 / 3, 0.5,      2.0 / 3, 5.0 / 6};

// A row carries a plain pointer to its table entry and does not own it, so the rows are usable
// only as long as the entries of DDAList exist.
TDDA* definitionOf(const QTreeWidgetItem* item) {
  return item ? static_cast<TDDA*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

const TDrawableAreaList* activePageAreas() {
  const TSketchFile* sketch = ActiveSketch();
  return sketch && sketch->CurrentPage ? &sketch->CurrentPage->AreaList : nullptr;
}

QString text(const std::string& bytes) { return QString::fromStdString(bytes); }

}  // namespace

// The three tabs are built before anything is loaded, because selecting the first row runs
// ShowDefinition, which writes to controls on all of them. The sample's connections come after
// those made in the build methods, so on a new row the controls are filled first and the sample is
// repainted from them.
TNewDefineAreaDialog::TNewDefineAreaDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Define Area"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  PageControl = new QTabWidget(this);
  buildDefineTab();
  buildNameTab();
  buildPropertiesTab();
  // The sample follows the row, the level and the line attributes shown.
  connect(lbAreaName, &QTreeWidget::currentItemChanged, this, [this] { repaintSample(); });
  connect(Levels, &QButtonGroup::idClicked, this, [this] { repaintSample(); });
  connect(Linestyle, &QComboBox::currentIndexChanged, this, [this] { repaintSample(); });
  connect(Color, &QComboBox::currentIndexChanged, this, [this] { repaintSample(); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &TNewDefineAreaDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { QDialog::reject(); });
  auto* column = new QVBoxLayout(this);
  column->addWidget(PageControl);
  column->addWidget(buttons);
  // PropertiesShown records that the Properties tab has been opened; without that, OK leaves the
  // definition's properties unwritten.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageControl->widget(index) == PropertiesTab) PropertiesShown = true;
    if (PageControl->widget(index) == DefineAreaTab) lbAreaName->setFocus();
  });
  PageControl->setCurrentWidget(DefineAreaTab);

  const std::int32_t placement =
      Program().VornwinRegistry->Integer(setting::cad::DimensionPlacement);
  // A stored value outside 0 to 2 leaves the three buttons unchecked instead of indexing past the
  // array.
  if (placement >= 0 && placement <= 2)
    std::array{Automatic, Manual, DoNotPost}[placement]->setChecked(true);
  AutoSubtractCombo->addItem(QStringLiteral("NOT AVAILABLE"));
  AutoSubtractCombo->setCurrentIndex(0);
  LoadDefinitions();
  PropertiesShown = false;
}

// The child controls still exist while this body runs, so the name can be read from the combo box
// here.
TNewDefineAreaDialog::~TNewDefineAreaDialog() { FormDestroy(); }

// Adds the name in the box to the history of the selected definition, whichever way the dialog was
// left. A name already in the list is not added again, so a second call writes nothing.
// HasNameHistory guards against saving before ShowDefinition has read a list.
void TNewDefineAreaDialog::FormDestroy() {
  const std::string name = AreaNameText();
  TDDA* definition = SelectedDefinition();
  if (!HasNameHistory || !definition) return;
  if (std::find(NameHistory.begin(), NameHistory.end(), name) != NameHistory.end()) return;
  NameHistory.push_back(name);
  Program().VornwinRegistry->WriteHistoryList(definition->Name(), NameHistory);
}

void TNewDefineAreaDialog::buildDefineTab() {
  DefineAreaTab = new QWidget(PageControl);
  auto* grid = new QGridLayout(DefineAreaTab);
  auto* levelBox = new QGroupBox(QStringLiteral("Level"), DefineAreaTab);
  auto* levelRow = new QHBoxLayout(levelBox);
  Levels = new QButtonGroup(this);
  // The ids 0 to 9 are the level indexes, one below the captions. The tenth button has its
  // mnemonic on the 0, so Alt+0 means level 10.
  for (int index = 0; index < 10; ++index) {
    auto* button = new QToolButton(levelBox);
    button->setText(index < 9 ? QStringLiteral("&%1").arg(index + 1) : QStringLiteral("1&0"));
    button->setCheckable(true);
    Levels->addButton(button, index);
    levelRow->addWidget(button);
    sbLevel[index] = button;
  }
  sbLevel[0]->setChecked(true);
  // idClicked is raised by clicks and not by setChecked, so code that checks a level itself has to
  // call ShowDefinition afterwards, as ShowArea and stepLevel do.
  connect(Levels, &QButtonGroup::idClicked, this, [this] { ShowDefinition(); });
  lbAreaName = new QTreeWidget(DefineAreaTab);
  lbAreaName->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
  lbAreaName->setRootIsDecorated(false);
  connect(lbAreaName, &QTreeWidget::currentItemChanged, this, [this] { rowChanged(); });
  connect(lbAreaName, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
  auto* sample = new QGroupBox(QStringLiteral("Linestyle"), DefineAreaTab);
  pSampleLine = new ui::SurfaceWidget(sample);
  pSampleLine->setMinimumSize(160, 24);
  pSampleLine->platformWindow().setPaintHandler([this] { pSampleLinePaint(); });
  (new QVBoxLayout(sample))->addWidget(pSampleLine);
  auto* properties = new QPushButton(QStringLiteral("P&roperties..."), DefineAreaTab);
  properties->setAutoDefault(false);
  connect(properties, &QPushButton::clicked, this,
          [this] { PageControl->setCurrentWidget(PropertiesTab); });
  grid->addWidget(levelBox, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Area"), DefineAreaTab), 1, 0);
  grid->addWidget(lbAreaName, 2, 0, 1, 2);
  grid->addWidget(sample, 3, 0);
  grid->addWidget(properties, 3, 1);
  PageControl->addTab(DefineAreaTab, QStringLiteral("Define"));
}

void TNewDefineAreaDialog::buildNameTab() {
  NameAreaTab = new QWidget(PageControl);
  auto* grid = new QGridLayout(NameAreaTab);
  cbAreaName = new QComboBox(NameAreaTab);
  cbAreaName->setEditable(true);
  KeepTypedCase(*cbAreaName);
  cbAreaName->lineEdit()->setMaxLength(kNameLength);
  ExistingAreas = new QTreeWidget(NameAreaTab);
  ExistingAreas->setHeaderLabels({QStringLiteral("Existing Areas"), QStringLiteral("Area")});
  ExistingAreas->setRootIsDecorated(false);
  ExistingAreas->header()->setSectionsClickable(false);
  // The current item can become null when ShowDefinition empties this list, and the name box must
  // then keep its text. A chosen name is selected whole, so that typing replaces it.
  connect(ExistingAreas, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    cbAreaName->setEditText(item->text(0));
    cbAreaName->lineEdit()->selectAll();
  });
  connect(ExistingAreas, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (ExistingAreas->currentItem()) QDialog::accept();
  });
  auto* adjustment = new QGroupBox(QStringLiteral("Calculation Adjustment"), NameAreaTab);
  auto* signs = new QVBoxLayout(adjustment);
  Positive = new QRadioButton(QStringLiteral("&Positive"), adjustment);
  Negative = new QRadioButton(QStringLiteral("&Negative"), adjustment);
  AutoSubtract = new QRadioButton(QStringLiteral("Auto-Subtract"), adjustment);
  AutoSubtract->setEnabled(false);
  AutoSubtractCombo = new QComboBox(adjustment);
  AutoSubtractCombo->setEnabled(false);
  for (QWidget* item :
       {static_cast<QWidget*>(Positive), static_cast<QWidget*>(Negative),
        static_cast<QWidget*>(AutoSubtract), static_cast<QWidget*>(AutoSubtractCombo)})
    signs->addWidget(item);
  auto* dimensions = new QGroupBox(QStringLiteral("Dimensions"), NameAreaTab);
  auto* posting = new QVBoxLayout(dimensions);
  Automatic = new QRadioButton(QStringLiteral("&Automatic"), dimensions);
  Manual = new QRadioButton(QStringLiteral("&Manual"), dimensions);
  DoNotPost = new QRadioButton(QStringLiteral("&Do Not Post"), dimensions);
  for (QRadioButton* item : {Automatic, Manual, DoNotPost}) posting->addWidget(item);
  grid->addWidget(new QLabel(QStringLiteral("Name"), NameAreaTab), 0, 0);
  grid->addWidget(cbAreaName, 1, 0, 1, 2);
  grid->addWidget(ExistingAreas, 2, 0, 1, 2);
  grid->addWidget(adjustment, 3, 0);
  grid->addWidget(dimensions, 3, 1);
  PageControl->addTab(NameAreaTab, QStringLiteral("Name"));
}

void TNewDefineAreaDialog::buildPropertiesTab() {
  PropertiesTab = new QWidget(PageControl);
  auto* grid = new QGridLayout(PropertiesTab);
  AreaName = new QLineEdit(PropertiesTab);
  AreaName->setMaxLength(kNameLength);
  Multiplier = new QLineEdit(PropertiesTab);
  Multiplier->setMaxLength(10);
  Multiplier->setEnabled(false);
  auto* attributes = new QGroupBox(QStringLiteral("Line Attributes"), PropertiesTab);
  auto* lines = new QGridLayout(attributes);
  Linestyle = new QComboBox(attributes);
  // The names are added before LinestyleChange is connected. The first one added makes row 0
  // current and raises the signal, and the slot would then use width buttons that do not exist
  // yet.
  for (const char* name : kLineStyleNames) Linestyle->addItem(QString::fromLatin1(name));
  connect(Linestyle, &QComboBox::currentIndexChanged, this, [this] { LinestyleChange(); });
  lines->addWidget(Linestyle, 0, 0, 1, 3);
  const char* captions[] = {"Hairline", "&1 inch", "&2 inch",  "&3 inch", "&4 inch",
                            "&6 inch",  "&8 inch", "1&0 inch", "&Custom"};
  // Three buttons to a row put Custom, index 8, in row 3 and column 2, right above its inch field.
  for (int index = 0; index < 9; ++index) {
    Widths[index] = new QRadioButton(QString::fromLatin1(captions[index]), attributes);
    lines->addWidget(Widths[index], 1 + index / 3, index % 3);
  }
  meLineWidth = new QLineEdit(attributes);
  meLineWidth->setValidator(new QIntValidator(0, 24, meLineWidth));
  meLineWidth->setEnabled(false);
  // The field opens and closes with the Custom button; LinestyleChange also closes it for a line
  // that is not solid.
  connect(Widths[kCustom], &QRadioButton::toggled, meLineWidth, &QLineEdit::setEnabled);
  lines->addWidget(meLineWidth, 4, 2);
  Color = new QComboBox(attributes);
  for (const char* name : ColorListNames) Color->addItem(QString::fromLatin1(name));
  lines->addWidget(Color, 5, 0, 1, 3);
  auto* fill = new QComboBox(PropertiesTab);
  fill->setEnabled(false);
  Defaults = new QCheckBox(QStringLiteral("Save Default"), PropertiesTab);
  Hidden = new QCheckBox(QStringLiteral("Hidden"), PropertiesTab);
  Hidden->setEnabled(false);
  grid->addWidget(new QLabel(QStringLiteral("Name :"), PropertiesTab), 0, 0);
  grid->addWidget(AreaName, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Multiplier :"), PropertiesTab), 1, 0);
  grid->addWidget(Multiplier, 1, 1);
  grid->addWidget(attributes, 2, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Fill Pattern"), PropertiesTab), 3, 0);
  grid->addWidget(fill, 3, 1);
  grid->addWidget(Defaults, 4, 0);
  grid->addWidget(Hidden, 4, 1);
  PageControl->addTab(PropertiesTab, QStringLiteral("Properties"));
}

// Hidden categories get no row, so a row number is not an index into Categories; that is why the
// pointer is stored with the row. Selecting the first row fills the other controls through
// rowChanged.
void TNewDefineAreaDialog::LoadDefinitions() {
  lbAreaName->clear();
  if (Program().DDAList)
    for (const auto& category : Program().DDAList->Categories) {
      if (category->Hidden) continue;
      auto* row = new QTreeWidgetItem(lbAreaName,
                                      {text(category->Name()), text(category->AreaDescription)});
      row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(category.get())));
    }
  SelectRow(0);
  lbAreaName->setFocus();
}

// A row that does not exist leaves the selection alone, so an empty table is harmless here.
void TNewDefineAreaDialog::SelectRow(int row) {
  if (QTreeWidgetItem* item = lbAreaName->topLevelItem(row)) lbAreaName->setCurrentItem(item);
}

// Sets the dialog to an existing area. The row is the first whose own name, or the name of one of
// its children, is the area's type, and the child's position is the level: the child at index 2
// checks the button captioned 3. Without a match the row stays as it was.
void TNewDefineAreaDialog::ShowArea(const TArea& area) {
  for (int row = 0; row < lbAreaName->topLevelItemCount(); ++row) {
    const TDDA* category = definitionOf(lbAreaName->topLevelItem(row));
    const auto& floors = category->Children;
    const auto floor = std::find_if(floors.begin(), floors.end(), [&](const auto& child) {
      return child->Name() == area.AreaType;
    });
    if (category->Name() != area.AreaType && floor == floors.end()) continue;
    SelectRow(row);
    const auto level = floor - floors.begin();
    // levelsApply looks at the current row, so the row has to be selected before this test.
    if (levelsApply() && floor != floors.end() && level < std::ssize(sbLevel)) {
      sbLevel[std::size_t(level)]->setChecked(true);
      ShowDefinition();
    }
    break;
  }
  // Sign and name come last because ShowDefinition, run by the selection above, has just put the
  // definition's own values there. Any other PosNeg keeps the definition's sign.
  if (area.PosNeg == 1) Positive->setChecked(true);
  if (area.PosNeg == 0) Negative->setChecked(true);
  cbAreaName->setEditText(text(area.AreaName));
}

TDDA* TNewDefineAreaDialog::rowDefinition() const {
  return definitionOf(lbAreaName->currentItem());
}

// Levels exist for the first two categories of the table. The entries are compared by address, so
// hidden categories and the order of the rows do not matter; a table with fewer than two
// categories has no levels.
bool TNewDefineAreaDialog::levelsApply() const {
  const TDDA* definition = rowDefinition();
  return definition && Program().DDAList && Program().DDAList->Categories.size() > 1 &&
         (definition == Program().DDAList->Categories[0].get() ||
          definition == Program().DDAList->Categories[1].get());
}

// Disabled buttons count as level 0 even though one of them may still be checked from an earlier
// row. With no button checked the id is -1, which also becomes 0.
int TNewDefineAreaDialog::Level() const {
  if (!sbLevel[0]->isEnabled() || sbLevel[0]->isChecked()) return 0;
  return std::max(Levels->checkedId(), 0);
}

// Gives the child for the level where levels apply, otherwise the row's own entry. A category with
// two children and level index 3 gives the category itself; no current row gives null.
TDDA* TNewDefineAreaDialog::SelectedDefinition() const {
  TDDA* definition = rowDefinition();
  if (!definition || !levelsApply()) return definition;
  const auto level = static_cast<std::size_t>(Level());
  return level < definition->Children.size() ? definition->Children[level].get() : definition;
}

// 1 and 0 are the same codes as an area's PosNeg; 2 means that neither button is checked.
int TNewDefineAreaDialog::GetPosNeg() const {
  return Positive->isChecked() ? 1 : Negative->isChecked() ? 0 : 2;
}

std::string TNewDefineAreaDialog::AreaNameText() const {
  return cbAreaName->currentText().toStdString();
}

bool TNewDefineAreaDialog::NameTabActive() const {
  return PageControl->currentWidget() == NameAreaTab;
}

// The buttons are enabled before the definition is shown because Level() reads their state. In the
// other order, a move from a row without levels to one with them would show level 0 while another
// button is checked.
void TNewDefineAreaDialog::rowChanged() {
  const bool levels = levelsApply();
  for (QAbstractButton* button : sbLevel) button->setEnabled(levels);
  ShowDefinition();
}

// Style and colour come from the lists as they stand, so edits show before they are stored, while
// the width is the definition's own. A width is passed for the solid style and 0 for the others.
// The max turns a list without a selection into row 0.
void TNewDefineAreaDialog::pSampleLinePaint() {
  const TDDA* definition = SelectedDefinition();
  if (!definition) definition = rowDefinition();
  if (!definition) return;
  const std::size_t row = static_cast<std::size_t>(std::max(Linestyle->currentIndex(), 0));
  const double width = row == 0 ? definition->GetWidth(ActiveSketchUnit()) : 0;
  PaintSampleLine(*pSampleLine, kLineTypeNames[row], width,
                  ColorToCode(static_cast<COLORREF>(ListIndexToColorCode(Color->currentIndex()))));
}

void TNewDefineAreaDialog::repaintSample() {
  pSampleLine->platformWindow().invalidate(QRegion(pSampleLine->rect()), true);
  pSampleLine->update();
}

// Fills the controls of all three tabs from the selected definition, replacing what was typed
// there. It runs on a change of row or level, and the level buttons, the rows and ShowArea all end
// up here.
void TNewDefineAreaDialog::ShowDefinition() {
  TDDA* definition = SelectedDefinition();
  if (!definition) definition = rowDefinition();
  if (!definition) return;
  if (definition->Positive == 1) Positive->setChecked(true);
  if (definition->Positive == 0) Negative->setChecked(true);
  AreaName->setText(text(definition->AreaName));
  Multiplier->setText(QString::number(definition->Multiplier, 'g', 15));
  // The style is set before the width because a change of style runs LinestyleChange, which may
  // move the check to Hairline or 4 inch. The width chosen below then has the last word.
  if (const int row = LineStyleRow(definition->Linestyle); row >= 0)
    Linestyle->setCurrentIndex(row);
  Color->setCurrentIndex(ColorCodeToListIndex(definition->Color));
  cbAreaName->setEditText(text(definition->AreaName));
  Hidden->setChecked(definition->Hidden);
  // The buttons stand for widths in feet, as the table keeps them.
  const double width = definition->Width;
  // Zero matches Hairline alone, so a very thin line is not taken for one. The others are compared
  // with a tolerance, so that a stored 0.16667 still finds the 2 inch button.
  const auto preset = std::find_if(kPresetWidths.begin(), kPresetWidths.end(), [&](double feet) {
    return width == 0 ? feet == 0 : feet != 0 && kv_parmeq(width, feet, 1e-4);
  });
  if (preset != kPresetWidths.end()) {
    Widths[preset - kPresetWidths.begin()]->setChecked(true);
  } else {
    Widths[kCustom]->setChecked(true);
    meLineWidth->setEnabled(true);
    // Feet become whole inches here: 0.75 is shown as 9, and fractions of an inch are rounded.
    ShowWholeNumber(*meLineWidth, std::lround(width * 12));
  }
  ExistingAreas->clear();
  // Clearing and refilling the list disturbs the edit text, so the name set above is kept and put
  // back afterwards.
  const QString typed = cbAreaName->currentText();
  cbAreaName->clear();
  // The history belongs to the definition's name and is read again at each change of definition.
  // Otherwise FormDestroy would save one definition's names under another.
  NameHistory = Program().VornwinRegistry->ReadHistoryList(definition->Name());
  HasNameHistory = true;
  for (const std::string& name : NameHistory) cbAreaName->addItem(text(name));
  cbAreaName->setEditText(typed);
  if (const TDrawableAreaList* areas = activePageAreas()) {
    const std::int32_t decimals =
        Program().VornwinRegistry->Integer(setting::survey::SurveyUnitOfPrecision);
    // Lists the areas of the active sketch's current page that have this definition's type, with
    // their size in the survey precision.
    for (const TDrawableArea* area : areas->Areas())
      if (area->AreaType == definition->Name()) {
        auto* row = new QTreeWidgetItem(
            ExistingAreas, {text(area->AreaName), text(FormatFixed(area->SqFt, decimals))});
        row->setTextAlignment(1, Qt::AlignRight);
      }
  }
}

// Returns feet. Index 4 is missing from the loop because 4 inch is the result at the end, which
// also serves when no button is checked. A custom 9 gives 0.75; an empty or unreadable field gives
// the marker kUnreadableCustomWidth in place of a width.
double TNewDefineAreaDialog::GetLineWidth() const {
  for (int index : {0, 1, 2, 3, 5, 6, 7})
    if (Widths[index]->isChecked()) return kPresetWidths[index];
  if (Widths[kCustom]->isChecked()) {
    bool ok = false;
    const int inches = meLineWidth->text().trimmed().toInt(&ok);
    return ok ? inches / 12.0 : kUnreadableCustomWidth;
  }
  return kPresetWidths[kFourInch];
}

// Widths belong to solid lines. Another style checks Hairline and disables the rest; going back to
// solid enables them and turns Hairline into 4 inch. The earlier width is not remembered, so a
// solid 8 inch line switched to a dash and back ends at 4 inch.
void TNewDefineAreaDialog::LinestyleChange() {
  const bool solid = Linestyle->currentIndex() == 0;
  if (!solid) Widths[kHairline]->setChecked(true);
  for (int index = 1; index <= kCustom; ++index) Widths[index]->setEnabled(solid);
  meLineWidth->setEnabled(solid && Widths[kCustom]->isChecked());
  if (!solid) return;
  if (Widths[kHairline]->isChecked() ||
      (Widths[kCustom]->isChecked() && meLineWidth->text() == QStringLiteral("  0")))
    Widths[kFourInch]->setChecked(true);
}

// The level stops at both ends instead of wrapping: a step up from index 9 stays at 9. Rows
// without levels ignore the step.
void TNewDefineAreaDialog::stepLevel(int step) {
  if (!sbLevel[0]->isEnabled()) return;
  const int level = std::clamp(std::max(Levels->checkedId(), 0) + step, 0, 9);
  sbLevel[level]->setChecked(true);
  ShowDefinition();
}

void TNewDefineAreaDialog::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((event->modifiers() & Qt::AltModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
    // Alt+3 clicks index 2 and Alt+0 index 9. click() is used because it raises idClicked, which
    // shows the definition, and does nothing on a disabled button.
    sbLevel[key == Qt::Key_0 ? 9 : key - Qt::Key_1]->click();
    return;
  }
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    stepLevel(key == Qt::Key_Left ? -1 : 1);
    return;
  }
  // On the Name tab Escape goes one step back to Define; on the other tabs it cancels the dialog.
  if (key == Qt::Key_Escape) {
    if (NameTabActive())
      PageControl->setCurrentWidget(DefineAreaTab);
    else
      QDialog::reject();
    return;
  }
  const QString letter = event->text().toUpper();
  // A letter selects the first row whose area name begins with it. The typed letter is made a
  // capital and the comparison is case-sensitive, so names that begin with a small letter are not
  // found. The key is consumed even without a match.
  if (lbAreaName->hasFocus() && letter.size() == 1 && letter[0].isLetter()) {
    for (int row = 0; row < lbAreaName->topLevelItemCount(); ++row) {
      const TDDA* definition = definitionOf(lbAreaName->topLevelItem(row));
      if (definition && text(definition->AreaName).startsWith(letter)) {
        SelectRow(row);
        return;
      }
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

// OK and a double click on a code both come through this override, so they share the two steps
// below.
void TNewDefineAreaDialog::accept() { RzDialogButtons1ClickOk(); }

// On the Define tab OK does not close the dialog but goes on to the Name tab, or beeps when no
// definition is selected. From the other two tabs it stores and closes. An invalid entry stops it
// before either step, with nothing written.
void TNewDefineAreaDialog::RzDialogButtons1ClickOk() {
  if (!EveryEntryValid(*this)) return;
  if (PageControl->currentWidget() == DefineAreaTab) {
    if (SelectedDefinition())
      PageControl->setCurrentWidget(NameAreaTab);
    else
      MessageBeep(MB_SIMPLE_BEEP);
    return;
  }
  // The codes 0, 1 and 2 are the positions the constructor uses to check the button again.
  Program().VornwinRegistry->SetInteger(setting::cad::DimensionPlacement, Automatic->isChecked() ? 0
                                                                          : Manual->isChecked()
                                                                              ? 1
                                                                              : 2);
  // PropertiesShown stays raised when the row changes afterwards. ShowDefinition has refilled the
  // fields by then, so the values written belong to the definition now selected.
  if (TDDA* definition = SelectedDefinition(); definition && PropertiesShown) {
    writeProperties(*definition);
    if (Program().DDAList) Program().DDAList->SaveToFile();
  }
  QDialog::accept();
}

// Without "Save Default" the entry as it was before the change is copied into SavedDefaults, once:
// a later change finds the copy and keeps the first values. With it the copy is dropped, so the
// new values stand as the default. The copy has to be made before the assignments below.
void TNewDefineAreaDialog::writeProperties(TDDA& definition) {
  if (Defaults->isChecked()) {
    definition.SavedDefaults.reset();
  } else if (!definition.SavedDefaults) {
    definition.SavedDefaults = std::make_unique<TDDA>();
    definition.SavedDefaults->Assign(definition);
  }
  definition.AreaName = AreaName->text().left(kNameLength).toStdString();
  bool read = false;
  const double multiplier = Multiplier->text().toDouble(&read);
  // An unreadable multiplier leaves the old one in place.
  if (read) definition.Multiplier = multiplier;
  // The stored name ends in a NUL, which LineStyleRow cuts off again when the definition is shown.
  definition.Linestyle =
      std::string(kLineTypeNames[static_cast<std::size_t>(Linestyle->currentIndex())]) + '\0';
  definition.Color = static_cast<std::int16_t>(ListIndexToColorCode(Color->currentIndex()));
  definition.Width = GetLineWidth();
  definition.Height = definition.GetWidth(ActiveSketchUnit());
  definition.Hidden = Hidden->isChecked();
}

}  // namespace vorn
