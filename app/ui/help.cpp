// Opening the program's help file at its index or at a context.

#include "app/ui/help.h"

#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

namespace vorn {
namespace {

std::string helpFile = kHelpFileName;

}  // namespace

void SetHelpFile(std::string fileName) { helpFile = std::move(fileName); }

const std::string& HelpFile() { return helpFile; }

void ShowHelpIndex() {
  std::error_code error;
  if (std::filesystem::is_regular_file(helpFile, error))
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helpFile)));
}

// The file has no addressable topics here; every context opens it whole.
void ShowHelpContext(int) { ShowHelpIndex(); }

}  // namespace vorn
