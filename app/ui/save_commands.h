#pragma once
// The guarded writers behind Save and Save As. Each answers whether the file was
// written; errors were shown by the writer itself.

#include <string>

namespace vorn {

class TSketchForm;
struct WindowInstance;

// A name without an extension takes the sketch file's.
std::string WithSketchExtension(const std::string& fileName);

bool SaveSketchFileSafe(WindowInstance& instance, const std::string& fileName);
// The window takes the handheld file's name once the file is written.
bool SavePvnFileSafe(TSketchForm& form, const std::string& fileName);

}  // namespace vorn
