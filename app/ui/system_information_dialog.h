#pragma once
// "System Information Dialog": facts about the computer read from the system itself:
// the workstation, the operating system, memory, printers and mounted drives.

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QTabWidget;

namespace vorn {

// Thousands separated by commas; "#,##" leaves zero empty, "#,#0" writes "0".
std::string GroupedNumber(std::uint64_t value, bool zeroAsDigit);

class TSysInfoDialog : public QDialog {
 public:
  explicit TSysInfoDialog(QWidget* parent = nullptr);

  // Shows the properties of the drive mounted at the combo's item.
  void cbDriveChange(int index);

  QTabWidget* Pages;
  QComboBox* cbDrive;
  QLabel* DriveType;
  QLabel* Capacity;
  QLabel* FreeSpace;
  QProgressBar* DriveGauge;
  QListWidget* DriveFlags;

 private:
  QWidget* userPage();
  QWidget* systemPage();
  QWidget* memoryPage();
  QWidget* printersPage();
  QWidget* drivesPage();
};

}  // namespace vorn
