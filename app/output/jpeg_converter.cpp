// The JPEG of a page made by the outside converter.

#include "app/output/jpeg_converter.h"

#include <unistd.h>

#include <QFileInfo>
#include <QProcess>

#include <filesystem>
#include <optional>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/output/page_metafile_files.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

constexpr const char* kConverter = "convert.exe";
constexpr const char* kPageMetafile = "~temp.wmf";
// A converter still running past this is taken to hang and is ended.
constexpr int kConversionLimitMilliseconds = 60000;

// The temporary folder is shared: whatever another user may have placed or changed
// there is neither run nor written through.
bool ownedByUserAlone(const QFileInfo& file) {
  return file.isFile() && !file.isSymLink() && file.ownerId() == ::geteuid() &&
         !(file.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

std::optional<std::filesystem::file_time_type> lastWritten(const std::string& file) {
  std::error_code error;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return time;
}

// Whether the converter ended within the limit, with success and a target written anew.
bool convert(const QString& converter, const std::string& metafile, const std::string& target) {
  const std::optional<std::filesystem::file_time_type> before = lastWritten(target);
  QProcess process;
  process.setProgram(converter);
  process.setArguments({QString::fromStdString(metafile), QString::fromStdString(target)});
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForFinished(kConversionLimitMilliseconds)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  const std::optional<std::filesystem::file_time_type> after = lastWritten(target);
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && after &&
         after != before;
}

}  // namespace

bool ConvertPageToJpeg(TSketchPage& page, const std::string& fileName) {
  const std::string folder = page.State().VornwinRegistry->TempFolder;
  const QFileInfo converter(QString::fromStdString(folder + kConverter));
  const std::string metafile = folder + kPageMetafile;
  const QFileInfo leftOver(QString::fromStdString(metafile));
  const bool metafileFree = !leftOver.exists() && !leftOver.isSymLink();
  if (!ownedByUserAlone(converter) || !(metafileFree || ownedByUserAlone(leftOver))) return false;
  const bool converted = WritePagePlaceableWmf(page, metafile) &&
                         convert(converter.filePath(), metafile, win::mapPath(fileName));
  std::error_code ignored;
  std::filesystem::remove(metafile, ignored);
  return converted;
}

}  // namespace vorn
