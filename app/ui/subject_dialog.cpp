// "Subject Information": its fields, prompts, histories, pick lists and file details.

#include "app/ui/subject_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <utility>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/version_header.h"
#include "app/model/window_instance.h"
#include "app/ui/help.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

using Dialog = TSubjectInformationDialog;

// Builds the subject form from two tables, fills it from settings, histories, pick lists and a
// subject, and hands the typed text back on request. The field number is the shared index:
// kFields, kPlaces, Prompts, Entries and a subject's Fields must agree on its order. Text and
// SetText hide whether an entry is a combo box or a line edit, so the loading and storing methods
// simply loop over fields. A caller constructs the dialog, then loads a subject and file details;
// accept stores settings and histories but leaves the subject alone, so the typed values leave
// through AssignTo.
constexpr int kSubjectHelp = 1005;
constexpr int kCollapsedHeight = 344;
constexpr int kExpandedHeight = 457;
constexpr std::size_t kStampNameLength = 10;
// Room for a ten-character program version and the " (" that ShowFileDetails adds before cutting.
constexpr qsizetype kVersionTextLength = 12;

// Entry and Prompt become object names. PromptLength does not count the colon added after the cut.
// Combo decides the widget type, which the casts in the constructor depend on.
struct FieldRow {
  const char* Entry;
  const char* Prompt;
  Setting<std::string> Prompted;
  int PromptLength;
  bool Combo;
};

// By field: entry and prompt button names, prompt setting and the length it is cut to.
constexpr FieldRow kFields[Dialog::FieldCount] = {
    {"CaseNoEdit", "CaseNoSB", setting::form_prompts::CaseNumber, 7, false},
    {"FileNoEdit", "FileNoSB", setting::form_prompts::FileNumber, 7, false},
    {"PropertyAddressEdit", "PropertyAddressSB", setting::form_prompts::PropertyAddress, 16, false},
    {"CityEdit", "CitySB", setting::form_prompts::City, 4, true},
    {"CountyEdit", "CountySB", setting::form_prompts::County, 6, true},
    {"StateEdit", "StateSB", setting::form_prompts::State, 5, true},
    {"ZipEdit", "ZipSB", setting::form_prompts::Zip, 3, false},
    {"BorrowerEdit", "BorrowerSB", setting::form_prompts::Borrower, 8, false},
    {"LenderClientEdit", "LenderClientSB", setting::form_prompts::LenderOrClient, 13, true},
    {"LenderAddressEdit", "LCAddressSB", setting::form_prompts::LenderOrClientAddress, 11, false},
    {"AppraiserNameEdit", "AppraiserNameSB", setting::form_prompts::AppraiserName, 14, true},
    {"AppraiserAddressEdit", "ApprAddressSB", setting::form_prompts::AppraiserAddress, 12, false},
};

// Where each field sits: row, column pair (0 or 1), and whether it spans both.
struct Place {
  // Column counts label-entry-button groups, not grid columns; the constructor multiplies it by 3.
  int Row, Column;
  bool Wide;
};
// In field order, like kFields. The fifth row, {3, 1, false}, puts County in row 3 of the
// right-hand group, although State, the field after it, sits one row higher.
constexpr Place kPlaces[Dialog::FieldCount] = {
    {0, 0, false}, {0, 1, false}, {1, 0, true},  {2, 0, false}, {3, 1, false}, {2, 1, false},
    {3, 0, false}, {4, 0, true},  {5, 0, false}, {5, 1, false}, {6, 0, false}, {6, 1, false},
};

// Name first, address second. The same pair goes to ReadPickList and to the editor's LoadList, so
// both must keep using these constants to work on one list.
const char* const kLenderValues[] = {"lendername", "lenderaddress"};
const char* const kAppraiserValues[] = {"appraisername", "appraiseraddress"};

// Date counts days from 1 January 1600 and Time counts seconds from midnight. Date 146097 is one
// full 400-year calendar cycle, so with Time 45296 the text is "01/01/00 12:34:56". Date 0 means
// no stamp, whatever Time holds.
QString stampText(const FileStamp& stamp) {
  if (stamp.Date == 0) return QStringLiteral("N/A");
  using namespace std::chrono;
  const year_month_day date{sys_days{year{1600} / January / 1} + days{stamp.Date}};
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%02d %02d:%02d:%02d", unsigned(date.month()),
                unsigned(date.day()), int(date.year()) % 100, stamp.Time / 3600,
                stamp.Time / 60 % 60, stamp.Time % 60);
  return QString::fromLatin1(text);
}

// Cuts after decoding, so the length counts QString characters and not UTF-8 bytes. A shorter text
// comes back whole.
QString cut(const std::string& text, std::size_t length) {
  return QString::fromStdString(text).left(qsizetype(length));
}

}  // namespace

// The order matters: the entries must exist before the named combo pointers are taken, the details
// panel and its button before SetDetailsVisible, and the combos before readPickLists fills them.
TSubjectInformationDialog::TSubjectInformationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TSubjectInformationDialog");
  setWindowTitle("Subject Information");
  auto* fields = new QGridLayout;
  for (std::size_t field = 0; field < FieldCount; ++field) {
    const FieldRow& row = kFields[field];
    const std::string prompt = Program().VornwinRegistry->Text(row.Prompted);
    // A prompt setting of "Case No." with length 7 becomes "Case No:". The colon is part of the
    // button text, so editPickList and accept take it off again before reusing the prompt.
    QPushButton* button = Prompts[field] =
        new QPushButton(cut(prompt, std::size_t(row.PromptLength)) + ":");
    button->setObjectName(row.Prompt);
    button->setFlat(true);
    // A prompt names its field: Tab passes it by, from entry to entry.
    button->setFocusPolicy(Qt::NoFocus);
    // Text and SetText treat whatever is not a combo box as a QLineEdit, so a third kind of widget
    // here would break their cast.
    QWidget* entry;
    if (row.Combo) {
      auto* combo = new TMyComboBox;
      combo->History = true;
      combo->lineEdit()->setMaxLength(int(TSubjectInformation::kMaximumLengths[field]));
      entry = combo;
    } else {
      auto* edit = new TMyEdit;
      edit->setMaxLength(int(TSubjectInformation::kMaximumLengths[field]));
      entry = edit;
    }
    entry->setObjectName(row.Entry);
    Entries[field] = entry;
    const Place place = kPlaces[field];
    // Each group takes three grid columns: prompt, entry, "..." button. The right-hand group
    // therefore starts at column 3. A wide entry spans columns 1 to 4, up to the end of the
    // right-hand group's entry.
    const int column = place.Column * 3;
    fields->addWidget(button, place.Row, column);
    fields->addWidget(entry, place.Row, column + 1, 1, place.Wide ? 4 : 1);
  }
  // These unchecked casts hold because kFields marks these five fields as combos. Clearing such a
  // flag means changing the cast too.
  CityEdit = static_cast<TMyComboBox*>(Entries[City]);
  CountyEdit = static_cast<TMyComboBox*>(Entries[County]);
  StateEdit = static_cast<TMyComboBox*>(Entries[State]);
  LenderClientEdit = static_cast<TMyComboBox*>(Entries[LenderClient]);
  AppraiserNameEdit = static_cast<TMyComboBox*>(Entries[AppraiserName]);
  // This order, with State before County, differs from the field order. It fixes the SpeedButtons
  // indexes and the names SpeedButton1 to SpeedButton5, and the click connections below rely on
  // it.
  const std::array<std::pair<Field, TMyComboBox*>, 5> listed = {
      {{City, CityEdit},
       {State, StateEdit},
       {County, CountyEdit},
       {LenderClient, LenderClientEdit},
       {AppraiserName, AppraiserNameEdit}}};
  for (std::size_t i = 0; i < listed.size(); ++i) {
    QPushButton* button = SpeedButtons[i] = new QPushButton("...");
    button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
    button->setFixedWidth(24);
    button->setFocusPolicy(Qt::NoFocus);
    // The button goes in the third column of its field's group: State, at row 2 in group 1, gets
    // column 1 * 3 + 2 = 5.
    const Place place = kPlaces[listed[i].first];
    fields->addWidget(button, place.Row, place.Column * 3 + 2);
  }
  connect(SpeedButtons[0], &QPushButton::clicked, this, [this] { CityEdit->EditItems(); });
  connect(SpeedButtons[1], &QPushButton::clicked, this, [this] { StateEdit->EditItems(); });
  connect(SpeedButtons[2], &QPushButton::clicked, this, [this] { CountyEdit->EditItems(); });
  connect(SpeedButtons[3], &QPushButton::clicked, this, [this] { editPickList(true); });
  connect(SpeedButtons[4], &QPushButton::clicked, this, [this] { editPickList(false); });
  // The activated signal comes from the user's choice and not from setCurrentIndex or setEditText,
  // so loading a subject does not overwrite its address with one from the pick list.
  connect(LenderClientEdit, &QComboBox::activated, this,
          [this] { pickPair(LenderClientEdit, Lenders, LenderAddress); });
  connect(AppraiserNameEdit, &QComboBox::activated, this,
          [this] { pickPair(AppraiserNameEdit, Appraisers, AppraiserAddress); });
  // These three save their history as soon as editing ends, so that happens even if the dialog is
  // then cancelled. The lender and appraiser combos wait for accept.
  for (TMyComboBox* combo : {CityEdit, StateEdit, CountyEdit})
    connect(combo->lineEdit(), &QLineEdit::editingFinished, combo,
            [combo] { combo->SaveHistory(); });

  AutoDisplay = new QCheckBox("&Auto display when printing if incomplete");
  AutoDisplay->setChecked(Program().VornwinRegistry->Boolean(setting::cad::AutoDisplay));

  Details = new QFrame;
  Details->setFrameShape(QFrame::Box);
  auto* details = new QGridLayout(Details);
  details->addWidget(new QLabel("File Information:"), 0, 0, 1, 4);
  // Pointers to the member pointers let one loop both create the edits and store them in the
  // members.
  const std::array<std::pair<const char*, QLineEdit**>, 6> detailFields = {{
      {"Creation Date:", &CreationDate},
      {"Created By:", &CreatedBy},
      {"Last Modified Date:", &LastModifiedDate},
      {"Last Modified By:", &LastModifiedBy},
      {"Program Version:", &FileVersion},
      {"File Size:", &FileSize},
  }};
  for (std::size_t i = 0; i < detailFields.size(); ++i) {
    QLineEdit* edit = *detailFields[i].second = new QLineEdit;
    edit->setReadOnly(true);
    // Two label-and-edit pairs per row, below the heading in row 0: index 3 gives row 2, column 2.
    const int row = int(i / 2) + 1, column = int(i % 2) * 2;
    details->addWidget(new QLabel(detailFields[i].first), row, column);
    details->addWidget(edit, row, column + 1);
  }

  auto* bar = new QDialogButtonBox;
  bar->addButton("&OK", QDialogButtonBox::AcceptRole);
  bar->addButton("&Cancel", QDialogButtonBox::RejectRole);
  connect(bar->addButton("Help", QDialogButtonBox::HelpRole), &QPushButton::clicked, this,
          [] { ShowHelpContext(kSubjectHelp); });
  DetailsBtn = bar->addButton("&Details", QDialogButtonBox::ActionRole);
  // QDialog::accept is virtual, so this connection reaches the override below with its
  // required-field check.
  connect(bar, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(bar, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(DetailsBtn, &QPushButton::clicked, this, [this] { SetDetailsVisible(true); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(AutoDisplay);
  layout->addWidget(Details);
  layout->addStretch();
  layout->addWidget(bar);
  // Tab goes through the entries as they read, row by row and left to right.
  std::array<std::size_t, FieldCount> reading{};
  // Sorting by place gives City, State, Zip, County, where the field numbers run City, County,
  // State, Zip. This comes after the layouts are installed because setTabOrder needs both widgets
  // in the same window.
  std::iota(reading.begin(), reading.end(), std::size_t{0});
  std::ranges::sort(reading, {}, [](std::size_t field) {
    return std::pair(kPlaces[field].Row, kPlaces[field].Column);
  });
  for (std::size_t i = 1; i < reading.size(); ++i)
    setTabOrder(Entries[reading[i - 1]], Entries[reading[i]]);

  SetDetailsVisible(false);
  // Nothing has been edited yet, so the combos get their names without a pair being shown.
  readPickLists(false, false);
  // Preselects the last name. An empty list gives index -1, which means no selection. The address
  // stays blank, since this change does not emit activated.
  for (TMyComboBox* combo : {LenderClientEdit, AppraiserNameEdit})
    combo->setCurrentIndex(combo->count() - 1);
  // City, county and state start with the first history entry. LoadFromSubject leaves that in
  // place for a new, unbound subject.
  for (TMyComboBox* combo : {CityEdit, CountyEdit, StateEdit}) {
    combo->LoadHistory();
    combo->setEditText(combo->count() > 0 ? combo->itemText(0) : QString());
  }
  // The preselected name is held across LoadHistory and put back, so loading the history cannot
  // change what is shown.
  for (TMyComboBox* combo : {LenderClientEdit, AppraiserNameEdit}) {
    const QString text = combo->currentText();
    combo->LoadHistory();
    combo->setEditText(text);
  }
  Entries[CaseNo]->setFocus();
}

QString TSubjectInformationDialog::Text(Field field) const {
  const QWidget* entry = Entries[field];
  if (const auto* combo = qobject_cast<const QComboBox*>(entry)) return combo->currentText();
  return static_cast<const QLineEdit*>(entry)->text();
}

// On a combo this changes the edit text without choosing an item, so names outside the list are
// shown as they are.
void TSubjectInformationDialog::SetText(Field field, const QString& text) {
  QWidget* entry = Entries[field];
  if (auto* combo = qobject_cast<QComboBox*>(entry))
    combo->setEditText(text);
  else
    static_cast<QLineEdit*>(entry)->setText(text);
}

// The panel and its button are never shown together: opening the panel hides the button, so a user
// cannot collapse it again from the dialog.
void TSubjectInformationDialog::SetDetailsVisible(bool visible) {
  Details->setVisible(visible);
  DetailsBtn->setVisible(!visible);
  setFixedHeight(visible ? kExpandedHeight : kCollapsedHeight);
}

void TSubjectInformationDialog::readPickLists(bool lenderEdited, bool appraiserEdited) {
  Lenders = ReadPickList(kLenderValues[0], kLenderValues[1]);
  Appraisers = ReadPickList(kAppraiserValues[0], kAppraiserValues[1]);
  const auto showLast = [this](const std::vector<PickPair>& list, Field name, Field address) {
    SetText(name, list.empty() ? QString() : QString::fromStdString(list.back().first));
    SetText(address, list.empty() ? QString() : QString::fromStdString(list.back().second));
  };
  // The new pair must be shown before the combos are refilled: the loop below keeps the text it
  // finds, and would otherwise keep the old name. A list emptied in the editor clears both name
  // and address.
  if (lenderEdited) showLast(Lenders, LenderClient, LenderAddress);
  if (appraiserEdited) showLast(Appraisers, AppraiserName, AppraiserAddress);
  for (const auto& [combo, list] :
       {std::pair{LenderClientEdit, &Lenders}, std::pair{AppraiserNameEdit, &Appraisers}}) {
    // Assign replaces the items, so the text is saved first and restored after, keeping a name the
    // user typed that is in neither list.
    const QString text = combo->currentText();
    QStringList names;
    for (const PickPair& pair : *list) names << QString::fromStdString(pair.first);
    combo->Assign(names);
    combo->setEditText(text);
  }
}

// The heading lambda strips the prompt's colon for the editor's captions. Cancelling changes
// nothing here. After OK both lists are read again, but the flags (lender, !lender) show the last
// pair of the edited one alone.
void TSubjectInformationDialog::editPickList(bool lender) {
  TComboBoxEditDialog editor(this);
  editor.setWindowTitle(lender ? "Edit Lender/Client" : "Edit Appraiser");
  const char* const* values = lender ? kLenderValues : kAppraiserValues;
  const Field name = lender ? LenderClient : AppraiserName;
  const Field address = lender ? LenderAddress : AppraiserAddress;
  editor.LoadList(values[0], values[1]);
  const auto heading = [this](Field field) {
    QString caption = Prompts[field]->text();
    return caption.endsWith(':') ? caption.chopped(1) : caption;
  };
  editor.SetCaptions(heading(name), heading(address));
  if (RunModal(editor) == QDialog::Accepted) readPickLists(lender, !lender);
}

// Matches by name and not by row, so the combo's rows need not line up with the list. With
// duplicate names the first pair wins; with no match the address keeps its text.
void TSubjectInformationDialog::pickPair(TMyComboBox* combo, const std::vector<PickPair>& list,
                                         Field address) {
  const std::string name = combo->currentText().toStdString();
  for (const PickPair& pair : list)
    if (pair.first == name) return SetText(address, QString::fromStdString(pair.second));
}

void TSubjectInformationDialog::LoadFromSubject(const TSubjectInformation& subject,
                                                const WindowInstance* instance) {
  // A window whose block has integration flags shows its subject even when that is empty, so no
  // defaults creep into it.
  const bool bound = instance && instance->Block && instance->Block->IntegrationFlags != 0;
  if (bound || !subject.IsEmpty()) {
    ShowSubject(subject);
    return;
  }
  // An empty, unbound subject gets defaults instead. City, County and State are left out on
  // purpose of this list, keeping their history values; the lender is blanked and the appraiser
  // takes the last pair read.
  for (Field field : {FileNo, Borrower, CaseNo, PropertyAddress, Zip})
    SetText(field, QString::fromStdString(subject.Fields[field]));
  SetText(LenderClient, QString());
  SetText(LenderAddress, QString());
  SetText(AppraiserName,
          Appraisers.empty() ? QString() : QString::fromStdString(Appraisers.back().first));
  SetText(AppraiserAddress,
          Appraisers.empty() ? QString() : QString::fromStdString(Appraisers.back().second));
}

void TSubjectInformationDialog::ShowSubject(const TSubjectInformation& subject) {
  for (std::size_t field = 0; field < FieldCount; ++field)
    SetText(Field(field), QString::fromStdString(subject.Fields[field]));
}

void TSubjectInformationDialog::AssignTo(TSubjectInformation& destination) const {
  // Collects the fields into a temporary so that Assign receives the whole subject at once.
  TSubjectInformation typed;
  for (std::size_t field = 0; field < FieldCount; ++field)
    typed.Fields[field] = Text(Field(field)).toStdString();
  destination.Assign(typed);
}

void TSubjectInformationDialog::ShowFileDetails(const TVersionInfo* info,
                                                const std::string& fileName) {
  if (!info) {
    for (QLineEdit* edit :
         {CreationDate, CreatedBy, LastModifiedDate, LastModifiedBy, FileVersion, FileSize})
      edit->setText("N/A");
    return;
  }
  CreationDate->setText(stampText(info->Created));
  CreatedBy->setText(cut(info->CreatedBy, kStampNameLength));
  LastModifiedDate->setText(stampText(info->Modified));
  LastModifiedBy->setText(cut(info->ModifiedBy, kStampNameLength));
  // Program version "5.0" and file version 3 give "5.0 (3)". The cut applies to the program
  // version part, so the file version's number is shown in full.
  FileVersion->setText(
      QString::fromStdString(info->ProgramVersion + " (").left(kVersionTextLength) +
      QString::number(info->FileVersion) + ")");
  // The error_code overloads report failure without throwing. A failed existence test counts as no
  // file and shows "N/A".
  std::error_code error;
  if (!std::filesystem::exists(fileName, error)) {
    FileSize->setText("N/A");
  } else if (std::ifstream file(fileName, std::ios::binary); file) {
    const auto size = std::filesystem::file_size(fileName, error);
    if (!error) FileSize->setText(QString::number(size));
  }
}

void TSubjectInformationDialog::accept() {
  // Returning before QDialog::accept keeps the dialog open with nothing saved. The check is off
  // unless the caller sets RequireFileNumber, and it does not trim: a single space counts as
  // filled.
  if (RequireFileNumber && Text(FileNo).isEmpty()) {
    QString prompt = Prompts[FileNo]->text();
    if (prompt.endsWith(':')) prompt.chop(1);
    // MessageBoxA takes single-byte text, hence the conversion from UTF-8 to code page 1252.
    MessageBoxA(nullptr, win::utf8ToCp1252((prompt + " must be filled out.").toStdString()).c_str(),
                "Required Field", MB_OK);
    return;
  }
  Program().VornwinRegistry->SetBoolean(setting::cad::AutoDisplay, AutoDisplay->isChecked());
  for (TMyComboBox* combo : {CityEdit, StateEdit, CountyEdit, LenderClientEdit, AppraiserNameEdit})
    combo->SaveHistory();
  // Comes last because it ends the modal run with Accepted; the setting and histories are stored
  // by then.
  QDialog::accept();
}

}  // namespace vorn
