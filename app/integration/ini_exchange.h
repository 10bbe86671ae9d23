#pragma once
// The INI exchange file of a forms program that starts the program with one: the
// subject it puts into the sketch it names, and the answer written back when the user
// saves and closes that sketch (subject, comments, every area's values and a picture
// of every page).

#include <string>

namespace vorn {

struct WindowInstance;

// The exchange files of one run, with what the partner asked of the answer.
class IniExchange {
 public:
  // Marks the sketch as opened through the exchange file and copies the nine subject
  // keys of [ImportData] into its subject, each cut to its field's width.
  void ReadIniImportSubject(WindowInstance& instance, const std::string& exchangeFile);
  void WriteIniExport(WindowInstance& instance, const std::string& exchangeFile) const;
  void DeleteIniFileIfAsked(const std::string& exchangeFile) const;

  // [ImportData] DeleteScriptFile of the exchange file read last: the answer replaces
  // the whole file instead of joining the partner's sections.
  bool DeleteScriptFile() const { return deleteScriptFile_; }

 private:
  bool deleteScriptFile_ = false;
};

}  // namespace vorn
