// The frame's state kept between runs: its placement and toolbars, and the default text
// fonts, comments and comment table of new sketches.

#include <QScreen>
#include <QStringList>

#include "app/program/program.h"
#include "app/model/environment.h"
#include "app/model/settings.h"
#include "app/ui/main_form.h"
#include "platform/settings/registry_store.h"

namespace vorn {
namespace {

// A fixed key, unlike windowKey(), which follows the base key. With the fallback base from
// baseKey() the two are the same; with another base only the placement and the shown state move.
constexpr const char* kToolbarKey = "Software\\Vornay Software\\Configuration\\Windows\\TMainForm";
constexpr const char* kToolbarValue = "Toolbars";

// Callers append names directly, so the result has to end in a backslash, as the fallback does.
std::string baseKey() {
  return Program().VornwinRegistry ? Program().VornwinRegistry->BaseKey()
                                   : std::string("Software\\Vornay Software\\Configuration\\");
}

// Fonts are kept as six values in a group of their own.
void readFont(const settings::RegistryTree& tree, const std::string& key, TFont& font) {
  // Each read passes the font's current value as the default, so a value missing from the store
  // leaves that part of the font unchanged.
  font.Color = tree.dword(key, "color", font.Color);
  // Heights may be negative but are stored as unsigned 32-bit numbers: -12 is kept as 4294967284.
  // Going through int32 first brings back -12 even where LONG is wider than 32 bits.
  font.SetHeight(static_cast<LONG>(static_cast<std::int32_t>(
      tree.dword(key, "height", static_cast<std::uint32_t>(font.Height())))));
  font.Name = tree.text(key, "name", font.Name);
  font.Pitch = static_cast<BYTE>(tree.dword(key, "pitch", font.Pitch));
  font.Size =
      static_cast<std::int32_t>(tree.dword(key, "size", static_cast<std::uint32_t>(font.Size)));
}

void writeFont(settings::RegistryTree& tree, const std::string& key, const TFont& font) {
  tree.setValue(key, "color", static_cast<std::uint32_t>(font.Color));
  tree.setValue(key, "height", static_cast<std::uint32_t>(font.Height()));
  tree.setValue(key, "name", font.Name);
  tree.setValue(key, "pitch", static_cast<std::uint32_t>(font.Pitch));
  tree.setValue(key, "size", static_cast<std::uint32_t>(font.Size));
  tree.setValue(key, "style", std::uint32_t{0});
}

// Column 2 in row 5 becomes "c2r5". Loading and saving both use this name, so changing it would
// cut off tables already stored.
std::string cellName(std::size_t column, std::size_t row) {
  return "c" + std::to_string(column) + "r" + std::to_string(row);
}

}  // namespace

std::string TMainForm::windowKey() const { return baseKey() + "Windows\\TMainForm"; }

// The state is kept as the shown state ("ShowCmd") and the normal placement.
void TMainForm::restoreWindowState() {
  settings::RegistryStore store(settings::Hive::CurrentUser);
  const std::string key = windowKey();
  auto tree = store.read();
  // On the first run the key is missing: a shown state of "3" is stored, so the frame opens
  // maximized. The tree was read before that, so it is read again to see the new value.
  if (!tree->keyExists(key)) {
    store.update(
        [&](settings::RegistryTree& stored) { stored.setValue(key, "ShowCmd", std::string("3")); });
    tree = store.read();
  }
  const QStringList placement =
      QString::fromStdString(tree->text(key, "Placement", "")).split(u',');
  // Anything but four parts is skipped. A missing value splits into one empty part, and the frame
  // then keeps the size it has.
  if (placement.size() == 4) {
    // In the order saveWindowState writes: left, top, width, height. A part that is not a number
    // becomes 0.
    const QRect normal(placement[0].toInt(), placement[1].toInt(), placement[2].toInt(),
                       placement[3].toInt());
    // A frame that was never shown at its normal size keeps its inside at the screen's
    // corner, where its title bar would be above the screen: the window manager places
    // such a frame, and only its size is kept.
    if (screen()->availableGeometry().contains(normal) &&
        normal.top() > screen()->availableGeometry().top())
      setGeometry(normal);
    else
      resize(normal.size());
  }
  const std::string show = tree->text(key, "ShowCmd", "1");
  // Set after the geometry, so that a maximized frame has the stored size to return to. Values
  // other than "3" and "2" open it normally.
  setWindowState(show == "3"   ? Qt::WindowMaximized
                 : show == "2" ? Qt::WindowMinimized
                               : Qt::WindowNoState);
  const std::vector<std::uint8_t> toolbars = tree->binary(kToolbarKey, kToolbarValue, {});
  // Qt matches the saved bars by object name, so they must exist by now. Missing data gives an
  // empty array, which restoreState refuses without changing the layout.
  restoreState(QByteArray(reinterpret_cast<const char*>(toolbars.data()),
                          static_cast<qsizetype>(toolbars.size())));
}

void TMainForm::saveWindowState() {
  // For a maximized or minimized frame this is the size it returns to, not the one on screen;
  // geometry() steps in when Qt knows no normal one.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  const std::string show = isMaximized() ? "3" : isMinimized() ? "2" : "1";
  const std::string placement = std::to_string(normal.x()) + "," + std::to_string(normal.y()) +
                                "," + std::to_string(normal.width()) + "," +
                                std::to_string(normal.height());
  const QByteArray state = saveState();
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    tree.setValue(windowKey(), "ShowCmd", show);
    tree.setValue(windowKey(), "Placement", placement);
    tree.setValue(kToolbarKey, kToolbarValue,
                  std::vector<std::uint8_t>(state.begin(), state.end()));
  });
}

// EnvironmentObject has to exist already, since its defaults are both the fallback values and the
// place the stored ones are loaded into.
void TMainForm::loadDefaults() {
  const auto tree = settings::RegistryStore(settings::Hive::CurrentUser).read();
  const std::string base = baseKey();
  readFont(*tree, base + "deftextfont_reserved", Program().EnvironmentObject->DefaultTextFont);
  readFont(*tree, base + "defdimfont_reserved", Program().EnvironmentObject->DefaultDimensionFont);
  const std::string comments = base + "defcomment_reserved";
  // Reads c0, c1 and so on until a number is missing or is not text: with c0, c1 and c3 stored,
  // two lines are loaded. The lines are appended, so DefaultComments should be empty before the
  // call.
  for (std::size_t line = 0;; ++line) {
    const auto* value = tree->value(comments, "c" + std::to_string(line));
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    if (!text) break;
    Program().EnvironmentObject->DefaultComments.push_back(*text);
  }
  const std::string table = base + "defcmnttbl_reserved";
  auto& grid = Program().EnvironmentObject->DefaultCommentTable;
  // The grid's own size sets the range, so cells stored outside it are ignored and missing ones
  // keep their present text.
  for (std::size_t row = 0; row < grid.size(); ++row)
    for (std::size_t column = 0; column < grid[row].size(); ++column)
      grid[row][column] = tree->text(table, cellName(column, row), grid[row][column]);
}

void TMainForm::saveDefaultFonts() {
  // Without the environment there are no fonts to store, and the stored ones are left alone.
  if (!Program().EnvironmentObject) return;
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    writeFont(tree, baseKey() + "deftextfont_reserved",
              Program().EnvironmentObject->DefaultTextFont);
    writeFont(tree, baseKey() + "defdimfont_reserved",
              Program().EnvironmentObject->DefaultDimensionFont);
  });
}

void TMainForm::SaveDefaultComment() {
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    const auto& lines = Program().EnvironmentObject->DefaultComments;
    // Numbers the lines from 0 without gaps, as loadDefaults stops at the first missing one.
    for (std::size_t line = 0; line < lines.size(); ++line)
      tree.setValue(baseKey() + "defcomment_reserved", "c" + std::to_string(line), lines[line]);
  });
}

void TMainForm::SaveDefaultCommentTable() {
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    const auto& grid = Program().EnvironmentObject->DefaultCommentTable;
    // Writes every cell, empty ones included, so that clearing a default cell also replaces its
    // stored text.
    for (std::size_t row = 0; row < grid.size(); ++row)
      for (std::size_t column = 0; column < grid[row].size(); ++column)
        tree.setValue(baseKey() + "defcmnttbl_reserved", cellName(column, row), grid[row][column]);
  });
}

}  // namespace vorn
