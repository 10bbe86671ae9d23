// Opening the program's help file at its index or at a context.

#include "app/ui/help.h"

#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "app/model/program_state.h"
#include "app/model/settings.h"

namespace vorn {

std::string HelpFile() {
  return Program().VornwinRegistry
             ? Program().VornwinRegistry->Text(setting::directories::ProgramDirectory) +
                   kHelpFileName
             : std::string(kHelpFileName);
}

void ShowHelpIndex() {
  const std::string helpFile = HelpFile();
  std::error_code error;
  if (std::filesystem::is_regular_file(helpFile, error))
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helpFile)));
}

// The file has no addressable topics here; every context opens it whole.
void ShowHelpContext(int) { ShowHelpIndex(); }

}  // namespace vorn
