// Tab in every dialog of the program that takes typed entries: from the first entry it
// goes through the entries in the order they read, row by row and left to right, each
// once a round, and no prompt beside an entry takes it in between.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/tests/every_dialog.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

// The entry a widget types into: a combo box's own line edit stands for the box.
QWidget* entryOf(QWidget* widget) {
  if (!widget) return nullptr;
  if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()); combo && combo->isEditable())
    return combo;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) return spin;
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    return edit->isReadOnly() || qobject_cast<QComboBox*>(edit->parentWidget()) ? nullptr : edit;
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->isEditable() ? combo : nullptr;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
    return spin->isReadOnly() ? nullptr : spin;
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
    return text->isReadOnly() ? nullptr : text;
  if (auto* text = qobject_cast<QTextEdit*>(widget)) return text->isReadOnly() ? nullptr : text;
  return nullptr;
}

// The entries a user can reach, in reading order: rows by their middles, a widget joining
// the row whose first widget it overlaps, and left to right in a row.
std::vector<QWidget*> entriesAsTheyRead(QWidget& dialog) {
  std::vector<QWidget*> entries;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    QWidget* entry = entryOf(widget);
    if (entry == widget && entry->isVisibleTo(&dialog) && entry->isEnabled() &&
        (entry->focusPolicy() & Qt::TabFocus))
      entries.push_back(entry);
  }
  const auto box = [&](const QWidget* widget) {
    return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
  };
  std::ranges::sort(entries, {}, [&](const QWidget* widget) { return box(widget).center().y(); });
  std::vector<std::vector<QWidget*>> rows;
  for (QWidget* entry : entries) {
    const int middle = box(entry).center().y();
    if (rows.empty() || middle > box(rows.back().front()).bottom()) rows.emplace_back();
    rows.back().push_back(entry);
  }
  std::vector<QWidget*> reading;
  for (std::vector<QWidget*>& row : rows) {
    std::ranges::sort(row, {}, [&](const QWidget* widget) { return box(widget).left(); });
    reading.insert(reading.end(), row.begin(), row.end());
  }
  return reading;
}

// Its class, name and place: entries of one class without names differ by their places.
std::string nameOf(const QWidget* widget, const QWidget& dialog) {
  if (!widget) return "nothing";
  const QString name = widget->objectName();
  const QPoint at = widget->mapToGlobal(QPoint(0, 0)) - dialog.mapToGlobal(QPoint(0, 0));
  return std::string(widget->metaObject()->className()) +
         (name.isEmpty() ? "" : " " + name.toStdString()) + " at " + std::to_string(at.x()) + "," +
         std::to_string(at.y());
}

using DialogTabOrder = EveryDialogTest;

// The entries of what the dialog shows now, each reached in turn by Tab from the first.
void expectTabInReadingOrder(QWidget& dialog) {
  const std::vector<QWidget*> reading = entriesAsTheyRead(dialog);
  if (reading.empty()) return;
  // The window manager's activation may come after the dialog asked for its focus.
  (void)QTest::qWaitFor([&] {
    reading.front()->setFocus(Qt::TabFocusReason);
    return entryOf(QApplication::focusWidget()) == reading.front();
  });
  std::vector<QWidget*> visited{entryOf(QApplication::focusWidget())};
  ASSERT_EQ(visited.front(), reading.front()) << nameOf(QApplication::focusWidget(), dialog);
  // Round the whole chain once: every widget Tab may stop at, at most.
  const auto stops = dialog.findChildren<QWidget*>().size();
  for (qsizetype step = 0; step < stops; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
      EXPECT_FALSE(button->isFlat())
          << "the prompt \"" << button->text().toStdString() << "\" takes the Tab";
    }
    QWidget* entry = entryOf(focused);
    if (entry == reading.front()) break;
    if (entry && entry != visited.back()) visited.push_back(entry);
  }
  std::vector<std::string> expected, got;
  for (const QWidget* entry : reading) expected.push_back(nameOf(entry, dialog));
  for (const QWidget* entry : visited) got.push_back(nameOf(entry, dialog));
  EXPECT_EQ(got, expected);
}

TEST_P(DialogTabOrder, TabGoesFromEntryToEntryInTheOrderShown) {
  const std::unique_ptr<QWidget> dialog(GetParam().open(*frame, *form));
  ASSERT_NE(dialog, nullptr);
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  expectTabInReadingOrder(*dialog);
  // Each page of a notebook as it shows.
  for (QTabWidget* pages : dialog->findChildren<QTabWidget*>())
    for (int page = 0; page < pages->count(); ++page) {
      if (!pages->isTabEnabled(page) || !pages->isTabVisible(page)) continue;
      SCOPED_TRACE("page \"" + pages->tabText(page).toStdString() + "\"");
      pages->setCurrentIndex(page);
      expectTabInReadingOrder(*dialog);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogTabOrder, ::testing::ValuesIn(EveryDialog()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
