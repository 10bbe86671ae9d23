// A sketch page saved as a placeable, plain or enhanced metafile file.

#include "app/output/page_metafile_files.h"

#include <vector>

#include "app/model/advise.h"
#include "app/model/page_exports.h"
#include "app/output/export_target.h"
#include "platform/gdi/screen.h"
#include "platform/stream/streams.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// The page's picture measures its extents in thirteenths of a screen pixel.
constexpr LONG kPictureExtentFactor = 13;

TSketchPage* pageOrComplaint(SketchWindow& window, int pageNumber) {
  TSketchPage* page = SketchPageOf(window, pageNumber);
  if (!page) AdviseMessage("Page is nil.");
  return page;
}

}  // namespace

bool SavePageAsPlaceableWmf(SketchWindow& window, int pageNumber, const std::string& fileName) {
  if (!FileNameGiven(fileName)) return false;
  TSketchPage* page = SketchPageOf(window, pageNumber);
  return page && WritePagePlaceableWmf(*page, fileName);
}

bool SavePageAsWmf(SketchWindow& window, int pageNumber, const std::string& fileName) {
  if (!FileNameGiven(fileName)) return false;
  TSketchPage* page = pageOrComplaint(window, pageNumber);
  return page && WritePageWmf(*page, fileName);
}

bool SavePageAsEmf(SketchWindow& window, int pageNumber, const std::string& fileName) {
  if (!FileNameGiven(fileName)) return false;
  TSketchPage* page = pageOrComplaint(window, pageNumber);
  return page && WritePageEmf(*page, fileName);
}

// The picture starts zeroed, so a null hMF afterwards means no metafile was made; that handle, not
// the result of SaveAsMetafile, decides. The metafile belongs to this function and is deleted
// whether or not the file was written.
bool WritePagePlaceableWmf(TSketchPage& page, const std::string& fileName) {
  METAFILEPICT picture{};
  SaveAsMetafile(page, fileName, true, picture);
  if (!picture.hMF) return false;
  // Whole-number division turns the extents back into pixels: 10608 thirteenths are 816 pixels,
  // 8.5 inches at 96 dots per inch.
  const RECT box{0, 0, picture.xExt / kPictureExtentFactor, picture.yExt / kPictureExtentFactor};
  std::array<std::uint8_t, 22> header = gdi::placeableHeader(box, gdi::screenMetrics().dotsPerInch);
  // Computed once the other fields are filled, then stored low byte first in the last two bytes.
  const std::uint16_t checksum = PlaceableHeaderChecksum(header);
  header[20] = std::uint8_t(checksum);
  header[21] = std::uint8_t(checksum >> 8);
  const bool written = WritePlaceableMetafile(header, picture.hMF, fileName);
  DeleteMetaFile(picture.hMF);
  return written;
}

bool WritePageWmf(TSketchPage& page, const std::string& fileName) {
  METAFILEPICT picture{};
  const bool written = SaveAsMetafile(page, fileName, false, picture);
  // The handle is of no use here beyond the save, but it must be released even when the save
  // failed.
  if (picture.hMF) DeleteMetaFile(picture.hMF);
  return written;
}

bool WritePageEmf(TSketchPage& page, const std::string& fileName) {
  HENHMETAFILE closed = SaveAsScreenEnhMetafile(page, fileName);
  if (!closed) {
    // A failure with an empty text is returned as false without a message.
    if (const std::string failure = gdi::metafileFileFailure(); !failure.empty())
      AdviseMessage(failure);
    return false;
  }
  // This frees the handle only; an enhanced metafile stored on disk keeps its file.
  DeleteEnhMetaFile(closed);
  return true;
}

std::uint16_t PlaceableHeaderChecksum(const std::array<std::uint8_t, 22>& header) {
  std::uint16_t checksum = 0;
  // Stopping at byte 20 keeps the checksum's own two bytes out of the sum, so their contents do
  // not matter. The bytes D7 CD C6 9A make the words CDD7 and 9AC6, which together give 5711.
  for (std::size_t at = 0; at < 20; at += 2)
    checksum ^= std::uint16_t(header[at] | header[at + 1] << 8);
  return checksum;
}

bool WritePlaceableMetafile(const std::array<std::uint8_t, 22>& header, HMETAFILE metafile,
                            const std::string& fileName) {
  // With no buffer the call returns the size needed, and 0 means the metafile cannot be read. The
  // bits are then fetched straight behind the 22 header bytes, and a second count that differs is
  // treated as a failure too.
  const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  bytes.resize(header.size() + size);
  if (size > 0 && GetMetaFileBitsEx(metafile, size, bytes.data() + header.size()) == size) {
    try {
      vstream::saveAtomically(win::mapPath(fileName), bytes);
      return true;
    } catch (const std::exception&) {
      // reported below, as a metafile that cannot be read is
    }
  }
  AdviseMessage("Unable to write Aldus metafile.");
  return false;
}

}  // namespace vorn
