#pragma once
// Opening sketch windows for files of every type, and the file commands that close,
// revert and delete them.

#include <string>

class QWidget;

namespace vorn {

class FrameWindows;
class TMainForm;
class TSketchForm;

// The setting "Open File Directory", where names without a folder are looked for; empty
// without settings.
std::string OpenFileFolder();
// The frame's window for the file, then its area list in the summary box; none when
// the file cannot be read.
TSketchForm* OpenSketchFileWindow(TMainForm& frame, const std::string& fileName, bool bound);
// A window of its own for a DXF drawing, rescaled to the sketch's units, its layers
// assigned to the page's drawing so that every entity on a layer that is on is drawn.
TSketchForm* OpenDxfFileWindow(TMainForm& frame, const std::string& fileName);
// Whether each page of an opened handheld file is fitted to the print form, and whether
// it is then centred.
struct HandheldPageFit {
  bool Scale = false;
  bool Centre = false;
};
// As the settings "autoscale" and "autocenter" ask: centred only when fitted too.
HandheldPageFit HandheldPageFitFromSettings();
// A window for a handheld file, unmodified; none when the file cannot be read.
TSketchForm* OpenHandheldFileWindow(TMainForm& frame, const std::string& fileName, bool bound,
                                    HandheldPageFit fit = HandheldPageFitFromSettings());
// The window and its instance take the name (the caption included).
void NameSketchWindow(TSketchForm& form, const std::string& fileName);
// False when an open window shows the file; that window comes forward.
bool CanOpenFile(const FrameWindows& windows, const std::string& fileName);

}  // namespace vorn
