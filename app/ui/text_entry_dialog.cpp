// The text entry dialog and its text library.

#include "app/ui/text_entry_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <typeinfo>

#include "app/model/advise.h"
#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/text_command.h"
#include "app/ui/font_dialog.h"
#include "app/ui/tool_window_keys.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "platform/stream/filer.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Lets the user type a text or pick one from a library list, then places it on the active sketch
// or hands it back to a caller. The combo box holds the current text; the list carries the same
// entries and copies a picked one into it. In modeless use, OK or a double click passes the text,
// font and color to the active panel's text command and remembers text and color in the
// environment object. EditTextEntry runs the same dialog modally, calling UseModally before
// RunModal so that OK accepts instead of placing. The font starts as the current page's and a new
// choice is written back to that page.
constexpr std::size_t kMaxTextLength = 255;

// Null as soon as one link from form to page is missing. It is looked up at each use, since the
// active sketch can change while the dialog stays open.
TSketchPage* activePage() {
  TSketchForm* form = GetActiveSketchForm();
  WindowInstance* instance = form ? form->Instance() : nullptr;
  const InstanceBlock* block = instance ? instance->Block.get() : nullptr;
  return block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
}

// The low bit of GetKeyState is the toggle, so this tells whether the lock is on, not whether the
// key is held down.
bool capsLockOn() { return GetKeyState(VK_CAPITAL) & 1; }

// Uses the thrown object's own type, not std::exception, and drops its scope: std::runtime_error
// gives "runtime_error". If demangling fails, the raw type name is used.
std::string className(const std::exception& error) {
  int status = 0;
  // __cxa_demangle allocates with malloc, so the buffer is released with free.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
  std::string text = status == 0 && name ? name.get() : typeid(error).name();
  const std::size_t scope = text.rfind("::");
  return scope == std::string::npos ? text : text.substr(scope + 2);
}

}  // namespace

// Fills the library only when the loaded history is empty.
const QStringList kBuiltInTextEntries = {
    "Atrium",      "Bath",     "Bedroom", "Breakfast", "Carport", "Den",     "Dining",
    "Dining Room", "Entrance", "Family",  "Foyer",     "Garage",  "Kitchen", "Laundry",
    "Living Room", "Master",   "Patio",   "Porch",     "Suite",   "Utility", "Wood Deck"};

TTextEntryDialog::TTextEntryDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      TextTraverseEdit(new TMyComboBox(this)),
      cbText(new TMyListBox(this)),
      OKBtn(new QPushButton("&Ok", this)),
      CancelBtn(new QPushButton("&Close", this)),
      FontButton(new QPushButton("&Font", this)),
      EditList(new QPushButton("&Edit List", this)),
      AutoClose(new QCheckBox("Close dialog after selection.", this)) {
  setObjectName("TTextEntryDialog");
  setWindowTitle("Text Entry");
  // Sets the modeless default, in which closing deletes the dialog; such a dialog must be created
  // with new.
  FormClose();
  TextTraverseEdit->setObjectName("TextTraverseEdit");
  cbText->setObjectName("cbText");
  for (auto [object, name] : {std::pair<QObject*, const char*>{OKBtn, "OKBtn"},
                              {CancelBtn, "CancelBtn"},
                              {FontButton, "FontButton"},
                              {EditList, "EditList"},
                              {AutoClose, "AutoClose"}})
    object->setObjectName(name);
  OKBtn->setDefault(true);
  TextTraverseEdit->TypeAhead = true;
  TextTraverseEdit->History = true;
  TextTraverseEdit->ListBox = cbText;
  cbText->setSortingEnabled(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Type in your text here:", this), 0, 0);
  layout->addWidget(TextTraverseEdit, 1, 0);
  layout->addWidget(new QLabel("Text Library:", this), 2, 0);
  // The list spans rows 3 to 6, beside the Close, Font and Edit List buttons, which leaves row 7
  // for the check box.
  layout->addWidget(cbText, 3, 0, 4, 1);
  layout->addWidget(OKBtn, 1, 1);
  layout->addWidget(CancelBtn, 3, 1);
  layout->addWidget(FontButton, 4, 1);
  layout->addWidget(EditList, 5, 1);
  layout->addWidget(AutoClose, 7, 0, 1, 2);

  connect(OKBtn, &QPushButton::clicked, this, [this] { bOKClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QWidget::close);
  connect(FontButton, &QPushButton::clicked, this, [this] { sbFontsClick(); });
  connect(EditList, &QPushButton::clicked, this, [this] { EditListClick(); });
  // The setting holds the opposite of the box: checked stores false. `clicked` is not emitted by
  // setChecked, so loading the state further down writes nothing back.
  connect(AutoClose, &QCheckBox::clicked, this, [](bool checked) {
    Program().VornwinRegistry->SetBoolean(setting::always_show::TextEntryDialog, !checked);
  });
  // The current entry also changes when code refills the list or selects a row. Without the focus
  // check that would overwrite what the user has typed.
  connect(cbText, &QListWidget::currentTextChanged, this, [this](const QString& entry) {
    if (cbText->hasFocus() && !entry.isEmpty()) TextTraverseEdit->setEditText(entry);
  });
  cbText->OnChange = [this] {
    if (QListWidgetItem* item = cbText->currentItem()) TextTraverseEdit->setEditText(item->text());
  };
  connect(cbText, &QListWidget::itemDoubleClicked, this, [this] {
    if (editUse_)
      accept();
    else
      cbTextDblClick();
  });
  cbText->installEventFilter(this);
  KeepToolWindowKeys(this);

  // Both controls end up with the same entries, whichever is filled first: an empty history goes
  // from the built-in list to the library and on to the combo box, a loaded one from the combo box
  // to the library.
  TextTraverseEdit->LoadHistory();
  if (TextTraverseEdit->count() == 0) {
    cbText->Assign(kBuiltInTextEntries);
    cbText->setCurrentRow(0);
    TextTraverseEdit->Assign(cbText->Items());
  } else {
    cbText->Assign(TextTraverseEdit->Items());
  }
  AutoClose->setChecked(!Program().VornwinRegistry->Boolean(setting::always_show::TextEntryDialog));
  takePageFont();
}

// Modal use clears restoresShortCuts_, so only a modeless dialog gives the shortcuts back, and not
// while the application is shutting down.
TTextEntryDialog::~TTextEntryDialog() {
  if (!restoresShortCuts_ || QCoreApplication::closingDown()) return;
  if (TSketchForm* form = GetActiveSketchForm()) form->RestoreShortCuts();
}

// FormClose runs again because the delete-on-close attribute follows editUse_. Left set, it would
// delete a dialog that lives on its caller's stack.
void TTextEntryDialog::UseModally() {
  editUse_ = true;
  restoresShortCuts_ = false;
  FormClose();
}

// The close action: the dialog frees itself once closed, unless a caller uses it modally.
void TTextEntryDialog::FormClose() { setAttribute(Qt::WA_DeleteOnClose, !editUse_); }

// Caps Lock is read at the moment of the call and applies to the whole text, picked entries
// included: "Bath" becomes "BATH" unless the override setting is on.
QString TTextEntryDialog::GetText() const {
  const QString text = TextTraverseEdit->currentText();
  const bool capitals =
      capsLockOn() && !Program().VornwinRegistry->Boolean(setting::cad::CapsLockOverride);
  return capitals ? text.toUpper() : text;
}

// Clearing editUse_ here does not bring back delete-on-close, since that attribute changes only
// when FormClose is called.
void TTextEntryDialog::bOKClick() {
  if (editUse_ || isModal()) {
    editUse_ = false;
    accept();
    return;
  }
  cbTextDblClick();
}

void TTextEntryDialog::cbTextDblClick() {
  const QString text = GetText();
  TSketchForm* form = GetActiveSketchForm();
  TSketchPanel* panel = form ? form->Panel() : nullptr;
  if (!text.isEmpty() && panel) {
    panel->MoveCursorEx(panel->Input.CurrentCursor.World);
    // The same cut string is placed and remembered, so LastText matches what went onto the sketch.
    const std::string words = vstream::cutToCharacters(text.toStdString(), kMaxTextLength);
    if (TTextCommand* command = panel->CommandSet().GetText())
      command->PlaceText(words, Font.Handle(), this, 0, Font.Color);
    Program().EnvironmentObject->LastText = words;
    Program().EnvironmentObject->LastTextColor = Font.Color;
  }
  // Applies even when the text was empty or no sketch was active and nothing was placed.
  if (AutoClose->isChecked()) close();
}

void TTextEntryDialog::EditListClick() {
  try {
    if (!TextTraverseEdit->EditItems()) return;
    // Saving comes before the library is refilled, so an exception from it leaves the library with
    // its former entries and ends in the message below.
    TextTraverseEdit->SaveHistory();
    cbText->Assign(TextTraverseEdit->Items());
    cbText->setCurrentRow(0);
    TextTraverseEdit->setCurrentIndex(0);
  } catch (const std::exception& error) {
    AdviseMessage(className(error) + "  " + error.what());
  }
}

void TTextEntryDialog::sbFontsClick() {
  const std::optional<FontChoice> chosen = RunFontDialog(this, {Font.LogFont(), Font.Color});
  if (!chosen) return;
  Font.SetLogFont(chosen->Font);
  Font.Color = chosen->Color;
  // A dialog opened later for this page starts with the chosen font, because takePageFont reads it
  // from here.
  if (TSketchPage* page = activePage()) page->TextFont = Font;
}

// Without an active page the dialog keeps the font it has.
void TTextEntryDialog::takePageFont() {
  if (TSketchPage* page = activePage()) Font = page->TextFont;
}

// Reached through TextEntryFocusEvent. The text is selected so that typing replaces it, and the
// font is read again because another page may be current by now.
void TTextEntryDialog::takeFocus() {
  activateWindow();
  TextTraverseEdit->setFocus();
  TextTraverseEdit->lineEdit()->selectAll();
  takePageFont();
}

bool TTextEntryDialog::eventFilter(QObject* watched, QEvent* event) {
  // Entering the library with an entry selected takes that entry.
  if (watched == cbText && event->type() == QEvent::FocusIn)
    if (QListWidgetItem* item = cbText->currentItem()) TextTraverseEdit->setEditText(item->text());
  // The focus event is passed on, so the list still handles it as usual.
  return QDialog::eventFilter(watched, event);
}

bool TTextEntryDialog::event(QEvent* event) {
  if (event->type() == TextEntryFocusEvent) {
    takeFocus();
    return true;
  }
  return QDialog::event(event);
}

void TTextEntryDialog::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(event->key())) QDialog::keyPressEvent(event);
}

// Escape rejects a modal dialog, which ends RunModal without acceptance, and closes a modeless
// one. The result tells keyPressEvent whether QDialog still has to handle the key.
bool TTextEntryDialog::FormKeyDown(int key) {
  if (key != Qt::Key_Escape) return false;
  if (isModal())
    reject();
  else
    close();
  return true;
}

// Changes text and font only when the dialog is accepted; otherwise both keep their values and the
// result is false.
bool EditTextEntry(std::string& text, TFont& font) {
  TTextEntryDialog dialog(QApplication::activeWindow());
  dialog.UseModally();
  // Set after construction, which has already put the page's font here.
  dialog.Font = font;
  dialog.TextTraverseEdit->setEditText(QString::fromStdString(text));
  if (QLineEdit* box = dialog.TextTraverseEdit->lineEdit()) box->selectAll();
  if (RunModal(dialog) != QDialog::Accepted) return false;
  text = dialog.GetText().toStdString();
  font = dialog.Font;
  return true;
}

}  // namespace vorn
