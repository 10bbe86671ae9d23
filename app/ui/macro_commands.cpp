// The macro interpreter and the groups other than FILE: MENU, EDIT, IMAGE, PAGE and
// WINDOW. The whole text is upper-cased first, file names included; the path map finds
// the files again whatever their case.

#include "app/ui/macro_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "app/integration/dde_items.h"
#include "app/integration/dde_server.h"
#include "app/model/sketch_file.h"
#include "app/model/window_instance.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"

namespace vorn {
namespace {

// Carries out one macro: ExecuteMacroCommand upper-cases the text and cuts off the group, and that
// group's function splits the rest further. MENU switches a menu item found by caption or tag,
// IMAGE and the short form of PAGE set page numbers kept with the DDE items, and the long form of
// PAGE moves the active sketch. EDIT works on the bound sketch instead, and WINDOW on the frame.
constexpr int kDone = 0x8000;

std::string upperCase(std::string text) {
  // The lambda takes unsigned char because toupper is undefined for negative values, which a plain
  // char above 127 may be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return text;
}

// The text before the first ";" and the text after it (nullopt without one).
std::pair<std::string, std::optional<std::string>> splitFirst(const std::string& text) {
  const std::size_t semicolon = text.find(';');
  if (semicolon == std::string::npos) return {text, std::nullopt};
  // Only the first semicolon cuts: "MENU;[&NEW];0" gives "MENU" and "[&NEW];0".
  return {text.substr(0, semicolon), text.substr(semicolon + 1)};
}

// A menu's own items and the items of its submenus, in the order they were made.
void collectMenuItems(const QObject& owner, std::vector<QAction*>& items,
                      const QObject* skipped = nullptr) {
  for (QMenu* menu : owner.findChildren<QMenu*>()) {
    bool inside = false;
    // Climbs the parents to leave out menus lying under skipped; with a null skipped nothing
    // matches and all menus stay.
    for (const QObject* up = menu; up && !inside; up = up->parent()) inside = up == skipped;
    if (inside) continue;
    // A submenu's action may come twice, here and among its parent menu's items. The searches keep
    // the last match, so the repeat does no harm.
    items.push_back(menu->menuAction());
    for (QAction* item : menu->actions())
      if (!item->isSeparator()) items.push_back(item);
  }
}

std::vector<QAction*> frameMenuItems(TMainForm& frame) {
  std::vector<QAction*> items;
  // The sketch windows live in the client area; their menus are theirs.
  collectMenuItems(frame, items, frame.ClientArea());
  return items;
}

// Case is ignored because the macro text arrives in upper case. The ampersand counts: "&NEW" finds
// "&New", "NEW" does not.
QAction* lastWithCaption(const std::vector<QAction*>& items, const std::string& caption) {
  const QString wanted = QString::fromStdString(caption);
  QAction* found = nullptr;
  for (QAction* item : items)
    if (item->text().compare(wanted, Qt::CaseInsensitive) == 0) found = item;
  return found;
}

void switchItem(TMainForm& frame, QAction& item, bool on) {
  // The File items that follow the open sketch windows stay off once a macro said so.
  item.setProperty(kSwitchedOffByMacro, !on);
  item.setEnabled(on);
  item.setVisible(on);
  const auto toolButton = [&](const char* name) {
    if (QAction* button = frame.FileToolbar()->findChild<QAction*>(QString::fromLatin1(name)))
      button->setEnabled(on);
  };
  // The toolbar and the recent files follow these two captions, compared exactly, so renaming a
  // menu item means changing it here too.
  if (item.text() == QStringLiteral("&New")) {
    toolButton("sbNew");
  } else if (item.text() == QStringLiteral("&Open...")) {
    toolButton("sbOpen");
    frame.SetRecentFilesEnabled(on);
  }
}

int RunMenuMacro(TMainForm& frame, const std::string& rest) {
  const auto [name, state] = splitFirst(rest);
  if (!state) return 0;
  QAction* item = nullptr;
  // A bracketed name is a caption, a number a tag. The size test keeps size() - 2 from wrapping
  // round for a lone "[".
  if (name.size() >= 2 && name.front() == '[')
    item = FindMenuItemByCaption(frame, name.substr(1, name.size() - 2));
  else if (const std::optional<std::int32_t> tag = MacroNumber(name))
    item = FindMenuItemByTag(frame, *tag);
  if (!item) return 0;
  const std::string off = splitFirst(*state).first;
  // Only 0, FALSE and OFF switch off; any other word, an empty one included, switches on.
  switchItem(frame, *item, off != "0" && off != "FALSE" && off != "OFF");
  return kDone;
}

int RunEditMacro(TMainForm&, const std::string& rest) {
  int result = 0;
  if (splitFirst(rest).first == "COPY2CLP") {
    if (TSketchForm* form = GetDataSketchForm()) form->Copy1Click();
    result = kDone;
  }
  // Handles waiting events before the answer goes back, so other handlers may run inside this
  // call.
  QCoreApplication::processEvents();
  return result;
}

int RunImageMacro(TMainForm& frame, const std::string& rest) {
  const auto [first, after] = splitFirst(rest);
  // The page may stand alone or follow one word: "IMAGE;3" and "IMAGE;X;3" both give 3.
  const std::optional<std::int32_t> page = MacroNumber(after ? *after : first);
  if (!page) return 0;
  std::uint16_t& imagePage = frame.Dde().Items().ImagePage;
  imagePage = static_cast<std::uint16_t>(*page);
  return imagePage != 0 ? kDone : 0;
}

int RunPageMacro(TMainForm& frame, const std::string& rest) {
  const auto [word, number] = splitFirst(rest);
  if (number) {
    if (word != "CHANGE") return 0;
    TSketchForm* form = GetActiveSketchForm();
    TSketchFile* sketch = form && form->Instance() && form->Instance()->Block
                              ? form->Instance()->Block->SketchFile
                              : nullptr;
    if (!sketch || !form->Panel()) return 0;
    // Page 0 or below would name no page: they go to the first, as text does.
    const std::int64_t page = std::max<std::int64_t>(MacroNumber(*number).value_or(1), 1);
    const auto count = static_cast<std::int64_t>(sketch->Pages().size());
    // Macro pages count from 1, the panel's from 0. In a sketch of three pages, 3 goes to index 2,
    // while 4 or any higher number calls Add1Click once.
    if (page > count) {
      form->Add1Click();
    } else {
      frame.StatusLine().ShowPageIndicator(static_cast<int>(page - 1));
      form->Panel()->GotoPage(static_cast<std::int16_t>(page - 1));
    }
    return kDone;
  }
  // Without a second part the sketch does not move. "2" sets ListPage to 2, "0" and "2A" set it to
  // 1, and text that starts with no digit leaves it alone.
  if (!word.empty() && std::isdigit(static_cast<unsigned char>(word.front()))) {
    const auto page = static_cast<std::uint16_t>(MacroNumber(word).value_or(1));
    frame.Dde().Items().ListPage = page == 0 ? 1 : page;
  }
  return kDone;
}

int RunWindowMacro(TMainForm& frame, const std::string& rest) {
  const std::string state = splitFirst(rest).first;
  if (state == "MAXIMIZE" || state == "1")
    frame.showMaximized();
  else if (state == "RESTORE" || state == "2")
    frame.showNormal();
  else if (state == "MINIMIZE" || state == "3")
    frame.showMinimized();
  return kDone;
}

}  // namespace

QAction* FindMenuItemByTag(QWidget& form, int tag) {
  std::vector<QAction*> items;
  collectMenuItems(form, items);
  QAction* found = nullptr;
  // The type test matters for tag 0: an item without data would also give 0 from toInt().
  for (QAction* item : items)
    if (item->data().typeId() == QMetaType::Int && item->data().toInt() == tag) found = item;
  return found;
}

QAction* FindMenuItemByCaption(TMainForm& frame, const std::string& caption) {
  if (QAction* item = lastWithCaption(frameMenuItems(frame), caption)) return item;
  TSketchForm* form = GetActiveSketchForm();
  if (!form || !form->Window()) return nullptr;
  std::vector<QAction*> items;
  collectMenuItems(*form->Window(), items);
  return lastWithCaption(items, caption);
}

std::optional<std::int32_t> MacroNumber(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+12" gives
  // 12.
  const char* start = text.data() + (text.starts_with('+') ? 1 : 0);
  const auto [stop, error] = std::from_chars(start, end, value);
  // Stopping before the end means other text follows, as in "12A"; a number beyond 32 bits comes
  // back as an error.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

int ExecuteMacroCommand(TMainForm& frame, const std::string& command) {
  const auto [group, rest] = splitFirst(upperCase(command));
  // A group needs its semicolon: "PAGE" is answered with 0, while "PAGE;" reaches RunPageMacro
  // with an empty word.
  if (!rest) return 0;
  if (group == "MENU") return RunMenuMacro(frame, *rest);
  if (group == "FILE") return RunFileMacro(frame, *rest);
  if (group == "EDIT") return RunEditMacro(frame, *rest);
  if (group == "IMAGE") return RunImageMacro(frame, *rest);
  if (group == "PAGE") return RunPageMacro(frame, *rest);
  if (group == "WINDOW") return RunWindowMacro(frame, *rest);
  return 0;
}

}  // namespace vorn
