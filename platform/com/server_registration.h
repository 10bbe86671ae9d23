#pragma once
// What an in-process server writes under the classes root to make its classes
// creatable, and removes again: per class its two program identifiers and its key
// under "CLSID", and its type library's key. Threading models are recorded only.

#include <string>

#include "platform/com/com.h"

namespace com {

struct ClassRegistration {
  CLSID clsid;
  std::string description;               // every key's default value
  std::string progId;                    // "Library.Class.1"
  std::string versionIndependentProgId;  // "Library.Class"
  std::string threadingModel;            // empty: none recorded
  GUID typeLib;
};

// Writes the class's keys; its key under "CLSID" is replaced whole.
void registerClass(const ClassRegistration& registration, const std::string& serverPath);
// Removes the class's key under "CLSID" with everything below it and its program
// identifiers; "CLSID" itself stays.
void unregisterClass(const ClassRegistration& registration);

// "TypeLib\{...}\<version>" with the help string as its default value.
void registerTypeLib(const GUID& typeLib, const std::string& version,
                     const std::string& helpString);
// Removes the type library's version key, and its own key once no version is left.
void unregisterTypeLib(const GUID& typeLib, const std::string& version);

// The absolute path of the shared library that holds the address; empty when unknown.
std::string modulePath(const void* address);

}  // namespace com
