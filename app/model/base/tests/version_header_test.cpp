// The version header of stream files: golden bytes, flags, short and damaged streams, cut
// versions; and the day numbers of file stamps.

#include "app/model/version_header.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/model/tests/fixed_clock.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds the stamp clock still, so that the bytes of a header can be compared with constants, and
// gives it back after each test. The two helpers send a header through memory streams.
class VersionHeader : public ::testing::Test {
 protected:
  void SetUp() override { FixStampClock(); }
  void TearDown() override { SetStampClock({}); }

  // Takes the header by non-const reference because WriteHeader sets its Flags.
  static Bytes written(TVersionInfo& header) {
    vstream::MemoryStream stream;
    vstream::Writer writer(stream);
    header.WriteHeader(writer);
    return stream.bytes();
  }
  // Starts from a default header, so a field the stream does not supply shows its default in the
  // result.
  static TVersionInfo readFrom(Bytes bytes) {
    vstream::MemoryStream stream(std::move(bytes));
    vstream::Reader reader(stream);
    TVersionInfo header;
    header.ReadHeader(reader);
    return header;
  }
};

// Day 0 is 1 January 1600. That year is a leap year, so the next one starts at 366. 400 years make
// 146097 days, and January and February 2000 add 31 + 29, which gives 146157 for 1 March.
TEST(FileStampDays, MatchTheCalendar) {
  EXPECT_EQ(DaysSince1600(1600, 1, 1), 0);
  EXPECT_EQ(DaysSince1600(1601, 1, 1), 366);
  EXPECT_EQ(DaysSince1600(1899, 12, 30), 109571);
  EXPECT_EQ(DaysSince1600(2000, 3, 1), 146157);
  EXPECT_EQ(DaysSince1600(2024, 2, 29), 154922);
}

TEST_F(VersionHeader, ANewHeaderWritesGoldenBytes) {
  TVersionInfo header;
  header.FileType = 1;
  header.FileVersion = 23;
  Bytes bytes = written(header);
  // Numbers are stored lowest byte first: 0x2A, 0x5D, 0x02, 0 is 0x25D2A = 154922 and 0x7A, 0xC1,
  // 0, 0 is 0xC17A = 49530. Flags 0x10, 0x01 are 0x110 = 272, both version bits.
  Bytes golden = {7,    'V',  'R',  'N', '4',  'W',  'I', 'N', 0,   0,   0,  // signature
                  64,   0x10, 0x01, 0,   0,    1,    23,      // version, flags, type, version
                  0x2A, 0x5D, 0x02, 0,   0x7A, 0xC1, 0,   0,  // created: day 154922, 49530 s
                  'V',  'R',  'N',  '4', 'W',  'I',  'N', 0,   0,   0,   0x2A, 0x5D, 0x02, 0, 0x7A,
                  0xC1, 0,    0,    'V', 'R',  'N',  '4', 'W', 'I', 'N', 0,    0,    0,    7, '2',
                  '.',  '0',  '.',  '0', '.',  '1',  0,   0,   0,   3,   '2',  '.',  '0'};
  // ProductVersion takes bytes 65 to 85, a length byte and 20 characters, and the unused ones are
  // zero. Product2Version follows at 86 and ends the header at 107.
  golden.resize(86, 0);
  golden.insert(golden.end(), {3, '2', '.', '0'});
  golden.resize(107, 0);
  EXPECT_EQ(bytes, golden);

  TVersionInfo back = readFrom(bytes);
  EXPECT_EQ(back.FileVersion, 23);
  EXPECT_EQ(back.Created, (FileStamp{154922, 49530}));
  EXPECT_EQ(back.ProgramVersion, "2.0.0.1");
  EXPECT_EQ(back.Product2Version, "2.0");
}

TEST_F(VersionHeader, FlagsSayWhichVersionsFollow) {
  TVersionInfo header;
  Bytes bytes = written(header);
  // Flags sit in bytes 12 to 15, after the signature's 11 bytes and the Version byte. 272 uses
  // only the lower two, so clearing these makes the whole number 0.
  bytes[12] = bytes[13] = 0;  // Flags 0: the header ends at byte 54
  bytes.resize(54);
  // Stands for the first byte of the body: the position check below shows that it was not taken
  // for a version string.
  bytes.push_back(0xEE);
  vstream::MemoryStream stream(bytes);
  vstream::Reader reader(stream);
  TVersionInfo read;
  read.ReadHeader(reader);
  EXPECT_EQ(stream.position(), 54u);
  EXPECT_EQ(read.ProgramVersion, "Unknown");
  EXPECT_EQ(read.ProductVersion, "N/A");
  EXPECT_EQ(read.Product2Version, "N/A");
}

TEST_F(VersionHeader, AShortStreamFillsTheFieldsItHolds) {
  TVersionInfo source;
  source.FileType = 5;
  source.FileVersion = 4;
  Bytes bytes = written(source);
  // 11 + 1 + 4 + 1 bytes reach through FileType, so the stream ends just before FileVersion.
  bytes.resize(17);
  TVersionInfo read;
  // Values unlike the defaults, to show that the fields beyond the end are left alone and not
  // reset.
  read.FileVersion = 99;
  read.Created = {1, 2};
  vstream::MemoryStream stream(bytes);
  vstream::Reader reader(stream);
  read.ReadHeader(reader);
  EXPECT_EQ(read.Signature, "VRN4WIN");
  EXPECT_EQ(read.Version, 64);
  EXPECT_EQ(read.Flags, 272);
  EXPECT_EQ(read.FileType, 5);
  EXPECT_EQ(read.FileVersion, 99);
  EXPECT_EQ(read.Created, (FileStamp{1, 2}));
}

TEST_F(VersionHeader, AWrongLengthByteIsAWrongSignature) {
  TVersionInfo source;
  source.FileVersion = 23;
  Bytes bytes = written(source);
  // The seven letters stay right; only the length before them is wrong, which shows that the raw
  // length byte is compared too.
  bytes[0] = 8;
  EXPECT_EQ(readFrom(bytes).FileVersion, 0);
  // Put back, so that the changed letter is the only fault in the second case.
  bytes[0] = 7;
  bytes[4] = 'X';
  EXPECT_EQ(readFrom(bytes).FileVersion, 0);
}

// The first save turns both N/A texts into the program's version. Afterwards ProductVersion keeps
// its 1.5, while Product2Version takes the program's version at each save.
TEST_F(VersionHeader, NotAvailableIsReplacedOnceAtSave) {
  TVersionInfo header;
  header.ProductVersion = "N/A";
  header.Product2Version = "N/A";
  header.StampModified();
  EXPECT_EQ(header.ProductVersion, "2.0");
  header.ProductVersion = "1.5";
  header.StampModified();
  EXPECT_EQ(header.ProductVersion, "1.5");
  EXPECT_EQ(header.Product2Version, "2.0");
}

TEST_F(VersionHeader, AForeignHeaderIsWrittenWithBothFlagBits) {
  TVersionInfo foreign;
  foreign.CreatedBy = "OTHER";
  // Without the bits that writing adds, a reader would stop at byte 54 and take the version
  // strings for the body.
  foreign.Flags = 0;
  foreign.FileVersion = 23;
  Bytes bytes = written(foreign);
  bytes.push_back(0x55);  // the body
  vstream::MemoryStream stream(bytes);
  vstream::Reader reader(stream);
  TVersionInfo read;
  read.ReadHeader(reader);
  EXPECT_EQ(read.CreatedBy, "OTHER");
  EXPECT_EQ(stream.position(), 107u);
  EXPECT_EQ(reader.readUInt8(), 0x55);
}

TEST_F(VersionHeader, LongVersionsAreCut) {
  TVersionInfo header;
  header.ProgramVersion = "1234567890ABC";
  header.ProductVersion = std::string(30, 'p');
  // The setters are plain assignments, so the cut from 13 to 10 and from 30 to 20 characters
  // happens on the way through the stream.
  TVersionInfo back = readFrom(written(header));
  EXPECT_EQ(back.ProgramVersion, "1234567890");
  EXPECT_EQ(back.ProductVersion, std::string(20, 'p'));
}

// Each field gets a value of its own, so a field forgotten or swapped with its neighbour in Assign
// shows up. The long texts check the widths as well.
TEST_F(VersionHeader, AssignCopiesEveryFieldWithinItsWidth) {
  TVersionInfo source;
  source.Version = 7;
  source.Flags = 16;
  source.Signature = "SIGNATURE-LONG";
  source.FileType = 2;
  source.FileVersion = 21;
  source.ProgramVersion = "1234567890ABC";
  source.Created = {10, 20};
  source.CreatedBy = "MAKER";
  source.ProductVersion = std::string(30, 'p');
  source.Modified = {30, 40};
  source.ModifiedBy = "SAVER";
  source.Product2Version = std::string(25, 'q');
  TVersionInfo copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Version, 7);
  EXPECT_EQ(copy.Flags, 16);
  EXPECT_EQ(copy.Signature, "SIGNATURE-");
  EXPECT_EQ(copy.FileType, 2);
  EXPECT_EQ(copy.FileVersion, 21);
  EXPECT_EQ(copy.ProgramVersion, "1234567890");
  EXPECT_EQ(copy.Created.Date, 10);
  EXPECT_EQ(copy.Created.Time, 20);
  EXPECT_EQ(copy.CreatedBy, "MAKER");
  EXPECT_EQ(copy.ProductVersion, std::string(20, 'p'));
  EXPECT_EQ(copy.Modified.Date, 30);
  EXPECT_EQ(copy.Modified.Time, 40);
  EXPECT_EQ(copy.ModifiedBy, "SAVER");
  EXPECT_EQ(copy.Product2Version, std::string(20, 'q'));
}

TEST(LogFont16, WidensAndCopies) {
  // Five 16-bit numbers come first: 0xFFF4 is -12 with its sign kept, 0x0384 is 900 and 0x02BC is
  // 700. Eight single bytes and a face name of 32 follow, 50 bytes in all.
  Bytes bytes = {0xF4, 0xFF, 5, 0, 0x84, 0x03, 0, 0, 0xBC, 0x02, 1, 0, 0, 0, 3, 2, 1, 0x22};
  Bytes face = {'A', 'r', 'i', 'a', 'l'};
  face.resize(32, 0);
  bytes.insert(bytes.end(), face.begin(), face.end());
  vstream::MemoryStream stream(bytes);
  LOGFONTA font{};
  ReadLogFont16(stream, font);
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfWidth, 5);
  EXPECT_EQ(font.lfEscapement, 900);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfPitchAndFamily, 0x22);
  EXPECT_STREQ(font.lfFaceName, "Arial");
  // Two bytes are enough for the height alone, so reading the width throws.
  vstream::MemoryStream shortStream(Bytes{1, 0});
  EXPECT_THROW(ReadLogFont16(shortStream, font), vstream::StreamError);
}

}  // namespace
}  // namespace vorn
