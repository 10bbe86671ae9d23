// The program's own entry controls: Enter as Tab, case keys, type-ahead into lists,
// combo-box histories in the registry, and grids copied column by column.

#include "app/ui/my_controls.h"

#include <QCompleter>
#include <QIntValidator>
#include <QKeyEvent>
#include <QTabWidget>

#include <algorithm>
#include <string>

#include "app/ui/edit_combo_box_dialog.h"
#include "app/ui/modal_runner.h"
#include "platform/settings/registry_store.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr const char* kHistoryRoot = "Software\\Vornay Software\\Configuration\\v2\\ComboBox\\";
// QLineEdit's own limit, which stands for none.
constexpr int kUnlimited = 32767;

// Enter as Tab: the parent form moves the focus on and the key goes no further.
bool enterAsTab(QWidget& control, const QKeyEvent& event, bool enterNext) {
  // Key_Return is the main key and Key_Enter the one on the keypad.
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  if (!enterNext || !enter) return false;
  // The next control in tab order past this one and its own parts.
  QWidget* next = control.nextInFocusChain();
  // The focus chain is a ring, so coming back to the control means that nothing else can take the
  // focus. The control's own children are skipped, or a combo box would hand the focus to its own
  // line edit.
  while (next && next != &control &&
         (control.isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
          !next->isEnabled() || !next->isVisible()))
    next = next->nextInFocusChain();
  if (next && next != &control) next->setFocus(Qt::TabFocusReason);
  // The key is used up even when no other control was found, so it does not reach the dialog's
  // default button.
  return true;
}

// Ctrl+Up: all in capitals; Ctrl+Down: lower case with a capital first letter.
bool changeCase(QLineEdit& edit, const QKeyEvent& event, bool enabled) {
  // Other modifiers may be held along with Ctrl. "new YORK" becomes "NEW YORK" with Up and "New
  // york" with Down, as only the very first letter is raised.
  if (!enabled || !(event.modifiers() & Qt::ControlModifier)) return false;
  QString text = edit.text();
  if (event.key() == Qt::Key_Up) {
    text = text.toUpper();
  } else if (event.key() == Qt::Key_Down) {
    text = text.toLower();
    if (!text.isEmpty()) text[0] = text[0].toUpper();
  } else {
    return false;
  }
  edit.setText(text);
  return true;
}

// An empty typed text matches every item, so callers test for that first. An item shorter than the
// typed text cannot match.
bool beginsWith(const QString& item, const QString& typed) {
  return item.left(typed.size()).toUpper() == typed.toUpper();
}

// The pages of the notebooks the widget lies on come to the front.
void bringIntoView(QWidget& widget) {
  // QTabWidget keeps its pages in an inner stack, so a page's notebook is its grandparent. The
  // walk goes on to the top, which also turns the pages of notebooks that contain other notebooks.
  for (QWidget* page = &widget; page; page = page->parentWidget()) {
    QWidget* stack = page->parentWidget();
    auto* notebook = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (notebook && notebook->indexOf(page) >= 0) notebook->setCurrentWidget(page);
  }
}

}  // namespace

// The control's object name is the last part of the key, so renaming a control cuts it off from
// its saved history.
std::string ComboBoxHistoryKey(const QString& controlName) {
  return kHistoryRoot + controlName.toStdString();
}

TMyListBox::TMyListBox(QWidget* parent) : QListWidget(parent) {
  // itemClicked comes from the mouse only; rows selected by code, as TMyEdit does, do not call
  // OnChange from here.
  connect(this, &QListWidget::itemClicked, this, [this] {
    if (currentRow() >= 0) Change();
  });
}

void TMyListBox::Change() {
  if (OnChange) OnChange();
}

void TMyListBox::Assign(const QStringList& items) {
  clear();
  addItems(items);
}

QStringList TMyListBox::Items() const {
  QStringList items;
  for (int row = 0; row < count(); ++row) items << item(row)->text();
  return items;
}

TMyEdit::TMyEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { followText(); });
}

void TMyEdit::keyPressEvent(QKeyEvent* event) {
  // The order matters for Ctrl+Up and Ctrl+Down: with ChangeCase on they change the case,
  // otherwise they move through the list, because navigate looks at the key alone.
  if (enterAsTab(*this, *event, EnterNext) || changeCase(*this, *event, ChangeCase) ||
      navigate(event->key())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TMyOvcNumericField::keyPressEvent(QKeyEvent* event) {
  if (enterAsTab(*this, *event, EnterNext) || changeCase(*this, *event, true)) {
    event->accept();
    return;
  }
  TNumericField::keyPressEvent(event);
}

// Moves the attached list's selection and copies the new row's text into the edit. False means
// that nothing moved, and the key goes on to QLineEdit.
bool TMyEdit::navigate(int key) {
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown)
    return false;
  // The list's index, count and rows a page shows, with the way to read a row.
  int index = -1;
  int count = 0;
  int rows = 0;
  std::function<QString(int)> textOf;
  if (ListBox) {
    index = ListBox->currentRow();
    count = ListBox->count();
    // sizeHintForRow gives -1 for a row it cannot measure, so the lower bound keeps the division
    // below valid. A list 200 pixels high with rows of 20 pages by 10.
    const int rowHeight = count > 0 ? std::max(ListBox->sizeHintForRow(0), 1) : 1;
    rows = std::clamp(ListBox->height() / rowHeight, 0, 255);
    textOf = [this](int row) { return ListBox->item(row)->text(); };
  } else if (OvcVirtualListBox) {
    index = OvcVirtualListBox->ItemIndex;
    count = OvcVirtualListBox->ItemCount;
    const int rowHeight = std::max(OvcVirtualListBox->sizeHintForRow(0), 16);
    rows = std::clamp(OvcVirtualListBox->height() / rowHeight, 0, 255);
    textOf = [this](int row) {
      return OvcVirtualListBox->OnGetItem ? OvcVirtualListBox->OnGetItem(row) : QString();
    };
  } else {
    return false;
  }
  // With 8 rows, 10 to a page and row 3 selected, Page Down gives min(13, 7) = 7. With no
  // selection the index is -1: Down then goes to row 0, while Up yields -2 and is turned away
  // below.
  int target = index;
  switch (key) {
    case Qt::Key_Up:
      if (index != 0) target = index - 1;
      break;
    case Qt::Key_Down:
      if (index + 1 != count) target = index + 1;
      break;
    case Qt::Key_PageUp:
      if (index != 0) target = std::max(index - rows, 0);
      break;
    default:
      if (index + 1 != count) target = std::min(index + rows, count - 1);
      break;
  }
  if (target == index || target < 0 || target >= count) return false;
  if (ListBox) ListBox->setCurrentRow(target);
  if (OvcVirtualListBox) OvcVirtualListBox->ItemIndex = target;
  // Keeps textChanged from running followText. Without it, a row with empty text would send the
  // selection back to row 0 when ResetToZero is set.
  const QSignalBlocker quiet(this);
  setText(textOf(target));
  selectAll();
  return true;
}

void TMyEdit::followText() {
  const QString typed = text();
  auto follow = [&](int count, int selected, const std::function<QString(int)>& textOf,
                    const std::function<void(int)>& select) {
    if (count == 0) return;
    if (typed.isEmpty()) {
      if (ResetToZero) select(0);
      return;
    }
    // A selected row that still matches is kept. With "Oak" and "Oak 2" listed and the second
    // selected, typing "Oak" does not jump to the first. If no row matches, the selection stays
    // where it was.
    if (selected >= 0 && selected < count && beginsWith(textOf(selected), typed)) return;
    for (int row = 0; row < count; ++row)
      if (beginsWith(textOf(row), typed)) {
        select(row);
        return;
      }
  };
  if (ListBox)
    follow(
        ListBox->count(), ListBox->currentRow(),
        [this](int row) { return ListBox->item(row)->text(); },
        [this](int row) { ListBox->setCurrentRow(row); });
  // OnGetItem is tested first because follow calls it for each row it compares.
  if (OvcVirtualListBox && OvcVirtualListBox->OnGetItem)
    follow(OvcVirtualListBox->ItemCount, OvcVirtualListBox->ItemIndex, OvcVirtualListBox->OnGetItem,
           [this](int row) { OvcVirtualListBox->ItemIndex = row; });
}

TMyComboBox::TMyComboBox(QWidget* parent) : QComboBox(parent) {
  // Has to come first: a combo box has no line edit until it is editable, and the lines below use
  // it.
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Qt's own completer would compete with the completion done in textTyped.
  setCompleter(nullptr);
  lineEdit()->installEventFilter(this);
  // textEdited is sent for the user's edits but not for setText, so texts set by the program start
  // no completion.
  connect(lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { textTyped(text); });
}

bool TMyComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != lineEdit() || event->type() != QEvent::KeyPress)
    return QComboBox::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (enterAsTab(*this, *key, EnterNext) || changeCase(*lineEdit(), *key, ChangeCase)) return true;
  // After "Oa" was completed to "Oak", Backspace removes the selected "k" and leaves "Oa", which
  // would at once be completed again. The flag makes textTyped pass over that one edit.
  if (TypeAhead && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) &&
      !currentText().isEmpty())
    skipCompletion_ = true;
  if (History && key->key() == Qt::Key_E && key->modifiers() & Qt::ControlModifier) {
    EditItems();
    return true;
  }
  return QComboBox::eventFilter(watched, event);
}

void TMyComboBox::textTyped(const QString& text) {
  if (TypeAhead) {
    if (skipCompletion_) {
      skipCompletion_ = false;
    } else if (!text.isEmpty()) {
      for (int index = 0; index < count(); ++index) {
        const QString item = itemText(index);
        if (!beginsWith(item, text)) continue;
        const int typed = static_cast<int>(text.size());
        const QSignalBlocker quiet(lineEdit());
        setCurrentIndex(index);
        lineEdit()->setText(item);
        // Typing "Oa" with the item "Oakwood" selects 5 characters from position 2, so the next
        // key typed replaces "kwood". The text takes the item's own case.
        lineEdit()->setSelection(typed, static_cast<int>(item.size()) - typed);
        if (ListBox) ListBox->setCurrentRow(index);
        break;
      }
    }
  }
  // Called after each edit by the user, whether or not it was completed, and with the completed
  // text already in place.
  if (OnAfterChange) OnAfterChange();
}

void TMyComboBox::LoadHistory() {
  if (!History) throw EHistoryNotEnabled();
  const std::string key = ComboBoxHistoryKey(objectName());
  const auto tree = settings::RegistryStore(settings::Hive::CurrentUser).read();
  if (!tree->keyExists(key)) return;
  QStringList items;
  // Entries are stored as H0, H1 and so on without gaps, and the first missing or empty one ends
  // the list. When the key does not exist at all, the present items stay.
  for (int index = 0;; ++index) {
    const std::string text = tree->text(key, "H" + std::to_string(index), "");
    if (text.empty()) break;
    items << QString::fromStdString(text);
  }
  Assign(items);
}

void TMyComboBox::SaveHistory() {
  if (!History) throw EHistoryNotEnabled();
  const std::string key = ComboBoxHistoryKey(objectName());
  const QStringList items = Items();
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    // The old key goes first, or a shorter list would leave old entries behind it: after saving 3
    // items over 5, H3 and H4 would be loaded again.
    tree.deleteKey(key);
    tree.createKey(key);
    for (int index = 0; index < items.size(); ++index)
      tree.setValue(key, "H" + std::to_string(index), items[index].toStdString());
  });
}

bool TMyComboBox::EditItems() {
  TEditComboBoxDialog dialog(this);
  // The dialog works on a copy of the items, so leaving it without accepting changes nothing here.
  dialog.Assign(*this);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  Assign(dialog.ComboBoxItems->Items());
  return true;
}

void TMyComboBox::Assign(const QStringList& items) {
  // clear() empties the edit text too, so what the user typed is kept aside and put back.
  const QString text = currentText();
  clear();
  addItems(items);
  setEditText(text);
}

QStringList TMyComboBox::Items() const {
  QStringList items;
  for (int index = 0; index < count(); ++index) items << itemText(index);
  return items;
}

// Reports 0 when the line edit still has its default limit.
int TMyComboBox::MaxLength() const {
  const int limit = lineEdit()->maxLength();
  return limit >= kUnlimited ? 0 : limit;
}

// Column comes first here, whereas QTableWidget takes the row first. A cell that never got an item
// reads as empty text.
QString TMyGrid::Cell(int column, int row) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->text() : QString();
}

void TMyGrid::SetCell(int column, int row, const QString& text) {
  // An existing item is reused so that the font and flags set by SetFixedRows survive; a new one
  // is owned by the table.
  if (QTableWidgetItem* cell = item(row, column)) {
    cell->setText(text);
    return;
  }
  setItem(row, column, new QTableWidgetItem(text));
}

void TMyGrid::SetFixedRows(int rows) {
  fixedRows_ = rows;
  for (int column = 0; column < columnCount(); ++column)
    for (int row = 0; row < rowCount(); ++row) {
      // Font and flags belong to items, so empty cells need one as well. Rows or columns added
      // later are not covered until this is called again.
      if (!item(row, column)) setItem(row, column, new QTableWidgetItem);
      QTableWidgetItem* cell = item(row, column);
      const bool heading = row < rows;
      QFont shown = font();
      if (heading) shown.setBold(true);
      cell->setFont(shown);
      cell->setFlags(heading ? cell->flags() & ~Qt::ItemIsEditable
                             : cell->flags() | Qt::ItemIsEditable);
    }
}

// Rows past the end of the source keep their text, but columns it lacks are blanked, since Cell
// returns empty text there.
void TMyGrid::Assign(const TMyGrid& source) {
  for (int column = 0; column < columnCount(); ++column)
    for (int row = 0; row < std::min(rowCount(), source.rowCount()); ++row)
      SetCell(column, row, source.Cell(column, row));
}

void TMyGrid::Assign(const QStringList& source) {
  if (source.isEmpty() || rowCount() == 0) return;
  for (int index = 0; index < source.size(); ++index) {
    // Fills downwards, then across: with 3 rows, index 4 lands in column 1, row 1. Surplus items
    // are dropped, and cells beyond the end of the list keep their text.
    const int column = index / rowCount();
    if (column >= columnCount()) break;
    SetCell(column, index % rowCount(), source[index]);
  }
}

// Uses the same column-by-column order as Assign from a list, so the result fills a grid of equal
// size identically.
void TMyGrid::AssignTo(QStringList& target) const {
  target.clear();
  for (int column = 0; column < columnCount(); ++column)
    for (int row = 0; row < rowCount(); ++row) target << Cell(column, row);
}

void KeepTypedCase(QComboBox& box) {
  // The box matches its items in the case its completer completes in.
  if (QCompleter* completer = box.completer()) completer->setCaseSensitivity(Qt::CaseSensitive);
}

void ShowWholeNumber(QLineEdit& entry, long value) {
  // With a range of 1 to 99, the value 150 is shown as 99. Without an integer validator the value
  // is shown as it is.
  if (const auto* range = qobject_cast<const QIntValidator*>(entry.validator()))
    value = std::clamp<long>(value, range->bottom(), range->top());
  entry.setText(QString::number(value));
}

bool EveryEntryValid(QWidget& dialog) {
  for (QLineEdit* entry : dialog.findChildren<QLineEdit*>()) {
    // setText clears the modified flag, so entries filled by the program and not touched by the
    // user pass unchecked. The first entry that fails ends the search.
    if (!entry->isEnabled() || !entry->isModified() || entry->hasAcceptableInput()) continue;
    std::string rule = "Invalid input value.";
    if (const auto* range = qobject_cast<const QIntValidator*>(entry->validator()))
      rule = "Enter a whole number from " + std::to_string(range->bottom()) + " to " +
             std::to_string(range->top()) + ".";
    // The page must be in front before setFocus, as an entry on a hidden page cannot take the
    // focus.
    bringIntoView(*entry);
    entry->setFocus();
    entry->selectAll();
    MessageBoxA(nullptr, rule.c_str(), "Error", MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

}  // namespace vorn
