// The icon specification dialog: reading an icon's defaults and writing them back.

#include "app/ui/icon_specification_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/model/entity_extents.h"
#include "app/model/entity_transforms.h"
#include "app/model/icon_files.h"
#include "app/program/program.h"
#include "app/model/sketch_page.h"
#include "app/sketch/icon_size.h"
#include "app/ui/icon_selection_dialog.h"
#include "app/ui/help.h"
#include "app/ui/icon_size_dialog.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Loads an icon file into a temporary drawing, shows its anchor, transparency and size, and writes
// the edited values back to the same file. Assign takes the path from the selection dialog and
// LoadIcon stores it in FullPath, which readDrawing reads from and OKBtnClick writes to. The
// drawing stays in drawing_ between loading and OK, so the edits are made on that copy before it
// is written. ExtentWidth and ExtentHeight keep the unscaled size as the base for Reset and for
// the new factors. The icon scales in Program() are shared with the rest of the program and are
// changed here as well.
constexpr int kFeet = 5;

Extents extentsOf(const data_area* area) {
  Extents box = EmptyExtents;
  GetEntityListExtents(box, area->entities);
  return box;
}

}  // namespace

TIconSpecificationDialog::TIconSpecificationDialog(QWidget* parent)
    : QDialog(parent),
      Width(new QLineEdit(IconSizeText(1.0), this)),
      Height(new QLineEdit(IconSizeText(1.0), this)),
      MeasurementComboBox(new QComboBox(this)),
      Button1(new QPushButton(QStringLiteral("&Reset"), this)),
      Transparent(new QRadioButton(QStringLiteral("Transparent"), this)),
      OpaqueRB(new QRadioButton(QStringLiteral("Opaque"), this)),
      OKBtn(new QPushButton(QStringLiteral("OK"), this)),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"), this)),
      HelpBtn(new QPushButton(QStringLiteral("Help"), this)) {
  setWindowTitle(QStringLiteral("Icon Specification"));
  auto* hotSpot = new QGroupBox(QStringLiteral(" Hot Spot "), this);
  auto* grid = new QGridLayout(hotSpot);
  // The order matters: a name's position plus one is the anchor code stored in the icon, and it
  // also gives the grid cell. "Right" has index 5, so it sits in row 1, column 2 and stands for
  // code 6.
  const char* names[] = {"U/L", "Top", "U/R", "Left", "Middle", "Right", "L/L", "Bottom", "L/R"};
  for (int i = 0; i < 9; ++i) {
    // The group box is the parent, so these nine buttons exclude one another without affecting the
    // transparency pair.
    HotSpots[i] = new QRadioButton(QString::fromLatin1(names[i]), hotSpot);
    grid->addWidget(HotSpots[i], i / 3, i % 3);
  }
  HotSpots[4]->setChecked(true);
  auto* size = new QGroupBox(QStringLiteral(" Default Size "), this);
  auto* sizeFields = new QFormLayout(size);
  for (QLineEdit* field : {Width, Height}) field->setMaxLength(14);
  sizeFields->addRow(QStringLiteral("Width"), Width);
  sizeFields->addRow(QStringLiteral("Height"), Height);
  // The position in this list is passed on as the unit number when the entities are scaled, so the
  // order must not change; "Feet" has to stay at index 5 to match kFeet.
  MeasurementComboBox->addItems(
      {"Millimeters", "Centimeters", "Metres", "Kilometers", "Inches", "Feet", "Yards", "Miles"});
  MeasurementComboBox->setCurrentIndex(kFeet);
  sizeFields->addRow(QStringLiteral("Unit:"), MeasurementComboBox);
  sizeFields->addRow(Button1);
  auto* visual = new QGroupBox(QStringLiteral("Visual Attributes"), this);
  auto* visualLayout = new QHBoxLayout(visual);
  visualLayout->addWidget(Transparent);
  visualLayout->addWidget(OpaqueRB);
  OpaqueRB->setChecked(true);
  auto* bar = new QDialogButtonBox(this);
  bar->addButton(OKBtn, QDialogButtonBox::AcceptRole);
  bar->addButton(CancelBtn, QDialogButtonBox::RejectRole);
  bar->addButton(HelpBtn, QDialogButtonBox::HelpRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hotSpot);
  layout->addWidget(size);
  layout->addWidget(visual);
  layout->addWidget(bar);
  connect(Button1, &QPushButton::clicked, this, [this] { ResetClick(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Without a help context of its own the dialog opens the help at its index.
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpIndex(); });
  // The hidden form is made once; freeDrawing leaves it alone, so each later readDrawing works
  // with the same one.
  drawing_.Form = MakeHiddenForm(100, 100);
}

TIconSpecificationDialog::~TIconSpecificationDialog() { freeDrawing(); }

// Clearing the pointers lets this run repeatedly, before each read and in the destructor, without
// purging anything twice.
void TIconSpecificationDialog::freeDrawing() {
  if (drawing_.Area) kv_purge_data_area(drawing_.Area);
  if (drawing_.Drawing) kv_purge_scrn_glb(drawing_.Drawing);
  drawing_.Area = nullptr;
  drawing_.Drawing = nullptr;
}

// With an empty tree there is no icon to load, and the fields keep the values the constructor gave
// them.
void TIconSpecificationDialog::Assign(const TIconSelectionDialog& source) {
  if (source.TreeView->topLevelItemCount() > 0)
    LoadIcon(source.IconFolder(), source.IconFilePath());
}

// Replaces whatever drawing was held with a fresh read of FullPath, so FullPath must be set first.
// It returns false when the data area or the temporary drawing cannot be set up; an area already
// made then stays in drawing_ until the next freeDrawing.
bool TIconSpecificationDialog::readDrawing() {
  freeDrawing();
  drawing_.Area = kv_create_data_area();
  if (!drawing_.Area || !InitTemporaryDrawing(drawing_, {1, 1})) return false;
  SetEngineIniPath(drawing_.Drawing, *Program().VornwinRegistry);
  SetUpPageDrawing(drawing_.Drawing, drawing_.Area);
  CurrentPageScope scope(drawing_.Area, drawing_.Drawing, nullptr);
  ReadNativeDrawing(FullPath.toStdString(), drawing_.Drawing, drawing_.Area, Program());
  return true;
}

void TIconSpecificationDialog::LoadIcon(const QString& folder, const QString& relativePath) {
  setWindowTitle(QStringLiteral("Icon Specification - ") + relativePath);
  FullPath = folder + '/' + relativePath;
  // On failure only the title and FullPath have changed; the fields and extents stay as they were.
  if (!readDrawing()) return;
  const Extents box = extentsOf(drawing_.Area);
  header& values = *drawing_.Area->header;
  const int code = IconAnchor(values);
  // Codes 1 to 9 map to buttons 0 to 8, so 9 checks "L/R". Any other value, such as 0, falls back
  // to "Middle".
  HotSpots[code >= 1 && code <= 9 ? code - 1 : 4]->setChecked(true);
  (IconTransparent(values) != 0 ? Transparent : OpaqueRB)->setChecked(true);
  ExtentWidth = box[3] - box[0];
  ExtentHeight = box[4] - box[1];
  // The extents stay unscaled and only the text carries the program's scale: an extent of 3 at
  // scale 2 shows as 6.00.
  Width->setText(IconSizeText(ExtentWidth * Program().IconScaleX));
  Height->setText(IconSizeText(ExtentHeight * Program().IconScaleY));
}

// The inverse of the mapping in LoadIcon. The result is within 1 to 9, with 5, the middle, when no
// button is checked.
int TIconSpecificationDialog::HotSpotCode() const {
  for (int i = 0; i < 9; ++i)
    if (HotSpots[i]->isChecked()) return i + 1;
  return 5;
}

// The shared scales change at once, without waiting for OK, and Cancel does not bring them back.
// The icon's own factors are not touched until OK.
void TIconSpecificationDialog::ResetClick() {
  Width->setText(IconSizeText(ExtentWidth));
  Height->setText(IconSizeText(ExtentHeight));
  Program().IconScaleX = Program().IconScaleY = 1.0;
}

void TIconSpecificationDialog::OKBtnClick() {
  // The question comes before any change to the drawing, so declining closes the dialog with the
  // file and the header untouched.
  if (MessageBoxA(nullptr, "About to change the defaults for this icon.", "Query",
                  MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    reject();
    return;
  }
  if (!drawing_.Area) return;
  CurrentPageScope scope(drawing_.Area, drawing_.Drawing, nullptr);
  header& values = *drawing_.Area->header;
  const int code = HotSpotCode();
  IconAnchor(values) = code;
  IconTransparent(values) = Transparent->isChecked() ? 1 : 0;
  // The old factor is read as an argument before the new one replaces it.
  IconWidthFactor(values) =
      IconScaleFor(Width->text().toDouble(), ExtentWidth, IconWidthFactor(values));
  IconHeightFactor(values) =
      IconScaleFor(Height->text().toDouble(), ExtentHeight, IconHeightFactor(values));
  Program().IconScaleX = IconWidthFactor(values);
  Program().IconScaleY = IconHeightFactor(values);
  // The anchor point is taken from the extents as they are before the unit scaling on the next
  // line. HotSpotCode yields only 1 to 9, and the result is dereferenced without a check, so a new
  // code would need a matching anchor point.
  OffsetEntityList(drawing_.Area->entities, *IconAnchorPoint(extentsOf(drawing_.Area), code));
  // Both unit arguments are positions in the combo box's list; with "Feet" chosen they are equal.
  ScaleEntityList(drawing_.Area->entities, MeasurementComboBox->currentIndex(), kFeet);
  if (!WriteNativeDrawing(FullPath.toStdString(), drawing_.Drawing, false)) {
    const std::string text = "The icon file " + FullPath.toStdString() + " could not be written.";
    // The message box takes ANSI text while the path was built as UTF-8, so the text is converted
    // to keep accented letters readable.
    MessageBoxA(nullptr, win::utf8ToCp1252(text).c_str(), "Icon Error", MB_OK | MB_ICONERROR);
    // The drawing goes back to what the file still holds, so that another OK starts
    // from there; the fields keep what the user chose.
    readDrawing();
    return;
  }
  accept();
}

}  // namespace vorn
