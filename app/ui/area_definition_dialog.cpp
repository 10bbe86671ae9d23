// The area definition editor of the code-grid define-area dialog.

#include "app/ui/area_definition_dialog.h"

#include <QScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <utility>

#include "app/model/area_code_table.h"
#include "app/model/engine_colors.h"
#include "app/program/program.h"
#include "app/model/sketch_file.h"
#include "app/model/unit_tables.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/my_controls.h"
#include "app/dialogs/screen_fit.h"
#include "app/ui/width_buttons.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// Edits one area definition through a form: Assign loads the definition into the controls, and
// AssignTo writes the controls back. The dialog never calls AssignTo itself; OK checks the entries
// and settles the saved copy of the old values, so the caller has to write back after that. Line
// style and width are tied together: a style other than the first forces a custom width of 0.
// Controls that are hidden or disabled still carry their values from Assign to AssignTo.
constexpr int kTextLength = 20;
// These two are indexes into Widths, where 0 is the hairline: button 4 is 4 inch and button 5 is 6
// inch. The matching entry of kInchWidths is one lower.
constexpr std::size_t kFourInch = 4;
constexpr std::size_t kSixInch = 5;

std::string upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 may have.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Finds a definition by its code, ignoring case; null without a table or a match. The walk is not
// stopped at a hit, so the test of found keeps the first one.
TDDA* tableDefinition(const std::string& code) {
  TDDA* found = nullptr;
  if (Program().DDAList)
    ForEachAreaDefinition(*Program().DDAList, [&](TDDA& definition) {
      if (!found && upper(definition.Name()) == upper(code)) found = &definition;
    });
  return found;
}

}  // namespace

TDDADialog::TDDADialog(QWidget* parent)
    : QDialog(parent),
      CodeEditBox(new QLineEdit(this)),
      AreaName(new QLineEdit(this)),
      DescriptionLabel(new QLabel("Description :", this)),
      AreaDescription(new QLineEdit(this)),
      Multiplier(new QLineEdit(this)),
      Linestyle(new QComboBox(this)),
      Color(new QComboBox(this)),
      meLineWidth(new QLineEdit(this)),
      Positive(new QRadioButton("Positive", this)),
      Negative(new QRadioButton("Negative", this)),
      AutoSubtract(new QRadioButton("Auto-Subtract", this)),
      AutoSubtractCombo(new QComboBox(this)),
      Defaults(new QCheckBox("Save Default", this)),
      Hidden(new QCheckBox("Hidden", this)),
      seWallHeight(new QSpinBox(this)) {
  setWindowTitle("Area Properties");
  CodeEditBox->setMaxLength(10);
  AreaName->setMaxLength(kTextLength);
  AreaDescription->setMaxLength(kTextLength);
  Multiplier->setMaxLength(10);
  for (const char* name : kLineStyleNames) Linestyle->addItem(QString::fromLatin1(name));
  for (const char* name : kColourNames) Color->addItem(QString::fromLatin1(name));
  seWallHeight->setRange(0, 100);
  seWallHeight->setSingleStep(1);
  meLineWidth->setValidator(new QIntValidator(0, 24, meLineWidth));
  meLineWidth->setEnabled(false);

  const bool metric = ActiveSketchUnit() == kUnitMetres;
  auto* thickness = new QGroupBox("Thickness", this);
  auto* widthGrid = new QGridLayout(thickness);
  // The buttons fill two columns of five from top to bottom: index 7 lands in row 2 of column 1.
  // Custom, index 9, ends the second column, with its entry field placed right below it. Sharing
  // one parent makes them mutually exclusive.
  for (std::size_t i = 0; i < Widths.size(); ++i) {
    const char* caption = i == kCustom     ? "C&ustom"
                          : i == kHairline ? "Hairline"
                          : metric         ? kCentimetreCaptions[i - 1]
                                           : kInchCaptions[i - 1];
    Widths[i] = new QRadioButton(QString::fromLatin1(caption), thickness);
    widthGrid->addWidget(Widths[i], int(i % 5), int(i / 5));
  }
  widthGrid->addWidget(meLineWidth, 5, 1);
  // The signal fires when Custom is checked and when it is unchecked, so this one handler both
  // opens and shuts the entry. Under a line style other than the first it stays shut.
  connect(Widths[kCustom], &QRadioButton::toggled, this,
          [this](bool on) { meLineWidth->setEnabled(on && Linestyle->currentIndex() == 0); });

  auto* information = new QGroupBox("Area Information", this);
  auto* informationGrid = new QGridLayout(information);
  auto* codeLabel = new QLabel("Code :", information);
  auto* multiplierLabel = new QLabel("Multiplier :", information);
  auto* wallHeightLabel = new QLabel("Wall Height :", information);
  const std::pair<QLabel*, QWidget*> rows[] = {{codeLabel, CodeEditBox},
                                               {new QLabel("Name :", information), AreaName},
                                               {DescriptionLabel, AreaDescription},
                                               {multiplierLabel, Multiplier},
                                               {wallHeightLabel, seWallHeight}};
  for (int row = 0; row < int(std::size(rows)); ++row) {
    informationGrid->addWidget(rows[row].first, row, 0);
    informationGrid->addWidget(rows[row].second, row, 1);
  }
  auto* properties = new QGroupBox("Area Properties", this);
  auto* propertiesGrid = new QGridLayout(properties);
  propertiesGrid->addWidget(new QLabel("Linestyle :", properties), 0, 0);
  propertiesGrid->addWidget(Linestyle, 0, 1);
  propertiesGrid->addWidget(new QLabel("Color :", properties), 1, 0);
  propertiesGrid->addWidget(Color, 1, 1);
  propertiesGrid->addWidget(thickness, 2, 0, 1, 2);
  auto* calculations = new QGroupBox("Area Calculations", this);
  auto* calculationsColumn = new QVBoxLayout(calculations);
  // Adding the radio buttons to this layout moves them into the group box, which keeps their
  // exclusive choice apart from that of the widths.
  for (QWidget* item : std::initializer_list<QWidget*>{Positive, Negative, AutoSubtract,
                                                       AutoSubtractCombo, Defaults, Hidden})
    calculationsColumn->addWidget(item);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TDDADialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(information, 0, 0);
  grid->addWidget(calculations, 0, 1);
  grid->addWidget(properties, 1, 0, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ScrollingContent(content));
  layout->addWidget(buttons);
  SizeWithinScreen(*this, sizeHint());

  Multiplier->setText("1.0");
  Linestyle->setCurrentIndex(0);
  Color->setCurrentIndex(0);
  Widths[kSixInch]->setChecked(true);
  Positive->setChecked(true);
  CodeEditBox->setEnabled(false);
  Multiplier->setEnabled(false);
  for (QLabel* label : {codeLabel, multiplierLabel, wallHeightLabel}) label->setEnabled(false);
  wallHeightLabel->hide();
  seWallHeight->hide();
  Hidden->hide();
  Hidden->setEnabled(false);
  AutoSubtract->setEnabled(false);
  AutoSubtractCombo->setEnabled(false);
  // Connected after the start values are set, so that LinestyleChange answers only later changes.
  connect(Linestyle, &QComboBox::currentIndexChanged, this, [this] { LinestyleChange(); });
  AreaName->setFocus();
}

void TDDADialog::Assign(const TDDA& definition) {
  CodeEditBox->setText(QString::fromStdString(definition.Name()));
  AreaName->setText(QString::fromStdString(definition.AreaName));
  AreaDescription->setText(QString::fromStdString(definition.AreaDescription));
  // Compared by address: the description shows only when the caller passes the table's own
  // category object. A copy of it would count as no category.
  const bool category =
      Program().DDAList &&
      std::any_of(Program().DDAList->Categories.begin(), Program().DDAList->Categories.end(),
                  [&](const auto& c) { return c.get() == &definition; });
  DescriptionLabel->setVisible(category);
  AreaDescription->setVisible(category);
  // Fifteen significant digits keep a factor such as 0.1 from showing binary rounding noise.
  Multiplier->setText(QString::number(definition.Multiplier, 'g', 15));
  // The height is rounded to the whole numbers of the spin box, whose range is 0 to 100.
  seWallHeight->setValue(int(std::lround(definition.Height)));
  // The style goes in before the width, because a change of style can run LinestyleChange, which
  // overwrites the width choice and its entry. An unknown style leaves the list as it was.
  if (const int row = LineStyleRow(definition.Linestyle); row >= 0) Linestyle->setCurrentIndex(row);
  Color->setCurrentIndex(ColorCodeToListIndex(definition.Color));
  // The table keeps feet; so do the buttons.
  const double width = definition.Width;
  // Custom stands unless a button matches, and the loop below ends at the first match. A width of
  // 0.5 feet checks the 6 inch button; 1.25 feet matches none, so Custom is checked with 15
  // inches.
  std::size_t checked = kCustom;
  if (width == kHairlineWidth) {
    checked = kHairline;
  } else {
    for (std::size_t i = 0; i < kInchWidths.size() && checked == kCustom; ++i)
      if (kv_parmeq(width, kInchWidths[i], kWidthTolerance)) checked = i + 1;
  }
  if (checked == kCustom) ShowWholeNumber(*meLineWidth, std::lround(width * 12));
  Widths[checked]->setChecked(true);
  meLineWidth->setEnabled(checked == kCustom);
  Widths[checked]->setFocus();
  Hidden->setChecked(definition.Hidden);
}

double TDDADialog::GetLineWidth() const {
  if (Widths[kHairline]->isChecked()) return kHairlineWidth;
  // Button i + 1 belongs to width i, as the hairline takes button 0.
  for (std::size_t i = 0; i < kInchWidths.size(); ++i)
    if (Widths[i + 1]->isChecked()) return kInchWidths[i];
  if (!Widths[kCustom]->isChecked()) return kInchWidths[kFourInch - 1];
  bool readable = false;
  const int inches = meLineWidth->text().trimmed().toInt(&readable);
  // An entry of 18 gives 1.5 feet. Empty text also counts as unreadable.
  return readable ? inches / 12.0 : kUnreadableCustomWidth;
}

// The code itself is not written back, as its box only displays it. Call Assign first, or the
// height and the hidden flag are overwritten with the controls' start values.
void TDDADialog::AssignTo(TDDA& definition) const {
  definition.AreaName = AreaName->text().left(kTextLength).toStdString();
  definition.AreaDescription = AreaDescription->text().left(kTextLength).toStdString();
  bool readable = false;
  const double multiplier = Multiplier->text().toDouble(&readable);
  // An empty or unreadable multiplier leaves the definition's own in place.
  if (readable) definition.Multiplier = multiplier;
  definition.Height = seWallHeight->value();
  // The list's row indexes the line type names, so both tables must keep the same order; no
  // selection counts as row 0. The added zero character becomes part of the string, making it one
  // longer than the name.
  definition.Linestyle =
      std::string(kLineTypeNames[std::size_t(std::max(Linestyle->currentIndex(), 0))]) + '\0';
  definition.Color = static_cast<std::int16_t>(ListIndexToColorCode(Color->currentIndex()));
  definition.Width = GetLineWidth();
  definition.Hidden = Hidden->isChecked();
}

void TDDADialog::LinestyleChange() {
  const bool solid = Linestyle->currentIndex() == 0;
  if (!solid) {
    meLineWidth->setText("0");
    if (!Widths[kCustom]->isChecked()) {
      // Checking Custom runs its toggled handler, which sees the new style and leaves the entry
      // disabled.
      Widths[kCustom]->setChecked(true);
      Linestyle->setFocus();
    }
  }
  // Covers every button but Custom. On a return to the first style Custom stays checked with its
  // 0, and the entry opens again.
  for (std::size_t i = 0; i < kCustom; ++i) Widths[i]->setEnabled(solid);
  meLineWidth->setEnabled(solid && Widths[kCustom]->isChecked());
}

void TDDADialog::accept() { OKBtnClick(); }

void TDDADialog::OKBtnClick() {
  // A failed check leaves the dialog open and the table untouched.
  if (!EveryEntryValid(*this)) return;
  // The definition still holds its old values here, so the copy must be made before AssignTo runs.
  // An existing copy is kept, so repeated edits preserve the earliest values; a checked "Save
  // Default" drops it.
  if (TDDA* definition = tableDefinition(CodeEditBox->text().toStdString())) {
    if (Defaults->isChecked()) {
      definition->SavedDefaults.reset();
    } else if (!definition->SavedDefaults) {
      definition->SavedDefaults = std::make_unique<TDDA>();
      definition->SavedDefaults->Assign(*definition);
    }
  }
  // The qualified call is essential: a plain accept() would come back to this method without end.
  QDialog::accept();
}

}  // namespace vorn
