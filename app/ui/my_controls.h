#pragma once
// The program's own entry controls, for dialogs whose fields are filled many in a row:
// Enter moves to the next field, Ctrl+Up and Ctrl+Down change the case of the text,
// typing completes from an attached list, and a combo box can keep its items as an
// entry history in the registry, edited with the "Edit Items" dialog.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTableWidget>

#include <functional>

#include "app/model/exceptions.h"
#include "app/ui/numeric_field.h"

namespace vorn {

class EHistoryNotEnabled : public Exception {
 public:
  EHistoryNotEnabled() : Exception("History functions not enabled for TMyComboBox.") {}
};

// The registry key of a combo box's history, without the hive.
std::string ComboBoxHistoryKey(const QString& controlName);

class TMyListBox : public QListWidget {
 public:
  explicit TMyListBox(QWidget* parent = nullptr);
  // The items of another list of strings.
  void Assign(const QStringList& items);
  QStringList Items() const;
  // Raised by Change, after a click that leaves an item selected; never for a selection
  // from code.
  std::function<void()> OnChange;
  void Change();
};

// A list whose rows come from a callback, as the edit's second kind of attached list.
class TOvcVirtualListBox : public QListWidget {
 public:
  explicit TOvcVirtualListBox(QWidget* parent = nullptr) : QListWidget(parent) {}
  std::function<QString(int index)> OnGetItem;
  int ItemCount = 0;
  int ItemIndex = -1;
};

class TMyEdit : public QLineEdit {
 public:
  explicit TMyEdit(QWidget* parent = nullptr);

  TMyListBox* ListBox = nullptr;
  TOvcVirtualListBox* OvcVirtualListBox = nullptr;
  bool ResetToZero = false;
  bool EnterNext = false;
  bool ChangeCase = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Up, Down, Page Up and Page Down through the attached list; false when nothing moved.
  bool navigate(int key);
  void followText();
};

class TMyComboBox : public QComboBox {
 public:
  explicit TMyComboBox(QWidget* parent = nullptr);

  // Replaces the items by the stored history; the items stay when none is stored.
  void LoadHistory();
  // Rewrites the stored history from the items: H0 .. Hn-1 and nothing else.
  void SaveHistory();
  // The "Edit Items" dialog; true when left with OK, the items then replaced.
  bool EditItems();
  void Assign(const QStringList& items);
  QStringList Items() const;
  // The length limit of the text; 0 for none.
  int MaxLength() const;

  TMyListBox* ListBox = nullptr;  // its selection follows the completion
  bool EnterNext = false;
  bool ChangeCase = false;
  bool History = false;
  bool TypeAhead = false;
  std::function<void()> OnAfterChange;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void textTyped(const QString& text);
  bool skipCompletion_ = false;
};

// The digits-only field with Enter as Tab; it always takes Ctrl+Up and Ctrl+Down, the
// case keys, which leave digits as they are.
class TMyOvcNumericField : public TNumericField {
 public:
  using TNumericField::TNumericField;
  bool EnterNext = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A string grid that copies column by column to and from grids and string lists.
class TMyGrid : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);
  void Assign(const TMyGrid& source);
  void Assign(const QStringList& source);
  void AssignTo(QStringList& target) const;
  void AssignTo(TMyGrid& target) const { target.Assign(*this); }
  // The first rows shown as headings: bold and not edited.
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int rows);

 private:
  int fixedRows_ = 0;
};

// A number shown in an entry whose validator takes a range is held within it: a value
// stored out of range must not make the entry one the dialog refuses.
void ShowWholeNumber(QLineEdit& entry, long value);

// An editable box keeps its text as typed: neither Enter nor leaving the box puts in its
// place an item that differs from it only in the case of its letters.
void KeepTypedCase(QComboBox& box);

// A dialog closes only when every entry field the user has changed passes its
// validation: whether every enabled entry he typed into holds what its validator
// accepts. The first that does not is brought into view on its page, gets the focus and
// the user is told what it takes.
bool EveryEntryValid(QWidget& dialog);

}  // namespace vorn
