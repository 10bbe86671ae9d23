#pragma once
// The file open and save dialogs of the file commands, and the sound file and colour
// dialogs of the settings. They run behind a runner that tests replace with a script
// of answers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/types.h"

class QWidget;

namespace vorn {

struct FileDialogRunner {
  // The files chosen in the folder; none when cancelled.
  std::function<std::vector<std::string>(QWidget* parent, const std::string& folder)> Open;
  // The name chosen, starting from the folder and the proposed name; none when cancelled.
  std::function<std::optional<std::string>(QWidget* parent, const std::string& folder,
                                           const std::string& proposed)>
      Save;
  // An existing WAV file, starting in the folder with the current name; none when
  // cancelled.
  std::function<std::optional<std::string>(QWidget* parent, const std::string& folder,
                                           const std::string& current)>
      Wave{};
  // A file to save to, asked under the title with the filter; none when cancelled.
  std::function<std::optional<std::string>(QWidget* parent, const std::string& title,
                                           const std::string& filter)>
      SaveTitled{};
  // A colour, starting from the current one; none when cancelled.
  std::function<std::optional<COLORREF>(QWidget* parent, COLORREF current)> Color{};
};

// An empty runner brings the program's own dialogs back.
void SetFileDialogRunner(FileDialogRunner runner);

std::vector<std::string> RunOpenDialog(QWidget* parent, const std::string& folder);
std::optional<std::string> RunSaveDialog(QWidget* parent, const std::string& folder,
                                         const std::string& proposed);
std::optional<std::string> RunWaveFileDialog(QWidget* parent, const std::string& folder,
                                             const std::string& current);
std::optional<COLORREF> RunColorDialog(QWidget* parent, COLORREF current);
std::optional<std::string> RunTitledSaveDialog(QWidget* parent, const std::string& title,
                                               const std::string& filter);

}  // namespace vorn
