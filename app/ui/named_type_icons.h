#pragma once
// The icons and types that the program's file dialogs show beside their names.

class QAbstractFileIconProvider;

namespace vorn {

// Icons and types by name alone: the toolkit's own provider reads the start of every
// file it lists to learn its type, and reads the whole folder again at each change in
// it, so that a dialog showing a folder much written to (a shared temporary folder, or
// one on the way to the folder shown) keeps the program busy for minutes. A file's type
// comes from its extension, a folder's from what it is; no file is opened. One provider
// serves every dialog, as long as the program runs.
QAbstractFileIconProvider& NamedTypeIcons();

}  // namespace vorn
