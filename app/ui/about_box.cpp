// The about box and its time stamp.

#include "app/ui/about_box.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/model/my_version_info.h"
#include "app/ui/modal_runner.h"
#include "app/ui/system_information_dialog.h"
#include "platform/win/cp1252.h"

namespace vorn {
namespace {

// Builds the about box and its date label, both of which describe one program file. That file's
// name sits in a function-local static string which SetStampProgramFile replaces and programFile
// reads, falling back to the running program while it is empty. TTimeStamp reads the file's date
// and TAboutBox its version at construction, so another file must be named before the box is
// created.
std::string& stampProgramFile() {
  static std::string fileName;
  return fileName;
}

QString programFile() {
  return stampProgramFile().empty() ? QCoreApplication::applicationFilePath()
                                    : QString::fromStdString(stampProgramFile());
}

}  // namespace

// Labels already built keep their text until SetDisplay is called on them again.
void SetStampProgramFile(std::string fileName) { stampProgramFile() = std::move(fileName); }

// 15 March 2024, 14:30:21 gives the high word 44 << 9 | 3 << 5 | 15 = 22639 and the low word 14 <<
// 11 | 30 << 5 | 10 = 29642, together 1483699146. The odd second is lost in the halving.
std::uint32_t PackedDateTime(const QDateTime& moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  const std::uint32_t high =
      static_cast<std::uint32_t>(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
  const std::uint32_t low =
      static_cast<std::uint32_t>((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
  return high << 16 | low;
}

TTimeStamp::TTimeStamp(QWidget* parent) : QLabel(parent) { SetDisplay(dtString); }

void TTimeStamp::SetDisplay(TTimeStampDisplayType display) {
  display_ = display;
  // The date is read anew on each call, so setting the same display again refreshes the label.
  const QDateTime modified = QFileInfo(programFile()).lastModified();
  const QLocale locale;
  setText(display == dtNumber ? QString::number(PackedDateTime(modified))
                              : locale.toString(modified.date(), QLocale::ShortFormat) + ' ' +
                                    locale.toString(modified.time(), QLocale::LongFormat));
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  ProductName = new QLabel(QStringLiteral("Vornay Windows"), this);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductType = new QLabel(QStringLiteral("Appraiser"), this);
  ProductType->setObjectName(QStringLiteral("ProductType"));
  lFileVersion = new QLabel(this);
  lFileVersion->setObjectName(QStringLiteral("lFileVersion"));
  TimeStamp1 = new TTimeStamp(this);
  TimeStamp1->setObjectName(QStringLiteral("TimeStamp1"));
  TimeStamp1->setAlignment(Qt::AlignCenter);
  OKButton = new QPushButton(QStringLiteral("&Ok"), this);
  OKButton->setDefault(true);
  SysInfoBtn = new QPushButton(QStringLiteral("&SysInfo"), this);

  auto* layout = new QVBoxLayout(this);
  // The casts give the braced list a single element type; without them the mix of QLabel and
  // TTimeStamp pointers would not compile.
  for (QWidget* line : {static_cast<QWidget*>(ProductName), static_cast<QWidget*>(ProductType),
                        static_cast<QWidget*>(lFileVersion), static_cast<QWidget*>(TimeStamp1)})
    layout->addWidget(line);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SysInfoBtn);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  layout->addLayout(buttons);

  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(SysInfoBtn, &QPushButton::clicked, this, [this] { SysInfoBtnClick(); });
  // Runs last because it writes into labels created above.
  FormCreate();
}

void TAboutBox::FormCreate() {
  setWindowTitle(QStringLiteral("About Vornay Windows"));
  const TMyVersionInfo version(programFile().toStdString());
  // Without a product name in the version data the built-in name stays and the version line stays
  // empty.
  if (!version.ProductName.empty()) {
    ProductName->setText(QString::fromStdString(version.ProductName));
    lFileVersion->setText(QString::fromStdString("Version: " + version.FileVersion));
  }
  // Byte 0x99 is the trade mark sign in Windows-1252. It is appended to whichever name the label
  // now holds.
  ProductName->setText(ProductName->text() + QString::fromStdString(win::cp1252ToUtf8("\x99")));
}

void TAboutBox::OKButtonClick() { accept(); }

void TAboutBox::SysInfoBtnClick() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  TSysInfoDialog information(this);
  // The cursor is restored before the dialog runs, otherwise the hourglass would stay over it
  // while the user reads.
  QGuiApplication::restoreOverrideCursor();
  RunModal(information);
}

}  // namespace vorn
