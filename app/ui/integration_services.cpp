// The close of the bound sketch and the INI exchange file's readers and error report.

#include "app/ui/integration_services.h"

#include <QMdiSubWindow>
#include <array>

#include "app/model/advise.h"
#include "app/model/trace.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"
#include "platform/settings/ini_file.h"

namespace vorn {

// Closes the sketch window bound to the DDE client, and reads from and reports to an INI exchange
// file. The two readers open the file anew on each call and keep no state. The error writer turns
// a code into text, hands that to the caller and, given a file name, stores text and code there
// too.
void MacroCloseFile(TMainForm& frame) {
  if (!frame.IntegrationActive()) {
    AdviseMessage("There is no DDE connection.");
    return;
  }
  // An active connection without a bound form closes nothing and shows no message.
  if (TSketchForm* form = GetDataSketchForm()) form->Window()->close();
}

std::string ReadIniSketchFileName(const std::string& exchangeFile) {
  return settings::IniFile(exchangeFile).readString("ImportData", "SketchfileName", "");
}

std::string ReadIniSketchDbRecord(const std::string& exchangeFile) {
  return settings::IniFile(exchangeFile).readString("ImportData", "SketchDBRecord", "");
}

std::string WriteIniIntegrationError(int error, const IniExchange& files,
                                     const std::string& exchangeFile) {
  static const std::array<const char*, 5> kTexts{
      "", "Script was not found.", "Sketch file or database record not specified.",
      "Database is not available.", "Error opening sketch data."};
  if (error == 0) return {};
  // Code 3 gives "Database is not available."; negative codes and those from 5 up get the unknown
  // text.
  const std::string text = error > 0 && error < static_cast<int>(kTexts.size())
                               ? kTexts[static_cast<std::size_t>(error)]
                               : "Unknown error has occurred.";
  if (!exchangeFile.empty()) {
    // A std::exception while writing is only logged, so the caller still gets the text.
    try {
      // The deletion comes first, as it would otherwise take the fresh [Errors] entries with it.
      files.DeleteIniFileIfAsked(exchangeFile);
      settings::IniFile file(exchangeFile);
      file.writeString("Errors", "ErrorMessage", text);
      file.writeInteger("Errors", "ErrorCode", error);
    } catch (const std::exception& error) {
      DebugMessage(std::string("Exception handled in Virovir.WriteIniIntegrationError: ") +
                   error.what());
    }
  }
  return text;
}

}  // namespace vorn
