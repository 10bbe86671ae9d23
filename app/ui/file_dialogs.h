#pragma once
// The file open and save dialogs of the file commands, the save dialogs of files of one
// type (spreadsheets, PDF files, metafiles), and the sound file and colour dialogs of the
// settings. They run behind a runner that tests replace with a script of answers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/types.h"

class QWidget;

namespace vorn {

class TMainForm;

// A save dialog that offers one file type and gives it to a name typed without an
// extension.
struct TypedSaveRequest {
  std::string Title;
  // As the type list shows it, for example "(*.XLSX) Microsoft Excel".
  std::string TypeCaption;
  // Without the dot; the type's files are those with it.
  std::string Extension;
  // Where the dialog starts ("" for where the last one ended) and the name it proposes.
  std::string Folder;
  std::string Proposed;
};

struct FileDialogRunner {
  // The files chosen in the folder, over the frame; none when cancelled.
  std::function<std::vector<std::string>(TMainForm& frame, const std::string& folder)> Open{};
  // The name chosen, starting from the folder and the proposed name; none when cancelled.
  std::function<std::optional<std::string>(QWidget* parent, const std::string& folder,
                                           const std::string& proposed)>
      Save{};
  // An existing WAV file, starting in the folder with the current name; none when
  // cancelled.
  std::function<std::optional<std::string>(QWidget* parent, const std::string& folder,
                                           const std::string& current)>
      Wave{};
  // A file of the request's type to save to; none when cancelled.
  std::function<std::optional<std::string>(QWidget* parent, const TypedSaveRequest& request)>
      SaveTyped{};
  // A colour, starting from the current one; none when cancelled.
  std::function<std::optional<COLORREF>(QWidget* parent, COLORREF current)> Color{};
};

// An empty runner brings the program's own dialogs back.
void SetFileDialogRunner(FileDialogRunner runner);

std::vector<std::string> RunOpenDialog(TMainForm& frame, const std::string& folder);
std::optional<std::string> RunSaveDialog(QWidget* parent, const std::string& folder,
                                         const std::string& proposed);
std::optional<std::string> RunWaveFileDialog(QWidget* parent, const std::string& folder,
                                             const std::string& current);
std::optional<COLORREF> RunColorDialog(QWidget* parent, COLORREF current);
// A name with the extension of one of the program's own file types, other than the
// request's, is refused with a message, as if the dialog had been cancelled.
std::optional<std::string> RunTypedSaveDialog(QWidget* parent, const TypedSaveRequest& request);

}  // namespace vorn
