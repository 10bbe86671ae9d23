// The sketch comment and comment table dialogs.

#include "app/ui/comment_dialogs.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/sketch_file.h"
#include "app/ui/my_controls.h"

namespace vorn {
namespace {

// Edits a sketch's comment as free lines of text and its comment table as three grids of eleven
// rows. Both dialogs start with the program's defaults; SetLines or LoadTable replaces them with a
// sketch's own text, and Lines or StoreTable reads the result back. The default handlers write
// into the shared environment object and set DefaultsChanged, apart from whether the dialog is
// later accepted. A sketch's table is one flat list running down each column in turn, while the
// default table is indexed by row and then column.
constexpr int kColumns = 3;
constexpr int kRows = 11;

// The box is returned so that each dialog can add its own buttons. Those take the action role,
// which neither accepts nor rejects, so pressing them leaves the dialog open.
QDialogButtonBox* okCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

// Memo and group box are made without a parent; the layouts they are added to give them one, and
// with it their ownership.
TSketchCommentDialog::TSketchCommentDialog(QWidget* parent)
    : QDialog(parent), SketchCommentMemo(new QPlainTextEdit) {
  setWindowTitle(QStringLiteral("Edit Sketch Comment"));
  SketchCommentMemo->setObjectName("SketchCommentMemo");
  SketchCommentMemo->setToolTip(
      QStringLiteral("Enter in up to 4 lines of comments for this particular sketch."));
  auto* group = new QGroupBox(QStringLiteral(" Comment "));
  (new QVBoxLayout(group))->addWidget(SketchCommentMemo);
  QDialogButtonBox* buttons = okCancel(this);
  DefaultButton = buttons->addButton(QStringLiteral("&Default"), QDialogButtonBox::ActionRole);
  DefaultButton->setObjectName("DefaultButton");
  connect(DefaultButton, &QPushButton::clicked, this, [this] { DefaultButtonClick(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  SetLines(Program().EnvironmentObject->DefaultComments);
  // The dialog opens to be typed in; its buttons come first in the focus order.
  SketchCommentMemo->setFocus();
}

// The whole text is replaced, so the defaults set by the constructor don't mix with a sketch's own
// lines.
void TSketchCommentDialog::SetLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  SketchCommentMemo->setPlainText(text.join('\n'));
}

std::vector<std::string> TSketchCommentDialog::Lines() const {
  std::vector<std::string> lines;
  const QString text = SketchCommentMemo->toPlainText();
  // Splitting an empty text gives one empty string, so without this test an empty memo would come
  // back as one blank line. Other blank lines are kept: "a" and a line break give "a" and "".
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

// The defaults change at once and Cancel doesn't restore them. DefaultsChanged stays set to show
// it.
void TSketchCommentDialog::DefaultButtonClick() {
  Program().EnvironmentObject->DefaultComments = Lines();
  DefaultsChanged = true;
}

TCommentTableDialog::TCommentTableDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Comment Table"));
  auto* grids = new QHBoxLayout;
  const char* const names[] = {"CommentGrid", "CommentGrid2", "CommentGrid3"};
  // Pointers to the three fields let one loop build the grids and still fill the named members.
  TMyGrid** const members[] = {&CommentGrid, &CommentGrid2, &CommentGrid3};
  for (int column = 0; column < kColumns; ++column) {
    auto* grid = new TMyGrid(kRows, 1, this);
    grid->setObjectName(names[column]);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // The point size -1 leaves the size at the default; only the second and third grids take the
    // bold fixed-width font.
    if (column > 0) grid->setFont(QFont(QStringLiteral("Courier New"), -1, QFont::Bold));
    // Each grid has a single column, so its cells are all at column 0, while the default table
    // takes the row first and then the grid's number.
    for (int row = 0; row < kRows; ++row)
      grid->SetCell(
          0, row,
          QString::fromStdString(Program().EnvironmentObject->DefaultCommentTable[row][column]));
    grid->setEnabled(false);
    grids->addWidget(grid);
    *members[column] = grid;
  }
  QDialogButtonBox* buttons = okCancel(this);
  HeaderBtn = buttons->addButton(QStringLiteral("H&eader"), QDialogButtonBox::ActionRole);
  DefaultBtn = buttons->addButton(QStringLiteral("Set &Default"), QDialogButtonBox::ActionRole);
  HeaderBtn->setObjectName("HeaderBtn");
  DefaultBtn->setObjectName("DefaultBtn");
  HeaderBtn->setEnabled(false);
  DefaultBtn->setEnabled(false);
  connect(HeaderBtn, &QPushButton::clicked, this, [this] { HeaderBtnClick(); });
  connect(DefaultBtn, &QPushButton::clicked, this, [this] { DefaultBtnClick(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids);
  layout->addWidget(buttons);
}

// Any number other than 0 or 1 gives the third grid, so callers must keep to 0 to 2.
TMyGrid* TCommentTableDialog::grid(int column) const {
  return column == 0 ? CommentGrid : column == 1 ? CommentGrid2 : CommentGrid3;
}

// Cell 14 goes to grid 14 / 11 = 1, row 14 % 11 = 3. A short list blanks the remaining cells,
// which would otherwise still show the defaults, and lines past the 33rd are not shown.
void TCommentTableDialog::LoadTable(const TCommentInfo& table) {
  for (int cell = 0; cell < kColumns * kRows; ++cell) {
    const auto index = std::size_t(cell);
    grid(cell / kRows)
        ->SetCell(0, cell % kRows,
                  index < table.CommentLines.size()
                      ? QString::fromStdString(table.CommentLines[index])
                      : QString());
  }
}

void TCommentTableDialog::HeaderBtnClick() {
  HeaderBtn->setFocus();
  for (int column = 0; column < kColumns; ++column) {
    TMyGrid* shown = grid(column);
    // Each grid flips on its own count: none becomes one fixed row, and any other number goes back
    // to none.
    shown->SetFixedRows(shown->FixedRows() == 0 ? 1 : 0);
  }
}

// Copies the cells as the grids hold them now, blank ones included, so all 33 defaults are
// overwritten.
void TCommentTableDialog::DefaultBtnClick() {
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      Program().EnvironmentObject->DefaultCommentTable[std::size_t(row)][std::size_t(column)] =
          grid(column)->Cell(0, row).toStdString();
  DefaultsChanged = true;
}

void TCommentTableDialog::StoreTable(TCommentInfo& table) const {
  // Sizing the list first makes the indexed writes below valid and drops lines left from a longer
  // table. The result has 33 entries, with an empty string for a blank cell.
  table.CommentLines.assign(std::size_t(kColumns * kRows), std::string());
  // This is the same mapping as in LoadTable, and the two must stay alike: cell 32 is grid 2, row
  // 10, the last one.
  for (int cell = 0; cell < kColumns * kRows; ++cell)
    table.CommentLines[std::size_t(cell)] = grid(cell / kRows)->Cell(0, cell % kRows).toStdString();
}

}  // namespace vorn
