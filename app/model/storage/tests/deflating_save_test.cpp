// A sketch's content compressed as it is written, on the compressor's thread for a large
// sketch, gives the bytes of one compression of the whole: in every size about the
// pieces' edges, in writes of every size, and through a save of a sketch of many pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "app/model/raw_deflate.h"
#include "app/model/storage/tests/sketch_file_fixture.h"
#include "database/kventity.h"
#include "database/kventtypes.h"

namespace {

// Small pieces, so that many are made, and more than wait at most for the thread.
constexpr std::size_t kPiece = 4096;

// Runs of repeated bytes between random ones, as a sketch's records compress: some of
// every piece is found again in the window, some not.
std::vector<std::uint8_t> contentOf(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> content(size);
  for (std::size_t i = 0; i < size;) {
    const std::size_t run = std::min<std::size_t>(size - i, 1 + random() % 300);
    const auto byte = static_cast<std::uint8_t>(random());
    const bool repeated = random() % 2 == 0;
    for (std::size_t j = 0; j < run; ++j)
      content[i + j] = repeated ? byte : static_cast<std::uint8_t>(random());
    i += run;
  }
  return content;
}

std::vector<std::uint8_t> streamed(const std::vector<std::uint8_t>& content, std::size_t write) {
  vorn::DeflatingStream stream(kPiece);
  for (std::size_t at = 0; at < content.size(); at += write)
    stream.write(std::span(content).subspan(at, std::min(write, content.size() - at)));
  EXPECT_EQ(stream.position(), content.size());
  return stream.finish();
}

TEST(DeflatingStream, GivesTheBytesOfOneCompressionOfTheWhole) {
  // Beyond four pieces the writer waits for the thread.
  const std::size_t sizes[] = {0, 1, kPiece - 1, kPiece, kPiece + 1, 9 * kPiece + 123, 300000};
  const std::size_t writes[] = {1, 7, kPiece, kPiece + 904, 3 * kPiece, 300000};
  std::uint32_t seed = 1;
  for (const std::size_t size : sizes)
    for (const std::size_t write : writes) {
      const std::vector<std::uint8_t> content = contentOf(size, seed++);
      const std::vector<std::uint8_t> compressed = streamed(content, write);
      EXPECT_EQ(compressed, vorn::DeflateRaw(content)) << size << " bytes in writes of " << write;
      EXPECT_EQ(vorn::InflateRaw(compressed).value_or(std::vector<std::uint8_t>{1}), content)
          << size << " bytes in writes of " << write;
    }
}

TEST(DeflatingStream, TakesNothingAfterItsEndAndGoesOnlyForward) {
  vorn::DeflatingStream stream(kPiece);
  const std::vector<std::uint8_t> content = contentOf(3 * kPiece + 10, 7);
  stream.write(content);
  EXPECT_NO_THROW(stream.seek(content.size()));
  EXPECT_THROW(stream.seek(0), vstream::StreamError);
  std::uint8_t byte = 0;
  EXPECT_THROW(stream.read({&byte, 1}), vstream::StreamError);
  EXPECT_EQ(stream.finish(), vorn::DeflateRaw(content));
  EXPECT_THROW(stream.write(content), vstream::StreamError);
  EXPECT_THROW(stream.finish(), vstream::StreamError);
}

// A stream given up half written, as a failed save leaves it, ends its thread.
TEST(DeflatingStream, AStreamGivenUpHalfWrittenEndsItsThread) {
  for (const std::size_t size : {kPiece / 2, 3 * kPiece, 90 * kPiece}) {
    vorn::DeflatingStream stream(kPiece);
    stream.write(contentOf(size, 11));
  }
}

// A save compresses in pieces of its own size; the clock is fixed, so that two writes of
// one sketch are the same bytes.
TEST_F(SketchFileTest, ASketchOfManyPiecesIsSavedAsOneCompressionOfItsContent) {
  constexpr int kLines = 15000;
  for (int i = 0; i < kLines; ++i) {
    entity* record = kv_create_default_entity(vorn::CurrentDataArea());
    auto* geometry = kv_create_line_ent();
    geometry->start = {double(i), 0, 0};
    geometry->end = {double(i), 1 + double(i % 17), 0};
    kv_set_entity_geometry(record, ENTITY_LINE, geometry);
    kv_update_entity_list(vorn::CurrentDataArea(), 0, record);
  }
  vstream::MemoryStream content;
  vorn::SaveSketchToStream(instance(), content);
  ASSERT_GT(content.size(), vorn::DeflatingStream::kPiece);
  const std::filesystem::path path = save();
  ASSERT_TRUE(win::recordedMessageBoxes().empty()) << win::recordedMessageBoxes().front().text;
  EXPECT_EQ(readBytes(path), vorn::DeflateRaw(content.bytes()));
  ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
  sketch = held();
  EXPECT_EQ(ll_get_list_count(held()->Pages()[0]->DataArea->entities), kLines);
}

}  // namespace
