#pragma once
// The comments of a sketch: "Edit Sketch Comment" edits its free comment lines and can
// make them the default for new sketches; "Comment Table" shows its table of three
// columns of eleven cells, for viewing only: its grids and its "H&eader" and
// "Set &Default" buttons stay disabled.

#include <QDialog>

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace vorn {

class TCommentInfo;
class TMyGrid;

class TSketchCommentDialog : public QDialog {
 public:
  // The memo starts with the environment's default comment lines.
  explicit TSketchCommentDialog(QWidget* parent = nullptr);

  void SetLines(const std::vector<std::string>& lines);
  std::vector<std::string> Lines() const;
  // "&Default": the memo's lines become the default comment; the dialog stays.
  void DefaultButtonClick();

  QPlainTextEdit* SketchCommentMemo;
  QPushButton* DefaultButton;
  bool DefaultsChanged = false;
};

class TCommentTableDialog : public QDialog {
 public:
  // The grids start with the environment's default table.
  explicit TCommentTableDialog(QWidget* parent = nullptr);

  // Cells 0 to 10 are the first grid from the top, 11 to 21 the second, 22 to 32 the
  // third.
  void LoadTable(const TCommentInfo& table);
  void StoreTable(TCommentInfo& table) const;
  // "H&eader": each grid's first row is shown as a heading, or no longer.
  void HeaderBtnClick();
  // "Set &Default": the grids become the default table; the dialog stays.
  void DefaultBtnClick();

  TMyGrid* CommentGrid;
  TMyGrid* CommentGrid2;
  TMyGrid* CommentGrid3;
  QPushButton* HeaderBtn;
  // Shown disabled: the table is for viewing here.
  QPushButton* DefaultBtn;
  bool DefaultsChanged = false;

 private:
  TMyGrid* grid(int column) const;
};

}  // namespace vorn
