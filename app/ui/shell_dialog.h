#pragma once
// What the program's own open and save dialogs share: an explorer-style folder tree
// and folder list, the "Look in:" folder box, the place buttons, the file name and file
// type boxes, the view menu and the preview of a sketch's subject information. The
// controls keep the designed offsets from the dialog's right and bottom edges.

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QToolButton;
class QTreeView;

namespace vorn {

struct FileTypeItem {
  const char* Caption;
  const char* Filter;
  // Added to a name typed without one; empty for none.
  const char* Extension;
};

class TShellDialog : public QDialog {
 public:
  static constexpr int kWidth = 589;
  static constexpr int kHeight = 347;

  // Shows the folder in the list, the tree and the folder box.
  void SetFolder(const std::string& folder);
  std::string CurrentFolder() const;
  // The full paths of the list's selected items, in the list's order.
  std::vector<std::string> SelectedPaths() const;

  QTreeView* StShellTreeView1;
  QListView* StShellListView1;
  // The list's Details style: name, size, type and date in columns. It shows the same
  // items and shares the list's selection.
  QTreeView* DetailsView;
  QComboBox* StShellComboBox1;
  QComboBox* Filename;
  QComboBox* OvcComboBox1;
  QWidget* LeftSidePanel;
  // "Handheld": the transfer dialog that suits the file dialog.
  QPushButton* History;
  QPushButton* Desktop;
  QPushButton* MyDocuments;
  QPushButton* MyComputer;
  QPushButton* MyNetworkPlaces;
  QToolButton* RzMenuToolbarButton4;
  QToolButton* RzMenuToolbarButton2;
  QToolButton* SubjectInfoBtn;
  // Hidden: finds a sketch by its subject and accepts its name.
  QToolButton* FindFileBtn;
  QPushButton* RzButton1;
  QPushButton* RzButton2;

 protected:
  TShellDialog(QWidget* parent, const QString& caption, const QString& acceptCaption,
               const std::vector<FileTypeItem>& types, int firstType);
  void resizeEvent(QResizeEvent* event) override;

  // The dialog's own accept button.
  virtual void RzButton1Click() = 0;
  virtual void HistoryClick() = 0;
  // The file whose subject the Info button shows.
  virtual std::string subjectFile() const = 0;
  // Whether the subject preview shows the file's creation and modification details.
  virtual bool showsFileDetails() const = 0;
  // Shows the folder the text names and strips it from the name box; false when the
  // text has no folder part.
  void showFolderPart();
  bool namesExistingFolder(const QString& text) const;
  // Reads the folder shown again, for files that came in behind the list's back.
  void refreshList();
  const std::vector<FileTypeItem>& types() const { return types_; }

 private:
  void showSpecialFolder(const QString& folder);
  void selectionChanged();
  void listActivated();
  // The list's current item, whichever column of it the Details view holds.
  QModelIndex currentItem() const;
  void setViewMode(int mode);
  void SubjectInfoBtnClick();
  void FindFileBtnClick();

  QFileSystemModel* folders_;
  QFileSystemModel* files_;
  QLabel* nameLabel_;
  QLabel* typeLabel_;
  std::vector<FileTypeItem> types_;
};

}  // namespace vorn
