/*
 * Creates the converter's two COM objects and converts text between the program's 8-bit strings
 * and the converter's 16-bit ones. The class holds one reference to each object for its lifetime,
 * while the text functions keep no state.
 */
#include "app/integration/handheld_converter.h"

#include <QString>

namespace vorn {

// Each object is requested on its own, so one may be null while the other exists; test both before
// use.
HandheldConverter::HandheldConverter() {
  void* object = nullptr;
  if (CoCreateInstance(CLSID_PVNFileConvert, nullptr, CLSCTX_INPROC_SERVER, IID_IPVNFileConvert,
                       &object) == S_OK)
    File = static_cast<IPVNFileConvert*>(object);
  object = nullptr;
  if (CoCreateInstance(CLSID_PVNObjConv, nullptr, CLSCTX_INPROC_SERVER, IID_IPVNObjConv, &object) ==
      S_OK)
    Objects = static_cast<IPVNObjConv*>(object);
}

HandheldConverter::~HandheldConverter() {
  if (Objects) Objects->Release();
  if (File) File->Release();
}

std::u16string WidenText(const std::string& text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (char c : text) wide.push_back(static_cast<unsigned char>(c));
  return wide;
}

// Decodes UTF-8, unlike WidenText: a two-byte letter becomes one character here and two there.
std::u16string FileNameText(const std::string& fileName) {
  return QString::fromStdString(fileName).toStdU16String();
}

namespace {

// Keeps the low byte only, so 0x0141 becomes 0x41.
template <typename Wide>
std::string narrow(const Wide* text, std::size_t length) {
  std::string result;
  for (std::size_t i = 0; i < length && text[i] != 0; ++i)
    result.push_back(static_cast<char>(text[i] & 0xFF));
  return result;
}

}  // namespace

std::string NarrowText(const char16_t* text, std::size_t length) { return narrow(text, length); }
std::string NarrowText(const std::uint16_t* text, std::size_t length) {
  return narrow(text, length);
}

}  // namespace vorn
