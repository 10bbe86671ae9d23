#pragma once
// Whole area definitions between an entry of the program's table and the handheld's
// 448-byte definition.

#include "handheld/definitions/area_definition_record.h"
#include "handheld/records/field_records.h"

namespace pvfiles {

// Overlays the handheld definition onto the record; an empty handheld code keeps the
// record's code.
void ToVRN4WinDefinition(const HandheldAreaDefinition& handheld, AreaDefinitionRecord& record);
// A handheld definition built from the record alone.
HandheldAreaDefinition ToPVNDefinition(const AreaDefinitionRecord& record);

// Windows-1252 texts widened and narrowed character by character.
std::u16string WidenText(std::string_view text);
std::string NarrowText(std::u16string_view text);

}  // namespace pvfiles
