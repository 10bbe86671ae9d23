// The sketch window's menu states that follow the work: the one-letter shortcuts,
// which a dialog or command typing letters takes away for a while, and the survey
// items that need a site-plan area.

#include <QAction>
#include <QMenu>

#include "app/sketch/sketch_form.h"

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

void enable(QAction* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

}  // namespace

QAction* TSketchForm::menuItem(const char* name) const {
  for (const QMenu* menu : MainMenu1)
    if (auto* item = menu->findChild<QAction*>(QString::fromLatin1(name))) return item;
  return nullptr;
}

void TSketchForm::ClearShortCuts() {
  for (const LetterShortcut& shortcut : kLetterShortcuts)
    if (QAction* item = menuItem(shortcut.item)) item->setShortcut(QKeySequence());
}

void TSketchForm::RestoreShortCuts() {
  for (const LetterShortcut& shortcut : kLetterShortcuts)
    if (QAction* item = menuItem(shortcut.item)) item->setShortcut(QKeySequence(shortcut.key));
}

void TSketchForm::EnableSurveyMenus() {
  enable(menuItem("SetPOB1"), true);
  enable(menuItem("CloseWithError1"), true);
  enable(menuItem("ReverseCalls1"), false);
}

void TSketchForm::DisableSurveyMenus() {
  for (const char* name : {"SetPOB1", "ReverseCalls1", "CloseWithError1"})
    enable(menuItem(name), false);
}

}  // namespace vorn
