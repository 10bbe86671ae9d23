// The readme dialog. The readme is Windows-1252 text.

#include "app/ui/readme_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/instant_mnemonic.h"
#include "app/dialogs/screen_fit.h"
#include "platform/win/cp1252.h"

namespace vorn {
namespace {

// A viewer whose text keeps the margins of its own.
class MarginedViewer : public QPlainTextEdit {
 public:
  // setViewportMargins is protected in Qt's scroll area, so setting it takes a subclass.
  MarginedViewer(int left, int right, QWidget* parent) : QPlainTextEdit(parent) {
    setViewportMargins(left, 0, right, 0);
  }
};

}  // namespace

bool ReadmeAtStart() { return Program().VornwinRegistry->Boolean(setting::always_show::Readme); }

std::string ReadmeFileName() {
  const char* folder = std::getenv("KVLINK");
  if (!folder || !*folder) return {};
  // Joining paths with / lets an absolute right side replace the left, so a setting that holds a
  // full path is used as it stands and the folder is ignored.
  return (std::filesystem::path(folder) / Program().VornwinRegistry->Text(setting::cad::Readme))
      .string();
}

TReadmeDialog::TReadmeDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Readme Information"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  OvcTextFileEditor1 = new MarginedViewer(15, 5, this);
  OvcTextFileEditor1->setReadOnly(true);
  OvcTextFileEditor1->setFont(QFont(QStringLiteral("Courier New"), 9));
  // No text is cut off without the bar, because QPlainTextEdit wraps lines at the widget's width
  // by default.
  OvcTextFileEditor1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto* bar = new QStatusBar(this);
  RzCheckBox1 = new QCheckBox(QStringLiteral("&Do not show this dialog again"), bar);
  // Esc typed straight after Alt+D closes the dialog with the box ticked.
  ClickAtOnceOnMnemonic(RzCheckBox1);
  bar->addWidget(RzCheckBox1);
  connect(RzCheckBox1, &QCheckBox::clicked, this, [this] { RzCheckBox1Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(OvcTextFileEditor1);
  layout->addWidget(bar);
  SizeWithinScreen(*this, QSize(640, 480));
  // Comes last because it fills the viewer and ticks the box, which must both exist by then.
  FormCreate();
}

void TReadmeDialog::FormCreate() {
  QFile file(QString::fromStdString(ReadmeFileName()));
  // An unknown folder gives an empty name, which fails to open like a missing file: the viewer
  // stays empty and the box is still set.
  if (file.open(QIODevice::ReadOnly))
    OvcTextFileEditor1->setPlainText(QString::fromStdString(
        win::cp1252ToUtf8(file.readAll().replace("\r\n", "\n").toStdString())));
  // setChecked does not emit clicked, so showing the stored state does not write the setting
  // again.
  RzCheckBox1->setChecked(!ReadmeAtStart());
}

void TReadmeDialog::RzCheckBox1Click() {
  // The box asks the opposite of what the setting holds: ticked stores false.
  Program().VornwinRegistry->SetBoolean(setting::always_show::Readme, !RzCheckBox1->isChecked());
}

bool TReadmeDialog::FormKeyDown(int key) {
  if (key != Qt::Key_Escape) return false;
  reject();
  return true;
}

void TReadmeDialog::keyPressEvent(QKeyEvent* event) {
  // Keys other than Esc go on to QDialog, which keeps its own handling of them, such as Enter.
  if (!FormKeyDown(event->key())) QDialog::keyPressEvent(event);
}

}  // namespace vorn
