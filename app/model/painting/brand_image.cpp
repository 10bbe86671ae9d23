// The brand stamp of exported page pictures, and a device bitmap saved as a picture file.

#include <cstring>
#include <string>
#include <vector>

#include "app/model/page_exports.h"
#include "platform/picture/picture_files.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// Windows-1252, as the font draws it.
constexpr const char* kBrandLine = "Sketch by Vornay Windows\x99";
// Used both as the font's cell height and as the distance of the text from the bottom edge, so the
// line ends flush with it: in a picture 100 high the text starts at 100 - 12 = 88.
constexpr int kBrandHeight = 12;

// The writer's reason in the box of the step that failed: holding the picture in memory,
// reading the bitmap, or writing the file.
void reportPictureFailure(int result, const std::string& reason) {
  struct Box {
    const char* text;
    const char* caption;
  };
  const Box box =
      result == picture::kNoMemory     ? Box{"Error Allocating Bitmap: ", "L_AllocateBitmap Error"}
      : result == picture::kNotABitmap ? Box{"Error Converting Bitmap: ", "L_ConvertFromDIB Error"}
                                       : Box{"Error saving graphics file: ", "L_SaveBitmap Error"};
  MessageBoxA(nullptr, (box.text + reason).c_str(), box.caption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void BrandImageDC(HDC dc, int width, int height) {
  try {
    LOGFONTA face{};
    face.lfHeight = kBrandHeight;
    std::strcpy(face.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&face);
    if (!font || GetObjectType(font) != OBJ_FONT) return;
    HGDIOBJ previous = SelectObject(dc, font);
    // Stamps only when a font was really replaced, so that there is one to put back below.
    if (previous && GetObjectType(previous) == OBJ_FONT) {
      const RECT all{0, 0, width, height};
      // The fill covers the whole picture, so the stamp has to come before the page is drawn;
      // afterwards it would wipe the page out.
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      const int mode = SetBkMode(dc, TRANSPARENT);
      TextOutA(dc, 5, height - kBrandHeight, kBrandLine, static_cast<int>(std::strlen(kBrandLine)));
      SetBkMode(dc, mode);
      SelectObject(dc, previous);
    }
    // The old font is selected back first, because GDI does not delete a font that a context still
    // holds.
    DeleteObject(font);
  } catch (const std::exception&) {
    MessageBoxA(nullptr, "Image branding failed.", "Dezir BrandImageDC", MB_OK | MB_ICONERROR);
  }
}

bool SaveDibAsImageFile(HBITMAP bitmap, const std::string& fileName, int format, int bitsPerPixel,
                        int qualityFactor) {
  if (!bitmap) return false;
  HDC screen = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  std::vector<std::uint8_t> bits;
  // With no buffer and a zero bit count this call only fills in the header, which gives the size
  // for the buffer below.
  bool read = GetDIBits(screen, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) != 0;
  if (read) {
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Bitmap rows are padded to four bytes: a width of 5 needs 15 bytes and takes (15 + 3) / 4 * 4
    // = 16.
    const int stride = (info.bmiHeader.biWidth * 3 + 3) / 4 * 4;
    // A negative height marks a top-down bitmap, so the number of rows is its magnitude.
    const int lines = std::abs(info.bmiHeader.biHeight);
    bits.resize(static_cast<std::size_t>(stride) * lines);
    read = GetDIBits(screen, bitmap, 0, lines, bits.data(), &info, DIB_RGB_COLORS) != 0;
  }
  DeleteDC(screen);
  // Stands when the bitmap cannot be read, so that path returns false too.
  int result = picture::kNotWritten;
  if (!read) {
    MessageBoxA(nullptr, "Error getting DIB.", "Get Error", MB_OK | MB_ICONINFORMATION);
  } else {
    std::string reason;
    result = picture::writePicture(&info, bits.data(), win::mapPath(fileName), format, bitsPerPixel,
                                   qualityFactor, &reason);
    if (result != picture::kWritten) reportPictureFailure(result, reason);
  }
  // Reached after a failed read or write as well: past the null check the bitmap is gone, and the
  // caller must not use it again.
  DeleteObject(bitmap);
  return result == picture::kWritten;
}

}  // namespace vorn
