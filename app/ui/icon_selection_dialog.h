#pragma once
// "Icon Selection": the icon library under the "Icons Directory" setting as a tree of
// folders and icon files, a name box with type-ahead, a live preview of the chosen icon
// with its default size, and the buttons that start placing it in the active sketch.
// A tool window over the main window that keeps its place between runs; at most one
// exists.

#include <QDialog>

#include "app/model/temporary_drawing.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn {

class TMyComboBox;

class TIconSelectionDialog : public QDialog {
 public:
  // The dialog at the main window's right edge, previewing the selected icon; when one
  // is open already, none is made and the active sketch window takes the focus.
  static TIconSelectionDialog* Open(QWidget* mainWindow);
  // The open dialog, or none.
  static TIconSelectionDialog* Instance();

  explicit TIconSelectionDialog(QWidget* parent = nullptr);
  ~TIconSelectionDialog() override;

  void BuildIconTree();
  // The current name's icon file relative to the icon folder: the selected leaf's when
  // the name box shows its name, else the first leaf of that name in tree order, else
  // the name with ".VNI".
  QString IconFilePath() const;
  QString IconFolder() const;
  void IconListGridClick();
  void IconListGridDblClick();
  void PlusButtonClick();
  void MinusButtonClick();
  void CustomizeClick();
  void ExplorerClick();
  void ExpandAllClick();
  void RefreshClick();
  void FormClose();

  QTreeWidget* TreeView;
  TMyComboBox* IconTraverseEdit;
  QWidget* PreviewPanel;
  QLabel* EntityCount;
  QLineEdit* NewWidth;
  QLineEdit* NewHeight;
  QPushButton* PlusButton;
  QPushButton* MinusButton;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QCheckBox* AutoClose;
  QPushButton* Customize;
  QPushButton* Explorer;
  QPushButton* ExpandAll;
  QPushButton* Button1;
  QMenu* PopupMenu;

  double ExtentWidth = 0;
  double ExtentHeight = 0;
  QTreeWidgetItem* FavoritesNode = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillTree(QTreeWidgetItem* node, const QString& folder, QStringList& names,
                QStringList& walked);
  // The tree's height and font for the screen, and the dialog's size from them.
  void fitScreen();
  // The place kept from the last time; false when none is kept.
  bool restorePlacement();
  void savePlacement() const;
  void freePreview();
  void drawPreview();
  // The width changes by the step within 1 to 100; the height keeps the proportion.
  void sizeStep(double by);

  TemporaryDrawing preview_;
  bool expanded_ = false;
};

}  // namespace vorn
