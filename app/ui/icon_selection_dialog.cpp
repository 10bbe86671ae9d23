// The icon library dialog: building the tree, previewing an icon and starting its
// placement in the active sketch.

#include "app/ui/icon_selection_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <filesystem>

#include "app/model/advise.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/icon_files.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/icon_size.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/icon_size_dialog.h"
#include "app/ui/icon_specification_dialog.h"
#include "app/ui/tool_window_keys.h"
#include "app/ui/my_controls.h"
#include "display/kvview.h"
#include "display/kvzoom.h"
#include "platform/settings/registry_store.h"
#include "platform/ui/surface_widget.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Shows the .VNI files under the icon folder as a tree, previews one with the drawing engine and
// places it in the active sketch as a block. At most one dialog is open; it frees itself on
// closing, and its destructor saves its position and gives the sketch its shortcuts back.
// Selecting a node writes its name into the entry, and both preview and placement find the file
// from that entry through IconFilePath, so a typed name can be placed without being selected. The
// scales in the program state link the size fields of one icon to the next.
constexpr int kPathRole = Qt::UserRole;  // a leaf's file, relative to the icon folder
constexpr const char* kPlacementKey = "Software\\Vornay Software\\v2\\TIconSelectionDialog";
// The order must match the arrays in restorePlacement and savePlacement, which pair names and
// values by index.
constexpr const char* kPlacementNames[] = {"Left", "Top", "Width", "Height"};
// The buttons and fields beside the preview hold a sign or a short number.
constexpr int kSizeButtonWidth = 32;
constexpr int kSizeFieldWidth = 80;
// The tree's height, and on a screen at most 640 pixels wide the height it gives up
// and its names' smaller font, so that the dialog fits a screen 480 pixels high.
constexpr int kTreeHeight = 240;
constexpr int kSmallScreenWidth = 640;
constexpr int kSmallScreenTreeCut = 155;
constexpr int kSmallScreenTreePoints = 6;

// The QPointer turns null by itself when the dialog is deleted, so no closing path has to reset
// it.
QPointer<TIconSelectionDialog>& openDialog() {
  static QPointer<TIconSelectionDialog> dialog;
  return dialog;
}

// Folder nodes carry no path, which is what tells them from icons. A null node is accepted because
// the tree may have no current item.
bool isLeaf(const QTreeWidgetItem* node) { return node && node->data(0, kPathRole).isValid(); }

// The leaves in tree order, depth first.
const QTreeWidgetItem* firstLeafNamed(const QTreeWidgetItem* node, const QString& name) {
  // The match is exact, including case. Among icons of the same name in different folders, the one
  // that comes first in the tree wins.
  if (isLeaf(node) && node->text(0) == name) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (const QTreeWidgetItem* found = firstLeafNamed(node->child(i), name)) return found;
  return nullptr;
}

}  // namespace

TIconSelectionDialog* TIconSelectionDialog::Instance() { return openDialog(); }

// Opens the dialog, or, if it is already open, leaves it there and moves the focus to the active
// sketch. That second case returns null, so null does not mean that no dialog exists; Instance
// tells.
TIconSelectionDialog* TIconSelectionDialog::Open(QWidget* mainWindow) {
  TSketchForm* form = GetActiveSketchForm();
  if (openDialog()) {
    if (form && form->Panel()) {
      form->Panel()->activateWindow();
      form->Panel()->setFocus();
    }
    return nullptr;
  }
  // Paired with RestoreShortCuts in the destructor.
  if (form) form->ClearShortCuts();
  auto* dialog = new TIconSelectionDialog(mainWindow);
  openDialog() = dialog;
  if (!dialog->restorePlacement() && mainWindow) {
    // At the main window's right edge, but on the screen when the window reaches past it.
    const QRect frame = mainWindow->frameGeometry();
    const QRect screen = dialog->screen()->availableGeometry();
    // With the screen's right edge at 1919 and a dialog 300 wide, a window reaching to 2100 puts
    // the dialog at 1619. The outer max keeps the left edge on the screen even if the dialog is
    // wider than the space.
    dialog->move(std::max(screen.left(), std::min(frame.right(), screen.right()) - dialog->width()),
                 std::max(screen.top(), frame.top()));
  }
  dialog->show();
  // A tool window is not made active by being shown, and the user opened it to type.
  dialog->activateWindow();
  dialog->IconTraverseEdit->setFocus();
  dialog->IconListGridClick();
  return dialog;
}

TIconSelectionDialog::TIconSelectionDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      TreeView(new QTreeWidget(this)),
      IconTraverseEdit(new TMyComboBox(this)),
      PreviewPanel(new ui::SurfaceWidget(this)),
      EntityCount(new QLabel(QStringLiteral("Entity Count: "), this)),
      NewWidth(new QLineEdit(this)),
      NewHeight(new QLineEdit(this)),
      PlusButton(new QPushButton(QStringLiteral("+"), this)),
      MinusButton(new QPushButton(QStringLiteral("-"), this)),
      OKBtn(new QPushButton(QStringLiteral("&OK"), this)),
      CancelBtn(new QPushButton(QStringLiteral("&Close"), this)),
      AutoClose(new QCheckBox(QStringLiteral("Close dialog after selection."), this)),
      Customize(new QPushButton(QStringLiteral("..."), this)),
      Explorer(new QPushButton(QStringLiteral("O&rganize"), this)),
      ExpandAll(new QPushButton(QStringLiteral("&Expand All"), this)),
      Button1(new QPushButton(QStringLiteral("Re&fresh"), this)),
      PopupMenu(new QMenu(this)) {
  // Called here only to set the delete-on-close attribute; nothing closes yet.
  FormClose();
  setWindowTitle(QStringLiteral("Icon Selection"));
  TreeView->setHeaderHidden(true);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenu->addAction(QStringLiteral("&Refresh"), this, [this] { RefreshClick(); });
  IconTraverseEdit->setEditable(true);
  IconTraverseEdit->TypeAhead = true;
  IconTraverseEdit->lineEdit()->installEventFilter(this);
  PreviewPanel->setFixedSize(160, 120);
  // The setting says to always show the dialog and the box says to close it, so the value is
  // inverted here and again when it is stored.
  AutoClose->setChecked(
      !Program().VornwinRegistry->Boolean(setting::always_show::IconSelectionDialog));

  auto* nameLabel = new QLabel(QStringLiteral("&Type in icon name:"), this);
  nameLabel->setBuddy(IconTraverseEdit);
  // The preview with the icon's count and size beside it.
  auto* size = new QFormLayout;
  size->addRow(QStringLiteral("Width"), NewWidth);
  size->addRow(QStringLiteral("Height"), NewHeight);
  auto* sizeButtons = new QHBoxLayout;
  for (QPushButton* button : {PlusButton, MinusButton, Customize}) {
    button->setFixedWidth(kSizeButtonWidth);
    sizeButtons->addWidget(button);
  }
  for (QLineEdit* field : {NewWidth, NewHeight}) field->setMaximumWidth(kSizeFieldWidth);
  auto* details = new QVBoxLayout;
  details->addWidget(EntityCount);
  details->addLayout(size);
  details->addLayout(sizeButtons);
  details->addStretch();
  auto* preview = new QHBoxLayout;
  preview->addWidget(PreviewPanel, 0, Qt::AlignTop);
  preview->addLayout(details);
  auto* buttons = new QGridLayout;
  buttons->addWidget(OKBtn, 0, 0);
  buttons->addWidget(CancelBtn, 0, 1);
  buttons->addWidget(Explorer, 1, 0);
  buttons->addWidget(ExpandAll, 1, 1);
  buttons->addWidget(Button1, 2, 0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TreeView, 1);
  layout->addWidget(nameLabel);
  layout->addWidget(IconTraverseEdit);
  layout->addLayout(preview);
  layout->addWidget(AutoClose);
  layout->addLayout(buttons);

  connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { IconListGridClick(); });
  connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
    if (isLeaf(node)) IconListGridDblClick();
  });
  connect(TreeView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(TreeView->viewport()->mapToGlobal(at)); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { IconListGridDblClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::close);
  connect(PlusButton, &QPushButton::clicked, this, [this] { PlusButtonClick(); });
  connect(MinusButton, &QPushButton::clicked, this, [this] { MinusButtonClick(); });
  connect(Customize, &QPushButton::clicked, this, [this] { CustomizeClick(); });
  connect(Explorer, &QPushButton::clicked, this, [this] { ExplorerClick(); });
  connect(ExpandAll, &QPushButton::clicked, this, [this] { ExpandAllClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { RefreshClick(); });
  // Uses clicked rather than toggled, so only the user's own change is stored, not one made by
  // setChecked.
  connect(AutoClose, &QCheckBox::clicked, this, [](bool checked) {
    Program().VornwinRegistry->SetBoolean(setting::always_show::IconSelectionDialog, !checked);
  });
  KeepToolWindowKeys(this);
  // Comes after the connections and with every widget made, because selecting the Favorites node
  // in it already runs IconListGridClick.
  BuildIconTree();
  // Last, since it reads size hints that depend on the finished layout and the filled tree.
  fitScreen();
}

TIconSelectionDialog::~TIconSelectionDialog() {
  savePlacement();
  freePreview();
  // While the application is shutting down, the sketch windows are not asked for any more.
  if (QApplication::closingDown()) return;
  if (TSketchForm* form = GetActiveSketchForm()) form->RestoreShortCuts();
}

// On a small screen the tree's minimum height drops from 240 to 85 pixels. An unknown screen
// counts as a large one. A placement restored later by Open replaces the size set here.
void TIconSelectionDialog::fitScreen() {
  const QScreen* shown = screen();
  const bool small = shown && shown->geometry().width() <= kSmallScreenWidth;
  if (small) {
    QFont names = TreeView->font();
    names.setPointSize(kSmallScreenTreePoints);
    TreeView->setFont(names);
  }
  TreeView->setMinimumHeight(kTreeHeight - (small ? kSmallScreenTreeCut : 0));
  // The tree at that height: the controls under it follow it up on a small screen.
  resize(sizeHint().width(), minimumSizeHint().height());
}

bool TIconSelectionDialog::restorePlacement() {
  const auto tree = settings::RegistryStore(settings::Hive::CurrentUser).read();
  if (!tree->keyExists(kPlacementKey)) return false;
  std::array<int, 4> values{};
  // Stored as unsigned and read back as signed, so a position left of the main screen survives:
  // -200 is kept as 4294967096 and returns as -200.
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<std::int32_t>(tree->dword(kPlacementKey, kPlacementNames[i], 0));
  // A missing value reads as 0, so an entry without a usable width or height is refused and Open
  // places the dialog itself.
  if (values[2] <= 0 || values[3] <= 0) return false;
  setGeometry(values[0], values[1], values[2], values[3]);
  return true;
}

void TIconSelectionDialog::savePlacement() const {
  // geometry leaves out the window frame, as setGeometry does on restoring; using frameGeometry
  // here would shift the dialog at each opening.
  const QRect place = geometry();
  const std::array<int, 4> values{place.x(), place.y(), place.width(), place.height()};
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    for (std::size_t i = 0; i < values.size(); ++i)
      tree.setValue(kPlacementKey, kPlacementNames[i], static_cast<std::uint32_t>(values[i]));
  });
}

QString TIconSelectionDialog::IconFolder() const {
  // Trailing separators go because callers append '/' themselves: "/icons//" becomes "/icons". A
  // lone "/" is kept, so the root does not turn into an empty path.
  QString folder =
      QString::fromStdString(Program().VornwinRegistry->Text(setting::directories::IconsDirectory));
  while (folder.size() > 1 && (folder.endsWith('/') || folder.endsWith('\\'))) folder.chop(1);
  return folder;
}

// Adds one folder's contents under `node` and calls itself for each subfolder. `names` gathers the
// icon names for the entry's list, and `walked` holds the folders already seen across the whole
// recursion.
void TIconSelectionDialog::fillTree(QTreeWidgetItem* node, const QString& folder,
                                    QStringList& names, QStringList& walked) {
  // A folder that links back into the library is walked once.
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  // Without this test a link to a parent folder would recurse without end. The canonical path has
  // its links resolved, so two ways to the same folder compare equal.
  if (walked.contains(canonical)) return;
  walked.append(canonical);
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      auto* child = new QTreeWidgetItem(node, {entry.fileName()});
      // A folder of this name counts at any depth, and the last one met is the one kept.
      if (entry.fileName().compare(QStringLiteral("Favorites"), Qt::CaseInsensitive) == 0)
        FavoritesNode = child;
      fillTree(child, entry.filePath(), names, walked);
    } else if (entry.suffix().compare(QStringLiteral("VNI"), Qt::CaseInsensitive) == 0) {
      // Only the last suffix is dropped, so "pipe.90.VNI" is shown as "pipe.90", and appending
      // ".VNI" gives the file name again.
      auto* leaf = new QTreeWidgetItem(node, {entry.completeBaseName()});
      // Kept relative because users of IconFilePath put the icon folder in front of it.
      leaf->setData(0, kPathRole, QDir(IconFolder()).relativeFilePath(entry.filePath()));
      names.append(entry.completeBaseName());
    }
  }
}

void TIconSelectionDialog::BuildIconTree() {
  // Must be read before the tree is cleared; it decides at the end whether the entry starts with
  // the first name or with none.
  const bool refresh = TreeView->topLevelItemCount() > 0;
  // Sorting stays off while the tree is filled, so that items are not moved at each insertion.
  TreeView->setSortingEnabled(false);
  TreeView->clear();
  IconTraverseEdit->clear();
  // clear has deleted the node this pointed to.
  FavoritesNode = nullptr;
  const QString folder = IconFolder();
  // Without the folder the tree stays empty, and the next call then counts as a first build again.
  if (!QFileInfo(folder).isDir()) return;
  auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("Icons")});
  QStringList names;
  QStringList walked;
  fillTree(root, folder, names, walked);
  names.sort();
  IconTraverseEdit->addItems(names);
  TreeView->setSortingEnabled(true);
  TreeView->sortItems(0, Qt::AscendingOrder);
  root->setExpanded(true);
  if (FavoritesNode) {
    FavoritesNode->setExpanded(true);
    TreeView->setCurrentItem(FavoritesNode);
  }
  // Has to follow setCurrentItem, whose signal runs IconListGridClick and empties the entry for a
  // folder node.
  IconTraverseEdit->setCurrentIndex(refresh || names.isEmpty() ? -1 : 0);
}

// Gives the path relative to the icon folder, without checking that the file exists. The selected
// leaf comes first, which settles names that occur twice: with "valve" in both "A" and
// "Favorites", selecting the second gives "Favorites/valve.VNI", while typing the name with a
// folder selected gives "A/valve.VNI". A name not in the tree is taken as a file directly in the
// icon folder.
QString TIconSelectionDialog::IconFilePath() const {
  const QString name = IconTraverseEdit->currentText();
  const QTreeWidgetItem* selected = TreeView->currentItem();
  if (isLeaf(selected) && selected->text(0) == name) return selected->data(0, kPathRole).toString();
  for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
    if (const QTreeWidgetItem* found = firstLeafNamed(TreeView->topLevelItem(i), name))
      return found->data(0, kPathRole).toString();
  return name + QStringLiteral(".VNI");
}

// May be called at any time and repeatedly: parts never made are skipped, and the pointers are
// reset so that nothing is purged twice.
void TIconSelectionDialog::freePreview() {
  if (preview_.Area) kv_purge_data_area(preview_.Area);
  if (preview_.Drawing) kv_purge_scrn_glb(preview_.Drawing);
  preview_.Area = nullptr;
  preview_.Drawing = nullptr;
}

void TIconSelectionDialog::IconListGridClick() {
  const QTreeWidgetItem* selected = TreeView->currentItem();
  // Set first, because IconFilePath below reads the entry. A folder node leaves it empty, which
  // gives the path ".VNI" and so normally the branch without a file.
  IconTraverseEdit->setEditText(isLeaf(selected) ? selected->text(0) : QString());
  freePreview();
  EntityCount->setText(QStringLiteral("Entity Count: "));
  ExtentWidth = ExtentHeight = 0;
  const QString path = IconFolder() + '/' + IconFilePath();
  const bool exists = QFileInfo(path).isFile();
  for (QLineEdit* field : {NewWidth, NewHeight}) {
    field->setStyleSheet(exists ? QString() : QStringLiteral("color: white"));
    if (!exists) field->clear();
  }
  if (!exists) {
    drawPreview();
    return;
  }
  preview_.Area = kv_create_data_area();
  auto* panel = static_cast<ui::SurfaceWidget*>(PreviewPanel);
  const pnt_2d origin{0, 0};
  const pnt_2d unit{1, 1};
  const pnt_3d extentsMin{EmptyExtents[0], EmptyExtents[1], EmptyExtents[2]};
  const pnt_3d extentsMax{EmptyExtents[3], EmptyExtents[4], EmptyExtents[5]};
  preview_.Drawing =
      kv_init_drawing(panel->hwnd(), preview_.Area, 7, 0, &origin, &unit, &extentsMin, &extentsMax);
  // Whatever was made stays in preview_, where the next freePreview releases it.
  if (!preview_.Area || !preview_.Drawing) return;
  SetEngineIniPath(preview_.Drawing, *Program().VornwinRegistry);
  SetUpPageDrawing(preview_.Drawing, preview_.Area);
  CurrentPageScope scope(preview_.Area, preview_.Drawing, nullptr);
  ReadNativeDrawing(path.toStdString(), preview_.Drawing, preview_.Area, Program());
  if (HasEntities(preview_.Area)) {
    Extents box = EmptyExtents;
    GetEntityListExtents(box, preview_.Area->entities);
    // The members hold the icon's own size and the fields the scaled one: an icon 4 wide at a
    // scale of 1.5 shows a width of 6.
    ExtentWidth = box[3] - box[0];
    ExtentHeight = box[4] - box[1];
    NewWidth->setText(IconSizeText(ExtentWidth * Program().IconScaleX));
    NewHeight->setText(IconSizeText(ExtentHeight * Program().IconScaleY));
    // Leaves half the longer side free all round: an icon of 4 by 2 gets a margin of 2 and is
    // viewed in a window of 8 by 6.
    const double margin = std::max(ExtentWidth, ExtentHeight) / 2;
    kv_zoom_window(preview_.Drawing, 0,
                   {box[0] - margin, box[1] - margin, box[3] + margin, box[4] + margin});
  }
  drawPreview();
}

// Clears the preview to white and draws the loaded icon, if there is one; without a drawing it
// only clears.
void TIconSelectionDialog::drawPreview() {
  auto* panel = static_cast<ui::SurfaceWidget*>(PreviewPanel);
  HDC dc = GetDC(panel->hwnd());
  RECT all{0, 0, panel->width(), panel->height()};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (preview_.Drawing) {
    // Catching here lets a failed drawing still reach ReleaseDC and the repaint below.
    try {
      CurrentPageScope scope(preview_.Area, preview_.Drawing, nullptr);
      BeginDrawPass(preview_.Drawing, dc);
      DrawAllEntities(preview_.Drawing, Program().MainProgressMeter);
      EndDrawPass(preview_.Drawing);
    } catch (const std::exception&) {
      // A preview that cannot be drawn shows what it has.
    }
    EntityCount->setText(
        QStringLiteral("Entity Count: %1").arg(ItemCount(preview_.Area->entities)));
  }
  ReleaseDC(panel->hwnd(), dc);
  panel->update();
}

void TIconSelectionDialog::IconListGridDblClick() {
  const QString path = IconFolder() + '/' + IconFilePath();
  TSketchForm* form = GetActiveSketchForm();
  block_ent* block = nullptr;
  Extents extents{};
  // The order matters: the tests short-circuit, so the block is inserted only once the file, a
  // sketch and its panel are known to exist. A result of 0 is success.
  if (!QFileInfo(path).isFile() || !form || !form->Panel() ||
      InsertIconFileAsBlock(path.toStdString(), block, extents, CurrentDataArea()) != 0 || !block) {
    MessageBoxA(nullptr, "No icon is selected.", "Icon Error", MB_OK | MB_ICONINFORMATION);
    return;
  }
  ProgramState& program = Program();
  // Derived from the size asked for and the block's own extents. The scales remain in the program
  // state, so the next icon's fields are filled with them.
  program.IconScaleX =
      IconScaleFor(NewWidth->text().toDouble(), extents[3] - extents[0], program.IconScaleX);
  program.IconScaleY =
      IconScaleFor(NewHeight->text().toDouble(), extents[4] - extents[1], program.IconScaleY);
  TSketchPanel* panel = form->Panel();
  panel->MoveCursorEx(panel->Input.CurrentCursor.World);
  if (Program().EnvironmentObject) Program().EnvironmentObject->LastIconAngle = 0;
  // Read once, so that hiding now and closing at the end always go together.
  const bool closing = AutoClose->isChecked();
  // Only hidden for now: closing frees the dialog, and PlaceSymbol is still to be given `this`.
  // The close comes last.
  if (closing) hide();
  if (TSymbolCommand* command = panel->CommandSet().GetSymbol())
    command->PlaceSymbol(block->name, this, 0);
  if (Program().EnvironmentObject) Program().EnvironmentObject->LastIcon = path.toStdString();
  if (closing) close();
}

// Steps the width by `by` and scales the height in the same ratio: 4 by 2 stepped by 1 becomes 5
// by 2.5. Nothing happens if a field is empty or the width is not a number.
void TIconSelectionDialog::sizeStep(double by) {
  if (NewWidth->text().isEmpty() || NewHeight->text().isEmpty()) return;
  bool number = false;
  const double before = NewWidth->text().toDouble(&number);
  if (!number) return;
  const double width = before + by;
  // A step that would leave 1 to 100 sets the width to the limit it passed, and the height stays
  // as it is.
  if (width > 100 || width < 1) {
    NewWidth->setText(IconSizeText(width > 100 ? 100 : 1));
    return;
  }
  NewWidth->setText(IconSizeText(width));
  // A width of 0 is divided as if it were 1, which avoids a division by zero: 0 stepped by 1 gives
  // a width of 1 and the same height.
  NewHeight->setText(
      IconSizeText(width / (before == 0 ? 1 : before) * NewHeight->text().toDouble()));
}

void TIconSelectionDialog::PlusButtonClick() { sizeStep(1); }
void TIconSelectionDialog::MinusButtonClick() { sizeStep(-1); }

void TIconSelectionDialog::CustomizeClick() {
  if (!QFileInfo(IconFolder() + '/' + IconFilePath()).isFile()) {
    AdviseMessage("No icon selected to change properties of.");
    return;
  }
  TIconSpecificationDialog dialog(this);
  dialog.Assign(*this);
  dialog.exec();
}

void TIconSelectionDialog::ExplorerClick() {
  const QDir library(IconFolder());
  QString favorites;
  // Compared without case, so that a "favorites" folder is also found where file names are
  // case-sensitive.
  for (const QString& name : library.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (name.compare(QStringLiteral("Favorites"), Qt::CaseInsensitive) == 0)
      favorites = library.filePath(name);
  if (favorites.isEmpty()) {
    const int answer =
        MessageBoxA(nullptr,
                    "This function requires the presence of a \"Favorites\" folder, which does not "
                    "currently exist.  Would you like to create one?",
                    "Create Folder", MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) return;
    favorites = library.filePath(QStringLiteral("Favorites"));
    std::error_code error;
    // The error code only keeps this from throwing; success is judged by whether the folder is
    // there afterwards.
    std::filesystem::create_directories(favorites.toStdString(), error);
    if (!QFileInfo(favorites).isDir()) {
      AdviseMessage("Favorites folder could not be created.");
      return;
    }
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(favorites));
}

void TIconSelectionDialog::ExpandAllClick() {
  expanded_ = !expanded_;
  if (expanded_) {
    TreeView->expandAll();
  } else if (QTreeWidgetItem* root = TreeView->topLevelItem(0)) {
    // Collapses just the folders directly under the root, so the top level stays visible.
    for (int i = 0; i < root->childCount(); ++i) root->child(i)->setExpanded(false);
  }
  ExpandAll->setText(expanded_ ? QStringLiteral("Co&llapse") : QStringLiteral("&Expand All"));
  TreeView->scrollToTop();
}

void TIconSelectionDialog::RefreshClick() { BuildIconTree(); }

// The close action: the dialog frees itself once closed.
void TIconSelectionDialog::FormClose() { setAttribute(Qt::WA_DeleteOnClose); }

// Handles Escape and Enter typed in the name entry: Escape closes the dialog and Enter places the
// icon named. Returning true ends the event here, so the line edit and the dialog do not act on
// the same key as well.
bool TIconSelectionDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == IconTraverseEdit->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      close();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      IconListGridDblClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vorn
