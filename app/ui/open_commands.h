#pragma once
// Opening sketch windows for files of every type, and the file commands that close,
// revert and delete them.

#include <string>

class QWidget;

namespace vorn {

class TSketchForm;

// The frame's window for the file, then its area list in the summary box; none when
// the file cannot be read.
TSketchForm* OpenSketchFileWindow(const std::string& fileName, bool bound);
// Whether each page of an opened handheld file is fitted to the print form, and whether
// it is then centred.
struct HandheldPageFit {
  bool Scale = false;
  bool Centre = false;
};
// As the settings "autoscale" and "autocenter" ask: centred only when fitted too.
HandheldPageFit HandheldPageFitFromSettings();
// A window for a handheld file, unmodified; none when the file cannot be read.
TSketchForm* OpenHandheldFileWindow(const std::string& fileName, bool bound,
                                    HandheldPageFit fit = HandheldPageFitFromSettings());
// File > Retrieve and File > Transfer: the handheld import and export dialogs, owned by
// the frame, listed and shown modally. A sync object that cannot be made throws.
void HandheldDevice1Click(QWidget* frame);
void Transfer1Click(QWidget* frame);
// The window and its instance take the name (the caption included).
void NameSketchWindow(TSketchForm& form, const std::string& fileName);
// False when an open window shows the file; that window comes forward.
bool CanOpenFile(const std::string& fileName);

}  // namespace vorn
