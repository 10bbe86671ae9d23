#pragma once
// Help, About: the product, its version and the date of the program file, with a way
// to the system information.

#include <QDialog>
#include <QLabel>

#include <cstdint>
#include <string>

class QDateTime;
class QPushButton;

namespace vorn {

// The program file whose date the stamps show; an empty name restores the running
// program's own file.
void SetStampProgramFile(std::string fileName);

// A date and time packed as the file system of old kept them: year since 1980, month
// and day in the high word, hours, minutes and seconds halved in the low word.
std::uint32_t PackedDateTime(const QDateTime& moment);

// A label showing when the program file was last changed.
class TTimeStamp : public QLabel {
 public:
  enum TTimeStampDisplayType { dtString, dtNumber };

  explicit TTimeStamp(QWidget* parent = nullptr);
  TTimeStampDisplayType Display() const { return display_; }
  // dtString: the locale's short date and long time; dtNumber: the packed number.
  void SetDisplay(TTimeStampDisplayType display);

 private:
  TTimeStampDisplayType display_ = dtString;
};

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  // The title, and the product name and version of the program file.
  void FormCreate();
  void OKButtonClick();
  // The system information, modal, under the hourglass while it gathers its facts.
  void SysInfoBtnClick();

  QLabel* ProductName;
  QLabel* ProductType;
  QLabel* lFileVersion;
  TTimeStamp* TimeStamp1;
  QPushButton* OKButton;
  QPushButton* SysInfoBtn;
};

}  // namespace vorn
