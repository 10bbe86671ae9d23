#pragma once
// The main window's two built-in area definitions: free-form lines ("FF") and
// windows ("WIN"). They are not in the categories of the area code table and cannot be
// edited.

namespace vorn {

class TDDAList;

// Makes both and hands them to the table, whose code lookups return them.
void CreateFixedAreaTypes(TDDAList& table);

}  // namespace vorn
