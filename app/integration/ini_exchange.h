#pragma once
// The INI exchange file of a forms program that starts the program with one: the
// subject it puts into the sketch it names, and the answer written back when the user
// saves and closes that sketch (subject, comments, every area's values and a picture
// of every page).

#include <string>

namespace vorn {

struct WindowInstance;

// [ImportData] DeleteScriptFile of the exchange file read last: the answer replaces the
// whole file instead of joining the partner's sections.
extern bool DeleteScriptFile;

// Marks the sketch as opened through the exchange file and copies the nine subject
// keys of [ImportData] into its subject, each cut to its field's width.
void ReadIniImportSubject(WindowInstance& instance, const std::string& exchangeFile);
void WriteIniExport(WindowInstance& instance, const std::string& exchangeFile);
void DeleteIniFileIfAsked(const std::string& exchangeFile);

}  // namespace vorn
