#pragma once
// What the frame asks of the integration with forms programs besides the DDE server
// (window messages, INI exchange file, handheld files). Until that subsystem is built these
// record the calls made; the INI start's error report and the two INI readers work
// as the integration will.

#include <cstdint>
#include <string>
#include <vector>

#include "app/integration/dde_server.h"
#include "platform/win/types.h"

namespace vorn {

class TMainForm;
class TSketchForm;
struct WindowInstance;

// The calls made, oldest first, each as its name and its text argument.
std::vector<std::string>& IntegrationCalls();

// INI integration start: 0 none, 1 exchange file missing, 2 no sketch file or record.
extern int IniIntegrationError;
inline constexpr std::uint32_t kLockedByIntegrationClient = 1u << 2;
inline constexpr std::uint32_t kBoundToWindowIntegration = 1u << 3;
inline constexpr std::uint32_t kOpenedByIniIntegration = 1u << 5;

void StartWindowIntegration(HWND frame, const std::string& partner);
void NotifyIntegrationWindow(HWND frame, int value);
void EndWindowIntegration();
int ExecuteMacroCommand(TMainForm& frame, const std::string& command);
void SendIntegrationData(TSketchForm& form, bool end);
// The integration's own save of the bound window (FILE;SAVE).
void MacroSaveFile(TMainForm& frame);
// Closes the window bound to the DDE client; "There is no DDE connection." without a client.
void MacroCloseFile(TMainForm& frame);

// [ImportData] SketchfileName and SketchDBRecord; empty when missing.
std::string ReadIniSketchFileName(const std::string& exchangeFile);
std::string ReadIniSketchDbRecord(const std::string& exchangeFile);
void ReadIniImportSubject(WindowInstance& instance, const std::string& exchangeFile);
void WriteIniExport(WindowInstance& instance, const std::string& exchangeFile);
// The text of IniIntegrationError, written as [Errors] ErrorMessage and ErrorCode into
// the exchange file; empty without an error.
std::string WriteIniIntegrationError(const std::string& exchangeFile);

}  // namespace vorn
