// Binding a sketch panel to its sketch, new or read from a file, and what the panel tells
// of that sketch and hands on to its window.

#include <exception>
#include <string>

#include "app/model/program_state.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_file.h"
#include "app/model/trace.h"
#include "app/model/window_instance.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"

namespace vorn {
namespace {

constexpr const char* kBound = "Successful";
constexpr const char* kUnreadable = "CLOSEMENOW!";

}  // namespace

std::string TSketchPanel::BlankDataArea() {
  if (Form) Form->NameWindowMenuItem("Blob field");
  return bindSketch(nullptr, "BlankDataArea");
}

std::string TSketchPanel::SetFileName(const std::string& fileName) {
  if (Form) Form->NameWindowMenuItem(fileName);
  return bindSketch(&fileName, "SetFileName");
}

std::string TSketchPanel::bindSketch(const std::string* fileName, const char* routine) {
  const std::string trace = std::string("Exception in Skpanel.TSketchPanel.") + routine + ": ";
  try {
    // An import adds the file's pages to the sketch the window already has.
    if (!fileName || !State().ImportingSketch) DestroyInstance(Instance);
    // A header older than any this program reads: no sketch can come from the file.
    if (!InitializeInstance(Instance, fileName))
      throw EInvalidFile("The file's header is too old.");
    Instance.Window = hwnd();
    InitializeWindow(Instance, nullptr);
    CommandSet().SetData(&Instance);
  } catch (const EInvalidFile& error) {
    DebugMessage(trace + error.what());
    return kUnreadable;
  } catch (const std::exception& error) {
    DebugMessage(trace + error.what());
    throw;
  }
  return kBound;
}

bool TSketchPanel::IsSubjectEmpty() const {
  const TSketchFile* sketch = Instance.Block ? Instance.Block->SketchFile : nullptr;
  return !sketch || sketch->Subject.IsEmpty();
}

void TSketchPanel::FormKeyDown(WORD& key, Qt::KeyboardModifiers shift) {
  if (Form) Form->FormKeyDown(key, shift);
}

void TSketchPanel::FormKeyPress(char& key) {
  WORD none = 0;
  if (Form) Form->FormKeyDown(none, Qt::NoModifier, key);
}

bool TSketchPanel::focusNextPrevChild(bool next) {
  WORD tab = VK_TAB;
  TSketchForm::CMDialogKey(tab);
  return tab != 0 && TMyPanel::focusNextPrevChild(next);
}

}  // namespace vorn
