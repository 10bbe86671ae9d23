#pragma once
// The guarded writers behind Save and Save As. Each answers whether the file was
// written; errors were shown by the writer itself.

#include <string>

namespace vorn {

class TSketchForm;
struct WindowInstance;

bool SaveSketchFileSafe(WindowInstance& instance, const std::string& fileName);
// The window takes the handheld file's name once the file is written.
bool SavePvnFileSafe(TSketchForm& form, const std::string& fileName);

// File > Save As Icon: the current page's drawing as an icon file under the window's
// own name, which a window opened from an icon file carries; a sketch window's icon
// takes its name with the extension VNI.
void SaveAsIcon1Click(TSketchForm* form);
// Test > Convert VFI to VNI: the older icon files of the icon folder written beside
// themselves as icon files, through the current page of the window.
void ConvertVFItoVNI1Click(TSketchForm* form);

}  // namespace vorn
