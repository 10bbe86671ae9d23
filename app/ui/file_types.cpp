// File types by extension, untitled names, and names completed with a folder or extension.

#include "app/ui/file_types.h"

#include <QString>
#include <array>
#include <filesystem>
#include <utility>

namespace vorn {
namespace {

// Decides from the text of a file name alone, without looking at the disk. The extension is split
// off, upper-cased and looked up in one table, from which come both the type code and the answer
// whether the program owns the extension. The comparisons ignore case, while the functions that
// build names keep the letters as given.
QString upper(const std::string& text) { return QString::fromStdString(text).toUpper(); }

// Entries need the dot and upper case, because listedType compares them exactly with an
// upper-cased extension. Codes must not be 0, its answer for an extension not found.
constexpr std::array<std::pair<const char*, int>, 14> kTypes{{{".VN2", kSketchType},
                                                              {".SKT", kSketchType},
                                                              {".VNI", kIconType},
                                                              {".PVN", kHandheldType},
                                                              {".DXF", kDxfType},
                                                              {".PNG", kPngType},
                                                              {".JPG", kJpegType},
                                                              {".BMP", kBmpType},
                                                              {".PCX", kPcxType},
                                                              {".TIF", kTiffType},
                                                              {".TGA", kTgaType},
                                                              {".WMF", kWmfType},
                                                              {".EMF", kEmfType},
                                                              {".VNF", kOlderSketchType}}};
// The auto-save backups are sketches that are never opened by their type.
constexpr const char* kBackupExtension = ".VNB";

// The type of a listed extension, or 0.
int listedType(const QString& extension) {
  for (const auto& [name, code] : kTypes)
    if (extension == QLatin1String(name)) return code;
  return 0;
}

}  // namespace

int GetFileTypeCode(const std::string& fileName) {
  const int listed = listedType(upper(FileExtension(fileName)));
  // "plan.dxf" gives 4; "plan" and "plan.txt" are not listed and count as sketches, 1.
  // HasProgramFileExtension tells such a fallback from a real match.
  return listed ? listed : kSketchType;
}

bool HasProgramFileExtension(const std::string& fileName) {
  const QString extension = upper(FileExtension(fileName));
  // The backup extension is tested apart since it has no type code in the table.
  return listedType(extension) != 0 || extension == QLatin1String(kBackupExtension);
}

bool IsUntitledName(const std::string& fileName) {
  // Compares the start of the whole text, so the name has to come without its folder:
  // "noname07.vn2" matches, "jobs/noname07.vn2" does not.
  return upper(fileName).left(6) == QLatin1String("NONAME");
}

// Only the part from the last dot counts: "a.b.VN2" gives ".VN2". A name that merely begins with a
// dot, such as ".VN2", has no extension.
std::string FileExtension(const std::string& fileName) {
  return std::filesystem::path(fileName).extension().string();
}

// The new extension may come with or without its dot; an empty one removes the old.
std::string ChangeFileExtension(const std::string& fileName, const std::string& extension) {
  return std::filesystem::path(fileName).replace_extension(extension).string();
}

bool HasFolder(const std::string& fileName) {
  return std::filesystem::path(fileName).has_parent_path();
}

std::string InFolder(const std::string& folder, const std::string& fileName) {
  if (HasFolder(fileName) || folder.empty()) return fileName;
  return (std::filesystem::path(folder) / fileName).string();
}

std::string BaseName(const std::string& fileName) {
  return std::filesystem::path(fileName).stem().string();
}

// Compares the text without resolving paths, so two spellings of one path count as different. It
// serves for bare extensions too.
bool SameFileName(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

}  // namespace vorn
