#include "platform/stream/filer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/win/cp1252.h"

namespace vstream {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename Write>
Bytes written(Write write) {
  MemoryStream stream;
  Writer writer(stream);
  write(writer);
  return stream.bytes();
}

struct ReaderOver {
  explicit ReaderOver(Bytes bytes) : stream(std::move(bytes)), reader(stream) {}
  MemoryStream stream;
  Reader reader;
};

// A stream in memory that the reader does not know for one: it reads through the
// stream's calls, where a memory stream is read in place.
class PassedOnStream final : public Stream {
 public:
  explicit PassedOnStream(Bytes bytes) : memory_(std::move(bytes)) {}
  std::size_t read(std::span<std::uint8_t> bytes) override { return memory_.read(bytes); }
  void write(std::span<const std::uint8_t> bytes) override { memory_.write(bytes); }
  std::uint64_t position() const override { return memory_.position(); }
  void seek(std::uint64_t position) override { memory_.seek(position); }
  std::uint64_t size() const override { return memory_.size(); }

 private:
  MemoryStream memory_;
};

void expectFailure(Bytes bytes, const char* text, auto read) {
  ReaderOver over(std::move(bytes));
  try {
    read(over.reader);
    FAIL() << "no error";
  } catch (const StreamError& error) {
    EXPECT_STREQ(error.what(), text);
  }
}

TEST(Filer, RawFieldsAreLittleEndian) {
  Bytes bytes = written([](Writer& w) {
    w.writeUInt8(0xAB);
    w.writeInt16(-2);
    w.writeInt32(0x01020304);
    w.writeDouble(1.0);
  });
  EXPECT_EQ(bytes, (Bytes{0xAB, 0xFE, 0xFF, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  ReaderOver over(bytes);
  EXPECT_EQ(over.reader.readUInt8(), 0xAB);
  EXPECT_EQ(over.reader.readInt16(), -2);
  EXPECT_EQ(over.reader.readInt32(), 0x01020304);
  EXPECT_EQ(over.reader.readDouble(), 1.0);
  // A run of the same fields reads alike.
  ReaderOver run(bytes);
  const auto [byte, word, longWord, real] =
      run.reader.readFields<std::uint8_t, std::int16_t, std::int32_t, double>();
  EXPECT_EQ(byte, 0xAB);
  EXPECT_EQ(word, -2);
  EXPECT_EQ(longWord, 0x01020304);
  EXPECT_EQ(real, 1.0);
  EXPECT_EQ(run.stream.position(), bytes.size());
}

TEST(Filer, FixedWidthTextsAreZeroFilledAndCut) {
  EXPECT_EQ(written([](Writer& w) { w.writeShortString("VRN", 5); }),
            (Bytes{3, 'V', 'R', 'N', 0, 0}));
  EXPECT_EQ(written([](Writer& w) { w.writeShortString("ABCDEFG", 4); }),
            (Bytes{4, 'A', 'B', 'C', 'D'}));
  EXPECT_EQ(written([](Writer& w) { w.writeZeroTerminated("ABCDEF", 4); }),
            (Bytes{'A', 'B', 'C', 0}));
  // Widths count Windows-1252 characters, and the stream holds Windows-1252.
  EXPECT_EQ(written([](Writer& w) { w.writeShortString("\xC3\xA9\xE2\x82\xAC", 2); }),
            (Bytes{2, 0xE9, 0x80}));

  ReaderOver over({2, 0xE9, 0x80, 'x', 'Q', 'R', 0, 'Z'});
  EXPECT_EQ(over.reader.readShortString(3), "\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(over.reader.readZeroTerminated(4), "QR");
}

TEST(Filer, StringsTakeTheShortOrTheLongForm) {
  struct Case {
    std::size_t length;
    Bytes head;
  };
  for (const Case& c : {Case{0, {6, 0}}, Case{255, {6, 255}}, Case{256, {12, 0, 1, 0, 0}}}) {
    std::string text(c.length, 'x');
    Bytes bytes = written([&](Writer& w) { w.writeString(text); });
    ASSERT_EQ(bytes.size(), c.head.size() + c.length) << c.length;
    EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), bytes.begin())) << c.length;
    ReaderOver over(bytes);
    EXPECT_EQ(over.reader.readString(), text);
    EXPECT_EQ(over.stream.position(), bytes.size());
  }
}

// Texts in ASCII alone take a shorter way than others; both must give what the
// conversion gives, over generated texts of either kind.
TEST(Filer, TextsReadAndCutAsTheirConversionGives) {
  std::mt19937 random(30);
  for (int round = 0; round < 500; ++round) {
    const bool ascii = round % 2 == 0;
    std::string bytes(random() % 40, '\0');
    for (char& c : bytes) c = static_cast<char>(ascii ? random() % 0x80 : random() % 0x100);
    SCOPED_TRACE(testing::Message() << round << ": " << testing::PrintToString(bytes));
    const std::string utf8 = win::cp1252ToUtf8(bytes);
    const Bytes stored = written([&](Writer& w) { w.writeString(utf8); });
    ReaderOver over(stored);
    EXPECT_EQ(over.reader.readString(), utf8);
    // Read into a string held already, shorter or longer than the text.
    ReaderOver into(stored);
    std::string kept(random() % 40, 'k');
    into.reader.readString(kept);
    EXPECT_EQ(kept, utf8);
    Bytes field(24);
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), field.size()), field.begin());
    ReaderOver fixed(field);
    const std::string_view inField = std::string_view(bytes).substr(0, field.size());
    EXPECT_EQ(fixed.reader.readZeroTerminated(field.size()),
              win::cp1252ToUtf8(inField.substr(0, inField.find('\0'))));
    const std::size_t count = random() % 45;
    EXPECT_EQ(cutToCharacters(utf8, count),
              win::cp1252ToUtf8(win::utf8ToCp1252(utf8).substr(0, count)));
    // Raw bytes need not be UTF-8.
    EXPECT_EQ(cutToCharacters(bytes, count),
              win::cp1252ToUtf8(win::utf8ToCp1252(bytes).substr(0, count)));
  }
}

// The ASCII test takes eight bytes at a time: one byte beyond ASCII is converted
// wherever it stands, in a whole run of eight or in the bytes after the last.
TEST(Filer, OneByteBeyondAsciiIsConvertedWhereverItStands) {
  for (std::size_t length = 1; length <= 20; ++length)
    for (std::size_t at = 0; at < length; ++at) {
      std::string bytes(length, 'a');
      bytes[at] = '\xE9';
      SCOPED_TRACE(testing::Message() << length << " bytes, at " << at);
      const std::string utf8 = win::cp1252ToUtf8(bytes);
      ReaderOver over(written([&](Writer& w) { w.writeString(utf8); }));
      EXPECT_EQ(over.reader.readString(), utf8);
      EXPECT_EQ(cutToCharacters(utf8, length - 1), win::cp1252ToUtf8(bytes.substr(0, length - 1)));
    }
}

// What a read of a string gives, or the error it raises, and where it leaves the stream.
std::string stringReadFrom(Stream& stream) {
  Reader reader(stream);
  std::string text = "kept";
  try {
    reader.readString(text);
  } catch (const StreamError& error) {
    text += std::string(" error: ") + error.what();
  }
  return text + " at " + std::to_string(stream.position());
}

// A short string in ASCII is taken where a memory stream holds it; every string, whole,
// cut short or of another kind, reads as it does through the stream's calls.
TEST(Filer, StringsReadInPlaceAsThroughTheStreamsCalls) {
  std::mt19937 random(31);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % (round % 3 == 0 ? 300 : 20), '\0');
    for (char& c : bytes)
      c = static_cast<char>(round % 2 == 0 ? random() % 0x80 : random() % 0x100);
    Bytes stored = written([&](Writer& w) { w.writeString(win::cp1252ToUtf8(bytes)); });
    if (round % 5 == 0) stored[0] = static_cast<std::uint8_t>(random() % 16);
    for (std::size_t cut = 0; cut <= stored.size(); cut += 1 + stored.size() / 8) {
      const Bytes part(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut));
      SCOPED_TRACE(testing::Message() << round << " cut to " << cut);
      MemoryStream inPlace(part);
      PassedOnStream passedOn(part);
      EXPECT_EQ(stringReadFrom(inPlace), stringReadFrom(passedOn));
    }
    MemoryStream inPlace(stored);
    PassedOnStream passedOn(stored);
    EXPECT_EQ(stringReadFrom(inPlace), stringReadFrom(passedOn)) << round;
  }
}

// Alike whether the stream is read in place or through its calls.
TEST(Filer, TheEndOfAListIsLookedForWithoutMovingPastIt) {
  for (const Bytes& bytes : {Bytes{0, 1}, Bytes{1, 0}, Bytes{}}) {
    MemoryStream inPlace(bytes);
    PassedOnStream passedOn(bytes);
    for (Stream* stream : {static_cast<Stream*>(&inPlace), static_cast<Stream*>(&passedOn)}) {
      SCOPED_TRACE(testing::PrintToString(bytes) + (stream == &inPlace ? " in place" : ""));
      Reader reader(*stream);
      if (bytes.empty()) {
        EXPECT_THROW(reader.endOfList(), StreamError);
      } else {
        EXPECT_EQ(reader.endOfList(), bytes[0] == 0);
      }
      EXPECT_EQ(stream->position(), 0u);
    }
  }
}

TEST(Filer, CharactersAndLists) {
  Bytes bytes = written([](Writer& w) {
    w.writeListBegin();
    w.writeChar('c');
    w.writeChar('\x80');
    w.writeListEnd();
  });
  EXPECT_EQ(bytes, (Bytes{1, 6, 1, 'c', 6, 1, 0x80, 0}));
  ReaderOver over(bytes);
  over.reader.readListBegin();
  std::string read;
  while (!over.reader.endOfList()) read += over.reader.readChar();
  over.reader.readListEnd();
  EXPECT_EQ(read, "c\x80");
  EXPECT_EQ(over.stream.position(), bytes.size());
}

TEST(Filer, FloatsComeAsExtendedOrIntegers) {
  struct Case {
    Bytes bytes;
    double value;
  };
  const Case cases[] = {
      {{5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0},
      {{5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0xC0}, -3.0},
      {{2, 0xFE}, -2.0},
      {{3, 0x00, 0x80}, -32768.0},
      {{4, 0x40, 0x42, 0x0F, 0x00}, 1000000.0},
  };
  for (const Case& c : cases) {
    ReaderOver over(c.bytes);
    EXPECT_EQ(over.reader.readFloat(), c.value);
  }
}

TEST(Filer, WrongKindsAreInvalidPropertyValues) {
  expectFailure({4, 1, 0, 0, 0}, kInvalidPropertyValue, [](Reader& r) { r.readString(); });
  expectFailure({2, 'a'}, kInvalidPropertyValue, [](Reader& r) { r.readChar(); });
  expectFailure({6, 2, 'a', 'b'}, kInvalidPropertyValue, [](Reader& r) { r.readChar(); });
  expectFailure({6, 1, 'a'}, kInvalidPropertyValue, [](Reader& r) { r.readFloat(); });
  expectFailure({0}, kInvalidPropertyValue, [](Reader& r) { r.readListBegin(); });
  expectFailure({1}, kInvalidPropertyValue, [](Reader& r) { r.readListEnd(); });
  expectFailure({12, 0xFF, 0xFF, 0xFF, 0xFF}, kInvalidPropertyValue,
                [](Reader& r) { r.readString(); });
}

TEST(Filer, ReadsPastTheEndFail) {
  // A raw read copies what is left before it fails.
  ReaderOver over({0x11, 0x22});
  std::uint8_t field[4] = {1, 2, 3, 4};
  EXPECT_THROW(over.reader.readBytes(field), StreamError);
  EXPECT_EQ(field[0], 0x11);
  EXPECT_EQ(field[1], 0x22);
  EXPECT_EQ(field[2], 3);

  // A string longer than what is left fails before taking any of it, nor does it
  // change the string it was to be read into; one just as long is read whole. Alike
  // whether the stream is read in place or through its calls.
  struct Case {
    Bytes bytes;
    bool whole;
  };
  for (const Case& c : {Case{{6, 3, 'a', 'b'}, false}, Case{{12, 3, 0, 0, 0, 'a', 'b'}, false},
                        Case{{6, 2, 'a', 'b'}, true}, Case{{12, 2, 0, 0, 0, 'a', 'b'}, true}}) {
    MemoryStream inPlace(c.bytes);
    PassedOnStream passedOn(c.bytes);
    for (Stream* stream : {static_cast<Stream*>(&inPlace), static_cast<Stream*>(&passedOn)}) {
      SCOPED_TRACE(testing::PrintToString(c.bytes) + (stream == &inPlace ? " in place" : ""));
      Reader reader(*stream);
      std::string text = "kept";
      if (c.whole) {
        reader.readString(text);
        EXPECT_EQ(text, "ab");
        EXPECT_EQ(stream->position(), c.bytes.size());
      } else {
        EXPECT_THROW(reader.readString(text), StreamError);
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(stream->position(), c.bytes.size() - 2);
      }
    }
  }

  expectFailure({}, kReadError, [](Reader& r) { r.endOfList(); });
  expectFailure({1, 2, 3}, kReadError, [](Reader& r) { r.readInt32(); });
  expectFailure({1, 2, 3}, kReadError,
                [](Reader& r) { r.readFields<std::int16_t, std::int16_t>(); });
}

}  // namespace
}  // namespace vstream
