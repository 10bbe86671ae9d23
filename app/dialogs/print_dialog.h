#pragma once
// "Vornay Windows Print Control": the printer, the number of copies and what to print,
// and the sending of a sketch to the printer with a waiting window shown meanwhile.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vorn {

struct ProgramState;
class SketchWindow;
struct PrinterChoice;

// What printing needs of the program above these dialogs.
struct PrintServices {
  // Asked when the sketch's subject is empty; false when the user cancelled.
  std::function<bool(SketchWindow&)> AskSubject;
  // The file the PDF printer writes; none ends the job quietly.
  std::function<std::optional<std::string>(SketchWindow&)> AskOutputFile;
  // The program's help, for the Help button.
  std::function<void()> ShowHelp;
};

// Option bit of the print dialog: only the current page's drawing, in the sketch block.
constexpr std::uint32_t kOptionSketchOnly = 1u << 28;

// "Vornay Windows - Printing", shown while a job is sent.
class TFrmPrintAdvise : public QDialog {
 public:
  explicit TFrmPrintAdvise(QWidget* parent = nullptr);
  void SetMessage(const QString& text);
  QString GetMessage() const;

  QLabel* Label1;
};

class TPrintDlg : public QDialog {
 public:
  // The dialog shows the printer of the choice and makes the one picked the choice.
  // The printer, copies and options start from the state's settings and are kept there.
  explicit TPrintDlg(ProgramState& state, PrinterChoice& printerChoice, QWidget* parent = nullptr);

  void SetSketchForm(SketchWindow& window);
  // False when the job failed; the user has been told why.
  bool SendSketchToPrinter();
  void FormCreate();
  void UpdatePrintOptions();
  void UpdatePrnDevMode();
  void SetCurrentDevice(std::int32_t index);
  void SetCopiesText(std::int32_t count);
  void UpdateCopyCount();
  void done(int result) override;

  QComboBox* cbPrinterList;
  QLineEdit* ebNumCopies;
  QToolButton* SpinUp;
  QToolButton* SpinDown;
  QPushButton* btnPrnProp;
  QCheckBox* cbSketchOnly;
  QCheckBox* cbPrintAll;
  QCheckBox* cbCalcAddenda;
  QCheckBox* cbSrvAddenda;
  QCheckBox* cbSaveAsDefault;
  QPushButton* btnHelp;
  QPushButton* btnPreview;
  QPushButton* btnPageLayout;

  std::int32_t Copies = 1;
  // The attached sketch's form, which the paper fits.
  std::int32_t ChosenFormId = 0;
  std::int32_t PreviousPrinterIndex = 0;
  std::uint32_t Options = 0;
  // Exists only while a job is sent.
  TFrmPrintAdvise* AdviseWindow = nullptr;
  PrintServices Services;
  // Set when the job sent by OK failed.
  bool JobFailed = false;

 private:
  void sketchOnlyClicked();
  void preview();
  void copiesEdited(const QString& text);
  void printSketchOnly();
  void fitPaperToForm();

  ProgramState& state_;
  PrinterChoice& printerChoice_;
  SketchWindow* sketchWindow_ = nullptr;
};

// Print of a sketch window: its subject asked first when it is empty, then the print
// dialog, or the job at once for a window printing in a batch. False when the job
// failed; a print the user cancelled has not failed.
bool PrintSketchWindow(ProgramState& state, SketchWindow& window, PrinterChoice& printerChoice,
                       const PrintServices& services, QWidget* parent);

}  // namespace vorn
