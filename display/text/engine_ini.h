#pragma once
// The engine settings file: the folders of the vector fonts and of the shape
// files, and the Windows paths built from them.

#include "database/kvscreen.h"

#include <optional>
#include <string>

namespace kvview {

// TEXTDIR of the file the context names, else of "KVCAD.INI" in the current
// folder, else of the installation's "\KVCAD98\KVFONT\KVCAD.INI": a host's
// own settings need not name the engine's fonts.
std::optional<std::string> textDirectory(const scrn_glb* context);
// SYMBOLDIR of "KVCAD.INI" in the current folder, else of the installation's.
std::optional<std::string> symbolDirectory();
// "directory\name" when there is a directory, else the name.
std::string inDirectory(const std::optional<std::string>& directory, const std::string& name);
// The file a Windows path names on this machine.
std::string hostPath(const std::string& windowsPath);

}  // namespace kvview
