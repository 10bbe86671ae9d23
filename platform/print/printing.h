#pragma once
// Printing: printer device contexts in the Windows calls' own names and argument orders,
// and the printers there are. A printer context draws through the GDI layer's calls
// (platform/gdi/gdi.h) and reports its printable area and the paper around it as a
// Windows printer driver does; its device coordinates start at the printable area's
// top-left corner.
//
// Printers need a QGuiApplication; without one no printer context is made.

#include "platform/win/types.h"

#include <string>
#include <vector>

// The parts of a device mode that printing here uses; dmFields tells which are set.
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_COLLATE = 0x00008000;

constexpr short DMPAPER_LETTER = 1;  // 8.5 x 11 inches
constexpr short DMPAPER_LEGAL = 5;   // 8.5 x 14 inches
constexpr short DMCOLLATE_FALSE = 0;
constexpr short DMCOLLATE_TRUE = 1;

struct DEVMODEA {
  char dmDeviceName[32];
  DWORD dmFields;
  short dmPaperSize;
  short dmCopies;
  short dmCollate;
};

struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;  // a file to print to (the PDF printer needs one); null for the printer
  LPCSTR lpszDatatype;
  DWORD fwType;
};

constexpr int SP_ERROR = -1;

// A context on the printer named by `device` (driver and port are not needed); the mode,
// when given, sets paper, copies and collation, and paper codes other than the ones
// above keep the printer's own paper. Null for a printer that is not there.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* mode);

// A document runs from StartDocA to EndDoc, each page from StartPage to EndPage; what is
// drawn outside a page is lost. StartPage while a page is open goes on to a new sheet.
// Each returns a positive number, SP_ERROR (or 0) on failure. DeleteDC abandons a
// document that was not ended.
int StartDocA(HDC dc, const DOCINFOA* document);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

namespace print {

// A printer that writes PDF files; it is always there.
constexpr char kPdfPrinter[] = "Print to PDF";

// The printers of the system in its order, then the PDF printer.
std::vector<std::string> printerNames();
// The system's default printer, or the PDF printer when it has none.
std::string defaultPrinterName();
// What the print system says is wrong with the printer: why it is not there, or the
// message of its state (why it refuses jobs); empty when it says nothing.
std::string printerProblem(const std::string& name);

// Why a context's last document step failed, as the system told it: the file that could
// not be written and the reason, or the print system's answer; empty when it said
// nothing. `refused` tells that the printer refused the job.
struct DocumentFailure {
  std::string reason;
  bool refused = false;
};
DocumentFailure documentFailure(HDC dc);

}  // namespace print
