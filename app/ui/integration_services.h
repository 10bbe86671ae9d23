#pragma once
// What the frame asks of the integration with forms programs besides the DDE server and
// the macro commands: the close of the bound sketch and the INI exchange file's start
// and error report.

#include <string>

#include "app/integration/dde_server.h"
#include "app/integration/ini_exchange.h"
#include "app/integration/window_integration.h"

namespace vorn {

class TMainForm;

// Closes the window bound to the DDE client; "There is no DDE connection." without a client.
void MacroCloseFile(TMainForm& frame);

// [ImportData] SketchfileName and SketchDBRecord; empty when missing.
std::string ReadIniSketchFileName(const std::string& exchangeFile);
std::string ReadIniSketchDbRecord(const std::string& exchangeFile);
// The text of the INI integration's start error (TMainForm::IniIntegrationError), written
// as [Errors] ErrorMessage and ErrorCode into the exchange file; empty without an error.
std::string WriteIniIntegrationError(int error, const IniExchange& files,
                                     const std::string& exchangeFile);

}  // namespace vorn
