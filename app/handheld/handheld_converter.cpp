/*
 * Creates the two COM objects that handheld files are read and written with, keeps them for the
 * life of one HandheldConverter, and converts text between the model's encodings and the
 * converter's UTF-16. A failed creation does not throw: the constructor puts a sentence for the
 * user into Failure and leaves pointers null. The text functions build on one another, with UTF-8
 * as the form in the middle, so Windows-1252 text passes through UTF-8 in both directions.
 */
#include "app/handheld/handheld_converter.h"

#include <QString>

#include "platform/win/cp1252.h"

namespace vorn {

namespace {

constexpr const char* kRegister =
    "  To register it, run bin/vorn_regsvr lib/libpvfiles.so in the folder the program is "
    "installed in.";

// What the user is told when the converter cannot be made, in words, the way the
// installation registers it included.
std::string creationFailure(HRESULT result) {
  if (result == REGDB_E_CLASSNOTREG)
    return std::string("The handheld file converter is not registered for this user.") + kRegister;
  if (result == E_MODULE_NOT_FOUND)
    return std::string(
               "The library registered as the handheld file converter is missing or "
               "cannot be loaded.") +
           kRegister;
  if (result == E_PROC_NOT_FOUND)
    return std::string(
               "The library registered as the handheld file converter is no "
               "converter.") +
           kRegister;
  // The unsigned cast keeps a failure code, which is negative as an HRESULT, at its usual eight
  // hexadecimal digits: E_FAIL reads 80004005.
  return "The handheld file converter refused to start (error " +
         QString::number(static_cast<std::uint32_t>(result), 16).toUpper().toStdString() + ").";
}

}  // namespace

HandheldConverter::HandheldConverter() {
  void* object = nullptr;
  HRESULT result = CoCreateInstance(CLSID_PVNFileConvert, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IPVNFileConvert, &object);
  // The second object is only tried once the first exists. If the second fails, File is set while
  // Objects stays null, so a caller has to test both pointers or Failure.
  if (result == S_OK) {
    File = static_cast<IPVNFileConvert*>(object);
    object = nullptr;
    result =
        CoCreateInstance(CLSID_PVNObjConv, nullptr, CLSCTX_INPROC_SERVER, IID_IPVNObjConv, &object);
    if (result == S_OK) Objects = static_cast<IPVNObjConv*>(object);
  }
  if (result != S_OK) Failure = creationFailure(result);
}

HandheldConverter::~HandheldConverter() {
  // Either pointer may be null after a failed construction; each one that was obtained holds a
  // reference to give back.
  if (Objects) Objects->Release();
  if (File) File->Release();
}

std::u16string WidenText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

std::u16string WidenWindowsText(const std::string& text) {
  return WidenText(win::cp1252ToUtf8(text));
}

std::u16string FileNameText(const std::string& fileName) { return WidenText(fileName); }

namespace {

// A template because char16_t and std::uint16_t are distinct types, though both hold the same
// UTF-16 units.
template <typename Wide>
std::u16string counted(const Wide* text, std::size_t length) {
  std::u16string result;
  // The length is tested before the unit is read, so a fixed field filled to its end without a NUL
  // is not overrun.
  for (std::size_t i = 0; i < length && text[i] != 0; ++i)
    result.push_back(static_cast<char16_t>(text[i]));
  return result;
}

std::string utf8(const std::u16string& text) {
  return QString::fromStdU16String(text).toUtf8().toStdString();
}

}  // namespace

std::string NarrowText(const char16_t* text, std::size_t length) {
  return utf8(counted(text, length));
}
std::string NarrowText(const std::uint16_t* text, std::size_t length) {
  return utf8(counted(text, length));
}

std::string NarrowWindowsText(const std::uint16_t* text, std::size_t length) {
  return win::utf8ToCp1252(NarrowText(text, length));
}

}  // namespace vorn
