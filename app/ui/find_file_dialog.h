#pragma once
// "Find File": every sketch of the open-file folder with the subject fields that
// identify it, so that a sketch can be found by its file number, address or case
// number. The columns can be dragged; each shows the field its title names.

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QTableWidget;

namespace vorn {

class TMyComboBox;

struct FoundFile {
  std::string FileName;
  std::string FileNumber;
  std::string Address;
  std::string CaseNumber;
};

// The sketches of the folder with their subject fields, empty where a file's header
// cannot be read, sorted by file name without regard to case.
std::vector<FoundFile> FindSketchFiles(const std::string& folder);

class TFindFileDialog final : public QDialog {
 public:
  explicit TFindFileDialog(QWidget* parent);
  ~TFindFileDialog() override;

  // The column titled "Filename", 0 when none is.
  int FileNameColumn() const;
  // The file name of the first selected row; empty when there is none.
  std::string SelectedFileName() const;
  // Makes the column the sort column, sorts, refills and searches.
  void SortByColumn(int column);

  TMyComboBox* Edit1;
  QTableWidget* FileListGrid;
  QCheckBox* cbSaveSettings;

 private:
  void fillGrid();
  void searchRow();

  std::vector<FoundFile> entries_;
  int sortColumn_ = 0;
};

}  // namespace vorn
