// The picture options read from and written back to the settings, and the image size
// they give the current page.

#include "app/ui/picture_options.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <cmath>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "platform/gdi/screen.h"

namespace vorn {
namespace {

// A titled group of the options, side by side.
QGroupBox* optionGroup(QWidget* parent, const char* title) {
  auto* box = new QGroupBox(QString::fromLatin1(title), parent);
  // Constructed with the box as parent, the layout becomes the box's own; optionButton reaches it
  // through box->layout().
  new QHBoxLayout(box);
  return box;
}

QRadioButton* optionButton(QGroupBox* box, const char* name, const char* caption) {
  // Radio buttons with the same parent exclude one another, so each group box holds one
  // independent choice.
  auto* button = new QRadioButton(QString::fromLatin1(caption), box);
  // For the image types this name is also the text stored in the settings, so renaming a button
  // changes what is saved and recognised.
  button->setObjectName(QString::fromLatin1(name));
  box->layout()->addWidget(button);
  return button;
}

}  // namespace

TPictureOptions::TPictureOptions(QWidget* parent, const TSketchPage* page)
    : QGroupBox(parent), page_(page) {
  auto* layout = new QHBoxLayout(this);
  AutoSave = new QCheckBox(QStringLiteral("Auto-save Image on VN2 save"), this);
  AutoSave->setObjectName(QStringLiteral("AutoSave"));
  layout->addWidget(AutoSave);
  QGroupBox* types = optionGroup(this, "Image Type");
  BMP = optionButton(types, "BMP", "BMP");
  WMF = optionButton(types, "WMF", "WMF");
  PCX = optionButton(types, "PCX", "PCX");
  JPG = optionButton(types, "JPG", "JPG");
  TIF = optionButton(types, "TIF", "TIF");
  PDF = optionButton(types, "PDF", "PDF");
  // The button exists but stays hidden, and neither the loading below nor values() looks at it.
  PDF->hide();
  QGroupBox* depths = optionGroup(this, "Color Depth");
  Bit8 = optionButton(depths, "Bit8", "8-bit");
  Bit24 = optionButton(depths, "Bit24", "24-bit");
  QGroupBox* resolutions = optionGroup(this, "Resolution");
  HIGH = optionButton(resolutions, "HIGH", "High");
  LOW = optionButton(resolutions, "LOW", "Low");
  QGroupBox* size = optionGroup(this, "Image Size");
  ImageSize = new QLabel(size);
  ImageSize->setObjectName(QStringLiteral("ImageSize"));
  size->layout()->addWidget(ImageSize);
  for (QGroupBox* box : {types, depths, resolutions, size}) layout->addWidget(box);

  AutoSave->setChecked(Program().VornwinRegistry->Boolean(setting::directories::AutoSaveImage));
  const std::string extension =
      Program().VornwinRegistry->Text(setting::directories::AutoSaveExtension);
  // WMF stands for a stored "WMF" and for any text that matches none of the four names below; the
  // comparison is case-sensitive.
  QRadioButton* type = WMF;
  for (QRadioButton* named : {BMP, JPG, PCX, TIF})
    if (named->objectName().toStdString() == extension) type = named;
  type->setChecked(true);
  (Program().VornwinRegistry->Integer(setting::printing::AutoSaveColorDepth) == 8 ? Bit8 : Bit24)
      ->setChecked(true);
  (Program().VornwinRegistry->Real(setting::printing::ImageSizeMultiplier) == 1.0 ? LOW : HIGH)
      ->setChecked(true);
  // Taken from the buttons, not from the raw settings. A stored multiplier of 3.0 shows as High
  // and reads back as 2.0, so Save does not rewrite it unless the choice changes.
  loaded_ = values();
  ShowImageSize();
  // toggled fires when High goes on and when it goes off, so this one connection covers both
  // resolutions.
  connect(HIGH, &QRadioButton::toggled, this, [this] { ShowImageSize(); });
}

TPictureOptions::Values TPictureOptions::values() const {
  // TIF is what remains when neither JPG nor a type in the loop is checked.
  std::string extension = JPG->isChecked() ? "JPG" : "TIF";
  for (QRadioButton* named : {BMP, WMF, PCX})
    if (named->isChecked()) extension = named->objectName().toStdString();
  return {AutoSave->isChecked(), extension, Bit8->isChecked() ? 8 : 24,
          LOW->isChecked() ? 1.0 : 2.0};
}

void TPictureOptions::Save() const {
  // Each value is compared with the state at construction and written just when it differs, so
  // untouched settings keep their stored form, and missing ones are not filled in with defaults.
  const Values chosen = values();
  if (chosen.AutoSave != loaded_.AutoSave)
    Program().VornwinRegistry->SetBoolean(setting::directories::AutoSaveImage, chosen.AutoSave);
  if (chosen.Extension != loaded_.Extension)
    Program().VornwinRegistry->SetText(setting::directories::AutoSaveExtension, chosen.Extension);
  if (chosen.ColorDepth != loaded_.ColorDepth)
    Program().VornwinRegistry->SetInteger(setting::printing::AutoSaveColorDepth, chosen.ColorDepth);
  // Exact comparison of the reals is enough, since values() yields either 1.0 or 2.0.
  if (chosen.Multiplier != loaded_.Multiplier)
    Program().VornwinRegistry->SetReal(setting::printing::ImageSizeMultiplier, chosen.Multiplier);
}

void TPictureOptions::ShowImageSize() {
  // Without a page there is nothing to measure, and the label stays empty.
  if (!page_) return;
  // At 96 dots per inch, High gives 192 pixels per page unit, so a page of 8.5 by 11 shows
  // "1632x2112"; Low gives "816x1056".
  const double pixels = gdi::screenMetrics().dotsPerInch * values().Multiplier;
  ImageSize->setText(QStringLiteral("%1x%2")
                         .arg(std::lround(page_->PageWidth * pixels))
                         .arg(std::lround(page_->PageHeight * pixels)));
}

}  // namespace vorn
