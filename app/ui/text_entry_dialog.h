#pragma once
// "Text Entry": where the text of a free label (a room name and the like) is typed or
// picked from the text library before it is placed, and its font chosen. The library
// is the entry history of the text box. As a tool window it starts the text command
// with the text and frees itself when closed; used modally it only gives its text back.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <string>

#include "app/model/font.h"

class QCheckBox;
class QPushButton;

namespace vorn {

class TMyComboBox;
class TMyListBox;

// The library's entries until the user keeps one of his own.
extern const QStringList kBuiltInTextEntries;

class TTextEntryDialog : public QDialog {
 public:
  explicit TTextEntryDialog(QWidget* parent = nullptr);
  ~TTextEntryDialog() override;

  // The text box's text, in capitals while Caps Lock is on and not overridden.
  QString GetText() const;
  // For editing a text: OK and a double click on the library only close the dialog,
  // the caller reads the text and frees the dialog, and the shortcuts are left alone.
  void UseModally();

  void bOKClick();
  // Places the text in the active sketch window.
  void cbTextDblClick();
  void EditListClick();
  void sbFontsClick();
  void FormClose();
  // Esc closes the dialog; true when the key was taken.
  bool FormKeyDown(int key);

  TMyComboBox* TextTraverseEdit;
  TMyListBox* cbText;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* FontButton;
  QPushButton* EditList;
  QCheckBox* AutoClose;
  TFont Font;  // the font texts are placed in, with its colour

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void takeFocus();
  void takePageFont();
  bool editUse_ = false;
  bool restoresShortCuts_ = true;
};

// The dialog, modally, as the iterator opens it to reword a text: wording and font in
// and out; true on OK.
bool EditTextEntry(std::string& text, TFont& font);

}  // namespace vorn
