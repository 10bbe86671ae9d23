#pragma once
// What the file commands decide from a file's name: its type by extension, untitled
// names, and names completed with a folder or an extension.

#include <string>

namespace vorn {

// Type codes by the upper-cased extension; any other extension is a sketch.
enum FileTypeCode : int {
  kSketchType = 1,
  kIconType = 2,
  kHandheldType = 3,
  kDxfType = 4,
  kPngType = 5,
  kJpegType = 6,
  kBmpType = 7,
  kPcxType = 8,
  kTiffType = 9,
  kTgaType = 10,
  kWmfType = 11,
  kEmfType = 12,
  kOlderSketchType = 13,
};

int GetFileTypeCode(const std::string& fileName);
// Whether the name has the extension of a type above or of the auto-save backups: a file
// the program reads or writes as its own.
bool HasProgramFileExtension(const std::string& fileName);

// NONAME01.VN2 ... NONAME99.VN2: names of sketches never saved.
bool IsUntitledName(const std::string& fileName);

// The extension with its dot, as written ("" when none).
std::string FileExtension(const std::string& fileName);
std::string ChangeFileExtension(const std::string& fileName, const std::string& extension);
bool HasFolder(const std::string& fileName);
// A name without a folder gets the folder in front; others stay as they are.
std::string InFolder(const std::string& folder, const std::string& fileName);
// The name without folder and extension.
std::string BaseName(const std::string& fileName);
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace vorn
