// The open and save dialogs of the file commands and the sound file and colour dialogs
// of the settings, behind a runner tests can script.

#include "app/ui/file_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <filesystem>

namespace vorn {
namespace {

const QString kFilter = QStringLiteral(
    "Sketch files (*.vn2 *.VN2 *.vnf *.VNF *.pvn *.PVN *.skt *.SKT);;Icon files (*.vni *.VNI);;"
    "Pictures (*.png *.jpg *.bmp *.pcx *.tif *.tga *.wmf *.emf);;All files (*)");

std::vector<std::string> openWithQt(QWidget* parent, const std::string& folder) {
  std::vector<std::string> names;
  for (const QString& name : QFileDialog::getOpenFileNames(parent, QStringLiteral("Open"),
                                                           QString::fromStdString(folder), kFilter))
    names.push_back(name.toStdString());
  return names;
}

std::optional<std::string> saveWithQt(QWidget* parent, const std::string& folder,
                                      const std::string& proposed) {
  const QString start = QString::fromStdString((std::filesystem::path(folder) / proposed).string());
  const QString name =
      QFileDialog::getSaveFileName(parent, QStringLiteral("Save As"), start, kFilter);
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> waveWithQt(QWidget* parent, const std::string& folder,
                                      const std::string& current) {
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("*.WAV (Waveform Audio files) (*.WAV *.wav)"));
  dialog.setDefaultSuffix(QStringLiteral("WAV"));
  dialog.setDirectory(QString::fromStdString(folder));
  dialog.selectFile(QString::fromStdString(current));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<COLORREF> colorWithQt(QWidget* parent, COLORREF current) {
  const QColor chosen = QColorDialog::getColor(
      QColor(GetRValue(current), GetGValue(current), GetBValue(current)), parent);
  if (!chosen.isValid()) return std::nullopt;
  return RGB(chosen.red(), chosen.green(), chosen.blue());
}

FileDialogRunner& runner() {
  static FileDialogRunner current;
  return current;
}

}  // namespace

void SetFileDialogRunner(FileDialogRunner replacement) { runner() = std::move(replacement); }

std::vector<std::string> RunOpenDialog(QWidget* parent, const std::string& folder) {
  return runner().Open ? runner().Open(parent, folder) : openWithQt(parent, folder);
}

std::optional<std::string> RunSaveDialog(QWidget* parent, const std::string& folder,
                                         const std::string& proposed) {
  return runner().Save ? runner().Save(parent, folder, proposed)
                       : saveWithQt(parent, folder, proposed);
}

std::optional<std::string> RunWaveFileDialog(QWidget* parent, const std::string& folder,
                                             const std::string& current) {
  return runner().Wave ? runner().Wave(parent, folder, current)
                       : waveWithQt(parent, folder, current);
}

std::optional<std::string> RunTitledSaveDialog(QWidget* parent, const std::string& title,
                                               const std::string& filter) {
  if (runner().SaveTitled) return runner().SaveTitled(parent, title, filter);
  const QString name = QFileDialog::getSaveFileName(parent, QString::fromStdString(title), {},
                                                    QString::fromStdString(filter));
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<COLORREF> RunColorDialog(QWidget* parent, COLORREF current) {
  return runner().Color ? runner().Color(parent, current) : colorWithQt(parent, current);
}

}  // namespace vorn
