// The sketch window's menus: made from their tables, found by their items' names, and
// the one-letter shortcuts taken away and given back.

#include "app/sketch/sketch_menus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace vorn {
namespace {

struct LetterShortcut {
  const char* item;
  QKeyCombination key;
};

// Items are named as their menus name them; "Window2" and "PrintableArea2" are the
// View menu's zoom items, not the popup's.
constexpr LetterShortcut kLetterShortcuts[] = {
    {"AutoCloseArea1", Qt::Key_A},
    {"JumptoCursor1", Qt::Key_J},
    {"MoveArea1", Qt::CTRL | Qt::Key_M},
    {"MoveSketch1", Qt::Key_M},
    {"Icons1", Qt::Key_I},
    {"Window2", Qt::Key_Z},
    {"FillArea1", Qt::Key_F},
    {"LineAttributes1", Qt::Key_L},
    {"Text1", Qt::Key_T},
    {"North1", Qt::Key_N},
    {"South1", Qt::Key_S},
    {"East1", Qt::Key_E},
    {"West1", Qt::Key_W},
    {"RepeatLastIcon1", Qt::SHIFT | Qt::Key_I},
    {"RepeatLastText1", Qt::SHIFT | Qt::Key_T},
    {"To4590Degrees1", Qt::Key_O},
    {"PrintableArea2", Qt::Key_U},
    {"GotoCorner1", Qt::Key_G},
    {"Center2", Qt::Key_C},
    {"SetPOB1", Qt::Key_P},
};

}  // namespace

void TSketchMenus::Create(TSketchForm& form, QWidget& client) {
  for (const char* title : {"&Edit", "&Draw", "&View", "&Tools", "&Options", "&Survey"})
    mainMenu1_.push_back(new QMenu(QString::fromLatin1(title), &client));
  addEditMenu(form);
  addDrawMenu(form);
  addViewMenu(form);
  addToolsMenu(form);
  addOptionsMenus(form);
  addPopup(form, client);
}

QAction* TSketchMenus::Item(const char* name) const {
  for (const QMenu* menu : mainMenu1_)
    if (auto* item = menu->findChild<QAction*>(QString::fromLatin1(name))) return item;
  return nullptr;
}

void TSketchMenus::Check(const char* name, bool checked) const {
  if (QAction* item = Item(name)) item->setChecked(checked);
}

void TSketchMenus::Enable(const char* name, bool enabled) const {
  if (QAction* item = Item(name)) item->setEnabled(enabled);
}

void TSketchMenus::ClearLetterShortcuts() const {
  for (const LetterShortcut& shortcut : kLetterShortcuts)
    if (QAction* item = Item(shortcut.item)) item->setShortcut(QKeySequence());
}

void TSketchMenus::RestoreLetterShortcuts() const {
  for (const LetterShortcut& shortcut : kLetterShortcuts)
    if (QAction* item = Item(shortcut.item)) item->setShortcut(QKeySequence(shortcut.key));
}

}  // namespace vorn
