// Playing a Windows metafile: each record becomes the call it was made from, on the
// player's context. Nothing is read beyond a record's own size, nor beyond the bytes.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafiles.h"
#include "platform/gdi/object_kinds.h"
#include "platform/gdi/wmf_region.h"
#include "platform/gdi/wmf_records.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>

using namespace gdi;

namespace {

// The parameters of one record as 16-bit words.
class Parameters {
 public:
  // A view only: the metafile's bytes must outlive it.
  explicit Parameters(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // An odd last byte is not counted as a word, though bytesFrom() still includes it.
  std::size_t words() const { return bytes_.size() / 2; }
  bool has(std::size_t count) const { return count <= words(); }
  // Does not check the index; callers ask has() first for the highest word they read.
  std::uint16_t word(std::size_t i) const { return read16(&bytes_[2 * i]); }
  // Sign-extends, so that the word 0xFFFF reads as -1.
  int value(std::size_t i) const { return std::int16_t(word(i)); }
  // The low word comes first: the words 0x5678, 0x1234 give 0x12345678. Both must be there.
  std::uint32_t dword(std::size_t i) const { return word(i) | std::uint32_t(word(i + 1)) << 16; }
  std::span<const std::uint8_t> bytesFrom(std::size_t word) const {
    return bytes_.subspan(2 * word);
  }
  // `count` points from word `first` on; the caller has checked that they are there.
  std::vector<POINT> points(std::size_t first, std::size_t count) const {
    std::vector<POINT> result(count);
    for (std::size_t i = 0; i < count; ++i)
      result[i] = {value(first + 2 * i), value(first + 2 * i + 1)};
    return result;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// Why a record cannot be played; empty when it can.
using Problem = std::optional<std::string>;

Problem tooShort() { return "its parameters are cut short"; }

// Plays the records of one metafile on one context. It owns the objects the records make from
// their creation until a record or the destructor deletes them, so one Player serves exactly one
// playback.
class Player {
 public:
  // The table starts with every entry null, which means free. The context must exist, since the
  // look-up below is used without a test; playMetafile() checks that before it makes a Player.
  Player(HDC dc, std::size_t tableSize) : dc_(dc), objects_(tableSize) {
    const DcState& state = lookup<DeviceContext>(dc)->state();
    original_ = {handleOf<HGDIOBJ>(*state.pen), handleOf<HGDIOBJ>(*state.brush),
                 handleOf<HGDIOBJ>(*state.font)};
  }

  // Selects the context's own objects again and deletes the ones the records made.
  ~Player() {
    // This goes first: DeleteObject fails for an object that is still selected, so the records'
    // own pens, brushes and fonts have to leave the context before the loops below can delete
    // them.
    for (HGDIOBJ object : original_) SelectObject(dc_, object);
    for (HGDIOBJ object : objects_)
      if (object) DeleteObject(object);
    for (HGDIOBJ object : undeleted_) DeleteObject(object);
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  Problem play(std::uint16_t function, const Parameters& p);

 private:
  // Here and in the helpers below the call's own result is dropped: a Problem tells of a record
  // that could not be read, not of a call that failed.
  Problem oneValue(const Parameters& p, auto call) {
    if (!p.has(1)) return tooShort();
    call(dc_, p.value(0));
    return std::nullopt;
  }
  Problem colour(const Parameters& p, auto call) {
    if (!p.has(2)) return tooShort();
    call(dc_, p.dword(0));
    return std::nullopt;
  }
  // Records of a point (y, x).
  Problem point(const Parameters& p, auto call) {
    if (!p.has(2)) return tooShort();
    // The null stands for the previous point or extent, which these calls can hand back and nobody
    // here needs.
    call(dc_, p.value(1), p.value(0), nullptr);
    return std::nullopt;
  }
  // Records of a box (bottom, right, top, left).
  Problem box(const Parameters& p, auto call) {
    if (!p.has(4)) return tooShort();
    // A record keeps its parameters in the reverse order of the call: the words 40, 30, 20, 10
    // become the box with left 10, top 20, right 30 and bottom 40.
    call(dc_, p.value(3), p.value(2), p.value(1), p.value(0));
    return std::nullopt;
  }
  Problem arc(const Parameters& p, auto call) {
    if (!p.has(8)) return tooShort();
    // Reversed like a box: the last four words are the bounding box, the first four the two points
    // that bound the arc.
    call(dc_, p.value(7), p.value(6), p.value(5), p.value(4), p.value(3), p.value(2), p.value(1),
         p.value(0));
    return std::nullopt;
  }
  Problem poly(const Parameters& p, BOOL (*call)(HDC, const POINT*, int));
  Problem polyPolygon(const Parameters& p);
  Problem restore(const Parameters& p);
  Problem create(HGDIOBJ object);
  Problem createPen(const Parameters& p);
  Problem createBrush(const Parameters& p);
  Problem createFont(const Parameters& p);
  Problem createRegion(const Parameters& p);
  // What the record does with the object its first parameter names.
  enum class Use { Select, SelectClip, Delete };
  Problem useObject(const Parameters& p, Use use);
  Problem textOut(const Parameters& p);
  Problem extTextOut(const Parameters& p);
  Problem stretchDib(const Parameters& p);

  HDC dc_;
  std::vector<HGDIOBJ> objects_;    // the metafile's object table
  std::vector<HGDIOBJ> undeleted_;  // deleted by the records while the context held them
  std::array<HGDIOBJ, 3> original_;
  int saved_ = 0;  // states the records have saved and not restored
};

// Picks the reader that fits the record's parameter layout. An empty answer means the record was
// dealt with; a text tells why it was passed over, and playing goes on after it either way.
Problem Player::play(std::uint16_t function, const Parameters& p) {
  switch (function) {
    case wmf::SETBKMODE: return oneValue(p, SetBkMode);
    case wmf::SETMAPMODE: return oneValue(p, SetMapMode);
    case wmf::SETROP2: return oneValue(p, SetROP2);
    case wmf::SETPOLYFILLMODE: return oneValue(p, SetPolyFillMode);
    case wmf::SETSTRETCHBLTMODE: return oneValue(p, SetStretchBltMode);
    case wmf::SETTEXTALIGN:
      // The cast through 16 bits undoes the sign extension of value(): the word 0x8000 arrives as
      // -32768 and must become 0x8000, not 0xFFFF8000.
      return oneValue(p, [](HDC dc, int align) { SetTextAlign(dc, UINT(std::uint16_t(align))); });
    case wmf::SETBKCOLOR: return colour(p, SetBkColor);
    case wmf::SETTEXTCOLOR: return colour(p, SetTextColor);
    case wmf::SETWINDOWORG: return point(p, SetWindowOrgEx);
    case wmf::SETWINDOWEXT: return point(p, SetWindowExtEx);
    case wmf::SETVIEWPORTORG: return point(p, SetViewportOrgEx);
    case wmf::SETVIEWPORTEXT: return point(p, SetViewportExtEx);
    case wmf::MOVETO: return point(p, MoveToEx);
    // LineTo has no previous point to return, so the lambda swallows the null that point() passes.
    case wmf::LINETO: return point(p, [](HDC dc, int x, int y, void*) { LineTo(dc, x, y); });
    case wmf::INTERSECTCLIPRECT: return box(p, IntersectClipRect);
    case wmf::RECTANGLE: return box(p, Rectangle);
    case wmf::ELLIPSE: return box(p, Ellipse);
    case wmf::ARC: return arc(p, Arc);
    case wmf::CHORD: return arc(p, Chord);
    case wmf::PIE: return arc(p, Pie);
    case wmf::POLYLINE: return poly(p, Polyline);
    case wmf::POLYGON: return poly(p, Polygon);
    case wmf::POLYPOLYGON: return polyPolygon(p);
    case wmf::PATBLT:
      if (!p.has(6)) return tooShort();
      // Words 0 and 1 are the raster operation; height, width, y and x follow.
      PatBlt(dc_, p.value(5), p.value(4), p.value(3), p.value(2), p.dword(0));
      return std::nullopt;
    case wmf::SETPIXEL:
      if (!p.has(4)) return tooShort();
      SetPixel(dc_, p.value(3), p.value(2), p.dword(0));
      return std::nullopt;
    case wmf::SAVEDC:
      // Counted only when the save succeeded, because restore() relies on the count to stay within
      // the metafile's own states.
      if (SaveDC(dc_)) ++saved_;
      return std::nullopt;
    case wmf::RESTOREDC: return restore(p);
    case wmf::CREATEPENINDIRECT: return createPen(p);
    case wmf::CREATEBRUSHINDIRECT: return createBrush(p);
    case wmf::CREATEFONTINDIRECT: return createFont(p);
    case wmf::CREATEREGION: return createRegion(p);
    case wmf::SELECTOBJECT: return useObject(p, Use::Select);
    case wmf::SELECTCLIPREGION: return useObject(p, Use::SelectClip);
    case wmf::DELETEOBJECT: return useObject(p, Use::Delete);
    case wmf::TEXTOUT: return textOut(p);
    case wmf::EXTTEXTOUT: return extTextOut(p);
    case wmf::STRETCHDIB: return stretchDib(p);
    // Answers no problem, so an escape does not show up among the skipped records.
    case wmf::ESCAPE: return std::nullopt;  // device-specific data, nothing to draw
    default: {
      // The text needs 22 characters at most with its closing zero, as the function has no more
      // than four hex digits.
      char text[40];
      std::snprintf(text, sizeof text, "unknown record 0x%04X", unsigned(function));
      return text;
    }
  }
}

Problem Player::poly(const Parameters& p, BOOL (*call)(HDC, const POINT*, int)) {
  if (!p.has(1)) return tooShort();
  // Read as signed, so a record holds at most 32767 points. A negative count is refused before the
  // conversion to size_t, which would make it a huge one.
  const int count = p.value(0);
  if (count < 0) return "a negative point count";
  // One word for the count and two for a point: 3 points need 7 words.
  if (!p.has(1 + 2 * std::size_t(count))) return tooShort();
  const std::vector<POINT> points = p.points(1, std::size_t(count));
  call(dc_, points.data(), count);
  return std::nullopt;
}

Problem Player::polyPolygon(const Parameters& p) {
  if (!p.has(1)) return tooShort();
  // Unlike the count in poly(), this one and the counts of points are unsigned.
  const std::size_t polygons = p.word(0);
  if (!p.has(1 + polygons)) return tooShort();
  std::vector<int> counts(polygons);
  for (std::size_t i = 0; i < polygons; ++i) counts[i] = p.word(1 + i);
  // Summed as size_t, since many counts of up to 65535 can exceed an int.
  const std::size_t total = std::accumulate(counts.begin(), counts.end(), std::size_t(0));
  // All counts come before all points: polygons of 3 and 4 points need 1 + 2 + 14 = 17 words.
  // Checking this before the points are copied also keeps a false count from asking for more
  // memory than the record could fill.
  if (!p.has(1 + polygons + 2 * total)) return tooShort();
  const std::vector<POINT> points = p.points(1 + polygons, total);
  PolyPolygon(dc_, points.data(), counts.data(), int(polygons));
  return std::nullopt;
}

// Only states the records saved themselves are restored, so that a metafile never
// takes back what the caller had saved.
Problem Player::restore(const Parameters& p) {
  if (!p.has(1)) return tooShort();
  const int saved = p.value(0);
  // A negative number already counts back from the latest save; a positive one names a state,
  // numbered from 1 within the metafile. With three states saved, 2 becomes 2 - 3 - 1 = -2, which
  // leaves one saved. Zero becomes -4 and is refused below, as is 4, which becomes 0.
  const int count = saved < 0 ? saved : saved - saved_ - 1;
  if (count >= 0 || -count > saved_) return "restores a state the metafile did not save";
  // The count is negative, so adding it lowers the number of saved states; a failed restore leaves
  // that number alone.
  if (RestoreDC(dc_, count)) saved_ += count;
  return std::nullopt;
}

// Puts a new object into the lowest free entry of the table.
Problem Player::create(HGDIOBJ object) {
  // Takes over the object: it ends up in the table or is deleted here. A null handle comes from a
  // creating call that failed.
  if (!object) return "the object cannot be made";
  // Later records name objects by index alone, so the choice of the lowest free entry has to match
  // the one made in recording.
  auto free = std::ranges::find(objects_, nullptr);
  if (free == objects_.end()) {
    // Nothing else holds the handle yet, so the destructor would not find it.
    DeleteObject(object);
    return "the object table is full";
  }
  *free = object;
  return std::nullopt;
}

Problem Player::createPen(const Parameters& p) {
  // The words are the style, the width, an unused y and two for the colour.
  if (!p.has(5)) return tooShort();
  // Inside-frame pens (6) and styles beyond this layer's draw as solid pens.
  const int style = p.word(0) & 0x0F;
  return create(CreatePen(style <= PS_NULL ? style : PS_SOLID, p.value(1), p.dword(3)));
}

Problem Player::createBrush(const Parameters& p) {
  if (!p.has(4)) return tooShort();
  const COLORREF color = p.dword(1);
  switch (p.word(0)) {
    case BS_SOLID: return create(CreateSolidBrush(color));
    // A stock object may sit in the table like the others, because deleting it does nothing.
    case BS_NULL: return create(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return create(CreateHatchBrush(p.word(3), color));
    default: return "a brush style that is not supported";
  }
}

Problem Player::createFont(const Parameters& p) {
  // The face name takes whatever follows, from byte 18 on, and may be missing altogether.
  constexpr std::size_t kFixedWords = 9;  // five values and eight bytes
  if (!p.has(kFixedWords)) return tooShort();
  LOGFONTA font{};
  font.lfHeight = p.value(0);
  font.lfWidth = p.value(1);
  font.lfEscapement = p.value(2);
  font.lfOrientation = p.value(3);
  font.lfWeight = p.value(4);
  const std::span<const std::uint8_t> bytes = p.bytesFrom(5);
  font.lfItalic = bytes[0];
  font.lfUnderline = bytes[1];
  font.lfStrikeOut = bytes[2];
  font.lfCharSet = bytes[3];
  font.lfOutPrecision = bytes[4];
  font.lfClipPrecision = bytes[5];
  font.lfQuality = bytes[6];
  font.lfPitchAndFamily = bytes[7];
  const std::span<const std::uint8_t> face = bytes.subspan(8);
  // Copies at most 31 bytes into a structure filled with zeros, so the name ends in a zero even
  // when the record's does not.
  std::memcpy(font.lfFaceName, face.data(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
  return create(CreateFontIndirectA(&font));
}

Problem Player::createRegion(const Parameters& p) {
  std::optional<QRegion> region = wmf::decodeRegion(p.bytesFrom(0));
  if (!region) return "its region is not one or is cut short";
  // When the handle table is full the handle is null, which create() reports.
  return create(registerAs<HGDIOBJ>(std::make_shared<Region>(std::move(*region))));
}

Problem Player::useObject(const Parameters& p, Use use) {
  if (!p.has(1)) return tooShort();
  const std::size_t index = p.word(0);
  // An index can lie within the table and still name nothing: its entry was never filled or has
  // been deleted.
  if (index >= objects_.size() || !objects_[index]) return "names an object that does not exist";
  HGDIOBJ object = objects_[index];
  switch (use) {
    case Use::Select: SelectObject(dc_, object); break;
    case Use::SelectClip:
      // The table holds objects of several kinds and the cast checks nothing; a pen named here is
      // found out by the ERROR answer.
      if (SelectClipRgn(dc_, static_cast<HRGN>(object)) == ERROR) return "names no region";
      break;
    case Use::Delete:
      // Deleting fails while the object is selected. Its entry is freed all the same, so that the
      // next object made gets the index the records expect, and the handle waits in undeleted_ for
      // the destructor.
      if (!DeleteObject(object)) undeleted_.push_back(object);
      objects_[index] = nullptr;
      break;
  }
  return std::nullopt;
}

Problem Player::textOut(const Parameters& p) {
  if (!p.has(1)) return tooShort();
  const std::size_t length = p.word(0);
  // Text is padded to whole words: 5 characters take 3 words, which puts y in word 4 and x in word
  // 5, so the record needs 6 words.
  const std::size_t textWords = (length + 1) / 2;
  if (!p.has(1 + textWords + 2)) return tooShort();
  const auto text = reinterpret_cast<const char*>(p.bytesFrom(1).data());
  TextOutA(dc_, p.value(2 + textWords), p.value(1 + textWords), text, int(length));
  return std::nullopt;
}

Problem Player::extTextOut(const Parameters& p) {
  if (!p.has(4)) return tooShort();
  const std::size_t length = p.word(2);
  const UINT options = p.word(3);
  std::size_t next = 4;
  std::optional<RECT> rect;
  // The rectangle is in the record only when one of these options asks for it, and it moves the
  // text along by four words. It is stored left, top, right, bottom, not reversed as in box().
  if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
    if (!p.has(next + 4)) return tooShort();
    rect = RECT{p.value(next), p.value(next + 1), p.value(next + 2), p.value(next + 3)};
    next += 4;
  }
  const std::size_t textWords = (length + 1) / 2;
  if (!p.has(next + textWords)) return tooShort();
  const auto text = reinterpret_cast<const char*>(p.bytesFrom(next).data());
  next += textWords;
  // The advances are there when the record has room for them.
  std::vector<int> advances;
  // With 5 characters and no rectangle the text fills words 4 to 6, and the advances are read only
  // if the record has 12 words. Otherwise the call gets null in their place.
  if (p.has(next + length))
    for (std::size_t i = 0; i < length; ++i) advances.push_back(p.value(next + i));
  ExtTextOutA(dc_, p.value(1), p.value(0), options, rect ? &*rect : nullptr, text, UINT(length),
              advances.empty() ? nullptr : advances.data());
  return std::nullopt;
}

Problem Player::stretchDib(const Parameters& p) {
  // The raster operation (two words), the colour usage, then source height, width, y and x, and
  // the same four for the destination; the DIB follows.
  constexpr std::size_t kFixedWords = 11;
  if (!p.has(kFixedWords)) return tooShort();
  // A copy, so that the DIB is read from aligned memory of its own.
  const std::span<const std::uint8_t> bytes = p.bytesFrom(kFixedWords);
  const std::vector<std::uint8_t> dib(bytes.begin(), bytes.end());
  std::optional<DibFormat> format = readDibFormat(dib.data(), dib.size());
  // The pixels start at tableEnd and must be there in full, since the call below gets a bare
  // pointer without a length.
  if (!format || dib.size() - format->tableEnd < format->imageSize)
    return "its bitmap is not one or is cut short";
  // The source is taken from the record's own bitmap: one larger than that would have a
  // recording context copy pixels that are not there.
  const std::int64_t sourceWidth = p.value(4), sourceHeight = p.value(3);
  if (std::abs(sourceWidth) > format->width || std::abs(sourceHeight) > format->height)
    return "its source is larger than its bitmap";
  StretchDIBits(dc_, p.value(10), p.value(9), p.value(8), p.value(7), p.value(6), p.value(5),
                p.value(4), p.value(3), dib.data() + format->tableEnd,
                reinterpret_cast<const BITMAPINFO*>(dib.data()), p.word(2), p.dword(0));
  return std::nullopt;
}

}  // namespace

namespace gdi {

MetafilePlayback playMetafile(HDC dc, std::span<const std::uint8_t> bits) {
  return vorn::guarded(
      MetafilePlayback{false, 0, "the metafile cannot be played", {}}, [&]() -> MetafilePlayback {
        // Both checks must come before the Player is made: its constructor uses the context
        // unasked, and its table size is read from inside the header.
        if (!lookup<DeviceContext>(dc)) return {false, 0, "no device context to play on", {}};
        if (!wmf::hasHeader(bits)) return {false, 0, "no Windows metafile header", {}};
        // Byte 10 of the header holds the number of objects the metafile needs at once.
        Player player(dc, read16(&bits[10]));
        MetafilePlayback playback{false, wmf::kHeaderBytes, "", {}};
        wmf::RecordWalk walk(bits);
        // Ends without a record when the walk cannot go on; its offset and problem then tell where
        // and why.
        while (const std::optional<wmf::Record> record = walk.next()) {
          playback.offset = record->offset;
          // The closing record ends playing even if bytes follow it. On this return, as on the
          // other, the Player's destructor puts the context's objects back.
          if (record->function == wmf::EOF_RECORD) {
            playback.complete = true;
            return playback;
          }
          // As Windows does, a record that cannot be played is passed over by its size.
          if (Problem problem = player.play(record->function, Parameters(record->parameters)))
            playback.skipped.push_back({record->offset, std::move(*problem)});
        }
        playback.offset = walk.offset();
        playback.problem = walk.problem();
        return playback;
      });
}

}  // namespace gdi
