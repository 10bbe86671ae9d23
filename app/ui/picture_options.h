#pragma once
// The save dialog's picture options: whether a picture of the page is saved with each
// sketch, its type, colour depth and resolution, and the size in pixels that gives. The
// dialog carries them without showing them; they come from the settings and go back
// to them when the dialog accepts a name.

#include <QGroupBox>
#include <string>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace vorn {

class TSketchPage;

class TPictureOptions final : public QGroupBox {
 public:
  // The image size is that of the page; without one it stays empty.
  TPictureOptions(QWidget* parent, const TSketchPage* page);

  // Writes back each setting whose option differs from what the settings gave, so that
  // a value the options cannot hold (a PNG extension, a depth of 16) stays as it was.
  void Save() const;

  QCheckBox* AutoSave;
  QRadioButton* BMP;
  QRadioButton* WMF;
  QRadioButton* PCX;
  QRadioButton* JPG;
  QRadioButton* TIF;
  // Hidden even when the options show.
  QRadioButton* PDF;
  QRadioButton* Bit8;
  QRadioButton* Bit24;
  QRadioButton* HIGH;
  QRadioButton* LOW;
  // The page's width by height in pixels at the chosen resolution, "1536x1920".
  QLabel* ImageSize;

 private:
  struct Values {
    bool AutoSave;
    std::string Extension;
    int ColorDepth;
    double Multiplier;
  };
  Values values() const;
  void ShowImageSize();

  const TSketchPage* page_;
  Values loaded_;
};

}  // namespace vorn
