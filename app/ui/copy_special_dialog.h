#pragma once
// "Copy Special": one page of a sketch window previewed as it prints (the form, the
// data blocks and the drawing, each switchable), stepped through page by page, and
// copied to the clipboard (the metafile and a bitmap of the preview) or to a Windows
// metafile file.

#include <QDialog>

#include <cstdint>

#include "platform/gdi/gdi.h"

class QAction;

namespace vorn {

class TMFBox;
class TSketchForm;

class TDCopySpecial : public QDialog {
 public:
  TDCopySpecial(TSketchForm& form, QWidget* parent = nullptr);
  ~TDCopySpecial() override;

  // Builds the first page's picture, sizes the dialog to it and shows it; every way of
  // leaving it is a cancel.
  int Execute();
  // The option bits the page is drawn with and the page shown.
  std::uint32_t Options() const { return options_; }
  int PageIndex() const { return page_; }

  TMFBox* PaintBox;
  QAction* Clipboard1;
  QAction* Image1;
  QAction* Pages1;
  QAction* Exit1;
  QAction* Form1;
  QAction* Data1;
  QAction* Sketch1;

 private:
  void DrawOptions();
  void nextPage();
  void toggle(std::uint32_t bit);
  void copyToClipboard();
  void copyToFile();

  TSketchForm& form_;
  std::uint32_t options_;
  int page_ = 0;
  int lastPage_ = 0;
  METAFILEPICT picture_{};
};

}  // namespace vorn
