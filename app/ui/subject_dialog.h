#pragma once
// "Subject Information": the subject of a sketch, with prompts from the settings, typed
// histories for city, county and state, name-and-address pick lists for the lender or
// client and the appraiser, and a panel with the sketch file's details.

#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "app/model/sketch_file.h"
#include "app/ui/pick_list_dialog.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace vorn {

class TMyComboBox;
class TVersionInfo;
struct WindowInstance;

class TSubjectInformationDialog : public QDialog {
 public:
  using Field = TSubjectInformation::Field;
  using enum TSubjectInformation::Field;

  explicit TSubjectInformationDialog(QWidget* parent = nullptr);

  void LoadFromSubject(const TSubjectInformation& subject, const WindowInstance* instance);
  // Every field as the subject holds it, empty ones included.
  void ShowSubject(const TSubjectInformation& subject);
  void AssignTo(TSubjectInformation& destination) const;
  void SetDetailsVisible(bool visible);
  // The file's stamps, versions and size; none shows "N/A" throughout.
  void ShowFileDetails(const TVersionInfo* info, const std::string& fileName);
  void accept() override;

  QString Text(Field field) const;
  void SetText(Field field, const QString& text);

  // The prompt buttons and the entries, by field.
  std::array<QPushButton*, FieldCount> Prompts{};
  std::array<QWidget*, FieldCount> Entries{};
  TMyComboBox* CityEdit;
  TMyComboBox* CountyEdit;
  TMyComboBox* StateEdit;
  TMyComboBox* LenderClientEdit;
  TMyComboBox* AppraiserNameEdit;
  // "..." of city, state, county, lender/client and appraiser.
  std::array<QPushButton*, 5> SpeedButtons{};
  QCheckBox* AutoDisplay;
  QPushButton* DetailsBtn;
  QFrame* Details;
  QLineEdit* CreationDate;
  QLineEdit* CreatedBy;
  QLineEdit* LastModifiedDate;
  QLineEdit* LastModifiedBy;
  QLineEdit* FileVersion;
  QLineEdit* FileSize;

  bool RequireFileNumber = false;
  std::vector<PickPair> Lenders, Appraisers;

 private:
  // Reads both lists; after an edit of one, its last pair is shown.
  void readPickLists(bool lenderEdited, bool appraiserEdited);
  void editPickList(bool lender);
  void pickPair(TMyComboBox* combo, const std::vector<PickPair>& list, Field address);
};

}  // namespace vorn
