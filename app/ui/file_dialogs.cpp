// The open and save dialogs of the file commands, behind a runner tests can script.

#include "app/ui/file_dialogs.h"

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

}  // namespace vorn
