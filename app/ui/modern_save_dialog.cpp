// Accepting in the save dialog, its new-folder command and its place kept between runs.

#include "app/ui/modern_save_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QTreeView>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/window_instance.h"
#include "app/sketch/sketch_form.h"
#include "app/ui/main_form.h"
#include "app/ui/picture_options.h"
#include "platform/settings/registry_store.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

const std::vector<FileTypeItem> kSaveTypes = {{"(*.VN2) Vornay Windows v2 files", "*.VN2", "VN2"},
                                              {"(*.VNI) Vornay Windows icon files", "*.VNI", "VNI"},
                                              {"(*.PVN) PocketVorn files", "*.PVN", "PVN"},
                                              {"(*.BMP) Windows Bitmap files", "*.BMP", "BMP"},
                                              {"(*.EMF) Windows Enhanced metafile", "*.EMF", "EMF"},
                                              {"(*.JPG) JPEG files", "*.JPG", "JPG"},
                                              {"(*.PNG) PNG files", "*.PNG", "PNG"},
                                              {"(*.PCX) PCX files", "*.PCX", "PCX"},
                                              {"(*.TGA) Targa files", "*.TGA", "TGA"},
                                              {"(*.TIF) TIF files", "*.TIF", "TIF"},
                                              {"(*.WMF) Windows Metafile", "*.WMF", "WMF"},
                                              {"(*.*) All files", "*", ""}};

// The constructor reads the placement under this key and the destructor writes it there, so both
// must build it here. Without the program's registry object a fixed root takes the place of its
// base key.
std::string stateKey() {
  return (Program().VornwinRegistry ? Program().VornwinRegistry->BaseKey()
                                    : std::string("Software\\Vornay Software\\Configuration\\")) +
         "Windows\\TModernSaveDialog";
}

// Gives null when there is no active form, block or sketch, or when the sketch has no current
// page.
const TSketchPage* activePage() {
  const TSketchForm* form = GetActiveSketchForm();
  const InstanceBlock* block = form ? form->Block() : nullptr;
  return block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
}

}  // namespace

TModernSaveDialog::TModernSaveDialog(QWidget* parent)
    : TShellDialog(parent, QStringLiteral("File Save"), QStringLiteral("&Save"), kSaveTypes, 0) {
  FindFileBtn->setObjectName(QStringLiteral("RzMenuToolbarButton5"));
  PictureOptions = new TPictureOptions(this, activePage());
  PictureOptions->hide();
  NewFolder = new QAction(QStringLiteral("New &Folder"), this);
  connect(NewFolder, &QAction::triggered, this, [this] { CreateNewFolder(); });
  // The casts give both views one common type, which the braced list needs. The two views share a
  // single action, so a change to NewFolder shows in both context menus.
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(StShellListView1),
                                  static_cast<QAbstractItemView*>(DetailsView)}) {
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->addAction(NewFolder);
  }
  if (Program().VornwinRegistry)
    SetFolder(
        win::mapPath(Program().VornwinRegistry->Text(setting::directories::SaveFileDirectory)));
  const QStringList place =
      QString::fromStdString(settings::RegistryStore(settings::Hive::CurrentUser)
                                 .read()
                                 ->text(stateKey(), "Placement", ""))
          .split(u',');
  // The value reads "x,y,width,height". With nothing stored, splitting the empty default gives one
  // part, so the geometry is left alone. Stored sizes below kWidth and kHeight are raised to them,
  // and a part that is no number counts as 0.
  if (place.size() == 4)
    setGeometry(place[0].toInt(), place[1].toInt(), std::max(place[2].toInt(), kWidth),
                std::max(place[3].toInt(), kHeight));
}

// Saving here covers accepting and cancelling alike. geometry() leaves out the window frame just
// as setGeometry() does, so the place does not creep from one run to the next.
TModernSaveDialog::~TModernSaveDialog() {
  const QRect place = geometry();
  const std::string text = std::to_string(place.x()) + "," + std::to_string(place.y()) + "," +
                           std::to_string(place.width()) + "," + std::to_string(place.height());
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    tree.setValue(stateKey(), "Placement", text);
  });
}

std::string TModernSaveDialog::GetFullFileName() const {
  return QDir(QString::fromStdString(CurrentFolder()))
      .filePath(Filename->currentText())
      .toStdString();
}

// If "New Folder" and "New Folder (2)" exist, the loop tries number 2, finds it taken, and stops
// with "New Folder (3)".
std::string TModernSaveDialog::CreateNewFolder() {
  const QDir folder(QString::fromStdString(CurrentFolder()));
  QString name = QStringLiteral("New Folder");
  for (int number = 2; folder.exists(name); ++number)
    name = QStringLiteral("New Folder (%1)").arg(number);
  return folder.mkdir(name) ? folder.filePath(name).toStdString() : std::string();
}

void TModernSaveDialog::RzButton1Click() {
  // Runs on every press, ahead of the checks, and so also when the dialog then stays open.
  PictureOptions->Save();
  QString text = Filename->currentText();
  if (text.isEmpty()) {
    accept();
    return;
  }
  const std::string extension =
      kSaveTypes[static_cast<std::size_t>(OvcComboBox1->currentIndex())].Extension;
  // With the first type chosen, "plan" becomes "plan.VN2", while "plan.bmp" keeps its own suffix.
  // "All files" has no extension to add, and the name of an existing folder is left bare so that
  // it can still be recognised as one.
  if (QFileInfo(text).suffix().isEmpty() && !extension.empty() && !namesExistingFolder(text))
    Filename->setEditText(text + u'.' + QString::fromStdString(extension));
  if (namesExistingFolder(Filename->currentText())) {
    SetFolder(QDir(QString::fromStdString(CurrentFolder())).filePath(text).toStdString());
    Filename->lineEdit()->selectAll();
    return;
  }
  showFolderPart();
  // The path is built again from the current folder and the name box, since both may have changed
  // since the text was read. Any answer but Yes returns without accepting, so the user can pick
  // another name.
  if (QFileInfo(QString::fromStdString(GetFullFileName())).exists() &&
      MessageBoxA(nullptr, "File exists.  Overwrite?", "File Exists", MB_YESNO) != IDYES)
    return;
  accept();
}

void TModernSaveDialog::HistoryClick() { TMainForm::Transfer1Click(this); }

}  // namespace vorn
