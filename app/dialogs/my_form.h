#pragma once
// The program's base forms: a dialog that keeps its window state and placement
// between runs, and one that also switches between a normal and an expanded height,
// keeping both. The values live in the section "windowstates" of the program's INI
// file, under keys made of the form's class name; all forms of a class share them.

#include <QDialog>
#include <filesystem>
#include <string>

namespace vorn {

// The program's INI file beside the program.
std::filesystem::path ProgramIniFile();

class TMyForm : public QDialog {
 public:
  // The class name keys the stored values; placement is restored at once.
  TMyForm(std::string className, QWidget* parent = nullptr);
  ~TMyForm() override;

  void RestoreWindowState();
  void SaveWindowState();
  // The key of a value: the class name cut to 40 characters, then the suffix.
  std::string Key(const char* suffix) const;

 protected:
  // "height", or "expandheight" while an expandable form is expanded.
  const char* heightKey_ = "height";

 private:
  std::string keyPrefix_;
};

class TMyExpandForm : public TMyForm {
 public:
  using TMyForm::TMyForm;

  bool Expand() const { return expand_; }
  // Stores the height under the old mode's key and applies the new mode's.
  void SetExpand(bool value);

 private:
  bool expand_ = false;
};

}  // namespace vorn
