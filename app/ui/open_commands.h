#pragma once
// Opening sketch windows for files of every type, and the file commands that close,
// revert and delete them.

#include <string>

namespace vorn {

class TSketchForm;

// The frame's window for the file, then its area list in the summary box; none when
// the file cannot be read.
TSketchForm* OpenSketchFileWindow(const std::string& fileName, bool bound);
// A window for a handheld file; none when the file cannot be read.
TSketchForm* OpenHandheldFileWindow(const std::string& fileName, bool bound);
// The window and its instance take the name (the caption included).
void NameSketchWindow(TSketchForm& form, const std::string& fileName);
// False when an open window shows the file; that window comes forward.
bool CanOpenFile(const std::string& fileName);

}  // namespace vorn
