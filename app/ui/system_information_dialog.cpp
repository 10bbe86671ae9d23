// The system information dialog over /proc, /sys, the program's printer object and Qt's
// view of the mounted volumes.

#include "app/ui/system_information_dialog.h"

#include <QScrollArea>
#include <QComboBox>
#include <QDir>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <map>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/dialogs/printer_setup.h"
#include "app/ui/modal_runner.h"
#include "app/dialogs/screen_fit.h"
#include "platform/print/printer_object.h"
#include "platform/settings/locations.h"

namespace vorn {
namespace {

// Gathers facts about the computer from /proc, /sys, the account database and Qt, and lays them
// out as read-only tab pages. The constructor builds the five pages once, so their figures are
// those of the moment the dialog was opened. The drives page stays live: choosing a volume runs
// cbDriveChange, which queries it again and refills the widgets that drivesPage created. The
// reading helpers return an empty result when a source cannot be opened, so a missing fact appears
// as a blank or zero and not as an error.
QString firstLine(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readLine()).trimmed();
}

// The kilobyte values of /proc/meminfo in bytes, by name.
std::map<QString, std::uint64_t> memoryFigures() {
  std::map<QString, std::uint64_t> figures;
  QFile file(QStringLiteral("/proc/meminfo"));
  if (!file.open(QIODevice::ReadOnly)) return figures;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    // The line "MemTotal:    2048 kB" is squeezed to three parts, the colon is chopped off the
    // first, and the map gets "MemTotal" = 2097152. The empty piece after the last newline has a
    // single part and is skipped.
    const QStringList parts = line.simplified().split(' ');
    if (parts.size() >= 2) figures[parts[0].chopped(1)] = parts[1].toULongLong() * 1024;
  }
  return figures;
}

// A read-only line edit, unlike a plain label, lets the user select, copy and scroll the text.
QLineEdit* fact(const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setReadOnly(true);
  // A fact longer than its field shows its beginning, as it is read.
  edit->setCursorPosition(0);
  return edit;
}

// A row appears even when its value is empty, so the layout does not depend on what the system
// reveals.
QGroupBox* group(const char* title, std::initializer_list<std::pair<const char*, QString>> rows,
                 QWidget* parent) {
  auto* box = new QGroupBox(QString::fromLatin1(title), parent);
  auto* form = new QFormLayout(box);
  for (const auto& [label, value] : rows)
    form->addRow(QString::fromLatin1(label), fact(value, box));
  return box;
}

QString grouped(std::uint64_t value, bool zeroAsDigit) {
  return QString::fromStdString(GroupedNumber(value, zeroAsDigit));
}

QString machineName() {
  // The buffer is zeroed and its last byte withheld from gethostname, so the name stays terminated
  // even if a long one is truncated. A failed call leaves an empty name.
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return QString::fromLocal8Bit(name);
}

// The account's name, which the environment may not carry.
QString userName() {
  // getpwuid returns null for a user id without an account entry; the USER variable is then used.
  // The entry lies in storage that later calls may overwrite, so its text is copied at once.
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name)
                                 : qEnvironmentVariable("USER");
}

// The folder that stands in for the Windows folder: the settings'.
QString windowsFolder() {
  // The registry object may be null, in which case the configuration folder is asked for directly.
  // drivesPage also uses this folder to choose the first drive shown.
  return QString::fromStdString(Program().VornwinRegistry ? Program().VornwinRegistry->WindowsFolder
                                                          : settings::configFolder().string());
}

QString userFullName() {
  const passwd* entry = getpwuid(getuid());
  if (!entry || !entry->pw_gecos) return {};
  // The comment field of an account holds comma-separated parts, the full name first:
  // "Name,Room,Phone" gives "Name".
  return QString::fromLocal8Bit(entry->pw_gecos).section(',', 0, 0);
}

// The mount options of each mount point, from /proc/self/mounts.
QStringList mountOptions(const QString& mountPoint) {
  QFile file(QStringLiteral("/proc/self/mounts"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList options;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    const QStringList fields = line.split(' ');
    // The fields are device, mount point, type and options, so "/dev/sda1 / ext4 rw,noatime 0 0"
    // gives "rw" and "noatime" for "/". There is no early exit: when several mounts share a point,
    // the last one listed, which covers the others, wins.
    if (fields.size() >= 4 && fields[1] == mountPoint) options = fields[3].split(',');
  }
  return options;
}

}  // namespace

std::string GroupedNumber(std::uint64_t value, bool zeroAsDigit) {
  if (value == 0) return zeroAsDigit ? "0" : "";
  std::string digits = std::to_string(value);
  // Works from the right so that earlier insertions do not shift the positions still to come. For
  // 1234567 commas go in at 4 and then 1, giving "1,234,567". For 123 the start is 0 and the loop
  // does not run, so no comma leads the number. The position must be signed, as it drops below
  // zero.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

// The second tab takes its title from the kernel's own name for the system. The size is computed
// after the layout holds the pages and buttons, since sizeHint depends on them.
TSysInfoDialog::TSysInfoDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("System Information Dialog"));
  Pages = new QTabWidget(this);
  Pages->addTab(ScrollingContent(userPage()), QStringLiteral("User"));
  utsname system{};
  uname(&system);
  Pages->addTab(ScrollingContent(systemPage()), QString::fromLocal8Bit(system.sysname));
  Pages->addTab(ScrollingContent(memoryPage()), QStringLiteral("Memory"));
  Pages->addTab(ScrollingContent(printersPage()), QStringLiteral("Printers"));
  Pages->addTab(ScrollingContent(drivesPage()), QStringLiteral("Drives"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages);
  layout->addWidget(buttons);
  SizeWithinScreen(*this, sizeHint());
  // Keeps the starting focus off the tabs and fields, so Enter closes the dialog.
  buttons->button(QDialogButtonBox::Ok)->setFocus();
}

QWidget* TSysInfoDialog::userPage() {
  auto* page = new QWidget;
  // /proc/uptime holds two numbers; the first is the seconds since boot. An unreadable file gives
  // 0, which makes the boot time the present moment.
  const double upSeconds = firstLine(QStringLiteral("/proc/uptime")).section(' ', 0, 0).toDouble();
  const qint64 up = static_cast<qint64>(upSeconds);
  const QDateTime boot = QDateTime::currentDateTime().addSecs(-up);
  // 93784 seconds become 1 day, 2 hours, 3 minutes and 4 seconds: 93784 / 3600 is 26, and 26 % 24
  // leaves 2. The division drops the rest at each step.
  const QString upTime = QStringLiteral("%1 days, %2 hours, %3 minutes, %4 seconds")
                             .arg(up / 86400)
                             .arg(up / 3600 % 24)
                             .arg(up / 60 % 60)
                             .arg(up % 60);
  const QString dmi = QStringLiteral("/sys/class/dmi/id/");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group(" Workstation identification ",
                          {{"Machine name", machineName()}, {"User name", userName()}}, page));
  layout->addWidget(group(" BIOS information ",
                          {{"Name", firstLine(dmi + "bios_vendor")},
                           {"Copyright", firstLine(dmi + "sys_vendor")},
                           {"Date", firstLine(dmi + "bios_date")},
                           {"Extended info", firstLine(dmi + "bios_version")}},
                          page));
  layout->addWidget(group(
      "  Boot information ",
      {{"Last boot", QLocale().toString(boot, QLocale::ShortFormat)}, {"System Up time", upTime}},
      page));
  return page;
}

QWidget* TSysInfoDialog::systemPage() {
  auto* page = new QWidget;
  utsname system{};
  uname(&system);
  int major = 0, minor = 0, build = 0;
  // Parsing stops at the first character that does not fit: "6.8.0-45-generic" gives 6, 8 and 0.
  // Parts that are not found keep their initial 0, so "6.8-rc1" is shown as 6.8.0.
  std::sscanf(system.release, "%d.%d.%d", &major, &minor, &build);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(
      new QLabel(QString::asprintf("%s %d.%d.%d", system.sysname, major, minor, build), page));
  layout->addWidget(new QLabel(QString::fromLocal8Bit(system.version), page));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Serial number"),
               fact(firstLine(QStringLiteral("/etc/machine-id")), page));
  // The full name comes from the account entry, and is blank when that entry has none.
  form->addRow(QStringLiteral("Registered user"), fact(userFullName(), page));
  form->addRow(QStringLiteral("Registered organization"), fact(QString(), page));
  form->addRow(QStringLiteral("Time zone"),
               fact(QString::fromUtf8(QTimeZone::systemTimeZoneId()), page));
  layout->addLayout(form);
  layout->addWidget(group(" Folders ",
                          {{"Windows", windowsFolder()},
                           {"System", QStringLiteral("/usr/lib")},
                           {"Temp", QDir::tempPath()}},
                          page));
  auto* environment = new QPushButton(QStringLiteral("Environment..."), page);
  connect(environment, &QPushButton::clicked, this, [this] {
    // The window is built on each click, so it shows the environment as it is then. It lives on
    // the stack, which works because RunModal returns only after it closes; its text box is
    // destroyed with it.
    QDialog shown(this);
    shown.setWindowTitle(QStringLiteral("Environment"));
    auto* text = new QPlainTextEdit(
        QProcessEnvironment::systemEnvironment().toStringList().join('\n'), &shown);
    text->setReadOnly(true);
    (new QVBoxLayout(&shown))->addWidget(text);
    RunModal(shown);
  });
  layout->addWidget(environment);
  return page;
}

QWidget* TSysInfoDialog::memoryPage() {
  auto* page = new QWidget;
  // Not const, because operator[] adds a zero for a name that is missing. Absent figures therefore
  // read as 0 and need no separate check.
  std::map<QString, std::uint64_t> memory = memoryFigures();
  // "Free" is MemAvailable, which counts memory the kernel can reclaim, and not just the unused
  // pages of MemFree.
  const std::uint64_t total = memory["MemTotal"], free = memory["MemAvailable"];
  const std::uint64_t swapTotal = memory["SwapTotal"], swapFree = memory["SwapFree"];
  // Totals pass false, so an unknown total shows no digit before " bytes"; free amounts pass true,
  // because zero free is a real answer.
  const auto bytes = [](std::uint64_t value, bool zeroAsDigit) {
    return grouped(value, zeroAsDigit) + QStringLiteral(" bytes");
  };
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(
      group(" Memory measuring ",
            {{"Physical Total", bytes(total, false)},
             {"Physical Free", bytes(free, true)},
             {"Page File Total", bytes(swapTotal, false)},
             {"Page File Free", bytes(swapFree, true)},
             {"Virtual Total", bytes(memory["VmallocTotal"], false)},
             {"Virtual Free", bytes(memory["VmallocTotal"] - memory["VmallocUsed"], true)}},
            page));
  auto* load = new QProgressBar(page);
  // The share in use, rounded down: total 1000 and free 250 give 75. The test on total avoids a
  // division by zero when /proc/meminfo could not be read.
  load->setValue(total ? static_cast<int>((total - free) * 100 / total) : 0);
  auto* utilization = new QGroupBox(QStringLiteral(" Memory utilization "), page);
  (new QVBoxLayout(utilization))->addWidget(load);
  layout->addWidget(utilization);
  // One page size serves three rows: the granularity, the page size and the lower end of the
  // address range. A page of 4096 bytes makes that lower end 0000000000001000. The casts there
  // match the argument type that %llX expects.
  const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  layout->addWidget(
      group(" Memory properties ",
            {{"Allocation granularity", grouped(pageSize, false)},
             {"Application adress range",
              QString::asprintf("%016llX - %016llX", static_cast<unsigned long long>(pageSize),
                                0x00007FFFFFFFFFFFull)},
             {"Page size", grouped(pageSize, false)}},
            page));
  return page;
}

// The list is filled once, while the page is built. The button opens the program's printer setup
// with this dialog as parent.
QWidget* TSysInfoDialog::printersPage() {
  auto* page = new QWidget;
  auto* list = new QListWidget(page);
  list->setObjectName(QStringLiteral("Printers"));
  // The printers the print dialog offers, the program's own among them.
  for (const std::string& name : print::ThePrinter().Printers())
    list->addItem(QString::fromStdString(name));
  auto* setup = new QPushButton(QStringLiteral("Properties..."), page);
  setup->setObjectName(QStringLiteral("PrinterProperties"));
  connect(setup, &QPushButton::clicked, this, [this] { RunPrinterSetup(this); });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Printers"), page));
  layout->addWidget(list);
  layout->addWidget(setup);
  return page;
}

QWidget* TSysInfoDialog::drivesPage() {
  auto* page = new QWidget;
  // The widgets that cbDriveChange writes to are created here, before its first call. The volumes
  // are also added before the signal is connected, so the first item becoming current does not
  // trigger it early.
  cbDrive = new QComboBox(page);
  DriveType = new QLabel(page);
  Capacity = new QLabel(page);
  FreeSpace = new QLabel(page);
  DriveGauge = new QProgressBar(page);
  DriveFlags = new QListWidget(page);
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    cbDrive->addItem(volume.rootPath());
  auto* properties = new QGroupBox(QStringLiteral(" Properties "), page);
  auto* inside = new QVBoxLayout(properties);
  for (QWidget* widget : {static_cast<QWidget*>(DriveType), static_cast<QWidget*>(Capacity),
                          static_cast<QWidget*>(FreeSpace), static_cast<QWidget*>(DriveGauge),
                          static_cast<QWidget*>(DriveFlags)})
    inside->addWidget(widget);
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Drive"), cbDrive);
  layout->addLayout(form);
  layout->addWidget(properties);
  connect(cbDrive, &QComboBox::currentIndexChanged, this,
          [this](int index) { cbDriveChange(index); });
  // Looks for the volume holding the settings folder. findText needs the whole item text to match,
  // so this must precede cbDriveChange, which appends the volume name to an item. If no item
  // matches, the first volume is used.
  const int windows = cbDrive->findText(QStorageInfo(windowsFolder()).rootPath());
  cbDrive->setCurrentIndex(windows >= 0 ? windows : 0);
  // Called directly because setCurrentIndex emits nothing when the index is already current, as
  // when the first volume is wanted. If the signal did fire, the second run just refreshes the
  // same facts. With no volumes the index is -1 and the call returns early.
  cbDriveChange(cbDrive->currentIndex());
  return page;
}

void TSysInfoDialog::cbDriveChange(int index) {
  // The gauge and flags are reset before the index test, so an empty selection does not keep the
  // previous drive's values there.
  DriveGauge->setValue(0);
  DriveFlags->clear();
  if (index < 0) return;
  QString item = cbDrive->itemText(index);
  // An item visited before reads like "/home [data]"; the part before " [" is the mount point. An
  // unvisited item has no such suffix and is taken whole.
  const QString mountPoint = item.section(QStringLiteral(" ["), 0, 0);
  const QStorageInfo volume(mountPoint);
  // The kind is judged by the device name: a source under /dev/ is "Fixed", so an ext4 disk shows
  // "Fixed - ext4", while tmpfs shows "Virtual - tmpfs".
  DriveType->setText(
      (volume.device().startsWith("/dev/") ? QStringLiteral("Fixed") : QStringLiteral("Virtual")) +
      QStringLiteral(" - ") + QString::fromUtf8(volume.fileSystemType()));
  // The volume name is added on the first visit; the bracket test stops it from being added again
  // on later ones.
  if (!item.contains('['))
    cbDrive->setItemText(index, item + QStringLiteral(" [") + volume.name() + ']');
  // Qt reports -1 for a volume it cannot measure. Clamping to 0 before the cast keeps that from
  // turning into a huge unsigned number.
  const auto capacity = static_cast<std::uint64_t>(std::max<qint64>(volume.bytesTotal(), 0));
  const auto free = static_cast<std::uint64_t>(std::max<qint64>(volume.bytesFree(), 0));
  Capacity->setText(QStringLiteral("Capacity: ") + grouped(capacity, true) +
                    QStringLiteral(" bytes"));
  FreeSpace->setText(QStringLiteral("Free space: ") + grouped(free, true) +
                     QStringLiteral(" bytes"));
  // Adding half the capacity rounds to the nearest percent: capacity 1000 with 335 free is 66.5
  // percent used, and (66500 + 500) / 1000 gives 67. Volumes of size 0, such as /proc, keep the
  // gauge at 0.
  if (capacity > 0)
    DriveGauge->setValue(static_cast<int>(((capacity - free) * 100 + capacity / 2) / capacity));
  const QStringList options = mountOptions(mountPoint);
  const std::pair<const char*, const char*> flags[] = {
      {"Read only", "ro"},        {"No set-user-ID", "nosuid"}, {"No devices", "nodev"},
      {"No execution", "noexec"}, {"Synchronous", "sync"},      {"No access times", "noatime"}};
  // Options are compared as whole words, so "errors=remount-ro" does not tick "Read only". If the
  // mount table could not be read, the boxes are all left unticked.
  for (const auto& [name, option] : flags) {
    // Passing DriveFlags to the constructor adds the item to the list, which then owns it; the
    // clear at the next change deletes it.
    auto* flag = new QListWidgetItem(QString::fromLatin1(name), DriveFlags);
    flag->setCheckState(options.contains(QString::fromLatin1(option)) ? Qt::Checked
                                                                      : Qt::Unchecked);
  }
}

}  // namespace vorn
