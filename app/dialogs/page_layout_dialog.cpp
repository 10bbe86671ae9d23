/*
 * Lets the user pick a legal or letter form for a sketch, edit the captions and see the first page
 * on that form. A click on a paper button refills the form list, and choosing a form sets
 * ChosenFormId, reloads the captions and redraws the picture. The constructor runs this once
 * without a sketch; SetSketchForm attaches one later, and until then drawing and preview return
 * early. Both lend the sketch the chosen form and then put its own back, so the sketch keeps the
 * choice only through accept. The dialog owns the metafile that TMFBox paints.
 */
#include "app/dialogs/page_layout_dialog.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <span>

#include "app/model/drawable_page.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_form_layout.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/dialogs/page_advanced_dialog.h"
#include "app/dialogs/page_dialog_lookups.h"
#include "app/output/page_pictures.h"
#include "app/output/page_printer.h"
#include "app/dialogs/print_preview.h"
#include "platform/gdi/raster_surface.h"
#include "platform/ui/window_api.h"
#include "platform/win/message_box.h"

namespace vorn {

namespace {

// The first id of a list is the form chosen when its paper button is clicked, since fillFormList
// takes index 0. onLegal counts any id not in this list as letter.
constexpr std::int32_t kLegalForms[] = {256, 258, 261, 262, 263};
constexpr std::int32_t kLetterForms[] = {257, 259, 260};
constexpr int kFormNameLettersShown = 28;

// The picture shows the frame, the blocks and their headings; without the sketch also
// no drawing and no summary rows.
constexpr std::uint32_t kPictureOptions = 48;
constexpr std::uint32_t kLayoutOnly = (1u << 29) | kOptionNoPageDrawing;

// Entry i here, in kCaptionLabels, in CaptionEdits and in a form's TitleLabels means the same
// caption. A change of order in one must be made in all of them, or captions are stored under the
// wrong setting.
constexpr Setting<std::string> kCaptionSettings[] = {
    setting::printing::FormTitle,        setting::printing::FormSubjectLabel,
    setting::printing::FormSketchLabel,  setting::printing::FormSummaryLabel,
    setting::printing::FormAddendaTitle, setting::printing::FormBreakdownLabel};
constexpr const char* kCaptionLabels[] = {
    "Sketch Page Title:", "Subject Label:", "Sketch Label:",
    "Summary Label:",     "Addenda Title:", "Breakdown Label:"};

bool onLegal(std::int32_t id) {
  return std::ranges::find(kLegalForms, id) != std::end(kLegalForms);
}

// The arrays differ in length and so in type; the explicit spans give both branches of the
// conditional one type.
std::span<const std::int32_t> formsOfPaper(bool legal) {
  return legal ? std::span<const std::int32_t>(kLegalForms)
               : std::span<const std::int32_t>(kLetterForms);
}

// A name cut to 53 characters plus the separator takes 56, which leaves up to 47 of the 103 for
// the code. substr accepts names shorter than 53.
QString entryText(const TSketchFormLayout& form) {
  std::string text = form.Name.substr(0, 53) + " - " + form.Code;
  text.resize(std::min<std::size_t>(text.size(), 103));
  return QString::fromStdString(text);
}

// Clearing the struct drops the stale handle, so a second call on the same picture does nothing.
void deletePicture(METAFILEPICT& picture) {
  if (picture.hMF) DeleteMetaFile(picture.hMF);
  picture = {};
}

}  // namespace

TMFBox::TMFBox(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

// The copied struct holds the same metafile handle, which must stay valid while the box can paint
// it. update() only queues the repaint; the painting happens later, in paintEvent.
void TMFBox::SetPicture(const METAFILEPICT& picture) {
  picture_ = picture;
  update();
}

// Plays the metafile into a memory bitmap the size of the panel, then draws its pixels with Qt.
// Without a handle or a positive extent there is nothing to scale, and a text is shown instead.
void TMFBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  if (!picture_.hMF || picture_.xExt <= 0 || picture_.yExt <= 0) {
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No Image Data"));
    return;
  }
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width(), height());
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, width(), height()};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // This mode scales both axes by the smaller of the two ratios. The window extent must be set
  // first, because GDI adjusts the viewport to it to keep the units square. An extent of 850 by
  // 1400 in a panel of 145 by 238 gives ratios of about 0.1706 and 0.17, so the height decides.
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, picture_.xExt, picture_.yExt, nullptr);
  SetViewportExtEx(dc, width(), height(), nullptr);
  PlayMetaFile(dc, picture_.hMF);
  // The pixels are read while the bitmap is still selected into dc. It must be deselected before
  // DeleteObject, which fails on a bitmap that is selected into a device context.
  painter.drawImage(0, 0, gdi::surfaceOf(dc)->pixels());
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TPageLayout::TPageLayout(ProgramState& state, PrinterChoice& printerChoice, QWidget* parent)
    : QDialog(parent), state_(state), printerChoice_(printerChoice) {
  setWindowTitle(QStringLiteral("Page Layout"));

  auto* selection = new QGroupBox(QStringLiteral("Form Selection"));
  auto* selectionLayout = new QGridLayout(selection);
  Legal = new QRadioButton(QStringLiteral("Legal"));
  Letter = new QRadioButton(QStringLiteral("Letter"));
  Legal->setChecked(true);
  cbFormList = new QComboBox;
  // The longest form name would widen the dialog past a small screen: the box shows a
  // name's first letters, its list the names whole.
  cbFormList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbFormList->setMinimumContentsLength(kFormNameLettersShown);
  selectionLayout->addWidget(Legal, 0, 0);
  selectionLayout->addWidget(Letter, 0, 1);
  selectionLayout->addWidget(new QLabel(QStringLiteral("Current form:")), 1, 0, 1, 2);
  selectionLayout->addWidget(cbFormList, 2, 0, 1, 2);
  // clicked is not sent by setChecked, so selectForm can check the paper of the sketch's form
  // without this refill moving the choice to the first entry.
  for (QRadioButton* paper : {Legal, Letter})
    connect(paper, &QRadioButton::clicked, this, [this] { fillFormList(); });
  connect(cbFormList, &QComboBox::currentIndexChanged, this, [this] { formChosen(); });

  auto* captions = new QGroupBox(QStringLiteral("Form Captions"));
  auto* captionLayout = new QGridLayout(captions);
  for (std::size_t i = 0; i < CaptionEdits.size(); ++i) {
    QLineEdit* edit = CaptionEdits[i] = new QLineEdit;
    auto* label = new QLabel(QString::fromLatin1(kCaptionLabels[i]));
    label->setBuddy(edit);
    captionLayout->addWidget(label, int(i), 0);
    captionLayout->addWidget(edit, int(i), 1);
    // fillCaptions uses setText, which does not send textEdited; only typing marks the captions as
    // changed here.
    connect(edit, &QLineEdit::textEdited, this, [this] { CaptionsChanged = true; });
  }
  // The limit also applies to setText, so a longer stored title is shown cut to 50 characters.
  CaptionEdits[0]->setMaxLength(50);

  pImage = new QFrame;
  // The picture has 17 pixels to a unit of paper size: 8.5 * 17 = 144.5, rounded to 145.
  // DrawFormPreview sets the height by the same factor, so the panel keeps the paper's
  // proportions.
  pImage->setFixedWidth(int(std::lround(8.5 * 17)));
  Box = new TMFBox(pImage);
  (new QVBoxLayout(pImage))->setContentsMargins(0, 0, 0, 0);
  pImage->layout()->addWidget(Box);
  cbShowSketch = new QCheckBox(QStringLiteral("&Show Sketch"));
  cbShowSketch->setChecked(true);
  connect(cbShowSketch, &QCheckBox::clicked, this, [this] { DrawFormPreview(); });

  auto* buttons = new QDialogButtonBox(Qt::Vertical);
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  HelpButton = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  PreviewButton = buttons->addButton(QStringLiteral("Pre&view"), QDialogButtonBox::ActionRole);
  PropertiesButton =
      buttons->addButton(QStringLiteral("&Properties"), QDialogButtonBox::ActionRole);
  ResetButton =
      buttons->addButton(QStringLiteral("&Reset to Defaults"), QDialogButtonBox::ResetRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ResetButton, &QPushButton::clicked, this, [this] { resetCaptions(); });
  connect(HelpButton, &QPushButton::clicked, this, [this] {
    if (Services.ShowHelp) Services.ShowHelp();
  });
  connect(PreviewButton, &QPushButton::clicked, this, [this] { preview(); });
  // The advanced dialog gets this dialog's preview, so its Preview button shows the form being
  // chosen here. The picture is redrawn after it closes, whether by OK or Cancel, as the printing
  // settings may have changed.
  connect(PropertiesButton, &QPushButton::clicked, this, [this] {
    TPgAdvanced advanced(state_, this);
    advanced.ShowHelp = Services.ShowHelp;
    advanced.ShowPreview = [this] { preview(); };
    advanced.exec();
    DrawFormPreview();
  });

  auto* picture = new QVBoxLayout;
  picture->addWidget(pImage);
  picture->addWidget(cbShowSketch);
  picture->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(selection);
  left->addWidget(captions);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(picture);
  layout->addWidget(buttons);

  // This comes last because it fills the caption edits. With Legal checked above, it chooses form
  // 256, and no picture is drawn as there is no sketch yet.
  fillFormList();
}

TPageLayout::~TPageLayout() { deletePicture(picture_); }

void TPageLayout::listForms(bool legal) {
  // Clearing the box and adding its first item both change the current index. Unblocked, those
  // signals would run formChosen on a half-filled list.
  const QSignalBlocker quiet(cbFormList);
  cbFormList->clear();
  for (std::int32_t id : formsOfPaper(legal)) cbFormList->addItem(entryText(formOf(id)), id);
  cbFormList->view()->setMinimumWidth(cbFormList->view()->sizeHintForColumn(0));
}

void TPageLayout::fillFormList() {
  listForms(Legal->isChecked());
  {
    // The first item is already current after listing, so setting index 0 might send no signal at
    // all. Blocking it and calling formChosen below handles the choice exactly once.
    const QSignalBlocker quiet(cbFormList);
    cbFormList->setCurrentIndex(0);
  }
  formChosen();
}

void TPageLayout::formChosen() {
  ChosenFormId = cbFormList->currentData().toInt();
  fillCaptions();
  DrawFormPreview();
}

// The sketch's own form stays chosen: its paper is checked without listing anew.
void TPageLayout::selectForm(std::int32_t id) {
  (onLegal(id) ? Legal : Letter)->setChecked(true);
  // The list must hold the forms of the right paper before findData can find the id. For an id in
  // neither list findData gives -1 and the box shows no entry, while ChosenFormId keeps the id.
  listForms(onLegal(id));
  const QSignalBlocker quiet(cbFormList);
  cbFormList->setCurrentIndex(cbFormList->findData(id));
}

void TPageLayout::SetSketchForm(SketchWindow& window) {
  sketchWindow_ = &window;
  const TSketchFile* sketch = sketchOf(sketchWindow_);
  // Without a sketch the form chosen so far stays. formIdAtOpen_ is what accept compares with to
  // decide whether to offer the new form as default.
  ChosenFormId = formIdAtOpen_ = sketch ? sketch->FormId : ChosenFormId;
  selectForm(ChosenFormId);
  fillCaptions();
  CaptionsChanged = false;
  DrawFormPreview();
}

// An empty label means the form has no such caption: its edit is disabled and grayed. Otherwise an
// empty setting shows the form's own label, and kBlankCaption shows an empty edit. With the label
// "Summary", the setting "" shows "Summary" and the setting "Totals" shows "Totals".
void TPageLayout::fillCaptions() {
  const TSketchFormLayout form = formOf(ChosenFormId);
  for (std::size_t i = 0; i < CaptionEdits.size(); ++i) {
    QLineEdit* edit = CaptionEdits[i];
    const std::string& label = form.TitleLabels[i].Text;
    const std::string& setting = state_.VornwinRegistry->Text(kCaptionSettings[i]);
    const bool titled = !label.empty();
    edit->setEnabled(titled);
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, titled ? Qt::white : QColor(192, 192, 192));
    edit->setPalette(colours);
    const std::string& shown = !titled ? std::string() : setting.empty() ? label : setting;
    edit->setText(shown == kBlankCaption ? QString() : QString::fromStdString(shown));
  }
}

void TPageLayout::resetCaptions() {
  const TSketchFormLayout form = formOf(ChosenFormId);
  for (std::size_t i = 0; i < CaptionEdits.size(); ++i)
    CaptionEdits[i]->setText(QString::fromStdString(form.TitleLabels[i].Text));
  // setText does not raise the flag, so it is set by hand; without it OK would not offer to save
  // the reset captions. Until then the settings are untouched.
  CaptionsChanged = true;
}

void TPageLayout::DrawFormPreview() {
  TSketchFile* sketch = sketchOf(sketchWindow_);
  if (!sketch) return;
  // BuildPageMetafile is given the window but no form id, so the sketch itself carries the chosen
  // form during the call. Its own id is put back before the picture is shown, and Cancel therefore
  // leaves the sketch's form as it was.
  const std::int32_t ownForm = sketch->FormId;
  sketch->FormId = ChosenFormId;
  // A paper height of 14 gives 238 pixels and one of 11 gives 187.
  pImage->setFixedHeight(int(std::lround(formOf(ChosenFormId).PaperHeight * 17)));
  METAFILEPICT picture{};
  std::int32_t firstPage = 0;
  BuildPageMetafile(*sketchWindow_, firstPage,
                    cbShowSketch->isChecked() ? kPictureOptions : kPictureOptions | kLayoutOnly,
                    picture);
  sketch->FormId = ownForm;
  showPicture(picture);
}

void TPageLayout::showPicture(const METAFILEPICT& picture) {
  // The box gets the new handle before the old metafile is deleted, so it does not keep a deleted
  // one. From here on the dialog owns the picture and deletes it at the next change or in its
  // destructor.
  Box->SetPicture(picture);
  deletePicture(picture_);
  picture_ = picture;
}

void TPageLayout::preview() {
  TSketchFile* sketch = sketchOf(sketchWindow_);
  if (!sketch) return;
  const std::int32_t ownForm = sketch->FormId;
  // The sketch holds the chosen form until exec returns. The inner block destroys the preview
  // window before the sketch's own form is put back.
  sketch->FormId = ChosenFormId;
  {
    TPreviewForm preview(state_, printerChoice_, this);
    preview.Services = Services;
    preview.setWindowTitle(QStringLiteral("Vornay Windows Print Preview"));
    preview.SetSketchForm(*sketchWindow_);
    preview.exec();
  }
  sketch->FormId = ownForm;
}

void TPageLayout::accept() {
  // Answering No to this question, or to the one about captions, skips only that saving; the
  // sketch still gets the form and the dialog still closes.
  if (ChosenFormId != formIdAtOpen_ && MessageBoxA(nullptr, "Save new form as default?", "Notice",
                                                   MB_YESNO | MB_ICONQUESTION) == IDYES)
    state_.VornwinRegistry->SetInteger(setting::printing::InitialFormID, ChosenFormId);
  if (TSketchFile* sketch = sketchOf(sketchWindow_)) {
    // The form id is set before FitPrintScale, so the scale is fitted with the new form already in
    // place.
    sketch->FormId = state_.CurrentFormId = ChosenFormId;
    if (TSketchPage* page = sketch->CurrentPage) {
      const CurrentPageScope current(page);
      FitPrintScale(*page, 0);
    }
  }
  // The paper follows the chosen form even when no sketch is attached: a height of exactly 14
  // selects 5 and any other height selects 1.
  SetPrinterPaperSize(formOf(ChosenFormId).PaperHeight == 14 ? 5 : 1);
  if (CaptionsChanged && MessageBoxA(nullptr, "Save changes to Form Captions?", "Notice",
                                     MB_YESNO | MB_ICONQUESTION) == IDYES)
    saveCaptions();
  QDialog::accept();
}

// A caption whose edit is disabled belongs to no label of this form; storing it would
// blank that label on every other form.
void TPageLayout::saveCaptions() {
  for (std::size_t i = 0; i < CaptionEdits.size(); ++i) {
    const QLineEdit* edit = CaptionEdits[i];
    if (!edit->isEnabled()) continue;
    const std::string text = edit->text().toStdString();
    // An empty setting would make fillCaptions show the form's label again, so an emptied edit is
    // stored as the marker kBlankCaption. The captions are shared by all forms, as the setting
    // keys hold no form id.
    state_.VornwinRegistry->SetText(kCaptionSettings[i],
                                    text.empty() ? std::string(kBlankCaption) : text);
  }
}

}  // namespace vorn
