#pragma once
// "Page Layout": the page form of a sketch and the six captions that stand in for the
// forms' title labels, over a picture of the sketch's first page on the chosen form.

#include <QDialog>
#include <QFrame>

#include <array>
#include <cstdint>

#include "app/dialogs/print_dialog.h"
#include "platform/gdi/gdi.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorn {

struct ProgramState;
class SketchWindow;

// The setting of a caption left blank, the character of code 255 (UTF-8 as every text of
// the settings): the label's box is printed without text.
inline constexpr char kBlankCaption[] = "\xC3\xBF";

// A panel showing one page picture fitted to it, keeping its proportions.
class TMFBox : public QFrame {
 public:
  explicit TMFBox(QWidget* parent = nullptr);
  // The box only shows the picture; its owner keeps the metafile.
  void SetPicture(const METAFILEPICT& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  METAFILEPICT picture_{};
};

class TPageLayout : public QDialog {
 public:
  // The choice goes to the preview that the dialog opens.
  // OK keeps the form chosen and the captions in the state.
  explicit TPageLayout(ProgramState& state, PrinterChoice& printerChoice,
                       QWidget* parent = nullptr);
  ~TPageLayout() override;

  // Attaches the sketch and shows its form.
  void SetSketchForm(SketchWindow& window);
  void DrawFormPreview();
  void accept() override;

  QRadioButton* Legal;
  QRadioButton* Letter;
  QComboBox* cbFormList;
  // Form title, subject, sketch, summary, addenda title and breakdown labels.
  std::array<QLineEdit*, 6> CaptionEdits{};
  QFrame* pImage;
  TMFBox* Box;
  QCheckBox* cbShowSketch;
  QPushButton* ResetButton;
  QPushButton* PropertiesButton;
  QPushButton* PreviewButton;
  QPushButton* HelpButton;
  // Printing from the preview and the program's help; the print dialog hands its own on.
  PrintServices Services;
  // The form being chosen, which OK gives the sketch, and whether the captions were
  // edited since they were last filled.
  std::int32_t ChosenFormId = 0;
  bool CaptionsChanged = false;

 private:
  void listForms(bool legal);
  void fillFormList();
  void selectForm(std::int32_t id);
  void formChosen();
  void fillCaptions();
  void resetCaptions();
  void saveCaptions();
  void showPicture(const METAFILEPICT& picture);
  // The print preview of the sketch on the chosen form, with the stored options.
  void preview();

  ProgramState& state_;
  PrinterChoice& printerChoice_;
  SketchWindow* sketchWindow_ = nullptr;
  std::int32_t formIdAtOpen_ = 0;
  METAFILEPICT picture_{};
};

}  // namespace vorn
