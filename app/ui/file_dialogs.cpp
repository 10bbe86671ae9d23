// The open and save dialogs of the file commands, the save dialogs of one file type, and
// the sound file and colour dialogs of the settings, behind a runner tests can script.

#include "app/ui/file_dialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include "app/model/advise.h"
#include "app/ui/file_types.h"
#include "app/ui/modern_open_dialog.h"
#include "app/ui/modern_save_dialog.h"
#include "app/ui/named_type_icons.h"

namespace vorn {
namespace {

// Shows a dialog and hands back the user's choice; an empty list or an optional without a value
// stands for cancelling. Each Run function looks in one shared runner for a replacement of its own
// dialog and calls it when set, and otherwise falls back to the program's own open and save
// dialogs or to Qt's. The slots are tested one by one, so a script may replace a single dialog and
// leave the others real. The typed save also checks the answer, scripted or not, before passing it
// on.
std::vector<std::string> openWithOwnDialog(TMainForm& frame, const std::string& folder) {
  TModernOpenDialog dialog(frame);
  if (!folder.empty()) dialog.SetFolder(folder);
  return dialog.exec() == QDialog::Accepted ? dialog.ChosenFiles() : std::vector<std::string>{};
}

std::optional<std::string> saveWithOwnDialog(QWidget* parent, const std::string& folder,
                                             const std::string& proposed) {
  TModernSaveDialog dialog(parent);
  if (!folder.empty()) dialog.SetFolder(folder);
  dialog.Filename->setEditText(QString::fromStdString(proposed));
  // Typing replaces the proposed name.
  dialog.Filename->lineEdit()->selectAll();
  // OK with an empty name counts as a cancel, so callers need no check of their own for it.
  if (dialog.exec() != QDialog::Accepted || dialog.Filename->currentText().isEmpty())
    return std::nullopt;
  return dialog.GetFullFileName();
}

std::optional<std::string> waveWithQt(QWidget* parent, const std::string& folder,
                                      const std::string& current) {
  QFileDialog dialog(parent);
  dialog.setIconProvider(&NamedTypeIcons());
  // Only a file that exists can be accepted, since the sound is to be read, not written.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("*.WAV (Waveform Audio files) (*.WAV *.wav)"));
  dialog.setDefaultSuffix(QStringLiteral("WAV"));
  dialog.setDirectory(QString::fromStdString(folder));
  // Comes after setDirectory because a current name with a full path moves the dialog on to that
  // file's own folder.
  dialog.selectFile(QString::fromStdString(current));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

// Qt's own dialog rather than the desktop's, so that it behaves alike on every desktop.
std::optional<std::string> saveTypedWithQt(QWidget* parent, const TypedSaveRequest& request) {
  QFileDialog dialog(parent, QString::fromStdString(request.Title));
  dialog.setIconProvider(&NamedTypeIcons());
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString extension = QString::fromStdString(request.Extension);
  // For the caption "(*.XLSX) Microsoft Excel" this gives "(*.XLSX) Microsoft Excel (*.XLSX)". Qt
  // takes the pattern from the last parentheses, and HideNameFilterDetails keeps that part out of
  // the list, so the pattern is not shown twice.
  dialog.setNameFilter(QString::fromStdString(request.TypeCaption) + QStringLiteral(" (*.") +
                       extension + u')');
  // Completes only names typed without an extension: "report" becomes "report.XLSX", but
  // "report.VN2" stays as typed, which is why RunTypedSaveDialog looks at the result.
  dialog.setDefaultSuffix(extension);
  if (!request.Folder.empty()) dialog.setDirectory(QString::fromStdString(request.Folder));
  if (!request.Proposed.empty()) dialog.selectFile(QString::fromStdString(request.Proposed));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<COLORREF> colorWithQt(QWidget* parent, COLORREF current) {
  const QColor chosen = QColorDialog::getColor(
      QColor(GetRValue(current), GetGValue(current), GetBValue(current)), parent);
  // Qt reports a cancelled colour dialog as an invalid colour; testing it first keeps a cancel
  // from being taken for black.
  if (!chosen.isValid()) return std::nullopt;
  return RGB(chosen.red(), chosen.green(), chosen.blue());
}

// Returned by reference so that SetFileDialogRunner can replace it in place. It starts with its
// slots empty, which selects the real dialogs.
FileDialogRunner& runner() {
  static FileDialogRunner current;
  return current;
}

}  // namespace

void SetFileDialogRunner(FileDialogRunner replacement) { runner() = std::move(replacement); }

std::vector<std::string> RunOpenDialog(TMainForm& frame, const std::string& folder) {
  return runner().Open ? runner().Open(frame, folder) : openWithOwnDialog(frame, folder);
}

std::optional<std::string> RunSaveDialog(QWidget* parent, const std::string& folder,
                                         const std::string& proposed) {
  return runner().Save ? runner().Save(parent, folder, proposed)
                       : saveWithOwnDialog(parent, folder, proposed);
}

std::optional<std::string> RunWaveFileDialog(QWidget* parent, const std::string& folder,
                                             const std::string& current) {
  return runner().Wave ? runner().Wave(parent, folder, current)
                       : waveWithQt(parent, folder, current);
}

std::optional<std::string> RunTypedSaveDialog(QWidget* parent, const TypedSaveRequest& request) {
  const std::optional<std::string> chosen =
      runner().SaveTyped ? runner().SaveTyped(parent, request) : saveTypedWithQt(parent, request);
  // The dialog lists only the request's type: a sketch or a picture of that name stays
  // unseen there, and the toolkit's question whether to replace it names no type.
  const std::string extension = chosen ? FileExtension(*chosen) : std::string();
  // FileExtension keeps the dot and the request's extension has none, hence the added one; case is
  // ignored. With XLSX requested, "plan.vn2" is refused, while "plan.xlsx" and "plan.txt" pass
  // because neither is a program type. With EMF requested, "plan.emf" passes as the requested
  // type.
  if (chosen && HasProgramFileExtension(*chosen) &&
      !SameFileName(extension, "." + request.Extension)) {
    AdviseMessage("The extension " + extension + " belongs to the program's own files; save " +
                  "the file with the extension " + request.Extension + ".");
    return std::nullopt;
  }
  return chosen;
}

std::optional<COLORREF> RunColorDialog(QWidget* parent, COLORREF current) {
  return runner().Color ? runner().Color(parent, current) : colorWithQt(parent, current);
}

}  // namespace vorn
