#pragma once
// The program's area code table turned into a flat list of handheld area
// definitions, and that list kept in the handheld's file "AreaDefines.dat". Both
// files lie in the program's folder.

#include "handheld/definitions/area_code_table_record.h"
#include "handheld/lists/counted_string.h"
#include "handheld/lists/cursor_list.h"
#include "handheld/records/field_records.h"

namespace pvfiles {

class AreaDefinitionStore {
 public:
  AreaDefinitionStore();
  AreaDefinitionStore(const AreaDefinitionStore&) = delete;
  AreaDefinitionStore& operator=(const AreaDefinitionStore&) = delete;
  ~AreaDefinitionStore();

  // A file that is missing, of another version or cut short leaves the list as it
  // was; the boxes show only when asked for.
  void LoadAreaDefines(bool showMessages);
  void SaveAreaDefines();
  // A table file that cannot be read whole leaves the table as it was.
  bool LoadAreaCodeTable();
  bool SaveAreaCodeTable();

  void ClearDefinitions();
  // A new list with copies of the blocks, owned by the caller.
  CursorList* CopyDefinitions() const;
  // The first entry, depth-first, whose code is exactly this one; only once
  // definitions have been built from the table.
  const AreaDefinitionRecord* FindCode(const char16_t* code) const;
  bool LoadCodeChildren(const char16_t* code);
  bool LoadTopLevel();
  bool LoadAllLevels();

  const CountedWideString& AreaDefineFileName() const { return areaDefineName_; }
  const CountedWideString& TableFileName() const { return tableName_; }
  CursorList& Definitions() { return definitions_; }
  AreaCodeTableRecord& Table() { return table_; }

 private:
  void AddDefinition(const AreaDefinitionRecord& record);
  void AddSubtree(const AreaDefinitionRecord& record);

  bool built_ = false;
  CountedWideString areaDefineName_;
  CountedWideString tableName_;
  CursorList definitions_;  // nodes own HandheldAreaDefinition blocks
  AreaCodeTableRecord table_;
};

}  // namespace pvfiles
