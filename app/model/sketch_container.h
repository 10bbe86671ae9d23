#pragma once
// The sketch file on disk: the version header and the body as one raw DEFLATE
// stream (older files may be stored as they stand). Saving goes through a temporary
// file; loading reads into a new sketch and header, which replace the window's only
// when the whole file was read.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/model/exceptions.h"
#include "app/model/sketch_file.h"
#include "app/model/version_header.h"
#include "app/model/window_instance.h"
#include "platform/stream/streams.h"

namespace vorn {

struct ProgramState;

// A file that cannot be read as a sketch; the text says why.
class EInvalidFile : public Exception {
 public:
  using Exception::Exception;
};

class ENewerThenSupported : public Exception {
 public:
  ENewerThenSupported() : Exception("This file was created with a newer version of Vorn.") {}
};

inline constexpr std::int32_t kLoadSucceeded = 0;
inline constexpr std::int32_t kWrongSignature = 1202;
inline constexpr std::int32_t kUnknownHeaderVersion = 1203;
inline constexpr std::int32_t kFileError = 106;

using FileDate = std::chrono::system_clock::time_point;

// What the open and save dialogs show of a file, read in the program's state.
struct SketchPreview {
  explicit SketchPreview(ProgramState& state) : State(state) {}

  ProgramState& State;
  std::unique_ptr<TVersionInfo> Header;
  std::unique_ptr<TSketchFile> Sketch;
};

// Stamps the instance's header and writes it and the sketch uncompressed.
void SaveSketchToStream(WindowInstance& instance, vstream::Stream& stream);
// Errors are shown, not passed on; the old file stays as it was unless the save
// succeeds.
void Save40File(WindowInstance& instance, const std::string& fileName);
// 0, or 1202 for a wrong signature; EInvalidFile for a file that cannot be read,
// ENewerThenSupported (after its message) for a newer version.
std::int32_t Load40File(WindowInstance& instance, const std::string& fileName);
std::int32_t LoadSketchFromStream(WindowInstance& instance, vstream::Stream& stream,
                                  FileDate fileDate);
// 0, 1202, 1203, or 106 after a message box.
std::int32_t ReadSketchFileHeader(SketchPreview& preview, const std::string& fileName);

// A name without extension gets ".VN2", found without regard to case.
std::string SketchFileName(const std::string& fileName);
// The uncompressed content of a file: inflated, or the file itself when it holds no
// DEFLATE data.
vstream::MemoryStream ReadFileContent(const std::string& path);
// The same content cut after the longest header: what a header read needs, without
// inflating the rest.
vstream::MemoryStream ReadFileHeaderBytes(const std::string& path);

}  // namespace vorn
