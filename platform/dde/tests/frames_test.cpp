/*
 * Round-trips frames through encodeFrame and FrameReader, then feeds the reader malformed and
 * incomplete bytes. Bytes enter by append, next yields a frame or nothing, and broken tells a
 * ruined stream from one still waiting for bytes.
 */
#include "platform/dde/frames.h"

#include <gtest/gtest.h>

namespace dde {
namespace {

// The count goes in front low byte first and leaves out its own four bytes: a payload of 312 bytes
// starts 56, 1, 0, 0.
std::vector<std::uint8_t> withLength(std::vector<std::uint8_t> payload) {
  const auto size = std::uint32_t(payload.size());
  payload.insert(payload.begin(), {std::uint8_t(size), std::uint8_t(size >> 8),
                                   std::uint8_t(size >> 16), std::uint8_t(size >> 24)});
  return payload;
}

TEST(DdeFrames, EveryKindComesBackAsSentAcrossSplitReads) {
  const std::vector<Frame> frames{
      {FrameKind::Connect, "Vornwin", "IntegrateText", 0, {}},
      {FrameKind::Request, "SketchFile", "CF_TEXT", 0, {}},
      {FrameKind::Poke, "SubjectInfo", "VornSoftware", 0, {0, 1, 2, 255}},
      {FrameKind::Execute, "", "", 0, {'F', ';', 0}},
      {FrameKind::AdviseStart, "AreaSummary", "VornSoftware", 0, {}},
      {FrameKind::AdviseStop, "AreaSummary", "VornSoftware", 0, {}},
      {FrameKind::Reply, "", "", 0x8000, {7}},
      {FrameKind::AdviseData, "SketchFile", "CF_TEXT", 0, {'O', 0}},
  };
  std::vector<std::uint8_t> stream;
  for (const Frame& frame : frames) {
    const auto bytes = encodeFrame(frame);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  FrameReader reader;
  std::vector<Frame> read;
  // Single-byte appends put a split at every position, inside length prefixes and names too.
  for (std::uint8_t byte : stream) {
    reader.append(reinterpret_cast<const char*>(&byte), 1);
    while (auto frame = reader.next()) read.push_back(*frame);
  }
  // Must stop the test on a mismatch, since the loop below indexes both vectors by the same count.
  ASSERT_EQ(read.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(read[i].kind, frames[i].kind) << i;
    EXPECT_EQ(read[i].name1, frames[i].name1) << i;
    EXPECT_EQ(read[i].name2, frames[i].name2) << i;
    EXPECT_EQ(read[i].result, frames[i].result) << i;
    EXPECT_EQ(read[i].data, frames[i].data) << i;
  }
  EXPECT_FALSE(reader.broken());
}

TEST(DdeFrames, MalformedFramesBreakTheStream) {
  // The length is low byte first: 44 + 1 * 256 = 300. The rest of the frame is well formed, so
  // only the name's length can break it.
  std::vector<std::uint8_t> longName{2, 44, 1};  // Request, a name of 300 bytes
  longName.insert(longName.end(), 300, 'a');
  longName.insert(longName.end(), {7, 0, 'C', 'F', '_', 'T', 'E', 'X', 'T'});
  // The size limit case has only a prefix, announcing 2 << 24 = 33,554,432 bytes, so the reader
  // must refuse it without waiting for a payload.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty frame", {0, 0, 0, 0}},
      {"over the size limit", {0, 0, 0, 2}},
      {"unknown kind", withLength({9, 0, 0, 0, 0})},
      {"name past the frame", withLength({2, 20, 0, 'a'})},
      {"data past the frame", withLength({4, 200, 0, 0, 0, 'x'})},
      {"bytes after the fields", withLength({4, 1, 0, 0, 0, 'x', 'y'})},
      {"name of 300 characters", withLength(longName)},
  };
  for (const auto& [what, bytes] : cases) {
    FrameReader reader;
    reader.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_FALSE(reader.next()) << what;
    EXPECT_TRUE(reader.broken()) << what;
  }
}

TEST(DdeFrames, ACutFrameWaitsForItsRest) {
  const auto bytes = encodeFrame({FrameKind::Request, "Item", "CF_TEXT", 0, {}});
  FrameReader reader;
  // One byte short of what the prefix promises, so more input could still complete the frame.
  reader.append(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 1);
  EXPECT_FALSE(reader.next());
  EXPECT_FALSE(reader.broken());
}

}  // namespace
}  // namespace dde
