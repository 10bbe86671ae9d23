/*
 * Edits the printing settings in the registry object of the program state. The constructor fills
 * the controls from the settings, and accept writes them back when OK is pressed. The font scaling
 * passes through FontPercent, which is parsed anew from its edit for both the preview and OK. The
 * offsets take a separate path: they are parsed and stored only if the user typed in one of their
 * edits. Help and preview are callbacks that the owner sets after construction, so they are tested
 * when a button is clicked.
 */
#include "app/dialogs/page_advanced_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/dialogs/page_dialog_lookups.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// The whole text must be a decimal integer that fits: "-12" gives -12, while an empty text, "12x"
// or an overflowing number gives no value.
std::optional<std::int32_t> integerOf(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

// The buddy link makes the "&" letter of the caption move the focus to the edit. The grid is
// already attached to a group box, which thereby becomes the parent of both widgets and deletes
// them.
QLineEdit* addEdit(QGridLayout& grid, int row, const char* caption, const QString& text) {
  auto* edit = new QLineEdit(text);
  auto* label = new QLabel(QString::fromLatin1(caption));
  label->setBuddy(edit);
  grid.addWidget(label, row, 0);
  grid.addWidget(edit, row, 1);
  return edit;
}

}  // namespace

// integerOf trims again after the sign is cut, so "85 %" becomes "85 " and gives 85. Only one sign
// is cut: "85%%" leaves "85%", which is no integer and gives 90. The result is not limited to a
// range.
std::int32_t ParseFontPercent(const QString& text) {
  QString number = text.trimmed();
  if (number.endsWith(QLatin1Char('%'))) number.chop(1);
  return integerOf(number).value_or(90);
}

TPgAdvanced::TPgAdvanced(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(QStringLiteral("Page Layout - Advanced"));
  FontPercent = printing(state_, setting::printing::FontScalePercentage);

  auto* alignment = new QGroupBox(QStringLiteral("Print Alignment Options"));
  auto* offsets = new QGridLayout(alignment);
  ebHorizontal = addEdit(*offsets, 0, "Hori&zontal:",
                         QString::asprintf("%6d", printing(state_, setting::printing::XOffset)));
  ebVertical =
      addEdit(*offsets, 1,
              "Ve&rtical:", QString::asprintf("%6d", printing(state_, setting::printing::YOffset)));
  ebFontPercent = addEdit(*offsets, 2, "&Font Scaling:", QString());
  showFontPercent();
  // textEdited reports typing but not setText, so filling the edits from code would not count as a
  // change.
  for (QLineEdit* edit : {ebHorizontal, ebVertical})
    connect(edit, &QLineEdit::textEdited, this, [this] { OffsetsChanged = true; });

  auto* formOptions = new QGroupBox(QStringLiteral("Form Options"));
  cb3DShading = new QCheckBox(QStringLiteral("Draw &3D Shadow"));
  cb3DShading->setChecked(std::uint32_t(printing(state_, setting::printing::PrintOptionBits)) &
                          kOptionShadow);
  (new QVBoxLayout(formOptions))->addWidget(cb3DShading);

  auto* captions = new QGroupBox(QStringLiteral("Form Captions"));
  auto* captionButtons = new QVBoxLayout(captions);
  rbBlackOnGray = new QRadioButton(QStringLiteral("&Black Text on Gray"));
  rbWhiteOnBlack = new QRadioButton(QStringLiteral("&White Text on Black"));
  rbNoLabels = new QRadioButton(QStringLiteral("&No Labels"));
  for (QRadioButton* button : {rbBlackOnGray, rbWhiteOnBlack, rbNoLabels})
    captionButtons->addWidget(button);
  // The index is the stored style: 0 white on black, 1 black on gray, 2 no labels. accept maps the
  // buttons back to the same numbers. A stored value such as 5 checks no button, and OK then
  // stores 0 unless the user picks another style.
  QRadioButton* const byStyle[] = {rbWhiteOnBlack, rbBlackOnGray, rbNoLabels};
  const std::int32_t style = printing(state_, setting::printing::TextLabelStyle);
  if (style >= 0 && style <= 2) byStyle[style]->setChecked(true);

  auto* summary = new QGroupBox(QStringLiteral("Summary"));
  auto* summaryButtons = new QVBoxLayout(summary);
  rbCommentTable = new QRadioButton(QStringLiteral("Show Comment &Table"));
  rbBreakdown = new QRadioButton(QStringLiteral("&Show Breakdown"));
  for (QRadioButton* button : {rbCommentTable, rbBreakdown}) {
    button->setEnabled(false);
    summaryButtons->addWidget(button);
  }

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  HelpButton = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  PreviewButton = buttons->addButton(QStringLiteral("Pre&view"), QDialogButtonBox::ActionRole);
  // accept is virtual, so this connection reaches TPgAdvanced::accept and stores the settings
  // before the dialog closes.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp();
  });
  connect(PreviewButton, &QPushButton::clicked, this, [this] { preview(); });

  auto* layout = new QGridLayout(this);
  layout->addWidget(alignment, 0, 0);
  layout->addWidget(formOptions, 1, 0);
  layout->addWidget(captions, 0, 1);
  layout->addWidget(summary, 1, 1);
  layout->addWidget(buttons, 2, 0, 1, 2);
}

void TPgAdvanced::showFontPercent() {
  ebFontPercent->setText(QString::asprintf("%6d%%", FontPercent));
}

// The preview prints with the scaling typed here, yet the setting changes only on OK:
// it holds the typed value for the time of the preview.
void TPgAdvanced::preview() {
  if (!ShowPreview) return;
  FontPercent = ParseFontPercent(ebFontPercent->text());
  // The members are initialized in order, so stored is read through settings before the typed
  // value is written below. The destructor puts it back on leaving the function, even by an
  // exception. With 90 stored and 75 typed, the callback sees 75 and the setting is 90 again
  // afterwards.
  struct Restore {
    TVornwinRegistry& settings;
    std::int32_t stored = settings.Integer(setting::printing::FontScalePercentage);
    ~Restore() { settings.SetInteger(setting::printing::FontScalePercentage, stored); }
  } restore{*state_.VornwinRegistry};
  state_.VornwinRegistry->SetInteger(setting::printing::FontScalePercentage, FontPercent);
  ShowPreview();
}

void TPgAdvanced::accept() {
  state_.VornwinRegistry->SetInteger(setting::printing::TextLabelStyle,
                                     rbBlackOnGray->isChecked() ? 1
                                     : rbNoLabels->isChecked()  ? 2
                                                                : 0);
  // The shadow is one bit among others in this setting, so the stored value is read again and only
  // that bit is set or cleared.
  std::uint32_t options = std::uint32_t(printing(state_, setting::printing::PrintOptionBits));
  options = cb3DShading->isChecked() ? options | kOptionShadow : options & ~kOptionShadow;
  state_.VornwinRegistry->SetInteger(setting::printing::PrintOptionBits, std::int32_t(options));
  FontPercent = ParseFontPercent(ebFontPercent->text());
  state_.VornwinRegistry->SetInteger(setting::printing::FontScalePercentage, FontPercent);
  if (OffsetsChanged) storeOffsets();
  QDialog::accept();
}

// Both texts are parsed before either is stored, so a bad vertical offset cannot leave a new
// horizontal one paired with the old vertical.
void TPgAdvanced::storeOffsets() {
  const std::optional<std::int32_t> x = integerOf(ebHorizontal->text()),
                                    y = integerOf(ebVertical->text());
  if (!x || !y) {
    MessageBoxA(nullptr, "Invalid number entered.", "Invalid Input", MB_OK);
    return;
  }
  state_.VornwinRegistry->SetInteger(setting::printing::XOffset, *x);
  state_.VornwinRegistry->SetInteger(setting::printing::YOffset, *y);
}

}  // namespace vorn
