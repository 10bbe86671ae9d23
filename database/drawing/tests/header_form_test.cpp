// The header's file form: every system variable at its offset, with its
// default in a new header, and each field landing at its own place.

#include "database/kvdata.h"
#include "database/drawing/record_forms.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The kind decides how a field is filled and compared. Int and Unsigned take four bytes and differ
// only in sign. Real, Point2, Point3 and Box are runs of one, two, three and six doubles. Text and
// Bytes are compared byte for byte over the full width.
enum class Kind { Int, Unsigned, Real, Point2, Point3, Box, Text, Bytes };

// One field of the file form: where it lies, how to read it there, how to reach it in a header,
// and its default. The table below is the expected layout, written out by hand, so a change to the
// form must be made here too.
struct Row {
  // Counted in bytes from the start of the form, not of the header struct. Fields are packed
  // without padding: the point at 68 puts doubles at 68 and 76, neither of them a multiple of 8.
  std::size_t offset;
  // In bytes. For numbers it must agree with the kind, such as 24 for Point3. For Text and Bytes
  // it is also the number of bytes copied into the member, so it must not be larger than the
  // member.
  std::size_t width;
  Kind kind;
  // Gives the address of the member in the header passed in. The type is lost on the way, so the
  // row's kind must match what the member really is.
  void* (*field)(header&);
  // Whole numbers are kept as doubles too, which hold any 32-bit value exactly. Entries a row does
  // not name are zero, so {12.0, 9.0} leaves the last four at 0.
  std::array<double, 6> numbers;
  // The default for Text. Number rows leave it empty and it is not compared for them. For Bytes an
  // empty text stands for zeros over the whole width.
  const char* text;
};

// The lambda captures nothing, so it converts to the plain function pointer in Row. The argument
// may be a path such as dimstyle.handle, and for an array member the address is that of its first
// byte.
#define FIELD(member) [](header& h) -> void* { return &h.member; }

// offset, width, kind, field, default
const Row kRows[] = {
    {0, 32, Kind::Text, FIELD(acadver), {}, ""},
    {32, 8, Kind::Real, FIELD(angbase), {0.0}, ""},
    {40, 4, Kind::Int, FIELD(angdir), {0}, ""},
    {44, 4, Kind::Int, FIELD(attdia), {0}, ""},
    {48, 4, Kind::Int, FIELD(attmode), {1}, ""},
    {52, 4, Kind::Int, FIELD(attreq), {1}, ""},
    {56, 4, Kind::Int, FIELD(aunits), {0}, ""},
    {60, 4, Kind::Int, FIELD(auprec), {0}, ""},
    {64, 4, Kind::Int, FIELD(axismode), {0}, ""},
    {68, 16, Kind::Point2, FIELD(axisunits), {0.0, 0.0}, ""},
    {84, 4, Kind::Int, FIELD(blipmode), {1}, ""},
    {88, 4, Kind::Int, FIELD(color), {256}, ""},
    {92, 32, Kind::Text, FIELD(ltype), {}, "BYLAYER"},
    {124, 8, Kind::Real, FIELD(ltscale), {1.0}, ""},
    {132, 8, Kind::Real, FIELD(chamfera), {0.0}, ""},
    {140, 8, Kind::Real, FIELD(chamferb), {0.0}, ""},
    {148, 8, Kind::Real, FIELD(chamferc), {0.0}, ""},
    {156, 8, Kind::Real, FIELD(chamferd), {0.0}, ""},
    {164, 4, Kind::Int, FIELD(reserved_164), {0}, ""},
    {168, 32, Kind::Text, FIELD(layer), {}, "0"},
    {200, 4, Kind::Int, FIELD(cmljust), {0}, ""},
    {204, 8, Kind::Real, FIELD(cmlscale), {1.0}, ""},
    {212, 32, Kind::Text, FIELD(cmlstyle), {}, "STANDARD"},
    {244, 4, Kind::Int, FIELD(coords), {1}, ""},
    {248, 4, Kind::Int, FIELD(delobj), {0}, ""},
    {252, 4, Kind::Int, FIELD(dimaso), {1}, ""},
    {256, 4, Kind::Int, FIELD(dimsho), {1}, ""},
    {260, 4, Kind::Int, FIELD(dispsilh), {0}, ""},
    {264, 4, Kind::Int, FIELD(dragmode), {2}, ""},
    {268, 32, Kind::Text, FIELD(dwgcodepage), {}, ""},
    {300, 8, Kind::Real, FIELD(elevation), {0.0}, ""},
    {308, 24, Kind::Point3, FIELD(extmax), {-1e+20, -1e+20, -1e+20}, ""},
    {332, 24, Kind::Point3, FIELD(extmin), {1e+20, 1e+20, 1e+20}, ""},
    {356, 4, Kind::Int, FIELD(fastzoom), {0}, ""},
    {360, 8, Kind::Real, FIELD(filletrad), {0.0}, ""},
    {368, 4, Kind::Int, FIELD(fillmode), {1}, ""},
    {372, 4, Kind::Int, FIELD(gridmode), {0}, ""},
    {376, 16, Kind::Point2, FIELD(gridunit), {0.0, 0.0}, ""},
    {392, 4, Kind::Int, FIELD(handling), {1}, ""},
    {396, 4, Kind::Unsigned, FIELD(handseed), {80}, ""},
    {400, 24, Kind::Point3, FIELD(insbase), {0.0, 0.0, 0.0}, ""},
    {424, 4, Kind::Int, FIELD(limcheck), {0}, ""},
    {428, 16, Kind::Point2, FIELD(limmax), {12.0, 9.0}, ""},
    {444, 16, Kind::Point2, FIELD(limmin), {0.0, 0.0}, ""},
    {460, 8, Kind::Real, FIELD(dxf_ltscale), {1.0}, ""},
    {468, 4, Kind::Int, FIELD(lunits), {2}, ""},
    {472, 4, Kind::Int, FIELD(luprec), {4}, ""},
    {476, 4, Kind::Int, FIELD(maxactvp), {16}, ""},
    {480, 128, Kind::Text, FIELD(menu), {}, "acad"},
    {608, 4, Kind::Int, FIELD(mirrtext), {1}, ""},
    {612, 4, Kind::Int, FIELD(orthomode), {0}, ""},
    {616, 4, Kind::Int, FIELD(osmode), {0}, ""},
    {620, 4, Kind::Int, FIELD(pdmode), {0}, ""},
    {624, 8, Kind::Real, FIELD(pdsize), {1.0}, ""},
    {632, 8, Kind::Real, FIELD(pelevation), {0.0}, ""},
    {640, 24, Kind::Point3, FIELD(pextmax), {-1e+20, -1e+20, -1e+20}, ""},
    {664, 24, Kind::Point3, FIELD(pextmin), {1e+20, 1e+20, 1e+20}, ""},
    {688, 4, Kind::Int, FIELD(pickstyle), {1}, ""},
    {692, 4, Kind::Int, FIELD(reserved_692), {0}, ""},
    {696, 24, Kind::Point3, FIELD(pinsbase), {0.0, 0.0, 0.0}, ""},
    {720, 4, Kind::Int, FIELD(plimcheck), {0}, ""},
    {724, 16, Kind::Point2, FIELD(plimmax), {12.0, 9.0}, ""},
    {740, 16, Kind::Point2, FIELD(plimmin), {0.0, 0.0}, ""},
    {756, 4, Kind::Int, FIELD(plinegen), {0}, ""},
    {760, 8, Kind::Real, FIELD(plinewid), {0.0}, ""},
    {768, 4, Kind::Int, FIELD(reserved_768), {0}, ""},
    {772, 4, Kind::Int, FIELD(psltscale), {1}, ""},
    {776, 32, Kind::Text, FIELD(pucsname), {}, ""},
    {808, 24, Kind::Point3, FIELD(pucsorg), {0.0, 0.0, 0.0}, ""},
    {832, 24, Kind::Point3, FIELD(pucsxdir), {1.0, 0.0, 0.0}, ""},
    {856, 24, Kind::Point3, FIELD(pucsydir), {0.0, 1.0, 0.0}, ""},
    {880, 4, Kind::Int, FIELD(qtextmode), {0}, ""},
    {884, 4, Kind::Int, FIELD(regenmode), {1}, ""},
    {888, 4, Kind::Int, FIELD(shadedge), {1}, ""},
    {892, 4, Kind::Int, FIELD(shadedif), {70}, ""},
    {896, 8, Kind::Real, FIELD(sketchinc), {0.1}, ""},
    {904, 4, Kind::Int, FIELD(skpoly), {0}, ""},
    {908, 8, Kind::Real, FIELD(snapang), {0.0}, ""},
    {916, 16, Kind::Point2, FIELD(snapbase), {0.0, 0.0}, ""},
    {932, 4, Kind::Int, FIELD(snapisopair), {0}, ""},
    {936, 4, Kind::Int, FIELD(snapmode), {0}, ""},
    {940, 4, Kind::Int, FIELD(snapstyle), {0}, ""},
    {944, 16, Kind::Point2, FIELD(snapunit), {0.0, 0.0}, ""},
    {960, 4, Kind::Int, FIELD(splframe), {0}, ""},
    {964, 4, Kind::Int, FIELD(splinesegs), {8}, ""},
    {968, 4, Kind::Int, FIELD(splinetype), {6}, ""},
    {972, 4, Kind::Int, FIELD(surftab1), {6}, ""},
    {976, 4, Kind::Int, FIELD(surftab2), {6}, ""},
    {980, 4, Kind::Int, FIELD(surftype), {6}, ""},
    {984, 4, Kind::Int, FIELD(surfu), {6}, ""},
    {988, 4, Kind::Int, FIELD(surfv), {6}, ""},
    {992, 8, Kind::Real, FIELD(tdcreate), {0.0}, ""},
    {1000, 8, Kind::Real, FIELD(tdindwg), {0.0}, ""},
    {1008, 8, Kind::Real, FIELD(tdupdate), {0.0}, ""},
    {1016, 8, Kind::Real, FIELD(tdusrtimer), {0.0}, ""},
    {1024, 8, Kind::Real, FIELD(txtsize), {0.2}, ""},
    {1032, 32, Kind::Text, FIELD(textstyle), {}, "STANDARD"},
    {1064, 8, Kind::Real, FIELD(thickness), {0.0}, ""},
    {1072, 4, Kind::Int, FIELD(tilemode), {1}, ""},
    {1076, 8, Kind::Real, FIELD(tracewid), {0.05}, ""},
    {1084, 4, Kind::Int, FIELD(reserved_1084), {0}, ""},
    {1088, 32, Kind::Text, FIELD(ucsname), {}, ""},
    {1120, 24, Kind::Point3, FIELD(ucsorg), {0.0, 0.0, 0.0}, ""},
    {1144, 24, Kind::Point3, FIELD(ucsxdir), {1.0, 0.0, 0.0}, ""},
    {1168, 24, Kind::Point3, FIELD(ucsydir), {0.0, 1.0, 0.0}, ""},
    {1192, 4, Kind::Int, FIELD(unitmode), {0}, ""},
    {1196, 4, Kind::Int, FIELD(useri1), {0}, ""},
    {1200, 4, Kind::Int, FIELD(useri2), {0}, ""},
    {1204, 4, Kind::Int, FIELD(useri3), {0}, ""},
    {1208, 4, Kind::Int, FIELD(useri4), {0}, ""},
    {1212, 4, Kind::Int, FIELD(useri5), {0}, ""},
    {1216, 8, Kind::Real, FIELD(userr1), {0.0}, ""},
    {1224, 8, Kind::Real, FIELD(userr2), {0.0}, ""},
    {1232, 8, Kind::Real, FIELD(userr3), {0.0}, ""},
    {1240, 8, Kind::Real, FIELD(userr4), {0.0}, ""},
    {1248, 8, Kind::Real, FIELD(userr5), {0.0}, ""},
    {1256, 4, Kind::Int, FIELD(usrtimer), {1}, ""},
    {1260, 16, Kind::Point2, FIELD(viewctr), {0.0, 0.0}, ""},
    {1276, 24, Kind::Point3, FIELD(viewdir), {0.0, 0.0, 0.0}, ""},
    {1300, 8, Kind::Real, FIELD(viewsize), {0.0}, ""},
    {1308, 4, Kind::Int, FIELD(visretain), {0}, ""},
    {1312, 4, Kind::Int, FIELD(worldview), {1}, ""},
    {1316,
     48,
     Kind::Box,
     FIELD(spare_box),
     {1.7e+200, 1.7e+200, 1.7e+200, -1.7e+200, -1.7e+200, -1.7e+200},
     ""},
    {1364, 4, Kind::Int, FIELD(spare_word), {1}, ""},
    {1368, 4, Kind::Int, FIELD(appid_seq), {0}, ""},
    {1372, 4, Kind::Int, FIELD(dimstyle_seq), {0}, ""},
    {1376, 4, Kind::Int, FIELD(layer_seq), {0}, ""},
    {1380, 4, Kind::Int, FIELD(ltype_seq), {0}, ""},
    {1384, 4, Kind::Int, FIELD(material_seq), {0}, ""},
    {1388, 4, Kind::Int, FIELD(mlstyle_seq), {0}, ""},
    {1392, 4, Kind::Int, FIELD(style_seq), {0}, ""},
    {1396, 4, Kind::Int, FIELD(ucs_seq), {0}, ""},
    {1400, 4, Kind::Int, FIELD(view_seq), {0}, ""},
    {1404, 4, Kind::Int, FIELD(vport_seq), {0}, ""},
    {1408, 4, Kind::Int, FIELD(fill_seq), {0}, ""},
    {1412, 20, Kind::Bytes, FIELD(reserved_1412), {}, ""},
    {1432, 4, Kind::Unsigned, FIELD(dimstyle.handle), {0}, ""},
    {1436, 32, Kind::Text, FIELD(dimstyle.name), {}, "STANDARD"},
    {1468, 4, Kind::Int, FIELD(dimstyle.flags), {0}, ""},
    {1472, 14, Kind::Text, FIELD(dimstyle.dimpost), {}, ""},
    {1486, 32, Kind::Text, FIELD(dimstyle.dimapost), {}, ""},
    {1518, 38, Kind::Bytes, FIELD(dimstyle.reserved), {}, ""},
    {1556, 32, Kind::Text, FIELD(dimstyle.dimblk), {}, ""},
    {1588, 32, Kind::Text, FIELD(dimstyle.dimblk1), {}, ""},
    {1620, 32, Kind::Text, FIELD(dimstyle.dimblk2), {}, ""},
    {1652, 8, Kind::Real, FIELD(dimstyle.dimscale), {1.0}, ""},
    {1660, 8, Kind::Real, FIELD(dimstyle.dimasz), {0.18}, ""},
    {1668, 8, Kind::Real, FIELD(dimstyle.dimexo), {0.0625}, ""},
    {1676, 8, Kind::Real, FIELD(dimstyle.dimdli), {0.38}, ""},
    {1684, 8, Kind::Real, FIELD(dimstyle.dimexe), {0.18}, ""},
    {1692, 8, Kind::Real, FIELD(dimstyle.dimrnd), {0.0}, ""},
    {1700, 8, Kind::Real, FIELD(dimstyle.dimdle), {0.0}, ""},
    {1708, 8, Kind::Real, FIELD(dimstyle.dimtp), {0.0}, ""},
    {1716, 8, Kind::Real, FIELD(dimstyle.dimtm), {0.0}, ""},
    {1724, 8, Kind::Real, FIELD(dimstyle.dimtxt), {0.18}, ""},
    {1732, 8, Kind::Real, FIELD(dimstyle.dimcen), {0.09}, ""},
    {1740, 8, Kind::Real, FIELD(dimstyle.dimtsz), {0.0}, ""},
    {1748, 8, Kind::Real, FIELD(dimstyle.dimaltf), {25.4}, ""},
    {1756, 8, Kind::Real, FIELD(dimstyle.dimlfac), {1.0}, ""},
    {1764, 8, Kind::Real, FIELD(dimstyle.dimtvp), {0.0}, ""},
    {1772, 8, Kind::Real, FIELD(dimstyle.dimtfac), {1.0}, ""},
    {1780, 8, Kind::Real, FIELD(dimstyle.dimgap), {0.09}, ""},
    {1788, 4, Kind::Int, FIELD(dimstyle.dimtol), {0}, ""},
    {1792, 4, Kind::Int, FIELD(dimstyle.dimlim), {0}, ""},
    {1796, 4, Kind::Int, FIELD(dimstyle.dimtih), {1}, ""},
    {1800, 4, Kind::Int, FIELD(dimstyle.dimtoh), {1}, ""},
    {1804, 4, Kind::Int, FIELD(dimstyle.dimse1), {0}, ""},
    {1808, 4, Kind::Int, FIELD(dimstyle.dimse2), {0}, ""},
    {1812, 4, Kind::Int, FIELD(dimstyle.dimtad), {0}, ""},
    {1816, 4, Kind::Int, FIELD(dimstyle.dimzin), {0}, ""},
    {1820, 4, Kind::Int, FIELD(dimstyle.dimalt), {0}, ""},
    {1824, 4, Kind::Int, FIELD(dimstyle.dimaltd), {2}, ""},
    {1828, 4, Kind::Int, FIELD(dimstyle.dimtofl), {0}, ""},
    {1832, 4, Kind::Int, FIELD(dimstyle.dimsah), {0}, ""},
    {1836, 4, Kind::Int, FIELD(dimstyle.dimtix), {0}, ""},
    {1840, 4, Kind::Int, FIELD(dimstyle.dimsoxd), {0}, ""},
    {1844, 4, Kind::Int, FIELD(dimstyle.dimclrd), {0}, ""},
    {1848, 4, Kind::Int, FIELD(dimstyle.dimclre), {0}, ""},
    {1852, 4, Kind::Int, FIELD(dimstyle.dimclrt), {0}, ""},
    {1856, 4, Kind::Int, FIELD(dimstyle.dimunit), {2}, ""},
    {1860, 4, Kind::Int, FIELD(dimstyle.dimdec), {4}, ""},
    {1864, 4, Kind::Int, FIELD(dimstyle.dimtdec), {4}, ""},
    {1868, 4, Kind::Int, FIELD(dimstyle.dimaltu), {2}, ""},
    {1872, 4, Kind::Int, FIELD(dimstyle.dimaltz), {0}, ""},
    {1876, 4, Kind::Int, FIELD(dimstyle.dimalttd), {2}, ""},
    {1880, 4, Kind::Int, FIELD(dimstyle.dimtxsty), {0}, ""},
    {1884, 4, Kind::Int, FIELD(dimstyle.dimaunit), {0}, ""},
    {1888, 4, Kind::Int, FIELD(dimstyle.dimjust), {0}, ""},
    {1892, 4, Kind::Int, FIELD(dimstyle.dimsd1), {0}, ""},
    {1896, 4, Kind::Int, FIELD(dimstyle.dimsd2), {0}, ""},
    {1900, 4, Kind::Int, FIELD(dimstyle.dimtolj), {1}, ""},
    {1904, 4, Kind::Int, FIELD(dimstyle.dimtzin), {0}, ""},
    {1908, 4, Kind::Int, FIELD(dimstyle.dimalttz), {0}, ""},
    {1912, 4, Kind::Int, FIELD(dimstyle.dimfit), {3}, ""},
    {1916, 4, Kind::Int, FIELD(dimstyle.dimupt), {0}, ""},
    {1920, 32, Kind::Text, FIELD(dimtxsty), {}, "STANDARD"},
    {1952, 8, Kind::Real, FIELD(actangle), {0.0}, ""},
    {1960, 8, Kind::Real, FIELD(actradius), {0.0}, ""},
    {1968, 8, Kind::Real, FIELD(actlength), {0.0}, ""},
    {1976, 8, Kind::Real, FIELD(acttol), {0.0}, ""},
    {1984, 8, Kind::Bytes, FIELD(reserved_1984), {}, ""},
    {1992, 4, Kind::Int, FIELD(draw_last_entity), {0}, ""},
    {1996, 4, Kind::Int, FIELD(undosize), {10}, ""},
    {2000, 4, Kind::Int, FIELD(undoflag), {0}, ""},
    {2004, 4, Kind::Int, FIELD(undo_group_flag), {0}, ""},
    {2008, 12, Kind::Bytes, FIELD(reserved_2008), {}, ""},
    {2020, 8, Kind::Real, FIELD(reserved_2020), {0.5}, ""},
    {2028, 8, Kind::Real, FIELD(reserved_2028), {1.0}, ""},
    {2036, 16, Kind::Bytes, FIELD(reserved_2036), {}, ""},
    {2052, 8, Kind::Real, FIELD(reserved_2052), {1.0}, ""},
    {2060, 8, Kind::Bytes, FIELD(reserved_2060), {}, ""},
    {2068, 8, Kind::Real, FIELD(panpercent), {0.1}, ""},
    {2076, 4, Kind::Int, FIELD(penshape), {0}, ""},
    {2080, 4, Kind::Int, FIELD(joinstyle), {0}, ""},
    {2084, 4, Kind::Int, FIELD(pencap), {0}, ""},
    {2088, 4, Kind::Int, FIELD(linecap), {0}, ""},
    {2092, 8, Kind::Real, FIELD(miterlimit), {15.0}, ""},
    {2100, 4, Kind::Int, FIELD(miterlimitflag), {0}, ""},
    {2104, 4, Kind::Int, FIELD(subdiv), {0}, ""},
    {2108, 4, Kind::Int, FIELD(penwidth), {0}, ""},
    {2112, 128, Kind::Text, FIELD(block_file_dir), {}, ""},
    {2240, 8, Kind::Real, FIELD(degree_inc), {7.5}, ""},
};

#undef FIELD

// The number of doubles to copy or compare. Text and Bytes hold none and give 0, since they are
// handled as raw bytes.
std::size_t valueCount(Kind kind) {
  switch (kind) {
    case Kind::Int:
    case Kind::Unsigned:
    case Kind::Real: return 1;
    case Kind::Point2: return 2;
    case Kind::Point3: return 3;
    case Kind::Box: return 6;
    default: return 0;
  }
}

// The form stores the lowest byte first. Putting the value together byte by byte works on any
// machine and at any offset, aligned or not. The default colour 256 is stored as 0, 1, 0, 0 and
// comes out as 1 shifted by 8. Each byte is widened to unsigned first, so that shifting a high
// byte by 24 cannot overflow a signed int.
uint32_t readU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

double readF64(const uint8_t* p) {
  uint64_t bits = 0;
  // This goes from the last byte to the first, because the last one is the most significant. The
  // shift binds tighter than the or, so the earlier bytes move up before the next is put in. For
  // 1.0 the bytes are six zeros, F0 and 3F, and the result is 3FF followed by thirteen zeros.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
  // The bits are taken over as they are. A normal conversion would turn the integer into a number
  // of that size.
  return std::bit_cast<double>(bits);
}

// The row's values as the form holds them: numbers, or the field's bytes.
void expectAt(const std::array<uint8_t, KV_HEADER_FORM_SIZE>& form, const Row& row,
              const std::array<double, 6>& numbers, const std::string& bytes) {
  const uint8_t* at = form.data() + row.offset;
  // All rows are compared by the same few statements, so a failure would not say which field it
  // was about. The trace adds the offset to each message.
  SCOPED_TRACE("offset " + std::to_string(row.offset));
  switch (row.kind) {
    case Kind::Int:
      // The bytes are read as unsigned and only then turned into a signed value, so four bytes of
      // FF count as -1.
      EXPECT_EQ(static_cast<int32_t>(readU32(at)), static_cast<int32_t>(numbers[0]));
      break;
    case Kind::Unsigned: EXPECT_EQ(readU32(at), static_cast<uint32_t>(numbers[0])); break;
    case Kind::Text:
    case Kind::Bytes:
      // The length is given outright, so zeros do not end the string. The comparison covers the
      // whole field, and stray characters after the terminator make it fail.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(at), row.width), bytes);
      break;
    default:
      // The doubles follow each other at 8 bytes: the default for limmax has 12.0 at 428 and 9.0
      // at 436. Exact comparison is right here, because the values are stored and read back
      // without any arithmetic.
      for (std::size_t i = 0; i < valueCount(row.kind); ++i)
        EXPECT_EQ(readF64(at + 8 * i), numbers[i]) << "value " << i;
  }
}

std::array<uint8_t, KV_HEADER_FORM_SIZE> formOf(const header& h) {
  std::array<uint8_t, KV_HEADER_FORM_SIZE> form{};
  // Filling the form with a value other than zero first exposes bytes the writer skips. Many
  // defaults are zero, and a skipped field in a zeroed form would look correct.
  form.fill(0xEE);
  kv::writeHeaderForm(h, form);
  return form;
}

// Builds what a text field should hold: the characters and then zeros up to the width. The layer
// name "0" at width 32 becomes one character and 31 zeros.
std::string padded(const char* text, std::size_t width) {
  std::string bytes(text);
  bytes.resize(width, '\0');
  return bytes;
}

TEST(HeaderForm, RowsCoverTheFormWithoutGaps) {
  std::size_t next = 0;
  for (const Row& row : kRows) {
    // Each row must begin exactly where the one before it ended, so neither a gap nor an overlap
    // passes.
    EXPECT_EQ(row.offset, next);
    // The next offset is taken from this row's own figures, not from a running sum, so one wrong
    // row does not make all the later ones fail.
    next = row.offset + row.width;
  }
  // The last row starts at 2240 and is 8 wide, so the form has to be 2248 bytes long. This catches
  // a field added at the end without a row here.
  EXPECT_EQ(next, std::size_t{KV_HEADER_FORM_SIZE});
}

TEST(HeaderForm, NewHeaderHoldsEveryDefaultAtItsOffset) {
  // The header comes from kv_create_header and has to go back through kv_purge_header. The pointer
  // does that on every way out, including the early return when the next check fails.
  std::unique_ptr<header, decltype(&kv_purge_header)> h(kv_create_header(), kv_purge_header);
  ASSERT_NE(h, nullptr);
  const auto form = formOf(*h);
  // The padded text is passed for every row, but it is compared only for Text and Bytes.
  for (const Row& row : kRows) expectAt(form, row, row.numbers, padded(row.text, row.width));
}

// Distinct values in every field show that each lands at its own offset, not
// merely that the defaults happen to match.
TEST(HeaderForm, EachFieldIsWrittenAtItsOffset) {
  // Starts from all zeros instead of the defaults, so whatever the form shows was put there by the
  // loop below. It lives on the stack, so nothing has to be purged.
  header h{};
  // What was written to each field is remembered here, one entry per row in both vectors, because
  // the comparison can start only once the whole header is filled.
  std::vector<std::array<double, 6>> numbers;
  std::vector<std::string> bytes;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const Row& row = kRows[i];
    void* field = row.field(h);
    std::array<double, 6> values{};
    // The row's index sets the whole part and the position sets the fraction: row 9, axisunits,
    // gets 9.125 and 9.25. The fraction stays below 1, so no two rows share a value. Eighths are
    // exact in binary, so the values can be compared exactly.
    for (std::size_t k = 0; k < 6; ++k) values[k] = static_cast<double>(i) + 0.125 * (k + 1);
    std::string text;
    switch (row.kind) {
      case Kind::Int:
      case Kind::Unsigned:
        // Whole numbers start at 1000 to stay clear of the zeros around them; row 2, angdir, gets
        // 1002. The store below serves both kinds, since an unsigned member may be written through
        // a pointer to its signed counterpart.
        values[0] = static_cast<double>(1000 + i);
        *static_cast<int32_t*>(field) = static_cast<int32_t>(1000 + i);
        break;
      case Kind::Text:
        // A short text such as f0 for the first row fits even the narrowest text field, which is
        // 14 bytes wide.
        text = padded(("f" + std::to_string(i)).c_str(), row.width);
        // The padding is copied along with the characters, so the member is filled to its full
        // width and matches what is compared later.
        std::memcpy(field, text.data(), row.width);
        break;
      case Kind::Bytes:
        // Every byte gets the row's number, so a block written at a shifted place shows up at its
        // edges.
        text.assign(row.width, static_cast<char>(i));
        std::memcpy(field, text.data(), row.width);
        break;
      // Only the kinds made of doubles get here. The copy is 8 bytes for Real, 24 for Point3 and
      // 48 for Box, and it relies on the points keeping their coordinates as consecutive doubles.
      default: std::memcpy(field, values.data(), valueCount(row.kind) * sizeof(double));
    }
    // Both vectors grow for every row, even where one of the values means nothing for its kind.
    // That keeps their indexes in step with the table.
    numbers.push_back(values);
    bytes.push_back(text);
  }
  // The form is written once, after all the fields are set, so a field that spills over into its
  // neighbour is caught as well.
  const auto form = formOf(h);
  // The fields useri1 to useri5 all default to 0, so swapping two of them would pass the test of
  // defaults. Here each holds its own number and a swap fails.
  for (std::size_t i = 0; i < std::size(kRows); ++i) expectAt(form, kRows[i], numbers[i], bytes[i]);
}

}  // namespace
