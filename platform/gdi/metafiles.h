#pragma once
// Metafiles: device contexts that record the drawing calls made on them as the records of
// a Windows metafile (WMF) or of an enhanced metafile (EMF), the finished metafiles, and
// the player that draws a Windows metafile's records onto any device context.
//
// File names are paths of this machine; a metafile written to a file reaches it whole
// or not at all. Texts reach the records as the Windows-1252 bytes they are drawn with.

#include "platform/win/types.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct HMETAFILE__;
using HMETAFILE = HMETAFILE__*;
struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;

// A Windows metafile with the mapping mode and extents to play it with.
struct METAFILEPICT {
  LONG mm;
  LONG xExt;
  LONG yExt;
  HMETAFILE hMF;
};

// A metafile device context recording in memory (file null) or for a file, which is
// written when the metafile is closed; null when the file cannot be created. Figures
// whose point counts, and texts whose lengths, do not fit the records' 16 bits are left
// out, as are clip regions of more rectangles than a record can count, and coordinates
// beyond 16 bits are cut to the nearest they can hold.
HDC CreateMetaFileA(LPCSTR file);
// Ends the recording: the context is deleted and the metafile returned; null when the
// context is not a metafile context or its file could not be written.
HMETAFILE CloseMetaFile(HDC dc);
BOOL DeleteMetaFile(HMETAFILE metafile);

// The metafile's bytes (header and records): with a null buffer the size they need,
// otherwise the size copied; 0 when the buffer is too small.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* buffer);
// A metafile from bytes that begin with a Windows metafile header; null for others and for
// an odd count of bytes. The header's size is set to the count of bytes given.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
// A metafile read from a file of its bytes; null when it cannot be read or is none.
HMETAFILE GetMetaFileA(LPCSTR file);
// A copy in memory (file null) or written to the file; null on failure.
HMETAFILE CopyMetaFileA(HMETAFILE metafile, LPCSTR file);

// Draws the records onto the context, which keeps the state the records leave it in;
// the pens, brushes, fonts and regions the records make are deleted afterwards and the
// context's own selected again. Records that cannot be played (unknown, escapes, parameters cut
// short, objects that do not exist) are passed over by their size. FALSE when a record's
// size is below its header or runs past the end of the bits: playing stops there (see
// gdi::playMetafile for where and why).
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);

// An enhanced-metafile context, measured like `reference` (the screen when null). The
// frame is the picture's size in hundredths of a millimetre (taken from what is drawn when
// null). The description is the text up to its first zero; the file is created at once
// (null when it cannot be) and written when the metafile is closed.
HDC CreateEnhMetaFileA(HDC reference, LPCSTR file, const RECT* frame, LPCSTR description);
HENHMETAFILE CloseEnhMetaFile(HDC dc);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer);

namespace gdi {

// A record passed over: where it starts and why it could not be played.
struct SkippedRecord {
  std::size_t offset;
  std::string problem;
};

// How far playing a Windows metafile's bytes got: `complete` when it reached the closing
// record; otherwise `offset` is where the record that stopped it starts and `problem`
// says what was wrong with it.
struct MetafilePlayback {
  bool complete;
  std::size_t offset;
  std::string problem;
  std::vector<SkippedRecord> skipped;
};
MetafilePlayback playMetafile(HDC dc, std::span<const std::uint8_t> bits);

// The 22 bytes that precede a Windows metafile in a placeable metafile file: the key, the
// bounding box in metafile units, the units per inch and the checksum of the ten words
// before it. Values beyond 16 bits are cut to the nearest they can hold.
std::array<std::uint8_t, 22> placeableHeader(const RECT& box, int unitsPerInch);

// Why the last metafile file this thread could not create or write failed, with the
// system's reason; empty when it names none.
std::string metafileFileFailure();

}  // namespace gdi
