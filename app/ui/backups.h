#pragma once
// Auto-save backups: a copy of every modified sketch in "Auto-Save Directory", kept
// so that work survives an abnormal end of the program.

#include <string>
#include <vector>

namespace vorn {

class FrameWindows;
class TSketchForm;

// "Auto-Save Directory" ending in "/"; empty when the folder does not exist.
std::string AutoSaveFolder();
// The window's backup: the auto-save folder, its file's name and "VNB". A window
// whose name an earlier open window already uses gets "-2", the next "-3", so that
// two files of one name in different folders never share a backup. Empty without
// the folder.
std::string BackupFileName(const TSketchForm& form, const FrameWindows& windows);
bool IsBackupFile(const std::string& fileName);
// The backups in the auto-save folder, by name, with their folder.
std::vector<std::string> BackupFiles();

}  // namespace vorn
