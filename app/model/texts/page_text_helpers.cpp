/*
 * Supplies the picture file paths for pages, fixed-width and shortened text, single fields cut
 * from comma-separated lines, and text measurement that also works for metafile contexts. The
 * helpers share no state and can be called in any order.
 */
#include "app/model/page_text_helpers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/model/number_text.h"
#include "platform/settings/locations.h"

namespace vorn {
namespace {

// Failures to create the folder or set its permissions are swallowed through the error code, so a
// returned path does not prove that the folder exists.
std::string pagePictureName(std::int32_t pageNo, const char* extension) {
  const std::filesystem::path folder = settings::cacheFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  return (folder / ("page" + std::to_string(pageNo) + extension)).string();
}

}  // namespace

bool IsMetafileDC(HDC dc) {
  const DWORD type = GetObjectType(dc);
  return type == OBJ_METADC || type == OBJ_ENHMETADC;
}

// Pads on the left only; a number wider than the width is returned whole.
std::string FixedText(double value, int width, int decimals) {
  std::string text = FormatFixed(value, decimals);
  if (std::ssize(text) < width) text.insert(0, std::size_t(width) - text.size(), ' ');
  return text;
}

std::string WmfFileName(std::int32_t pageNo) { return pagePictureName(pageNo, ".wmf"); }
std::string BmpFileName(std::int32_t pageNo) { return pagePictureName(pageNo, ".bmp"); }

// A trailing star is set aside and not counted, so the result can be one longer than n: "ABCDEFG*"
// with n 5 gives "ABCD>*". An n of 0 means no limit.
std::string ShortenText(std::size_t n, std::string text) {
  const bool starred = !text.empty() && text.back() == '*';
  if (starred) text.pop_back();
  if (n > 0 && text.size() > n) {
    text.resize(n - 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text += '>';
  }
  if (starred) text += '*';
  return text;
}

// The index counts from 0, and quotes get no special treatment. A missing field yields an empty
// string, but an empty source leaves dest untouched. Longer fields are cut to leave room for the
// terminator.
void GetCsvField(std::string_view source, std::span<char> dest, char stop, std::uint8_t index) {
  if (source.empty() || dest.empty()) return;
  std::size_t start = 0;
  for (int commas = 0; commas < index; ++commas) {
    const std::size_t comma = source.find(',', start);
    if (comma == std::string_view::npos) {
      dest[0] = '\0';
      return;
    }
    start = comma + 1;
  }
  std::string_view field = source.substr(start);
  field = field.substr(0, std::min(field.find(stop), dest.size() - 1));
  field.copy(dest.data(), field.size());
  dest[field.size()] = '\0';
}

void PrinterTextExtent(HDC dc, std::int16_t length, HFONT font, SIZE& size, std::string_view text) {
  size = {0, 0};
  // A length of zero or less measures the whole text.
  const int count = length > 0 ? std::min<int>(length, int(text.size())) : int(text.size());
  if (!IsMetafileDC(dc)) {
    GetTextExtentPoint32A(dc, text.data(), count, &size);
    return;
  }
  HDC screen = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  GetTextExtentPoint32A(screen, text.data(), count, &size);
  SelectObject(screen, previous);
  DeleteDC(screen);
  // Enlarges the screen measurement, so 85 becomes 100; direct measurements above are not scaled.
  size.cx = LONG(std::lround(size.cx / 0.85));
  size.cy = LONG(std::lround(size.cy / 0.85));
}

}  // namespace vorn
