// The explorer-style controls of the open and save dialogs and their layout.

#include "app/ui/shell_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <unistd.h>

#include "app/model/advise.h"
#include "app/program/program.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_file.h"
#include "app/ui/find_file_dialog.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "app/ui/named_type_icons.h"
#include "app/ui/subject_dialog.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Builds a file dialog from two file system models: one feeds the folder tree, the other feeds
// both the plain list and the details table, which share one selection. The tree, the folder box,
// the Up button, the place buttons and a double-clicked folder all change folder through
// SetFolder, and CurrentFolder reads the result back from the files model's root path. Selecting
// items copies the current one's name into the name box. A double-clicked file ends the dialog
// through accept, while the accept button's work is left to the derived class.
constexpr int kTop = 36;
constexpr int kPlacesWidth = 112;
constexpr int kTreeWidth = 130;
// This comes to 112 + 4 + 130 + 4 = 250. The tree spans 116 to 246, so the list starts four pixels
// to its right.
constexpr int kListLeft = kPlacesWidth + 4 + kTreeWidth + 4;
constexpr int kBoxLeft = 200;
constexpr int kButtonWidth = 75;
constexpr int kRowHeight = 23;

// The desktop's folder of network mounts, or none.
QString networkFolder() {
  // User id 1000 gives /run/user/1000/gvfs. An empty result later disables the network place
  // button.
  const QString mounts = QStringLiteral("/run/user/%1/gvfs").arg(getuid());
  return QDir(mounts).exists() ? mounts : QString();
}

}  // namespace

TShellDialog::TShellDialog(QWidget* parent, const QString& caption, const QString& acceptCaption,
                           const std::vector<FileTypeItem>& types, int firstType)
    : QDialog(parent), types_(types) {
  setWindowTitle(caption);
  setMinimumSize(kWidth, kHeight);

  folders_ = new QFileSystemModel(this);
  folders_->setIconProvider(&NamedTypeIcons());
  // The tree shows the folders as the dialog found them: following every change in each
  // folder on the way to the one shown (a shared temporary folder among them) would read
  // that whole folder again at each, for a tree that shows only its folders.
  folders_->setOption(QFileSystemModel::DontWatchForChanges);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  // Rooted at the top of the file system, so that SetFolder can find a tree node for a path
  // anywhere below it.
  folders_->setRootPath(QDir::rootPath());
  files_ = new QFileSystemModel(this);
  files_->setIconProvider(&NamedTypeIcons());
  // AllDirs exempts folders from the name filters, so a chosen file type narrows the files while
  // subfolders stay reachable.
  files_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::System);
  // Files that fail the filter disappear; the model's default would show them greyed out.
  files_->setNameFilterDisables(false);

  auto* lookIn = new QLabel(QStringLiteral("Look &in:"), this);
  lookIn->setGeometry(kPlacesWidth + 4, 10, 60, kRowHeight);
  StShellComboBox1 = new QComboBox(this);
  StShellComboBox1->setObjectName(QStringLiteral("StShellComboBox1"));
  StShellComboBox1->setGeometry(kPlacesWidth + 64, 8, 260, kRowHeight);
  lookIn->setBuddy(StShellComboBox1);
  // The activated signal comes from the user's choice only, so SetFolder can refill this box
  // without calling itself again. The path is copied out of the item before SetFolder clears the
  // box.
  connect(StShellComboBox1, &QComboBox::activated, this, [this](int index) {
    SetFolder(StShellComboBox1->itemData(index).toString().toStdString());
  });

  auto toolButton = [&](const char* name, const QString& text, int left) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(text);
    button->setGeometry(left, 8, 40, kRowHeight);
    return button;
  };
  RzMenuToolbarButton2 =
      toolButton("RzMenuToolbarButton2", QStringLiteral("Up"), kPlacesWidth + 330);
  connect(RzMenuToolbarButton2, &QToolButton::clicked, this, [this] {
    // At the root cdUp fails and the button does nothing.
    QDir folder(QString::fromStdString(CurrentFolder()));
    if (folder.cdUp()) SetFolder(folder.absolutePath().toStdString());
  });
  RzMenuToolbarButton4 =
      toolButton("RzMenuToolbarButton4", QStringLiteral("View"), kPlacesWidth + 372);
  auto* views = new QMenu(RzMenuToolbarButton4);
  // Each action captures the counter before it is raised, so the captions stand for modes 0 to 3
  // in this order. Reordering them means changing setViewMode too, which takes 3 for Details.
  int mode = 0;
  for (const char* caption : {"&Large Icons", "&Small Icons", "&List", "&Details"})
    connect(views->addAction(QString::fromLatin1(caption)), &QAction::triggered, this,
            [this, mode = mode++] { setViewMode(mode); });
  RzMenuToolbarButton4->setMenu(views);
  RzMenuToolbarButton4->setPopupMode(QToolButton::InstantPopup);
  SubjectInfoBtn = toolButton("SubjectInfoBtn", QStringLiteral("Info"), kPlacesWidth + 414);
  // Stays off until selectionChanged sees exactly one selected item.
  SubjectInfoBtn->setEnabled(false);
  connect(SubjectInfoBtn, &QToolButton::clicked, this, [this] { SubjectInfoBtnClick(); });
  FindFileBtn = toolButton("FindFileBtn", QStringLiteral("Find"), kPlacesWidth + 456);
  FindFileBtn->hide();
  connect(FindFileBtn, &QToolButton::clicked, this, [this] { FindFileBtnClick(); });

  LeftSidePanel = new QWidget(this);
  LeftSidePanel->setObjectName(QStringLiteral("LeftSidePanel"));
  auto* places = new QVBoxLayout(LeftSidePanel);
  places->setContentsMargins(2, 2, 2, 2);
  auto place = [&](const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), LeftSidePanel);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(40);
    places->addWidget(button);
    return button;
  };
  History = place("History", "Handheld");
  connect(History, &QPushButton::clicked, this, [this] { HistoryClick(); });
  Desktop = place("Desktop", "Desktop");
  connect(Desktop, &QPushButton::clicked, this, [this] {
    showSpecialFolder(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  });
  MyDocuments = place("MyDocuments", "My Documents");
  connect(MyDocuments, &QPushButton::clicked, this, [this] {
    // A missing documents folder is reported, whereas the desktop and network buttons do nothing
    // when theirs is not there.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists())
      AdviseMessage("My Documents folder unaccessible.");
    else
      SetFolder(documents.toStdString());
  });
  MyComputer = place("MyComputer", "My Computer");
  connect(MyComputer, &QPushButton::clicked, this, [this] { SetFolder("/"); });
  MyNetworkPlaces = place("MyNetworkPlaces", "My Network Places");
  // Looked up once, while the dialog is built; the click handler keeps its own copy of the path.
  const QString network = networkFolder();
  MyNetworkPlaces->setEnabled(!network.isEmpty());
  connect(MyNetworkPlaces, &QPushButton::clicked, this,
          [this, network] { showSpecialFolder(network); });
  places->addStretch();

  StShellTreeView1 = new QTreeView(this);
  StShellTreeView1->setObjectName(QStringLiteral("StShellTreeView1"));
  StShellTreeView1->setModel(folders_);
  // Column 0 holds the name; the columns after it have no place in a tree this narrow.
  for (int column = 1; column < folders_->columnCount(); ++column)
    StShellTreeView1->hideColumn(column);
  StShellTreeView1->header()->hide();
  connect(StShellTreeView1, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { SetFolder(folders_->filePath(index).toStdString()); });

  StShellListView1 = new QListView(this);
  StShellListView1->setObjectName(QStringLiteral("StShellListView1"));
  StShellListView1->setModel(files_);
  StShellListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  StShellListView1->setViewMode(QListView::ListMode);
  StShellListView1->setFlow(QListView::TopToBottom);
  StShellListView1->setWrapping(true);
  StShellListView1->setResizeMode(QListView::Adjust);
  // Connected after setModel, because setModel gives the view a new selection model and a
  // connection to the earlier one would hear nothing.
  connect(StShellListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { selectionChanged(); });
  connect(StShellListView1, &QListView::doubleClicked, this, [this] { listActivated(); });

  DetailsView = new QTreeView(this);
  DetailsView->setObjectName(QStringLiteral("DetailsView"));
  DetailsView->setModel(files_);
  // With one selection model for both views, SelectedPaths and currentItem need to ask the list
  // alone, whichever view is visible. This has to follow setModel, which would otherwise replace
  // the shared selection model with a new one.
  DetailsView->setSelectionModel(StShellListView1->selectionModel());
  DetailsView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DetailsView->setSelectionBehavior(QAbstractItemView::SelectRows);
  DetailsView->setRootIsDecorated(false);
  DetailsView->setItemsExpandable(false);
  DetailsView->setUniformRowHeights(true);
  DetailsView->header()->setStretchLastSection(false);
  // The name column takes the spare width; the last column would take it if its stretching were
  // left on.
  DetailsView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  DetailsView->hide();
  connect(DetailsView, &QTreeView::doubleClicked, this, [this] { listActivated(); });
  // Each listing adds its names to the name box's own list.
  connect(files_, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
    const QModelIndex parent = files_->index(folder);
    // The names go into the list only: what the user typed stays, selected or not.
    QLineEdit* edit = Filename->lineEdit();
    // Adding the first name to an empty combo box makes it the current item and overwrites the
    // edit text. The text is therefore noted here and put back below, together with a selection
    // that covered all of it, so that the next key still replaces it.
    const QString typed = edit->text();
    const bool selected = !typed.isEmpty() && edit->selectedText() == typed;
    for (int row = 0; row < files_->rowCount(parent); ++row)
      Filename->addItem(files_->fileName(files_->index(row, 0, parent)));
    if (edit->text() != typed) {
      edit->setText(typed);
      if (selected) edit->selectAll();
    }
  });

  nameLabel_ = new QLabel(QStringLiteral("File &name:"), this);
  Filename = new QComboBox(this);
  Filename->setObjectName(QStringLiteral("Filename"));
  Filename->setEditable(true);
  KeepTypedCase(*Filename);
  // Pressing Enter must not add the typed text to the list of names.
  Filename->setInsertPolicy(QComboBox::NoInsert);
  nameLabel_->setBuddy(Filename);
  typeLabel_ = new QLabel(QStringLiteral("Files of &type:"), this);
  OvcComboBox1 = new QComboBox(this);
  OvcComboBox1->setObjectName(QStringLiteral("OvcComboBox1"));
  // Items are added in the order of types_, so a box index is also an index into types_.
  for (const FileTypeItem& type : types_) OvcComboBox1->addItem(QString::fromLatin1(type.Caption));
  typeLabel_->setBuddy(OvcComboBox1);
  connect(OvcComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    // A filter holds patterns parted by semicolons: "*.a;*.b" becomes two patterns, and a file
    // matching either one is listed.
    files_->setNameFilters(
        QString::fromLatin1(types_[static_cast<std::size_t>(index)].Filter).split(u';'));
  });
  OvcComboBox1->setCurrentIndex(firstType);
  // Set by hand because choosing the index already current emits no signal: with firstType 0 the
  // handler above would not run. The types must not be empty and firstType must be a valid index
  // into them.
  files_->setNameFilters(
      QString::fromLatin1(types_[static_cast<std::size_t>(firstType)].Filter).split(u';'));

  RzButton1 = new QPushButton(acceptCaption, this);
  RzButton1->setObjectName(QStringLiteral("RzButton1"));
  // Enter in the name box presses this button.
  RzButton1->setDefault(true);
  connect(RzButton1, &QPushButton::clicked, this, [this] { RzButton1Click(); });
  RzButton2 = new QPushButton(QStringLiteral("&Cancel"), this);
  RzButton2->setObjectName(QStringLiteral("RzButton2"));
  connect(RzButton2, &QPushButton::clicked, this, &QDialog::reject);
  // Typing goes to the name box first, as in the desktop's own dialogs.
  Filename->setFocus();
  // The opening size equals the minimum set above, so the dialog can only grow.
  resize(kWidth, kHeight);
}

void TShellDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width();
  const int h = height();
  // At the designed height of 347 the side panel is 347 - 36 - 39 = 272 high, while the tree and
  // the list are 218 high and end at 254, leaving room for the name row at 260 and the type row at
  // 288.
  LeftSidePanel->setGeometry(4, kTop, kPlacesWidth, h - kTop - 39);
  StShellTreeView1->setGeometry(kPlacesWidth + 4, kTop, kTreeWidth, h - kTop - 93);
  StShellListView1->setGeometry(kListLeft, kTop, w - kListLeft - 16, h - kTop - 93);
  // The details table lies exactly over the list; setViewMode shows one of the two.
  DetailsView->setGeometry(StShellListView1->geometry());
  // At the designed width of 589 this is 589 - 200 - 75 - 28 = 286, so the boxes end at 486,
  // twelve pixels before the buttons at 498.
  const int boxWidth = w - kBoxLeft - kButtonWidth - 28;
  nameLabel_->setGeometry(kPlacesWidth + 4, h - 87, kBoxLeft - kPlacesWidth - 8, kRowHeight);
  Filename->setGeometry(kBoxLeft, h - 87, boxWidth, kRowHeight);
  RzButton1->setGeometry(w - kButtonWidth - 16, h - 87, kButtonWidth, kRowHeight);
  typeLabel_->setGeometry(kPlacesWidth + 4, h - 59, kBoxLeft - kPlacesWidth - 8, kRowHeight);
  OvcComboBox1->setGeometry(kBoxLeft, h - 59, boxWidth, kRowHeight);
  RzButton2->setGeometry(w - kButtonWidth - 16, h - 59, kButtonWidth, kRowHeight);
}

void TShellDialog::SetFolder(const std::string& folder) {
  const QString path = QDir(QString::fromStdString(folder)).absolutePath();
  // A folder that does not exist leaves the dialog as it was, so callers may pass an unchecked
  // path.
  if (!QDir(path).exists()) return;
  // The model reads the folder in the background; its names reach the name box later, through
  // directoryLoaded.
  files_->setRootPath(path);
  StShellListView1->setRootIndex(files_->index(path));
  DetailsView->setRootIndex(files_->index(path));
  // Items selected in the folder just left would otherwise still be returned by SelectedPaths.
  // Clearing them also turns the Info button off but keeps the text of the name box.
  StShellListView1->clearSelection();
  const QModelIndex node = folders_->index(path);
  // Moving the tree's current item in code emits no clicked signal, so this does not lead back
  // into SetFolder.
  StShellTreeView1->setCurrentIndex(node);
  StShellTreeView1->scrollTo(node);
  StShellComboBox1->clear();
  // Lists the folder and then its parents up to the root: /srv/plans/old gives "old", "plans",
  // "srv" and "/". The root has no directory name, so its path is shown instead. The full path
  // kept with each item is what the box's handler opens.
  for (QDir up(path);;) {
    StShellComboBox1->addItem(up.isRoot() ? up.absolutePath() : up.dirName(), up.absolutePath());
    if (!up.cdUp()) break;
  }
  StShellComboBox1->setCurrentIndex(0);
}

std::string TShellDialog::CurrentFolder() const { return files_->rootPath().toStdString(); }

std::vector<std::string> TShellDialog::SelectedPaths() const {
  // The Details view selects every column of a row; each row counts once.
  QModelIndexList rows = StShellListView1->selectionModel()->selectedIndexes();
  rows.removeIf([](const QModelIndex& cell) { return cell.column() != 0; });
  // The selection follows the order of picking, so it is sorted by row. Rows are comparable
  // because SetFolder clears the selection, which keeps it within one folder.
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<std::string> paths;
  for (const QModelIndex& row : rows) paths.push_back(files_->filePath(row).toStdString());
  return paths;
}

// Leaving the folder and coming back makes the model list it anew.
void TShellDialog::refreshList() {
  const QString folder = files_->rootPath();
  files_->setRootPath(QString());
  files_->setRootPath(folder);
}

void TShellDialog::showSpecialFolder(const QString& folder) {
  // An empty path means the system has no such place.
  if (!folder.isEmpty()) SetFolder(folder.toStdString());
}

bool TShellDialog::namesExistingFolder(const QString& text) const {
  // An empty name would resolve to the folder shown and so count as an existing folder.
  if (text.isEmpty()) return false;
  // A relative name is taken from the folder shown and an absolute one as it stands: in
  // /srv/plans, "old" tests /srv/plans/old and "/tmp" tests /tmp.
  const QString path = QDir(QString::fromStdString(CurrentFolder())).filePath(text);
  return QFileInfo(path).isDir();
}

void TShellDialog::showFolderPart() {
  const QString text = Filename->currentText();
  const qsizetype slash = text.lastIndexOf(u'/');
  if (slash < 0) return;
  // In /srv/plans, "old/plan" has its slash at 3, so "old/" opens /srv/plans/old and "plan" stays
  // in the box. Keeping the slash matters for "/plan": its folder part is then "/" and not an
  // empty text, which would mean the folder shown.
  const QString folder =
      QDir(QString::fromStdString(CurrentFolder())).filePath(text.left(slash + 1));
  if (QDir(folder).exists()) SetFolder(folder.toStdString());
  Filename->setEditText(text.mid(slash + 1));
}

void TShellDialog::selectionChanged() {
  const std::vector<std::string> selected = SelectedPaths();
  SubjectInfoBtn->setEnabled(selected.size() == 1);
  const QModelIndex current = currentItem();
  // With several items selected the box names the current one. When the selection becomes empty,
  // the text already there is kept.
  if (current.isValid() && !selected.empty()) Filename->setEditText(files_->fileName(current));
}

QModelIndex TShellDialog::currentItem() const {
  // Without a current item the result is an invalid index, which both callers test for.
  return StShellListView1->selectionModel()->currentIndex().siblingAtColumn(0);
}

void TShellDialog::listActivated() {
  const QModelIndex current = currentItem();
  if (!current.isValid()) return;
  if (files_->isDir(current)) {
    SetFolder(files_->filePath(current).toStdString());
    return;
  }
  const QFileInfo file = files_->fileInfo(current);
  // A regular file with a readable modification time ends the dialog through accept, not through
  // RzButton1Click; other entries are ignored.
  if (file.isFile() && file.lastModified().isValid()) accept();
}

void TShellDialog::setViewMode(int mode) {
  const bool details = mode == 3;
  StShellListView1->setVisible(!details);
  DetailsView->setVisible(details);
  // The hidden list keeps its style and goes on supplying the selection.
  if (details) return;
  const bool icons = mode < 2;
  StShellListView1->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
  // Icons fill row by row, names column by column.
  StShellListView1->setFlow(icons ? QListView::LeftToRight : QListView::TopToBottom);
  StShellListView1->setWrapping(true);
  // Only the large icons use 32 pixels; small icons and the list use 16.
  const int size = mode == 0 ? 32 : 16;
  StShellListView1->setIconSize(QSize(size, size));
}

void TShellDialog::FindFileBtnClick() {
  TFindFileDialog finder(this);
  // Cancelling the search returns to this dialog with the name box unchanged.
  if (finder.exec() != QDialog::Accepted) return;
  Filename->setEditText(QString::fromStdString(finder.SelectedFileName()));
  accept();
}

void TShellDialog::SubjectInfoBtnClick() {
  const std::string path = subjectFile();
  if (path.empty()) {
    AdviseMessage("No file selected.");
    return;
  }
  SketchPreview preview(Program());
  std::int32_t result = 106;
  try {
    result = ReadSketchFileHeader(preview, path);
  } catch (const std::exception&) {
    // A file whose header cannot be read because of an exception brings up neither a dialog nor a
    // message.
    return;
  }
  if (result == 0 && preview.Sketch) {
    TSubjectInformationDialog dialog(this);
    dialog.ShowSubject(preview.Sketch->Subject);
    // The header is passed as a plain pointer into preview, which outlives the dialog because it
    // is declared before it.
    dialog.ShowFileDetails(preview.Header.get(), path);
    dialog.SetDetailsVisible(showsFileDetails());
    RunModal(dialog);
  } else if (result == 1202) {
    // The suffix is the part after the last dot, raised to capitals so that "plan._v3" also
    // matches "_V3". Result codes other than 0 and 1202 end without a message.
    const QString extension = QFileInfo(QString::fromStdString(path)).suffix().toUpper();
    const char* text = extension == "_V3" || extension == "_SP"
                           ? "Cannot read subject info from DOS sketches."
                       : extension == "PVN" ? "Subject Information not contained in this file."
                                            : "Old or invalid file format.";
    MessageBoxA(nullptr, text, "File Error", MB_OK | MB_ICONINFORMATION);
  }
}

}  // namespace vorn
