#pragma once
// "Handheld Import" and "Handheld Export": handheld sketches copied between the device,
// reached through the sync server, and the save folder. The opener lists, shows the
// dialog modally and frees it; the sync object lives as long as the dialog.

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/handheld/handheld_sync.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QStatusBar;

namespace vorn {

struct ProgramState;

// Opens a copied file as a new sketch, its pages fitted and centred as asked.
using HandheldLoader =
    std::function<void(const std::string& fileName, bool autoScale, bool autoCenter)>;

// What both dialogs share: the folder shown, the sorted list of names, the buttons, the
// status pane and the sync object; the save folder and the stored options are the
// settings of the state they are made in.
class THandheldTransferDialog : public QDialog {
 public:
  QLabel* Label1;
  QLabel* DefaultDirectory;
  QListWidget* ListBox1;
  QDialogButtonBox* RzDialogButtons1;
  QStatusBar* StatusBar;
  QLabel* RzStatusPane1;
  // What the Help button opens; set by the opener.
  std::function<void()> ShowHelp;

 protected:
  THandheldTransferDialog(ProgramState& state, QWidget* parent, const char* caption, int height,
                          const char* statusBarName);

  // The sync object made and kept; false, with none kept, when its class is absent.
  bool createSync();
  void releaseSync();
  // The device's use ended and the sync object released, when there is one.
  void endSync();
  // Every entry selected or none, the status text cleared.
  void selectAll(bool selected);
  // The device folder, shown or not.
  void takeDeviceFolder();
  void addNames(const std::vector<std::u16string>& names);
  std::vector<std::u16string> selectedNames() const;
  bool canCopy() const;
  void setStatus(const char* text);
  // A name in "Save File Directory", never cut.
  std::string localPath(const std::u16string& name) const;
  static std::string text(const std::u16string& wide);
  std::u16string devicePath(const std::u16string& name) const { return deviceFolder_ + name; }

  IPVornSyncObj* Sync = nullptr;
  ProgramState& state_;

 private:
  std::u16string deviceFolder_;
};

class THandheldDialog : public THandheldTransferDialog {
 public:
  THandheldDialog(ProgramState& state, QWidget* parent, HandheldLoader loader);
  ~THandheldDialog() override;

  // The options as last stored.
  void FormCreate();
  void FormDestroy();
  void ConnectAndList();
  // The import copy: the selected names, in list order, into the save folder.
  void ListBox1DblClick();
  void RzDialogButtons1ClickOk();
  // Each option's click clears the status text.
  void AutoLoadClick();
  void AutoCenterClick();
  void AutoScaleClick();
  void SelectAllClick();
  void DeselectAllClick();
  void Close1Click();

  QCheckBox* AutoLoad;
  QCheckBox* AutoCenter;
  QCheckBox* AutoScale;
  QCheckBox* CloseOnCopy;

 private:
  std::array<QCheckBox*, 4> storedOptions() const;

  HandheldLoader loader_;
};

class TTransferDialog : public THandheldTransferDialog {
 public:
  TTransferDialog(ProgramState& state, QWidget* parent);
  ~TTransferDialog() override;

  void FormDestroy();
  void FillFileList();
  // The export copy, after the overwrite question; false when a copy failed.
  bool ListBox1DblClick();
  void RzDialogButtons1ClickOk();
  void SelectAllClick();
  void DeselectAllClick();
  void Close1Click();
};

}  // namespace vorn
