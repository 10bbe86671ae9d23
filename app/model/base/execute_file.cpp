// Starting a program or opening a document for the user, and reporting what failed.

#include "app/model/execute_file.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/win/beep.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// The shell's result when a document has no application to open it.
constexpr int kNoAssociation = 31;

bool startDetached(const std::string& program, const std::string& argument) {
  QStringList arguments;
  if (!argument.empty()) arguments << QString::fromStdString(argument);
  return QProcess::startDetached(QString::fromStdString(program), arguments);
}

// The shell's result number: 32 and above is success.
int openDocument(const std::string& document) {
  QFileInfo file(QString::fromStdString(win::mapPath(document)));
  if (!file.exists()) return kFileNotFound;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? 32
                                                                                 : kNoAssociation;
}

}  // namespace

void ExecuteFile(const std::string& program, const std::string& argument, bool create) {
  if (create) {
    bool started = program.empty() ? startDetached(argument, {}) : startDetached(program, argument);
    if (!started) MessageBeep(1);
    return;
  }
  int result = 0;
  if (program.empty())
    result = openDocument(argument);
  else if (argument.empty())
    result = openDocument(program);
  else
    result = startDetached(program, argument) ? 32 : kFileNotFound;
  if (result < 32) {
    std::string text = "Error Loading " + program + " : " + std::to_string(result);
    MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK);
  }
}

}  // namespace vorn
