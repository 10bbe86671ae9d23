#pragma once
// The main window's two built-in area definitions: free-form lines ("FF") and
// windows ("WIN"). They are not in the area code table and cannot be edited.

namespace vorn {

// Makes both and hands them to the area code lookups; freed again by the second.
void CreateFixedAreaTypes();
void FreeFixedAreaTypes();

}  // namespace vorn
