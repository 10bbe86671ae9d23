// "Scale": presets, typed and fitted print scales, and the switch between feet and
// metres.

#include "app/ui/scale_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "app/model/drawable_page.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_manager.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Keeps one working scale, scale_, which a preset, the typed box or the fit button replaces; the
// last input wins, and OK applies that value without asking which button is ticked. Opening loads
// the scale and options from the page and the settings, and nothing is written back until OK. In a
// sketch in feet the typed number is feet to the inch, in one in metres it is the N of 1:N, and
// both are turned into the page's own scale. OK stores the settings, rescales the page and then
// either converts the sketch or only changes its unit.
constexpr double kFeetPerMetre = 3.2808391;
constexpr double kInchesPerMetre = 39.37007;
// The page scale used while the custom box is empty; in feet it equals 1" = 50'.
constexpr double kEmptyCustom = 600;
constexpr int kMetricPresets = 10;

// A preset: its caption and scale in a sketch in feet, and in one in metres (the first
// ten only).
struct Preset {
  // Only the button's object name; a number in it need not match the scale. "rb2500" stands for
  // 1200 feet to the inch, a scale of 14400.
  const char* name;
  const char* feetCaption;
  // Inches of ground to one inch of paper: 1" = 10' is 10 x 12 = 120, and 1/8" = 1' is 8 x 12 =
  // 96.
  double feetScale;
  const char* metricCaption;
  // The N of 1:N, not yet a page scale; presetScale divides it by the feet in a metre. Zero marks
  // a row without a metric form.
  double metricScale;
};

// clang-format off
constexpr Preset kPresets[] = {
    {"rb1to120", "1\" = &10'", 120, "1:25", 25},
    {"rb1to144", "1\" = 12'", 144, "1:50", 50},
    {"rb1to180", "1\" = 15'", 180, "1:75", 75},
    {"rb1to240", "1\" = &20'", 240, "1:100", 100},
    {"rb1to360", "1\" = &30'", 360, "1:125", 125},
    {"rb1to480", "1\" = &40'", 480, "1:200", 200},
    {"rb1to600", "1\" = &50'", 600, "1:250", 250},
    {"rb1to720", "1\" = &60'", 720, "1:300", 300},
    {"rb70", "1\" = 70'", 840, "1:400", 400},
    {"rb80", "1\" = 80'", 960, "1:500", 500},
    {"OneEighth", "1/8\" = 1'", 96, "", 0},
    {"OneFourth", "1/4\" = 1'", 48, "", 0},
    {"rb100", "1\" = 100'", 1200, "", 0},
    {"rb200", "1\" = 200`", 2400, "", 0},
    {"rb300", "1\" = 300'", 3600, "", 0},
    {"rb400", "1\" = 400'", 4800, "", 0},
    {"rb500", "1\" = 500'", 6000, "", 0},
    {"rb1000", "1\" = 1000'", 12000, "", 0},
    {"rb2500", "1\" = 1200'", 14400, "", 0},
    {"rb5000", "1\" = 1500'", 18000, "", 0},
    {"rb10000", "1\" = 2000'", 24000, "", 0},
    {"rb25000", "1\" = 2500'", 30000, "", 0},
};
// clang-format on
constexpr int kPresetCount = int(std::size(kPresets));

// These are positions in kPresets, as are the limit of ten metric rows and the column split in
// buildEngineering. Inserting or moving a row means changing all of them together.
bool isArchitectural(int preset) { return preset == 10 || preset == 11; }

TSketchPage* currentPage() {
  TSketchFile* sketch = ActiveSketch();
  return sketch ? sketch->CurrentPage : nullptr;
}

// A positive number, or none: a scale of 0 or below would make no page.
std::optional<double> typedValue(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && value > 0 ? std::optional<double>(value) : std::nullopt;
}

// Up to fifteen significant digits without trailing zeros, so 50.0 shows as "50".
QString plainNumber(double value) { return QString::number(value, 'g', 15); }

QCheckBox* addBox(QLayout* layout, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption));
  // load and the OK handler find most of these controls by object name, so a changed name must be
  // changed there too. The control is made without a parent and gets one through the layout.
  box->setObjectName(name);
  layout->addWidget(box);
  return box;
}

QRadioButton* addRadio(QLayout* layout, const char* name, const char* caption) {
  auto* radio = new QRadioButton(QString::fromUtf8(caption));
  radio->setObjectName(name);
  layout->addWidget(radio);
  return radio;
}

// A suffix list shows the item of its stored row, or the stored suffix where that is one
// of its items, spaces around it aside.
void showSuffix(QComboBox& list, int row, const std::string& stored) {
  list.setCurrentIndex(row);
  // The text wins over the row: row 0 with the stored text " mc" shows "mc", item 1. The match is
  // case-sensitive, which keeps "m" and "M" apart in the dimension list.
  const int named = list.findText(QString::fromStdString(stored).trimmed());
  if (named >= 0) list.setCurrentIndex(named);
}

}  // namespace

std::optional<double> ComputeFitScale() {
  const std::optional<double> fit = CurrentFitScale(Program().CurrentFormId);
  if (!fit || ActiveSketchUnit() != kUnitMetres) return fit;
  // In metres the fit is raised by a tenth, rounded to a whole number and multiplied by about 12
  // (39.37007 / 3.2808391). A fit of 50 becomes 55 and then about 660.
  return std::round(*fit * 1.1) * kInchesPerMetre / kFeetPerMetre;
}

// The unit is fixed when the dialog opens, before the pages are built, because it decides the
// captions and which presets are enabled. load runs last since it looks up controls that both
// build methods create.
TScaleDialog::TScaleDialog(QWidget* parent)
    : QDialog(parent),
      Notebook(new QTabWidget(this)),
      eCustom(new QComboBox),
      form_(GetActiveSketchForm()),
      metric_(ActiveSketchUnit() == kUnitMetres) {
  setWindowTitle(QStringLiteral("Scale"));
  buildEngineering();
  buildOptions();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { RzDialogButtons1ClickOk(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Notebook);
  layout->addWidget(buttons);
  load();
}

void TScaleDialog::buildEngineering() {
  auto* page = new QWidget;
  Notebook->addTab(page, QStringLiteral("Engineering"));
  // These two pages stay empty and out of sight, but they hold tab positions 1 and 2, so Options
  // sits at index 3.
  for (const char* hidden : {"Architectural", "Metric"}) {
    const int index = Notebook->addTab(new QWidget, QString::fromLatin1(hidden));
    Notebook->setTabVisible(index, false);
    Notebook->setTabEnabled(index, false);
  }
  auto* group = new QGroupBox(QStringLiteral("Printed Scale"), page);
  auto* grid = new QGridLayout(group);
  const char* const columns[] = {"Architectural", "Tracts", "Residential/Commercial", "Custom"};
  for (int column = 0; column < 4; ++column)
    grid->addWidget(new QLabel(QString::fromLatin1(columns[column])), 0, column);
  // One group makes the buttons of all columns exclude each other. A preset's id is its index in
  // kPresets; the custom button and the fit button take the next two ids, 22 and 23.
  presets_ = new QButtonGroup(this);
  for (int i = 0; i < kPresetCount; ++i) {
    const Preset& preset = kPresets[i];
    // In a metric sketch the rows from index 10 on keep their caption in feet but cannot be
    // chosen.
    const bool listed = !metric_ || i < kMetricPresets;
    auto* radio = new QRadioButton(
        QString::fromLatin1(metric_ && listed ? preset.metricCaption : preset.feetCaption));
    radio->setObjectName(preset.name);
    radio->setEnabled(listed);
    presets_->addButton(radio, i);
    // Index 3 lands in column 2, row 4; index 11 in column 0, row 2; index 12 in column 1, row 1.
    // Row 0 holds the headings.
    const int column = i < 10 ? 2 : i < 12 ? 0 : 1;
    const int row = 1 + (i < 10 ? i : i < 12 ? i - 10 : i - 12);
    grid->addWidget(radio, row, column);
  }
  rbCustom_ = new QRadioButton(QStringLiteral("1\" ="));
  rbCustom_->setObjectName("rbCustom");
  presets_->addButton(rbCustom_, kPresetCount);
  grid->addWidget(rbCustom_, 1, 3);
  eCustom->setObjectName("eCustom");
  eCustom->setEditable(true);
  KeepTypedCase(*eCustom);
  eCustom->addItems({"600", "700", "800", "900", "3000", "4000", "5000", "5280", "6000", "7000",
                     "8000", "9000", "10000"});
  // The filter sits on the inner line edit, because that is where the keys typed into an editable
  // combo box arrive.
  eCustom->lineEdit()->installEventFilter(this);
  grid->addWidget(eCustom, 2, 3);
  toFit_ = new QRadioButton(QStringLiteral("To &Fit"));
  toFit_->setObjectName("rbToFit");
  presets_->addButton(toFit_, kPresetCount + 1);
  grid->addWidget(toFit_, 3, 3);
  // buttonClicked comes from a click and not from setChecked, so ticking the opening button in
  // load does not change the scale.
  connect(presets_, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* button) { rb1to120Click(button); });
  // Connected after the items are added, so filling the list is not taken for typing. Picking an
  // item changes the edit text too and arrives by the same way as a typed number.
  connect(eCustom, &QComboBox::editTextChanged, this,
          [this](const QString& text) { eCustomChange(text); });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  saveDefault_ = addBox(layout, "cbSaveDefault", "&Save Scale as Default");
}

void TScaleDialog::buildOptions() {
  auto* page = new QWidget;
  Notebook->addTab(page, QStringLiteral("Options"));
  // Two columns: in one the page would be taller than the smallest screens.
  auto* columns = new QHBoxLayout(page);
  auto* convert = new QGroupBox(QStringLiteral("Convert Metres"));
  convert->setObjectName("GroupBox14");
  columns->addWidget(convert, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout;
  columns->addLayout(layout);
  auto* inside = new QVBoxLayout(convert);
  inside->addWidget(new QLabel(QStringLiteral("Decimal Precision:")));
  for (const char* places : {"1", "2", "3"}) {
    const std::string name = std::string("Precision") + places;
    const std::string caption = std::string("&") + places;
    addRadio(inside, name.c_str(), caption.c_str());
  }
  addBox(inside, "cbScaleToFit", "&Scale-to-Fit");
  addBox(inside, "cbCenterSketch", "&Center Sketch after Conversion");
  auto* areaLabel = new QLabel(QStringLiteral("&Area:"));
  inside->addWidget(areaLabel);
  areaSuffix_ = new QComboBox;
  areaLabel->setBuddy(areaSuffix_);
  areaSuffix_->setObjectName("AreaSuffix");
  areaSuffix_->addItems({QStringLiteral("m\u00B2"), "mc", "metres carre"});
  inside->addWidget(areaSuffix_);
  auto* dimensionLabel = new QLabel(QStringLiteral("&Dimensions:"));
  inside->addWidget(dimensionLabel);
  dimensionSuffix_ = new QComboBox;
  dimensionLabel->setBuddy(dimensionSuffix_);
  dimensionSuffix_->setObjectName("DimensionSuffix");
  dimensionSuffix_->addItems({"m", "M"});
  inside->addWidget(dimensionSuffix_);
  addBox(inside, "cbPerformChange", "Perform change when finished");
  // Radio buttons exclude each other within one parent, so the units need their own box to stay
  // independent of the precision buttons.
  auto* units = new QGroupBox;
  layout->addWidget(units);
  auto* unitLayout = new QVBoxLayout(units);
  addRadio(unitLayout, "rbEngineering", "&Engineering");
  addRadio(unitLayout, "rbMetric", "&Metric");
  addRadio(unitLayout, "rbArchitectural", "Architectural");
  addBox(unitLayout, "cbEngineeringTitle", "Show Engineering on title bar");
  addBox(unitLayout, "cbMetricTitle", "Show Metric on title bar");
  // The box cannot be clicked, yet it is loaded and stored like the others, so OK writes its
  // setting back unchanged.
  addBox(unitLayout, "cbArchitecturalTitle", "Show Architectural on title bar")->setEnabled(false);
  addBox(layout, "cbDefaultMeasurement", "Ma&ke this measurement type default");
  layout->addStretch();
}

void TScaleDialog::load() {
  TVornwinRegistry& settings = *Program().VornwinRegistry;
  Notebook->setCurrentIndex(0);
  eCustom->setFocus();
  TSketchPage* page = currentPage();
  // The page's own scale comes first; the setting serves only when there is no sketch window or no
  // page.
  scale_ = form_ && page ? page->PrintScale : settings.Real(setting::printing::PrintingScale);
  startScale_ = scale_;
  // The inverse of customScale: a scale of 600 shows as "50" in feet, and one of about 30.48 shows
  // as about 100 in metres.
  startCustom_ = plainNumber(metric_ ? scale_ * kFeetPerMetre : scale_ / 12);
  {
    // Setting the text here is not user input, so the box is kept from reporting it to
    // eCustomChange.
    const QSignalBlocker quiet(eCustom);
    eCustom->setEditText(startCustom_);
  }
  // The architectural presets are never found from a scale: 96 and 48 open as typed.
  QAbstractButton* checked = rbCustom_;
  // The comparison is exact. A scale of 600 ticks 1" = 50', even if it was once typed as 50; a
  // value between presets leaves the custom button ticked.
  for (int i = 0; i < (metric_ ? kMetricPresets : kPresetCount); ++i)
    if (!isArchitectural(i) && presetScale(i) == scale_) checked = presets_->button(i);
  checked->setChecked(true);

  saveDefault_->setChecked(settings.Boolean(setting::cad::SaveScaleAsDefault));
  findChild<QRadioButton*>(metric_ ? "rbMetric" : "rbEngineering")->setChecked(true);
  if (!metric_) findChild<QRadioButton*>("Precision2")->setChecked(true);
  findChild<QGroupBox*>("GroupBox14")
      ->setTitle(metric_ ? QStringLiteral("Change To Feet") : QStringLiteral("Change To Metric"));
  showSuffix(*areaSuffix_, settings.Integer(setting::cad::ConvertAreaSuffixIndex),
             settings.Text(setting::cad::ConvertAreaText));
  showSuffix(*dimensionSuffix_, settings.Integer(setting::cad::ConvertDimensionSuffixIndex),
             settings.Text(setting::cad::ConvertDimensionText));
  findChild<QCheckBox*>("cbEngineeringTitle")
      ->setChecked(settings.Boolean(setting::cad::EngineeringOnTitlebar));
  findChild<QCheckBox*>("cbMetricTitle")
      ->setChecked(settings.Boolean(setting::cad::MetricOnTitlebar));
  findChild<QCheckBox*>("cbArchitecturalTitle")
      ->setChecked(settings.Boolean(setting::cad::ArchitecturalOnTitlebar));
  findChild<QCheckBox*>("cbScaleToFit")->setChecked(settings.Boolean(setting::cad::ScaleToFit));
  findChild<QCheckBox*>("cbCenterSketch")->setChecked(settings.Boolean(setting::cad::CenterSketch));
  findChild<QCheckBox*>("cbDefaultMeasurement")
      ->setChecked(settings.Boolean(setting::cad::DefaultMeasurement));
  // Converting needs something drawn on the current page; otherwise the box stays disabled.
  findChild<QCheckBox*>("cbPerformChange")->setEnabled(page && !page->IsEmpty());
}

// Serves every button in the group, not just the one in its name. When the custom text is no valid
// number, or no fit can be found, scale_ keeps its earlier value.
void TScaleDialog::rb1to120Click(QAbstractButton* button) {
  const int id = presets_->id(button);
  if (id < kPresetCount) {
    scale_ = presetScale(id);
  } else if (button == rbCustom_) {
    eCustom->setFocus();
    const std::optional<double> value = customScale(eCustom->currentText());
    if (!value) {
      const std::string message =
          "'" + eCustom->currentText().toStdString() + "' is not a valid floating point value.";
      MessageBoxA(nullptr, win::utf8ToCp1252(message).c_str(), "Error", MB_OK | MB_ICONERROR);
      return;
    }
    scale_ = *value;
  } else if (const std::optional<double> fit = CurrentFitScale(Program().CurrentFormId)) {
    scale_ = *fit;
  }
}

void TScaleDialog::eCustomChange(const QString& text) {
  if (text.isEmpty()) {
    scale_ = kEmptyCustom;
    return;
  }
  // Runs at each keystroke: typing "75" in feet passes through 7 (scale 84) before reaching 900.
  // Text that is not a positive number leaves the last good scale in place without a message.
  if (const std::optional<double> value = customScale(text)) scale_ = *value;
}

// A metric sketch's page prints the ratio 1 : scale x 3.2808391, so the ratio 1:N is the
// scale N / 3.2808391.
double TScaleDialog::presetScale(int index) const {
  // In metres 1:100 gives 100 / 3.2808391, about 30.48. load compares against this same
  // calculation, so a scale set from a preset finds its button again.
  return metric_ ? kPresets[index].metricScale / kFeetPerMetre : kPresets[index].feetScale;
}

// The text the box opened with stands for the starting scale, which its fifteen digits
// might not give back to the last bit.
std::optional<double> TScaleDialog::customScale(const QString& text) const {
  if (text == startCustom_) return startScale_;
  const std::optional<double> value = typedValue(text);
  if (!value) return std::nullopt;
  // In feet a typed 50 is 50 x 12 = 600.
  return metric_ ? *value / kFeetPerMetre : *value * 12;
}

void TScaleDialog::stepCustom(int step) {
  const std::optional<double> value = typedValue(eCustom->currentText());
  // Stepping down stops at 1 or below so that the number stays positive: 2 goes to 1 and stays
  // there, 1.5 goes to 0.5 and stays there.
  if (!value || (step < 0 && *value <= 1)) return;
  // Changing the text fires editTextChanged, and through it the new number reaches scale_.
  eCustom->setEditText(plainNumber(*value + step));
}

bool TScaleDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == eCustom->lineEdit() && event->type() == QEvent::KeyPress) {
    // Comparing the typed text rather than the key code treats the main keyboard and the number
    // pad alike.
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed == QStringLiteral("+") || typed == QStringLiteral("-")) {
      stepCustom(typed == QStringLiteral("+") ? 1 : -1);
      // Taking the event keeps the sign out of the box, so plus and minus only ever step the
      // number.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TScaleDialog::RzDialogButtons1ClickOk() {
  TVornwinRegistry& settings = *Program().VornwinRegistry;
  settings.SetBoolean(setting::cad::SaveScaleAsDefault, saveDefault_->isChecked());
  // New pages take "Scale" in feet and "Metric Scale" in metres: the scale chosen is the
  // default of pages in the unit it was chosen in.
  if (saveDefault_->isChecked())
    settings.SetReal(metric_ ? setting::cad::MetricScale : setting::cad::Scale, scale_);
  TSketchPage* page = currentPage();
  if (form_ && page) {
    // Font sizes change inversely to the scale: going from 600 to 1200 turns a size of 12 into 6.
    // The starting scale was kept for this ratio, so the result does not depend on when the page
    // gets its new one.
    for (TFont* font : {&page->TextFont, &page->DimensionFont})
      font->Size = std::int32_t(std::lround(font->Size * startScale_ / scale_));
    page->SetPrintScale(scale_);
    form_->GotoLastValidPoint();
    form_->PageChanged();
  }
  settings.SetBoolean(setting::cad::EngineeringOnTitlebar,
                      findChild<QCheckBox*>("cbEngineeringTitle")->isChecked());
  settings.SetBoolean(setting::cad::MetricOnTitlebar,
                      findChild<QCheckBox*>("cbMetricTitle")->isChecked());
  settings.SetBoolean(setting::cad::ArchitecturalOnTitlebar,
                      findChild<QCheckBox*>("cbArchitecturalTitle")->isChecked());
  settings.SetBoolean(setting::cad::ScaleToFit, findChild<QCheckBox*>("cbScaleToFit")->isChecked());
  settings.SetBoolean(setting::cad::CenterSketch,
                      findChild<QCheckBox*>("cbCenterSketch")->isChecked());
  // Both the row and the text are stored, because showSuffix opens with the row and then lets a
  // matching text override it.
  settings.SetInteger(setting::cad::ConvertAreaSuffixIndex, areaSuffix_->currentIndex());
  settings.SetText(setting::cad::ConvertAreaText, areaSuffix_->currentText().toStdString());
  settings.SetInteger(setting::cad::ConvertDimensionSuffixIndex, dimensionSuffix_->currentIndex());
  settings.SetText(setting::cad::ConvertDimensionText,
                   dimensionSuffix_->currentText().toStdString());
  const bool engineering = findChild<QRadioButton*>("rbEngineering")->isChecked();
  const bool byDefault = findChild<QCheckBox*>("cbDefaultMeasurement")->isChecked();
  settings.SetBoolean(setting::cad::DefaultMeasurement, byDefault);
  // The default unit is written only when the box is ticked; clearing the box leaves the stored
  // unit as it was.
  if (byDefault)
    settings.SetInteger(setting::cad::Measurement, engineering ? kUnitFeet : kUnitMetres);
  TSketchFile* sketch = ActiveSketch();
  // Conversion comes after the page has its chosen scale, so a fit made there replaces that scale.
  // Without conversion the sketch only takes the selected unit. An exception from either path
  // leaves before accept.
  if (findChild<QCheckBox*>("cbPerformChange")->isChecked() && form_ && sketch)
    convert();
  else if (sketch)
    sketch->SetUnitWithoutConverting(engineering ? kUnitFeet : kUnitMetres);
  accept();
}

void TScaleDialog::convert() {
  TVornwinRegistry& settings = *Program().VornwinRegistry;
  TSketchFile* sketch = ActiveSketch();
  // The survey precision is saved before the conversion and put back on both ways out, so changing
  // the unit cannot alter that setting.
  const std::int32_t precision = settings.Integer(setting::survey::SurveyUnitOfPrecision);
  try {
    // The direction comes from the sketch's present unit, not from the unit buttons: feet become
    // metres, and any other unit becomes feet.
    sketch->SetMeasurement(sketch->Measurement == kUnitFeet ? kUnitMetres : kUnitFeet);
  } catch (...) {
    settings.SetInteger(setting::survey::SurveyUnitOfPrecision, precision);
    throw;
  }
  settings.SetInteger(setting::survey::SurveyUnitOfPrecision, precision);
  // Every page was scaled in place, so no copy its history holds stands for it any more.
  for (TSketchPage* each : sketch->Pages()) EndPageHistory(*each);
  TSketchPage* page = sketch->CurrentPage;
  // The fit is worked out only now because ComputeFitScale asks for the sketch's unit, which the
  // conversion has just switched. Only the current page is fitted; when no fit is found it keeps
  // its scale.
  if (findChild<QCheckBox*>("cbScaleToFit")->isChecked() && page)
    if (const std::optional<double> fit = ComputeFitScale()) page->SetPrintScale(*fit);
  // Centring comes with the sketch window's Center command; until then the screen is
  // redrawn where it is.
  form_->RefreshScreen2Click();
}

bool RunScaleDialog(QWidget* parent) {
  TScaleDialog dialog(parent);
  // True only after OK, by which time the settings and the page are already updated. Cancel
  // discards the working scale and writes nothing.
  return RunModal(dialog) == QDialog::Accepted;
}

}  // namespace vorn
