/*
 * Two dialogs copy handheld sketches between the device and the save folder, on a shared base that
 * holds the list, the status line and the sync object. ConnectAndList or FillFileList has to run
 * first: it creates the sync object, tests and initializes the connection, stores the device
 * folder and fills the list. A double click or OK then copies the selected names one by one and
 * stops at the first failure. The import dialog can also load each copied file through its loader.
 * The destructors of both dialogs end the connection.
 */
#include "app/handheld/handheld_transfer_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include <filesystem>

#include "app/model/advise.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// The settings of the import options, in the order of storedOptions().
constexpr Setting<bool> kOptions[] = {setting::sound::AutoLoad, setting::sound::CloseOnCopy,
                                      setting::sound::AutoCenter, setting::sound::AutoScale};

// Without a settings store the options read as off, and saveFolder gives an empty path.
bool option(const ProgramState& state, Setting<bool> key) {
  return state.VornwinRegistry && state.VornwinRegistry->Boolean(key);
}

std::string saveFolder(const ProgramState& state) {
  return state.VornwinRegistry
             ? state.VornwinRegistry->Text(setting::directories::SaveFileDirectory)
             : "";
}

QString qText(const std::u16string& wide) { return QString::fromStdU16String(wide); }

std::u16string wideText(const std::string& text) {
  return QString::fromStdString(text).toStdU16String();
}

// The caller need not delete the box: once the layout is installed, the dialog or group that
// carries it becomes the parent.
QCheckBox* checkBox(QLayout* layout, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromLatin1(caption));
  box->setObjectName(name);
  layout->addWidget(box);
  return box;
}

}  // namespace

// Builds what both dialogs share and connects only Cancel and Help; double click and OK are left
// to the derived constructors. The layout rows are folder, list, buttons and status bar, numbered
// 0 to 3, and THandheldDialog inserts its own rows by those positions.
THandheldTransferDialog::THandheldTransferDialog(ProgramState& state, QWidget* parent,
                                                 const char* caption, int height,
                                                 const char* statusBarName)
    : QDialog(parent),
      Label1(new QLabel(QStringLiteral("Directory:"))),
      DefaultDirectory(new QLabel),
      ListBox1(new QListWidget),
      RzDialogButtons1(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)),
      StatusBar(new QStatusBar),
      RzStatusPane1(new QLabel),
      state_(state) {
  setWindowTitle(QString::fromLatin1(caption));
  setFixedSize(352, height);
  Label1->setObjectName("Label1");
  DefaultDirectory->setObjectName("DefaultDirectory");
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  RzDialogButtons1->setObjectName("RzDialogButtons1");
  StatusBar->setObjectName(statusBarName);
  StatusBar->setSizeGripEnabled(false);
  RzStatusPane1->setObjectName("RzStatusPane1");
  StatusBar->addWidget(RzStatusPane1, 1);
  RzDialogButtons1->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  auto* folder = new QHBoxLayout;
  folder->addWidget(Label1);
  folder->addWidget(DefaultDirectory, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(folder);
  layout->addWidget(ListBox1, 1);
  layout->addWidget(RzDialogButtons1);
  layout->addWidget(StatusBar);
  connect(RzDialogButtons1, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Help does nothing until ShowHelp has been set.
  connect(RzDialogButtons1, &QDialogButtonBox::helpRequested, this, [this] {
    if (ShowHelp) ShowHelp();
  });
}

// The connection is shut down before the object is released, and its result is ignored because the
// dialog is going away. With no object, or after an earlier call, there is nothing to do.
void THandheldTransferDialog::endSync() {
  if (!Sync) return;
  std::int32_t ignored = 0;
  Sync->UninitDevice(&ignored);
  releaseSync();
}

// The status is cleared because a message about an earlier copy does not apply to the new
// selection.
void THandheldTransferDialog::selectAll(bool selected) {
  setStatus("");
  for (int row = 0; row < ListBox1->count(); ++row) ListBox1->item(row)->setSelected(selected);
}

// False means that the sync class is not registered. Other failures leave CreateSyncObject as an
// exception and pass through here.
bool THandheldTransferDialog::createSync() {
  Sync = CreateSyncObject();
  return Sync != nullptr;
}

// Clearing the pointer makes canCopy refuse and turns a later endSync into a no-op.
void THandheldTransferDialog::releaseSync() {
  if (Sync) Sync->Release();
  Sync = nullptr;
}

void THandheldTransferDialog::takeDeviceFolder() {
  // The server's text lasts only as long as its object, so the dialog keeps its own copy. A null
  // folder becomes an empty one.
  const char16_t* folder = nullptr;
  Sync->GetDeviceFolder(&folder);
  deviceFolder_ = folder ? folder : u"";
}

void THandheldTransferDialog::addNames(const std::vector<std::u16string>& names) {
  // Sorted without regard to case.
  for (const std::u16string& name : names) {
    const QString shown = qText(name);
    // Each name goes behind the entries that are equal or smaller, so "b.pvn" followed by "A.pvn"
    // is listed as "A.pvn", "b.pvn". This relies on the list being in order already, because it is
    // not cleared first.
    int row = 0;
    while (row < ListBox1->count() &&
           ListBox1->item(row)->text().compare(shown, Qt::CaseInsensitive) <= 0)
      ++row;
    ListBox1->insertItem(row, shown);
  }
}

// Names come in list order, whatever order they were selected in, and that is the order in which
// they are copied.
std::vector<std::u16string> THandheldTransferDialog::selectedNames() const {
  std::vector<std::u16string> names;
  for (int row = 0; row < ListBox1->count(); ++row)
    if (ListBox1->item(row)->isSelected())
      names.push_back(ListBox1->item(row)->text().toStdU16String());
  return names;
}

bool THandheldTransferDialog::canCopy() const { return Sync && ListBox1->count() > 0; }

void THandheldTransferDialog::setStatus(const char* text) {
  RzStatusPane1->setText(QString::fromLatin1(text));
}

// The name is expected to be a bare file name. The list holds only names accepted by
// IsTransferableName, which refuses slashes and ".."; an absolute name would replace the folder in
// this join.
std::string THandheldTransferDialog::localPath(const std::u16string& name) const {
  return (std::filesystem::path(saveFolder(state_)) / text(name)).string();
}

std::string THandheldTransferDialog::text(const std::u16string& wide) {
  return qText(wide).toStdString();
}

THandheldDialog::THandheldDialog(ProgramState& state, QWidget* parent, HandheldLoader loader)
    : THandheldTransferDialog(state, parent, "Handheld Import", 332, "StatusBar"),
      loader_(std::move(loader)) {
  auto* group = new QGroupBox(QStringLiteral("Import Options"));
  group->setObjectName("GroupBox1");
  auto* options = new QVBoxLayout(group);
  AutoLoad = checkBox(options, "AutoLoad", "Auto-Load");
  AutoCenter = checkBox(options, "AutoCenter", "Auto-Center");
  AutoScale = checkBox(options, "AutoScale", "Auto-Scale");
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // Row 2 puts the group between the list and the buttons, and the next insertion at row 3 goes
  // below it, still above the buttons.
  layout->insertWidget(2, group);
  auto* below = new QVBoxLayout;
  CloseOnCopy = checkBox(below, "CloseOnCopy", "Close Dialog on Copy");
  layout->insertLayout(3, below);
  connect(AutoLoad, &QCheckBox::clicked, this, [this] { AutoLoadClick(); });
  connect(AutoCenter, &QCheckBox::clicked, this, [this] { AutoCenterClick(); });
  connect(AutoScale, &QCheckBox::clicked, this, [this] { AutoScaleClick(); });
  // Runs after the check boxes exist, because it sets them from the settings. The clicked signal
  // is not sent by setChecked, so the stored values do not trigger the click handlers.
  FormCreate();
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  connect(RzDialogButtons1, &QDialogButtonBox::accepted, this,
          [this] { RzDialogButtons1ClickOk(); });
}

THandheldDialog::~THandheldDialog() { FormDestroy(); }

void THandheldDialog::FormCreate() {
  for (std::size_t k = 0; k < std::size(kOptions); ++k)
    storedOptions()[k]->setChecked(option(state_, kOptions[k]));
}

void THandheldDialog::FormDestroy() { endSync(); }

void THandheldDialog::AutoLoadClick() { setStatus(""); }
void THandheldDialog::AutoCenterClick() { setStatus(""); }
void THandheldDialog::AutoScaleClick() { setStatus(""); }
void THandheldDialog::SelectAllClick() { selectAll(true); }
void THandheldDialog::DeselectAllClick() { selectAll(false); }
void THandheldDialog::Close1Click() { close(); }

// The order must match kOptions, since loading and saving pair the two by index. A change to one
// alone would store an option under another's setting.
std::array<QCheckBox*, 4> THandheldDialog::storedOptions() const {
  return {AutoLoad, CloseOnCopy, AutoCenter, AutoScale};
}

void THandheldDialog::ConnectAndList() {
  if (!createSync()) {
    AdviseMessage("There is no device connected.");
    return;
  }
  // The value is reset before each query, so a server call that writes nothing counts as a
  // refusal.
  std::int32_t value = 0;
  Sync->IsDeviceConnected(&value);
  if (value != 1) {
    releaseSync();
    AdviseMessage("Remote device not responding.");
    return;
  }
  value = 0;
  Sync->InitDevice(&value);
  if (value != 1) {
    AdviseMessage("InitRapi failed!");
    return;
  }
  takeDeviceFolder();
  // With an empty name devicePath stands for the folder itself, used here for display and as the
  // start of the search pattern.
  DefaultDirectory->setText(qText(devicePath(u"")));
  addNames(DeviceSketchNames(*Sync, devicePath(u"")));
}

// A file counts as copied when the server says so and it is there; the first one that
// is not stops the copying, and no completion is claimed.
void THandheldDialog::ListBox1DblClick() {
  setStatus("");
  if (!canCopy()) return;
  for (const std::u16string& name : selectedNames()) {
    const std::u16string device = devicePath(name);
    const std::string local = localPath(name);
    std::error_code error;
    // CopyFromDevice takes the desktop path first, the destination. The file test comes second so
    // that it sees the result of the copy, and its error code argument keeps a file system error
    // from throwing.
    if (Sync->CopyFromDevice(wideText(local).c_str(), device.c_str()) != S_OK ||
        !std::filesystem::is_regular_file(local, error)) {
      AdviseMessage("Error in copying file '" + text(device) + "'.");
      return;
    }
    // Each file is loaded right after its copy, so the files before a failed one are already
    // loaded when the loop stops. An empty loader skips this step.
    if (AutoLoad->isChecked() && loader_)
      loader_(local, AutoScale->isChecked(), AutoCenter->isChecked());
  }
  setStatus("Copying complete.");
  if (CloseOnCopy->isChecked()) accept();
}

// OK copies exactly as a double click does, then stores the four options even when the copy
// failed. Cancel leaves the settings as they were. The dialog closes only after a completed copy
// with CloseOnCopy checked.
void THandheldDialog::RzDialogButtons1ClickOk() {
  ListBox1DblClick();
  if (!state_.VornwinRegistry) return;
  for (std::size_t k = 0; k < std::size(kOptions); ++k)
    state_.VornwinRegistry->SetBoolean(kOptions[k], storedOptions()[k]->isChecked());
}

TTransferDialog::TTransferDialog(ProgramState& state, QWidget* parent)
    : THandheldTransferDialog(state, parent, "Handheld Export", 272, "RzStatusBar1") {
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  connect(RzDialogButtons1, &QDialogButtonBox::accepted, this,
          [this] { RzDialogButtons1ClickOk(); });
}

TTransferDialog::~TTransferDialog() { FormDestroy(); }

void TTransferDialog::FormDestroy() { endSync(); }
void TTransferDialog::SelectAllClick() { selectAll(true); }
void TTransferDialog::DeselectAllClick() { selectAll(false); }
void TTransferDialog::Close1Click() { close(); }

// The names come from the local save folder, yet the device is connected first. Without a
// connection the list stays empty, and canCopy then refuses to copy.
void TTransferDialog::FillFileList() {
  if (!createSync()) return;
  std::int32_t value = 0;
  Sync->IsDeviceConnected(&value);
  if (value != 1) {
    AdviseMessage("There is no device connected.");
    return;
  }
  value = 0;
  Sync->InitDevice(&value);
  if (value != 1) {
    releaseSync();
    AdviseMessage("Remote device not responding.");
    return;
  }
  takeDeviceFolder();
  const std::string folder = saveFolder(state_);
  DefaultDirectory->setText(QString::fromStdString(folder));
  std::vector<std::u16string> names;
  std::error_code error;
  // With an error code the iterator does not throw for a missing or unreadable folder; the loop
  // then has no entries and the list stays empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // A folder may carry the extension too, and it cannot be copied as a sketch.
    if (entry.is_directory(error)) continue;
    std::u16string name = entry.path().filename().u16string();
    if (IsTransferableName(name)) names.push_back(std::move(name));
  }
  addNames(names);
}

// A file counts as copied when the server says so and the device lists it; the first
// one that is not stops the copying, and no completion is claimed.
bool TTransferDialog::ListBox1DblClick() {
  setStatus("");
  // True means that no copy failed, not that something was copied. With nothing to copy, or after
  // a No to the question below, OK therefore still closes the dialog.
  if (!canCopy()) return true;
  // The question is asked once for the whole selection, before the first file is sent.
  if (MessageBoxA(nullptr, "Overwrite any existing files?", "Overwrite", MB_YESNO) != IDYES)
    return true;
  for (const std::u16string& name : selectedNames()) {
    const std::string local = localPath(name);
    // CopyToDevice takes the device path first, again the destination. The device is searched only
    // after the server has reported S_OK.
    if (Sync->CopyToDevice(devicePath(name).c_str(), wideText(local).c_str()) != S_OK ||
        !DeviceHasFile(*Sync, devicePath(u""), name)) {
      AdviseMessage("Error in copying file '" + local + "'.");
      return false;
    }
  }
  setStatus("Transfer complete.");
  MessageBoxA(nullptr, "Transfer complete.", kApplicationTitle, MB_OK);
  return true;
}

// OK closes the dialog unless a copy failed.
void TTransferDialog::RzDialogButtons1ClickOk() {
  if (ListBox1DblClick()) accept();
}

}  // namespace vorn
