// The font dialog of the program's texts, with the colour the framework's own lacks.

#include "app/ui/font_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>

#include "platform/win/cp1252.h"

namespace vorn {
namespace {

// The static is built on first use, so it doesn't depend on the order in which other files'
// globals are set up. It starts as an empty function, which RunFontDialog takes as "use the real
// dialog". The reference lets SetFontDialogRunner assign straight into it.
FontDialogRunner& runner() {
  static FontDialogRunner current;
  return current;
}

// A COLORREF keeps red in its lowest byte, the reverse of Qt's packed form, so the channels are
// taken out one by one: 0x000000FF becomes QColor(255, 0, 0), pure red.
QColor toColor(COLORREF colour) {
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

TFontColorDialog::TFontColorDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Font"));
  FaceBox = new QFontComboBox(this);
  FaceBox->setFontFilters(QFontComboBox::ScalableFonts);
  HeightEdit = new QSpinBox(this);
  // The spin box clamps what SetChoice gives it: a preset height of 0 shows as 1, and Choice then
  // returns -1.
  HeightEdit->setRange(1, 999);
  ColorButton = new QPushButton(this);
  BoldBox = new QCheckBox(QStringLiteral("&Bold"), this);
  ItalicBox = new QCheckBox(QStringLiteral("&Italic"), this);
  UnderlineBox = new QCheckBox(QStringLiteral("&Underline"), this);
  StrikeOutBox = new QCheckBox(QStringLiteral("Stri&keout"), this);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("&Font:"), FaceBox);
  fields->addRow(QStringLiteral("&Height:"), HeightEdit);
  fields->addRow(QStringLiteral("&Color:"), ColorButton);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  for (QCheckBox* box : {BoldBox, ItalicBox, UnderlineBox, StrikeOutBox}) layout->addWidget(box);
  layout->addWidget(buttons);
  connect(ColorButton, &QPushButton::clicked, this, [this] { pickColor(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  showColor();
}

void TFontColorDialog::SetChoice(const FontChoice& choice) {
  // Kept whole because Choice starts from it, so fields without a control here, such as the
  // character set, survive the round trip.
  preset_ = choice;
  FaceBox->setCurrentFont(QFont(QString::fromStdString(win::cp1252ToUtf8(choice.Font.lfFaceName))));
  // The sign is dropped for display and Choice always writes a negative height, which GDI reads as
  // character height without internal leading. A preset of 12 or -12 shows 12 and comes back as
  // -12.
  HeightEdit->setValue(std::abs(choice.Font.lfHeight));
  // The weight is reduced to two steps: 600 shows unticked and returns as 400, while 900 shows
  // ticked and returns as 700.
  BoldBox->setChecked(choice.Font.lfWeight >= FW_BOLD);
  ItalicBox->setChecked(choice.Font.lfItalic != 0);
  UnderlineBox->setChecked(choice.Font.lfUnderline != 0);
  StrikeOutBox->setChecked(choice.Font.lfStrikeOut != 0);
  color_ = choice.Color;
  showColor();
}

FontChoice TFontColorDialog::Choice() const {
  FontChoice choice = preset_;
  LOGFONTA& font = choice.Font;
  const std::string face = win::utf8ToCp1252(FaceBox->currentFont().family().toStdString());
  // Clearing the field first and copying one byte less than its size keeps the name terminated,
  // even when a long face name is cut.
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::strncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  font.lfHeight = -HeightEdit->value();
  // Zero lets GDI pick the width that suits the height; the preset's width would stretch the
  // characters once the height changes.
  font.lfWidth = 0;
  font.lfWeight = BoldBox->isChecked() ? FW_BOLD : FW_NORMAL;
  font.lfItalic = ItalicBox->isChecked();
  font.lfUnderline = UnderlineBox->isChecked();
  font.lfStrikeOut = StrikeOutBox->isChecked();
  choice.Color = color_;
  return choice;
}

void TFontColorDialog::showColor() {
  ColorButton->setText(toColor(color_).name());
  ColorButton->setStyleSheet(QStringLiteral("color: %1").arg(toColor(color_).name()));
}

void TFontColorDialog::pickColor() {
  const QColor chosen = QColorDialog::getColor(toColor(color_), this);
  // Cancelling the colour dialog yields an invalid colour, and the current one stays.
  if (!chosen.isValid()) return;
  color_ = RGB(chosen.red(), chosen.green(), chosen.blue());
  showColor();
}

void SetFontDialogRunner(FontDialogRunner replacement) { runner() = std::move(replacement); }

std::optional<FontChoice> RunFontDialog(QWidget* parent, const FontChoice& preset) {
  // A set runner replaces the dialog entirely; its answer is returned as it is, including an empty
  // one for cancel.
  if (runner()) return runner()(parent, preset);
  TFontColorDialog dialog(parent);
  dialog.SetChoice(preset);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

}  // namespace vorn
